#include "BancExemple.h"
#include "CheminsTests.h"
#include "ChoixImpression.h"
#include "DialoguesEnregistres.h"
#include "DialoguesQt.h"
#include "FenetreAide.h"
#include "Impression.h"
#include "ImprimanteQt.h"
#include "LanceurTests.h"
#include "PdfEssai.h"
#include "etat/FichierDossier.h"
#include "indices/TablesIndices.h"
#include "shell/Environnement.h"
#include "etat/EtatVaronel.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{


// Lignes du texte sans les blancs de mise en page, pour comparer des cellules voisines.
QString Serre(const QString &texte)
{
    return texte.simplified();
}

// Boîte d'impression remplacée : sortie PDF dans `fichier`, ou abandon.
struct ImprimantePdf {
    explicit ImprimantePdf(const QString &fichier, bool accepter = true)
    {
        RemplacerChoixImprimante([this, fichier, accepter](QPrinter &p, QWidget *) {
            ++ouvertures;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(fichier);
            p.setPageSize(QPageSize(QPageSize::A4));
            return accepter;
        });
    }
    ~ImprimantePdf() { RemplacerChoixImprimante({}); }
    int ouvertures = 0;
};

// Répond à la boîte ChoixImpression dès qu'elle est montrée : option, puis l'image d'impression.
struct ReponseChoix {
    explicit ReponseChoix(int option)
    {
        minuterie.setInterval(10);
        QObject::connect(&minuterie, &QTimer::timeout, &minuterie, [this, option] {
            auto *boite = qobject_cast<ChoixImpression *>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible())
                return;
            minuterie.stop();
            vue = true;
            premiereCochee = boite->Option1(0)->isChecked();
            if (option >= 0)
                QTest::mouseClick(boite->Option1(option), Qt::LeftButton);
            QTest::mouseClick(boite->ImprimerGrille(), Qt::LeftButton);
        });
        minuterie.start();
    }
    QTimer minuterie;
    bool vue = false;
    bool premiereCochee = false;
};

} // namespace

