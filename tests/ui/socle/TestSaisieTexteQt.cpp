/*
 * Checks DialoguesQt::texteSaisi against a real QInputDialog, for both outcomes. Since the call
 * blocks until the box closes, a zero-delay timer acts inside the modal loop: it finds the box,
 * records title, label and proposed text, types a new name, then accepts or rejects. The recorded
 * order shows the second argument becomes the title and the first the label.
 */
#include "DialoguesQt.h"
#include "LanceurTests.h"

#include <QApplication>
#include <QInputDialog>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// La boîte de saisie d'un texte : invite, titre et texte proposé montrés ;
// « OK » rend le texte tapé, « Annuler » ne rend rien.
class TestSaisieTexteQt : public QObject
{
    Q_OBJECT
private slots:
    void saisie_data()
    {
        QTest::addColumn<bool>("accepte");
        QTest::newRow("OK") << true;
        QTest::newRow("Annuler") << false;
    }
    void saisie()
    {
        QFETCH(bool, accepte);
        DialoguesQt dialogues;
        QStringList vus;
        QTimer::singleShot(0, [&] {
            // The box is found as the active modal widget, the only one open at that moment.
            auto *boite = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            QVERIFY(boite);
            vus << boite->windowTitle() << boite->labelText() << boite->textValue();
            boite->setTextValue(u"Durand.vrn"_s);
            accepte ? boite->accept() : boite->reject();
        });
        const std::optional<QString> r =
            dialogues.texteSaisi(u"Nouveau nom"_s, u"Renommer le dossier Dupont.vrn"_s, u"Dupont.vrn"_s);
        QCOMPARE(vus, QStringList({u"Renommer le dossier Dupont.vrn"_s, u"Nouveau nom"_s, u"Dupont.vrn"_s}));
        // "Annuler" gives no value; "OK" gives the typed text, not the proposed one.
        QCOMPARE(r.has_value(), accepte);
        if (accepte)
            QCOMPARE(*r, u"Durand.vrn"_s);
    }
};

VARONEL_TEST(TestSaisieTexteQt)
#include "TestSaisieTexteQt.moc"
