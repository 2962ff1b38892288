#include "CheminsTests.h"
#include "DialoguesEnregistres.h"
#include "FrmVaronel.h"
#include "LanceurTests.h"
#include "PageBail.h"
#include "PageLoyers.h"
#include "PageSolde.h"
#include "etat/FichierDossier.h"
#include "indices/TablesIndices.h"
#include "shell/Environnement.h"
#include "etat/EtatVaronel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Groupe = FormulaireBail::Groupe;

namespace {
// Une fenêtre complète sur un dossier du programme temporaire, au 15/06/2026.
struct Banc
{
    EnvironnementMemoire env;
    DialoguesEnregistres dialogues;
    TablesIndices tables;
    QTemporaryDir dossier;
    std::unique_ptr<EtatVaronel> etat;
    std::unique_ptr<FrmVaronel> fenetre;

    explicit Banc(const QString &ligneCommande = {})
    {
        ouvrir(ligneCommande);
    }
    void ouvrir(const QString &ligneCommande)
    {
        env.date = QDate(2026, 6, 15);
        env.dossier = dossier.path();
        DefinirEnvironnement(&env);
        tables.lireFichier(QStringLiteral(VARONEL_DONNEES "/INDINSEE.TXT"));
        etat = std::make_unique<EtatVaronel>(dialogues, tables);
        etat->LigneCommande = ligneCommande;
        BrancherDossiers(*etat);
        fenetre = std::make_unique<FrmVaronel>(*etat, dialogues);
        fenetre->Initialiser();
        fenetre->show();
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    }
    ~Banc()
    {
        fenetre.reset();
        etat.reset();
        DefinirEnvironnement(nullptr);
    }

    QTabBar *barre() const { return fenetre->Onglets()->tabBar(); }
    void cliquerOnglet(int i) { QTest::mouseClick(barre(), Qt::LeftButton, {}, barre()->tabRect(i).center()); }
    QTableView *tempo() const { return fenetre->pageLoyers()->GrilleTempo(); }
    // Clic dans une cellule de l'échéancier (ligne de données 1 = première).
    void cliquerCellule(int ligne, int colonne)
    {
        const QModelIndex i = tempo()->model()->index(ligne - 1, colonne);
        tempo()->scrollTo(i);
        QTest::mouseClick(tempo()->viewport(), Qt::LeftButton, {}, tempo()->visualRect(i).center());
    }
    // La souris, bouton gauche enfoncé, passe au point global donné en tirant la poignée.
    void bougerPoignee(const QPoint &global)
    {
        QToolButton *poignee = fenetre->pageLoyers()->BoutonTirer();
        QMouseEvent e(QEvent::MouseMove, QPointF(poignee->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                      Qt::LeftButton, {});
        QApplication::sendEvent(poignee, &e);
    }
    void taperMontant(const QString &texte)
    {
        QLineEdit *m = fenetre->pageBail()->Montant();
        m->setFocus();
        m->selectAll();
        QTest::keyClicks(m, texte);
        fenetre->pageBail()->Monnaie()->setFocus(); // quitte la zone : mise en forme
    }
    // Un bail court et récent (rien de prescrit) : du 01/01/2025 au 31/12/2025.
    void bailCourt()
    {
        FormulaireBail &b = etat->bail();
        b.choisirDate(0, 0, 0, 2025 - 1957);
        b.choisirDate(1, 30, 11, 2025 - 1957);
        b.choisirDate(3, 14, 5, 2026 - 1957); // instance au 15/06/2026
    }
};
}

class TestFenetre : public QObject
{
    Q_OBJECT
private slots:
    void demarrageSansReglages()
    {
        Banc b;
        QCOMPARE(b.fenetre->windowTitle(), QStringLiteral("Varonel : Calcul de solde de tous comptes"));
        QVERIFY(b.fenetre->pageBail()->Passeretape0()->isVisible());
        QVERIFY(b.barre()->isTabEnabled(1));
        QVERIFY(!b.barre()->isTabEnabled(2));
        QCOMPARE(b.fenetre->pageBail()->Montant()->text(), QStringLiteral("100"));
        QCOMPARE(b.fenetre->pageBail()->Monnaie()->currentText(), QStringLiteral("Euros"));
        QVERIFY(b.fenetre->pageBail()->bouton(Groupe::TypeBail, 0)->isChecked());
        QVERIFY(b.dialogues.messages.isEmpty());
    }