class TestImpressionPdf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const QString &outil : {u"pdftotext"_s, u"pdfinfo"_s, u"pdftoppm"_s})
            QVERIFY2(!QStandardPaths::findExecutable(outil).isEmpty(),
                     qPrintable(outil + u" absent (poppler-utils)"_s));
    }

    // Les twips tombent à leur place sur la page : un texte à un pouce du bord
    // gauche et deux pouces du haut, page sans marge.
    void twipsSurLaPage()
    {
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(u"mesure.pdf"_s);
        {
            QPdfWriter pdf(fichier);
            pdf.setResolution(1200);
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
            ImprimanteQt p(&pdf);
            // A4 en points entiers pour Qt : 595 × 842, soit 11900 × 16840 twips.
            QVERIFY2(qAbs(p.largeurPage() - 11900) < 2, qPrintable(QString::number(p.largeurPage())));
            QVERIFY2(qAbs(p.hauteurPage() - 16840) < 2, qPrintable(QString::number(p.hauteurPage())));
            p.police(u"Arial"_s, 8);
            // Arial 8 : une ligne d'environ 9 points (180 twips).
            QVERIFY2(p.hauteurTexte(u"ABCD"_s) > 160 && p.hauteurTexte(u"ABCD"_s) < 200,
                     qPrintable(QString::number(p.hauteurTexte(u"ABCD"_s))));
            p.police(u"Arial"_s, 12);
            const double l = p.largeurTexte(u"Repère"_s);
            QVERIFY2(l > 500 && l < 900, qPrintable(QString::number(l)));
            p.texte(1440, 2880, u"Repère"_s);
            p.finDocument();
            QVERIFY(!p.aEchoue());
        }
        // -bbox : coordonnées en points depuis le haut gauche de la page.
        const QString boites = Poppler(u"pdftotext"_s, {u"-bbox"_s, fichier, u"-"_s});
        const QRegularExpressionMatch m =
            QRegularExpression(
                u"xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">Repère"_s)
                .match(boites);
        QVERIFY2(m.hasMatch(), qPrintable(boites));
        QVERIFY(qAbs(m.captured(1).toDouble() - 72) < 2);
        QVERIFY(qAbs(m.captured(2).toDouble() - 144) < 3);
        QVERIFY(m.captured(4).toDouble() < 144 + 15);
    }

    // Le rapport du solde : le résumé en entête, puis le tableau des périodes
    // non prescrites avec écart, et rien des périodes réglées ou prescrites.
    void rapportDuSolde()
    {
        Banc banc(u"Martin-prescription.vrn"_s);
        QVERIFY(banc.charge);
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(u"solde.pdf"_s);
        ImprimantePdf imprimante(fichier);
        ReponseChoix reponse(-1);
        ImprimerSolde(nullptr, *banc.etat, banc.dialogues);
        QVERIFY(reponse.vue);
        QVERIFY(reponse.premiereCochee);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(banc.dialogues.messages.size(), 0);

        const QString texte = TexteBrutDuPdf(fichier);
        // L'entête de page (dossier, date d'impression), puis le résumé.
        const QStringList lignes = texte.trimmed().split(u'\n');
        QVERIFY2(Serre(lignes[0]).startsWith(u"Dossier : Martin-prescription"_s), qPrintable(texte.left(200)));
        QVERIFY2(lignes[0].endsWith(u"Imprimé le 15/06/2026"_s), qPrintable(lignes[0]));
        QVERIFY2(Serre(texte).contains(u"Imprimé le 15/06/2026 Bail d'habitation Somme due"_s),
                 qPrintable(texte.left(400)));
        QVERIFY(texte.contains(u"Somme due par le locataire : 95,88 €"_s));
        QVERIFY(texte.contains(u"Loyers trop versés prescrits au-delà du 15/09/2017"_s));
        QVERIFY(Serre(texte).contains(u"Période Loyer max. Loyer réglé Ecart Commentaires"_s));
        QVERIFY(Serre(texte).contains(
            u"du 15 au 30 septembre 2017 700,00 € 720,00 € -10,67 € Prescription partielle : -20,00x16/30"_s));
        QVERIFY(Serre(texte).contains(u"octobre 2017 700,00 € 720,00 € -20,00 €"_s));
        QVERIFY(!texte.contains(u"février 2016"_s));
        QVERIFY(!texte.contains(u"Prescrit"_s));
        // Sous le tableau, le total que l'étape 3 montre.
        QVERIFY(Serre(texte).contains(u"Total 95,88 €"_s));
        QVERIFY(texte.contains(u"page 1 / 1"_s));
        QCOMPARE(PagesDuPdf(fichier), 1);
    }

    // L'état complet : toutes les périodes, les prescrites marquées, et les
    // lignes retenues grisées jusque sur la seconde page ; rien du rapport du solde.
    void etatComplet()
    {
        Banc banc(u"Martin-prescription.vrn"_s);
        QVERIFY(banc.charge);
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(u"complet.pdf"_s);
        ImprimantePdf imprimante(fichier);
        ReponseChoix reponse(1);
        ImprimerSolde(nullptr, *banc.etat, banc.dialogues);
        QVERIFY(reponse.vue);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        const QString texte = TexteBrutDuPdf(fichier);
        QVERIFY(Serre(texte).contains(
            u"du 15 au 31 janvier 2016 383,87 € 383,87 € Calcul partiel : 17/31x700,00"_s));
        QVERIFY(Serre(texte).contains(u"février 2016 700,00 € 700,00 €"_s));
        QVERIFY(Serre(texte).contains(u"mai 2016 700,00 € 700,00 € Prescrit"_s));
        QCOMPARE(texte.count(u"Somme due par le locataire"_s), 1);
        QCOMPARE(banc.etat->GrilleComplet.lignes(), 59);

        // 58 périodes sur A4 : la suite passe sur la seconde page, sous l'entête
        // de page et les titres des colonnes repris ; le total retenu finit le tableau.
        QCOMPARE(PagesDuPdf(fichier), 2);
        QCOMPARE(texte.count(u"Commentaires"_s), 2);
        const QString page2 = TexteBrutDuPdf(fichier, 2);
        QVERIFY(Serre(page2).contains(u"Période Loyer max. Loyer réglé Ecart Commentaires"_s));
        QVERIFY(Serre(page2).contains(u"Dossier : Martin-prescription"_s));
        QVERIFY(page2.contains(u"page 2 / 2"_s));
        QVERIFY(page2.contains(u"juin 2020"_s));
        QVERIFY(Serre(page2).contains(u"Total retenu 95,88 €"_s));
        // Les lignes de la seconde page sont toutes retenues : le fond gris y est.
        const QString image = dossier.filePath(u"page"_s);
        Poppler(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"40"_s, u"-f"_s, u"2"_s, u"-l"_s, u"2"_s,
                                u"-singlefile"_s, fichier, image});
        const QImage page(image + u".png"_s);
        QVERIFY(!page.isNull());
        int gris = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                gris += page.pixelColor(x, y) == QColor(224, 224, 224);
        QVERIFY2(gris > page.width() * 5, qPrintable(QString::number(gris)));
    }

    // L'échéancier : quatre colonnes, montants avec leur monnaie, colonnes
    // cachées absentes ; un bail long continue sur plusieurs pages.
    void echeancier()
    {
        Banc banc(u"Boulangerie-triennal.vrn"_s);
        QVERIFY(banc.charge);
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(u"echeancier.pdf"_s);
        ImprimantePdf imprimante(fichier);
        ImprimerEcheancier(nullptr, *banc.etat, banc.dialogues);
        QCOMPARE(imprimante.ouvertures, 1);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        const QString texte = TexteBrutDuPdf(fichier);
        QVERIFY(Serre(texte).startsWith(u"Dossier : Boulangerie-triennal Imprimé le 15/06/2026 Bail commercial"_s));
        QVERIFY(texte.contains(u"Période de révision : triennale"_s));
        QVERIFY(Serre(texte).contains(u"Période Loyer max. Loyer réglé Commentaires"_s));
        const Grille &tempo = banc.etat->GrilleTempo;
        QVERIFY(
            Serre(texte).contains(tempo.texte(1, ColTempo::Periode) + u' ' + tempo.texte(1, ColTempo::LoyerDu) + u' ' + tempo.texte(1, ColTempo::MonnaieDu)));
        // Les dates cachées des périodes (colonnes 10 et 11) ne s'impriment pas.
        QVERIFY(!texte.contains(tempo.texte(2, ColTempo::FinPeriode)));
        const int pages = PagesDuPdf(fichier);
        QVERIFY(pages >= 2);
        // Les titres des colonnes sur chaque page, le total du dû sous le tableau.
        QCOMPARE(texte.count(u"Commentaires"_s), pages);
        QVERIFY(texte.contains(u"page %1 / %1"_s.arg(pages)));
        QVERIFY(texte.contains(tempo.texte(tempo.lignes() - 1, 0)));
        QVERIFY(Serre(texte).contains(u"Total "_s + banc.etat->Totaldu + u" "_s + banc.etat->MonnaieDu));
    }

    // La boîte d'impression abandonnée : rien n'est imprimé, aucun message, pas de choix demandé.
    void abandon()
    {
        Banc banc(u"Martin-prescription.vrn"_s);
        QVERIFY(banc.charge);
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(u"abandon.pdf"_s);
        ImprimantePdf imprimante(fichier, false);
        ReponseChoix reponse(-1);
        ImprimerSolde(nullptr, *banc.etat, banc.dialogues);
        ImprimerEcheancier(nullptr, *banc.etat, banc.dialogues);
        QCOMPARE(imprimante.ouvertures, 2);
        QTest::qWait(50);
        QVERIFY(!reponse.vue);
        QVERIFY(!QFile::exists(fichier));
        QCOMPARE(banc.dialogues.messages.size(), 0);
    }

    // Un document qui ne peut pas commencer (fichier impossible à créer) : un
    // seul message « Erreur Imprimante », puis le sablier est rendu.
    void documentImpossible()
    {
        Banc banc(u"Martin-prescription.vrn"_s);
        QVERIFY(banc.charge);
        QTemporaryDir dossier;
        ImprimantePdf imprimante(dossier.filePath(u"absent/solde.pdf"_s));
        ImprimerEcheancier(nullptr, *banc.etat, banc.dialogues);
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QCOMPARE(banc.dialogues.messages[0].texte, u"Erreur Imprimante"_s);
        QCOMPARE(banc.dialogues.messages[0].titre, u"Erreur 482"_s);
        QCOMPARE(banc.dialogues.messages[0].icone, Icone::Erreur);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Le vrai message de l'erreur 482 : icône d'erreur, « OK » et « Aide » ;
    // l'aide montre la page de l'impression, à son paragraphe de l'erreur,
    // dans la fenêtre d'aide du programme, et le message revient jusqu'à « OK »
    // une fois l'aide refermée.
    void messageAvecAide()
    {
        EnvironnementMemoire env;
        env.dossier = u"/programme"_s;
        env.ressources = QStringLiteral(VARONEL_DONNEES);
        DefinirEnvironnement(&env);
        DialoguesQt dialogues;
        QStringList vus;
        QStringList pagesAide;
        int montres = 0;
        QTimer minuterie;
        minuterie.setInterval(10);
        connect(&minuterie, &QTimer::timeout, &minuterie, [&] {
            if (auto *aide = qobject_cast<FenetreAide *>(QApplication::activeModalWidget())) {
                pagesAide << aide->pageCourante();
                aide->close();
                return;
            }
            auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible())
                return;
            ++montres;
            vus << boite->windowTitle() << boite->text();
            QCOMPARE(boite->icon(), QMessageBox::Critical);
            QCOMPARE(boite->standardButtons(), QMessageBox::Ok | QMessageBox::Help);
            QTest::mouseClick(boite->button(montres == 1 ? QMessageBox::Help : QMessageBox::Ok),
                              Qt::LeftButton);
        });
        minuterie.start();
        SignalerErreurImprimanteQt(nullptr, dialogues);
        minuterie.stop();
        DefinirEnvironnement(nullptr);
        QCOMPARE(montres, 2);
        QCOMPARE(vus.mid(0, 2), (QStringList{u"Erreur 482"_s, u"Erreur Imprimante"_s}));
        QCOMPARE(pagesAide, QStringList{u"impression.html#erreur"_s});
        QVERIFY(env.sitesOuverts.isEmpty());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // La boîte ChoixImpression : textes exacts, fenêtre outil sans bouton de
    // fermeture ni annulation, et chaque ouverture repart de la première option.
    void choixImpression()
    {
        {
            ChoixImpression boite;
            QCOMPARE(boite.windowTitle(), u"Impression"_s);
            QCOMPARE(boite.Option1(0)->text(), u"Avec tableau des élements non prescrits avec écarts"_s);
            QCOMPARE(boite.Option1(1)->text(), u"Avec tableau complet de toutes les périodes"_s);
            QCOMPARE(boite.ImprimerGrille()->toolTip(), u"Imprimer le tableau"_s);
            QVERIFY(boite.Option1(0)->isChecked());
            QVERIFY(boite.windowFlags().testFlag(Qt::Tool));
            QVERIFY(!boite.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            boite.show();
            QTest::keyClick(&boite, Qt::Key_Escape);
            QVERIFY(boite.isVisible());
            boite.close();
            QVERIFY(boite.isVisible());
        }
        ReponseChoix complet(1);
        QCOMPARE(ChoixImpression::demander(nullptr), ChoixImpression::Complet);
        QVERIFY(complet.vue);
        ReponseChoix suivant(-1);
        QCOMPARE(ChoixImpression::demander(nullptr), ChoixImpression::NonPrescrits);
        QVERIFY(suivant.premiereCochee);
    }
};

VARONEL_TEST(TestImpressionPdf)
#include "TestImpressionPdf.moc"
