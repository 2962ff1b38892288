#include "CheminsTests.h"
#include "DialoguesQt.h"
#include "FenetreAide.h"
#include "LanceurTests.h"
#include "shell/Environnement.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using namespace Qt::StringLiterals;

// La fenêtre d'aide du programme, sur les pages livrées avec lui.
class TestFenetreAide : public QObject
{
    Q_OBJECT
    EnvironnementMemoire env;

private slots:
    void init()
    {
        env.dossier = u"/programme"_s;
        env.ressources = QStringLiteral(VARONEL_DONNEES);
        DefinirEnvironnement(&env);
    }
    void cleanup()
    {
        if (FenetreAide *aide = FenetreAide::instance())
            aide->close();
        DefinirEnvironnement(nullptr);
    }

    // Chaque page d'onglet s'ouvre avec son titre ; une ancre fait défiler jusqu'à son paragraphe.
    void pages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("titre");
        QTest::newRow("bail") << u"bail.html"_s << u"Varonel — Onglet 1 - Bail"_s;
        QTest::newRow("loyers") << u"loyers.html"_s << u"Varonel — Onglet 2 - Saisie des loyers"_s;
        QTest::newRow("solde") << u"solde.html"_s << u"Varonel — Onglet 3 - Solde de tous comptes"_s;
        QTest::newRow("maintenance") << u"maintenance.html"_s << u"Varonel — Onglet Maintenance"_s;
        QTest::newRow("impression, erreur") << u"impression.html#erreur"_s << u"Varonel — Impression"_s;
    }
    void pages()
    {
        QFETCH(QString, page);
        QFETCH(QString, titre);
        FenetreAide aide;
        aide.resize(500, 260);
        aide.show();
        QVERIFY(aide.ouvrirPage(page));
        QCOMPARE(aide.pageCourante(), page);
        QCOMPARE(aide.windowTitle(), titre);
        QVERIFY(aide.navigateur()->toPlainText().size() > 200);
        // Le contenu vient bien de la page, pas d'un message d'absence.
        QVERIFY(!aide.navigateur()->toPlainText().contains(u"absent"_s));
        if (page.contains(u'#'))
            QVERIFY(aide.navigateur()->verticalScrollBar()->value() > 0);
    }

    // Liens entre les pages, précédent, suivant et sommaire.
    void navigation()
    {
        FenetreAide aide;
        aide.show();
        QVERIFY(aide.ouvrirPage(u"impression.html#erreur"_s));
        QVERIFY(!aide.precedent()->isEnabled());
        emit aide.navigateur()->anchorClicked(QUrl(u"bail.html"_s));
        QCOMPARE(aide.pageCourante(), u"bail.html"_s);
        QVERIFY(aide.precedent()->isEnabled());
        QVERIFY(!aide.suivant()->isEnabled());
        QTest::mouseClick(aide.precedent(), Qt::LeftButton);
        QCOMPARE(aide.pageCourante(), u"impression.html#erreur"_s);
        QVERIFY(aide.suivant()->isEnabled());
        QTest::mouseClick(aide.suivant(), Qt::LeftButton);
        QCOMPARE(aide.pageCourante(), u"bail.html"_s);
        QTest::mouseClick(aide.sommaire(), Qt::LeftButton);
        QCOMPARE(aide.pageCourante(), u"index.html"_s);
        // Lien vers une ancre d'une autre page.
        emit aide.navigateur()->anchorClicked(QUrl(u"impression.html#choix"_s));
        QCOMPARE(aide.pageCourante(), u"impression.html#choix"_s);
        // Un lien vers une page qui n'existe pas ne mène nulle part.
        emit aide.navigateur()->anchorClicked(QUrl(u"absente.html"_s));
        QCOMPARE(aide.pageCourante(), u"impression.html#choix"_s);
        QVERIFY(!aide.ouvrirPage(u"absente.html"_s));
        QTest::keyClick(&aide, Qt::Key_Escape);
        QVERIFY(!aide.isVisible());
    }

    // L'aide des boîtes du programme (F1, image d'aide) s'ouvre dans cette
    // fenêtre, pas dans un navigateur ; une seule fenêtre sert pour toutes.
    void dialoguesMontrentLaFenetre()
    {
        DialoguesQt dialogues;
        dialogues.afficherAide(u"loyers.html"_s);
        FenetreAide *aide = FenetreAide::instance();
        QVERIFY(aide->isVisible());
        QVERIFY(!aide->isModal());
        QCOMPARE(aide->pageCourante(), u"loyers.html"_s);
        dialogues.afficherAide(u"solde.html"_s);
        QCOMPARE(FenetreAide::instance(), aide);
        QCOMPARE(aide->pageCourante(), u"solde.html"_s);
        QVERIFY(env.sitesOuverts.isEmpty());
    }
};

VARONEL_TEST(TestFenetreAide)
#include "TestFenetreAide.moc"