    void montantNulFermeLEtape2()
    {
        Banc b;
        b.taperMontant(QStringLiteral("0"));
        QVERIFY(!b.fenetre->pageBail()->Passeretape0()->isVisible());
        QVERIFY(!b.barre()->isTabEnabled(1));
        QCOMPARE(b.fenetre->pageBail()->Montant()->text(), QStringLiteral("0,00"));
        // La touche e ne s'écrit pas dans le montant.
        b.taperMontant(QStringLiteral("1e3"));
        QCOMPARE(b.fenetre->pageBail()->Montant()->text(), QStringLiteral("13,00"));
        QVERIFY(b.barre()->isTabEnabled(1));
    }

    void ongletDeuxFoisUnSeulCalcul()
    {
        Banc b;
        QSignalSpy calculs(b.etat.get(), &EtatVaronel::grillesModifiees);
        b.cliquerOnglet(1);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 1);
        QCOMPARE(calculs.count(), 1);
        QVERIFY(b.tempo()->model()->rowCount() > 300);
        b.cliquerOnglet(0);
        b.cliquerOnglet(1);
        QCOMPARE(calculs.count(), 1);
        QVERIFY(b.barre()->isTabEnabled(2));
    }

    void changementPuisOngletTroisRecalculeTout()
    {
        Banc b;
        b.cliquerOnglet(1);
        b.cliquerOnglet(0);
        b.bailCourt();
        QSignalSpy calculs(b.etat.get(), &EtatVaronel::grillesModifiees);
        b.cliquerOnglet(2);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 2);
        QCOMPARE(calculs.count(), 2); // l'échéancier puis le solde
        QCOMPARE(b.tempo()->model()->rowCount(), 12);
        QCOMPARE(b.fenetre->pageSolde()->GrilleSolde()->model()->rowCount(), 12);
        QCOMPARE(b.fenetre->pageSolde()->totalecart()->text(), QStringLiteral("1200,00"));
        QVERIFY(!b.fenetre->pageSolde()->Resume()->text().isEmpty());
    }

    void questionEtape3RefuseeResteSurOnglet2()
    {
        Banc b;
        b.cliquerOnglet(1);
        b.dialogues.reponses = {Reponse::Non};
        QTest::mouseClick(b.fenetre->pageLoyers()->Passeretape1(), Qt::LeftButton);
        QCOMPARE(b.dialogues.messages.size(), 1);
        QCOMPARE(b.dialogues.messages[0].texte, QStringLiteral("Vous n'avez saisi les loyers réglés. Est-ce normal ?"));
        QCOMPARE(b.dialogues.messages[0].parDefaut, Reponse::Non);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 1);
        b.dialogues.reponses = {Reponse::Oui};
        QTest::mouseClick(b.fenetre->pageLoyers()->Passeretape1(), Qt::LeftButton);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 2);
    }

    // Saisie au clavier : Entrée valide et ferme, les flèches se déplacent.
    void saisieAuClavier()
    {
        Banc b;
        b.bailCourt();
        b.cliquerOnglet(1);
        PageLoyers *p = b.fenetre->pageLoyers();
        b.cliquerCellule(3, 7);
        QVERIFY(p->casesaisie()->isVisible());
        QTest::keyClicks(p->casesaisie(), QStringLiteral("500"));
        QTest::keyClick(p->casesaisie(), Qt::Key_Return);
        QVERIFY(!p->casesaisie()->isVisible());
        QCOMPARE(b.etat->GrilleTempo.texte(3, 7), QStringLiteral("500,00"));
        QCOMPARE(p->Totalregle()->text(), QStringLiteral("500,00"));

        // Une année au clavier seul : taper, Bas, taper, Bas...
        b.cliquerCellule(1, 7);
        for (int i = 0; i < 12; ++i) {
            QTest::keyClicks(p->casesaisie(), QStringLiteral("450"));
            QTest::keyClick(p->casesaisie(), Qt::Key_Down);
        }
        QVERIFY(!p->casesaisie()->isVisible()); // Bas sur la dernière ligne : fermé
        QCOMPARE(p->Totalregle()->text(), QStringLiteral("5400,00"));

        // Haut sur la ligne 1 : validé et fermé.
        b.cliquerCellule(1, 7);
        QTest::keyClick(p->casesaisie(), Qt::Key_Up);
        QVERIFY(!p->casesaisie()->isVisible());

        // Droite en colonne 8 de la dernière ligne : rouvert sur la même cellule.
        b.cliquerCellule(12, 8);
        QVERIFY(p->ComboSaisie()->isVisible());
        QTest::keyClick(p->ComboSaisie(), Qt::Key_Right);
        QVERIFY(p->ComboSaisie()->isVisible());
        QCOMPARE(p->saisie().LigneSaisie, 12);
        QCOMPARE(p->saisie().ColonneSaisie, 8);

        // Gauche en colonne 7 de la ligne 2 : colonne 8 de la ligne 1.
        b.cliquerCellule(2, 7);
        QTest::keyClick(p->casesaisie(), Qt::Key_Left);
        QVERIFY(p->ComboSaisie()->isVisible());
        QCOMPARE(p->saisie().LigneSaisie, 1);
        QCOMPARE(p->saisie().ColonneSaisie, 8);
        // La touche e choisit l'euro ; F reste possible par la liste.
        QTest::keyClick(p->ComboSaisie(), Qt::Key_E);
        QCOMPARE(p->ComboSaisie()->currentText(), QStringLiteral("€"));

        // Clic en colonne 5 : aucun éditeur, mais la saisie ouverte est validée.
        b.cliquerCellule(2, 7);
        QTest::keyClicks(p->casesaisie(), QStringLiteral("1"));
        b.cliquerCellule(4, 5);
        QVERIFY(!p->casesaisie()->isVisible());
        QVERIFY(!p->ComboSaisie()->isVisible());
        QCOMPARE(b.etat->GrilleTempo.texte(2, 7), QStringLiteral("1,00"));
    }

    // La poignée tirée de deux hauteurs de ligne vers le bas remplit trois lignes.
    void poigneeTireeDeuxLignes()
    {
        Banc b;
        b.bailCourt();
        b.cliquerOnglet(1);
        PageLoyers *p = b.fenetre->pageLoyers();
        b.cliquerCellule(4, 7);
        QTest::keyClicks(p->casesaisie(), QStringLiteral("300"));
        QToolButton *poignee = p->BoutonTirer();
        QVERIFY(poignee->isVisible());
        const int h = b.tempo()->verticalHeader()->defaultSectionSize();
        const QPoint depart = poignee->rect().center();
        QTest::mousePress(poignee, Qt::LeftButton, {}, depart);
        b.bougerPoignee(poignee->mapToGlobal(QPoint(depart.x(), depart.y() + 2 * h)));
        QTest::mouseRelease(poignee, Qt::LeftButton, {}, QPoint(depart.x(), depart.y() + 2 * h));
        for (int r = 1; r <= 8; ++r)
            QCOMPARE(b.etat->GrilleTempo.texte(r, 7), r >= 4 && r <= 6 ? QStringLiteral("300,00") : QString());
        QCOMPARE(p->Totalregle()->text(), QStringLiteral("900,00"));
    }

    // Tirée sur le tableau puis au-dessus des totaux : la recopie s'arrête à la
    // dernière ligne atteinte sur le tableau ; le relâchement ensuite ne change rien.
    void poigneeTireeJusquAuxTotaux()
    {
        Banc b;
        b.bailCourt();
        b.cliquerOnglet(1);
        PageLoyers *p = b.fenetre->pageLoyers();
        b.cliquerCellule(2, 7);
        QTest::keyClicks(p->casesaisie(), QStringLiteral("250"));
        QToolButton *poignee = p->BoutonTirer();
        const int h = b.tempo()->verticalHeader()->defaultSectionSize();
        const QPoint depart = poignee->rect().center();
        QTest::mousePress(poignee, Qt::LeftButton, {}, depart);
        b.bougerPoignee(poignee->mapToGlobal(QPoint(depart.x(), depart.y() + 2 * h)));
        QLabel *total = p->Totalregle();
        b.bougerPoignee(total->mapToGlobal(total->rect().center()));
        QVERIFY(!p->casesaisie()->isVisible());
        QTest::mouseRelease(poignee, Qt::LeftButton, {}, depart);
        for (int r = 1; r <= 6; ++r)
            QCOMPARE(b.etat->GrilleTempo.texte(r, 7), r >= 2 && r <= 4 ? QStringLiteral("250,00") : QString());
    }

    void copiesVersLePressePapiers()
    {
        Banc b;
        b.bailCourt();
        b.cliquerOnglet(1);
        b.cliquerOnglet(2);
        b.fenetre->CopierBalance();
        const QString balance = QApplication::clipboard()->text();
        QVERIFY(balance.startsWith(b.etat->Resume + QStringLiteral("\r\n")));
        QVERIFY(balance.contains(QStringLiteral("Période\tLoyer max.\tLoyer réglé\tEcart\tCommentaires\r\n")));
        QVERIFY(balance.endsWith(QStringLiteral("\r\n")));
        b.fenetre->CopierTableau(true);
        const QString tableau = QApplication::clipboard()->text();
        QVERIFY(tableau.startsWith(QStringLiteral("Période\tLoyer max.\t\tLoyer réglé\t\tCommentaires\r")));
        QCOMPARE(tableau.count(u'\r'), 13);
        // Six colonnes visibles (période, loyer max., monnaie, loyer réglé, monnaie, commentaire) :
        // cinq tabulations par ligne, la dernière cellule suivie directement de CR.
        for (const QString &ligne : tableau.split(u'\r', Qt::SkipEmptyParts))
            QCOMPARE(ligne.count(u'\t'), 5);
    }

    // Enregistrer puis recharger rend le même dossier ; Effacer tout garde les options.
    void sauverRechargerEffacer()
    {
        Banc b;
        b.bailCourt();
        b.fenetre->pageBail()->bouton(Groupe::Option2, 0)->click();
        b.cliquerOnglet(1);
        PageLoyers *p = b.fenetre->pageLoyers();
        b.cliquerCellule(2, 7);
        QTest::keyClicks(p->casesaisie(), QStringLiteral("480"));
        QTest::keyClick(p->casesaisie(), Qt::Key_Return);
        const QString chemin = b.dossier.filePath(QStringLiteral("Dupont.vrn"));
        b.dialogues.fichiersAEnregistrer = {chemin};
        QTest::mouseClick(p->sauver(), Qt::LeftButton);
        QCOMPARE(b.fenetre->LabelNomdudossier()->text(), QStringLiteral("Dupont"));
        QVERIFY(!b.etat->DossierModifie);

        // Effacer tout : dossier sans nom, options gardées.
        b.cliquerOnglet(0);
        QTest::mouseClick(b.fenetre->pageBail()->Effacer(), Qt::LeftButton);
        QCOMPARE(b.fenetre->LabelNomdudossier()->text(), QString());
        QVERIFY(b.fenetre->pageBail()->bouton(Groupe::Option2, 0)->isChecked());
        QCOMPARE(b.etat->bail().date(1), QDate(2029, 1, 1));

        b.dialogues.fichiersAOuvrir = {chemin};
        QTest::mouseClick(b.fenetre->pageBail()->charger1(), Qt::LeftButton);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 1);
        QCOMPARE(b.etat->bail().date(1), QDate(2025, 12, 31));
        QCOMPARE(b.etat->GrilleTempo.texte(2, 7), QStringLiteral("480,00"));
        QCOMPARE(p->Totalregle()->text(), QStringLiteral("480,00"));
        QCOMPARE(b.fenetre->LabelNomdudossier()->text(), QStringLiteral("Dupont"));
        QVERIFY(!b.etat->DossierModifie);
    }

    void fermetureProposeDEnregistrer()
    {
        {
            // Dossier sans nom : rien n'est demandé.
            Banc b;
            b.bailCourt();
            QVERIFY(b.fenetre->close());
            QVERIFY(b.dialogues.messages.isEmpty());
        }
        Banc b;
        const QString chemin = b.dossier.filePath(QStringLiteral("Martin.vrn"));
        b.cliquerOnglet(1);
        b.dialogues.fichiersAEnregistrer = {chemin};
        QTest::mouseClick(b.fenetre->pageLoyers()->sauver(), Qt::LeftButton);
        b.cliquerOnglet(0);
        b.bailCourt();
        b.dialogues.reponses = {Reponse::Non};
        QVERIFY(b.fenetre->close());
        QCOMPARE(b.dialogues.messages.size(), 1);
        QCOMPARE(b.dialogues.messages[0].titre, QStringLiteral("Sauvegarde"));
        QCOMPARE(b.dialogues.messages[0].texte,
                 QStringLiteral("Le dossier Martin.vrn a été modifié. Désirez-vous sauvegarder ces modifications ?"));
    }

    void ligneDeCommandeOuvreLeDossier()
    {
        QString chemin;
        QTemporaryDir dossier;
        {
            Banc b;
            b.bailCourt();
            b.cliquerOnglet(1);
            chemin = dossier.filePath(QStringLiteral("Durand.Vrn"));
            b.dialogues.fichiersAEnregistrer = {chemin};
            QTest::mouseClick(b.fenetre->pageLoyers()->sauver(), Qt::LeftButton);
            QVERIFY(QFile::exists(chemin));
        }
        Banc b(chemin);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 1);
        QCOMPARE(b.fenetre->LabelNomdudossier()->text(), QStringLiteral("Durand"));
        QCOMPARE(b.tempo()->model()->rowCount(), 12);
        QVERIFY(!b.etat->DossierModifie);
    }
};

VARONEL_TEST(TestFenetre)
#include "TestFenetre.moc"
