#include "Apparence.h"
#include "CheminsTests.h"
#include "DialoguesEnregistres.h"
#include "FrmConsult.h"
#include "FrmVaronel.h"
#include "LanceurTests.h"
#include "PageBail.h"
#include "PageLoyers.h"
#include "PageSolde.h"
#include "etat/CommandesDossier.h"
#include "etat/FichierDossier.h"
#include "indices/IndicesEnService.h"
#include "shell/Commun.h"
#include "shell/Environnement.h"
#include "etat/EtatVaronel.h"
#include "indices/EmplacementIndices.h"
#include "PageMaintenance.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

using Groupe = FormulaireBail::Groupe;
using namespace Qt::StringLiterals;

namespace {
// L'éditeur de texte du bureau peut manquer.
struct EnvironnementEssai : EnvironnementMemoire
{
    bool editeur = true;
    bool ouvrirSite(const QString &adresse) override
    {
        sitesOuverts.append(adresse);
        return editeur;
    }
};

// Une fenêtre complète sur un dossier du programme temporaire, au 15/06/2026.
struct Banc
{
    EnvironnementEssai env;
    DialoguesEnregistres dialogues;
    IndicesEnService indices;
    QTemporaryDir dossier;
    std::unique_ptr<EtatVaronel> etat;
    std::unique_ptr<FrmVaronel> fenetre;
    int fins = 0; // fins du programme demandées

    // `attendre` faux : la fenêtre est montrée sans attendre qu'elle soit peinte.
    explicit Banc(const QString &ligneCommande = {}, bool attendre = true)
    {
        ouvrir(ligneCommande, attendre);
    }
    void ouvrir(const QString &ligneCommande, bool attendre = true)
    {
        env.date = QDate(2026, 6, 15);
        env.dossier = dossier.path();
        env.ressources = QStringLiteral(VARONEL_DONNEES);
        DefinirEnvironnement(&env);
        indices.tables.lireFichier(QStringLiteral(VARONEL_DONNEES "/INDINSEE.TXT"));
        etat = std::make_unique<EtatVaronel>(dialogues, indices.tables);
        etat->LigneCommande = ligneCommande;
        fenetre = std::make_unique<FrmVaronel>(*etat, indices, dialogues);
        fenetre->FinProgramme = [this] { ++fins; };
        fenetre->Initialiser();
        fenetre->show();
        if (!attendre)
            return;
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
    // Un loyer réglé tapé dans l'échéancier et validé par Entrée.
    void taperLoyer(int ligne, const QString &montant)
    {
        PageLoyers *p = fenetre->pageLoyers();
        cliquerCellule(ligne, 7);
        QTest::keyClicks(p->casesaisie(), montant);
        QTest::keyClick(p->casesaisie(), Qt::Key_Return);
    }
    // Texte tapé dans une liste déroulante, touche après touche, comme au clavier.
    void taperDansListe(QComboBox *liste, const QString &texte)
    {
        // Une nouvelle recherche au clavier, pas la suite de la précédente.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        liste->setFocus();
        QTest::keyClicks(liste, texte);
        // Le choix passe au bail une fois la frappe finie.
        QTRY_VERIFY(!fenetre->pageBail()->choixEnAttente());
    }
    // Touches envoyées à la fenêtre, comme le clavier : elles vont au contrôle
    // qui a le focus, raccourcis compris.
    void clavier(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
    {
        QTest::keyClick(fenetre->windowHandle(), touche, modificateurs);
    }
    void clavier(const QString &texte)
    {
        for (const QChar c : texte)
            QTest::keyClick(fenetre->windowHandle(), c.toLatin1());
    }
    QString dateAffichee(int index) const
    {
        PageBail *p = fenetre->pageBail();
        return p->jour(index)->currentText() + u'/' + p->mois(index)->currentText() + u'/' +
               p->annee(index)->currentText();
    }
};

// Position et taille de chaque contrôle d'un onglet, dans la fenêtre.
QStringList PlacesDesControles(QWidget *page)
{
    QStringList places;
    const auto controles = page->findChildren<QWidget *>();
    for (QWidget *w : controles) {
        if (!w->isVisible())
            continue;
        const QPoint p = w->mapTo(page->window(), QPoint(0, 0));
        places << u"%1 %2 %3,%4 %5x%6"_s.arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                      .arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height());
    }
    return places;
}

// Toutes les dispositions recalculées d'après les tailles de maintenant.
void ToutRemettreEnPlace(QWidget *fenetre)
{
    const auto controles = fenetre->findChildren<QWidget *>();
    for (QWidget *w : controles) {
        w->updateGeometry();
        if (w->layout())
            w->layout()->invalidate();
    }
    QApplication::processEvents();
}

// Relève les menus surgissants pendant qu'une commande tourne : `agir`
// reçoit chaque menu ouvert, dans l'ordre, et le ferme ou le choisit.
class GuetteurMenus : public QObject
{
public:
    QList<QStringList> menus; // textes des commandes de chaque menu vu
    std::function<void(QMenu *, int)> agir;

    GuetteurMenus()
    {
        m_minuterie.setInterval(10);
        connect(&m_minuterie, &QTimer::timeout, this, [this] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible() || menu == m_dernier)
                return;
            m_dernier = menu;
            QStringList textes;
            for (QAction *a : menu->actions())
                textes << a->text();
            menus << textes;
            agir(menu, static_cast<int>(menus.size()));
        });
        m_minuterie.start();
    }

private:
    QTimer m_minuterie;
    QPointer<QMenu> m_dernier;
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

    // Des lettres n'entrent pas dans le montant ; un montant nul ferme l'étape 2
    // et l'étape 3 avec elle, même ouverte avant : aucun solde n'est calculé.
    void montantQuiNEstPasUnNombre()
    {
        Banc b;
        b.bailCourt();
        b.cliquerOnglet(1);
        b.cliquerOnglet(0);
        QVERIFY(b.barre()->isTabEnabled(2));
        QLineEdit *m = b.fenetre->pageBail()->Montant();
        b.taperMontant(QStringLiteral("abc"));
        QCOMPARE(m->text(), QStringLiteral("100,00"));
        QCOMPARE(b.etat->bail().donnees().MontantOriginel, 100.0);
        b.taperMontant(QStringLiteral("4a5b0,5"));
        QCOMPARE(m->text(), QStringLiteral("450,50"));

        b.taperMontant(QStringLiteral("0"));
        QVERIFY(!b.barre()->isTabEnabled(1));
        QVERIFY(!b.barre()->isTabEnabled(2));
        QSignalSpy calculs(b.etat.get(), &EtatVaronel::grillesModifiees);
        b.cliquerOnglet(2);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 0);
        // Au clavier, les onglets fermés sont sautés.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 3);
        QCOMPARE(calculs.count(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 0);

        // Un loyer de nouveau : les étapes 2 et 3 reviennent.
        b.taperMontant(QStringLiteral("450"));
        QVERIFY(b.barre()->isTabEnabled(1));
        QVERIFY(b.barre()->isTabEnabled(2));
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
        // Dans un groupe d'options, Tab ne s'arrête qu'une fois (les flèches choisissent).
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

    // Une année de loyers au clavier seul, de l'onglet 1 à l'onglet 3 : aucun
    // événement de souris. Le premier chiffre tapé sur une cellule ouvre la
    // saisie, Entrée et F2 l'ouvrent sur le texte de la cellule, Ctrl+Tab change d'onglet.
    void anneeDeLoyersAuClavier()
    {
        Banc b;
        b.bailCourt();
        PageLoyers *p = b.fenetre->pageLoyers();
        b.fenetre->pageBail()->Passeretape0()->setFocus(Qt::TabFocusReason);
        b.clavier(Qt::Key_Return);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), b.tempo());
        QCOMPARE(b.tempo()->currentIndex(), b.tempo()->model()->index(0, 7));

        for (int i = 0; i < 12; ++i) {
            b.clavier(QStringLiteral("450"));
            b.clavier(Qt::Key_Down);
        }
        for (int r = 1; r <= 12; ++r)
            QCOMPARE(b.etat->GrilleTempo.texte(r, 7), QStringLiteral("450,00"));
        QCOMPARE(p->Totalregle()->text(), QStringLiteral("5400,00"));
        QVERIFY(!p->casesaisie()->isVisible());
        QCOMPARE(QApplication::focusWidget(), b.tempo());

        // La monnaie se tape de même : f ouvre la liste sur « F », Entrée valide.
        b.clavier(Qt::Key_Right);
        b.clavier(QStringLiteral("f"));
        QVERIFY(p->ComboSaisie()->isVisible());
        b.clavier(Qt::Key_Return);
        QCOMPARE(b.etat->GrilleTempo.texte(12, 8), QStringLiteral("F"));
        QCOMPARE(p->Totalregle()->text(), QStringLiteral("5018,60"));

        // F2 (comme Entrée) ouvre la saisie sur le texte de la cellule, tout choisi.
        b.clavier(Qt::Key_Left);
        b.clavier(Qt::Key_Up);
        b.clavier(Qt::Key_F2);
        QVERIFY(p->casesaisie()->isVisible());
        QCOMPARE(p->casesaisie()->text(), QStringLiteral("450,00"));
        QCOMPARE(p->casesaisie()->selectedText(), QStringLiteral("450,00"));
        b.clavier(Qt::Key_End);
        b.clavier(Qt::Key_Backspace);
        b.clavier(Qt::Key_Backspace);
        b.clavier(QStringLiteral("5"));
        b.clavier(Qt::Key_Return);
        QCOMPARE(b.etat->GrilleTempo.texte(11, 7), QStringLiteral("450,50"));
        b.clavier(Qt::Key_Return);
        QVERIFY(p->casesaisie()->isVisible());
        b.clavier(Qt::Key_Escape);

        // Ctrl+Tab mène au solde ; Ctrl+PgPréc revient, et Entrée sur le bouton de l'étape 3 y retourne.
        b.clavier(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 2);
        QCOMPARE(b.etat->GrilleTempo.texte(11, 7), QStringLiteral("450,50"));
        QCOMPARE(b.fenetre->pageSolde()->GrilleSolde()->model()->rowCount(), 12);
        QVERIFY(!b.fenetre->pageSolde()->totalecart()->text().isEmpty());
        b.clavier(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 1);
        p->Passeretape1()->setFocus(Qt::TabFocusReason);
        b.clavier(Qt::Key_Return);
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 2);
        QVERIFY(b.dialogues.messages.isEmpty());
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

    // La date de l'instance ne garde pas la trace d'une année de fin traversée
    // au clavier, et revient quand la fin recule.
    void dateInstanceEtFinTapeeAuClavier()
    {
        Banc b;
        PageBail *p = b.fenetre->pageBail();
        QCOMPARE(b.dateAffichee(1), QStringLiteral("01/01/2029"));
        QCOMPARE(b.dateAffichee(3), QStringLiteral("15/06/2026"));
        QStringList instances;
        connect(&b.etat->bail(), &FormulaireBail::changement, b.fenetre.get(),
                [&] { instances << b.etat->bail().DateCalendrier(3); });
        b.taperDansListe(p->annee(1), QStringLiteral("2025"));
        QCOMPARE(b.dateAffichee(1), QStringLiteral("01/01/2025"));
        // La recherche au clavier est passée par 2030 sans que l'instance ne le voie.
        QVERIFY2(!instances.contains(QStringLiteral("01/01/2030")), qPrintable(instances.join(u' ')));
        QCOMPARE(b.dateAffichee(3), QStringLiteral("15/06/2026"));

        b.taperDansListe(p->annee(1), QStringLiteral("2031"));
        QCOMPARE(b.dateAffichee(3), QStringLiteral("01/01/2031"));
        b.taperDansListe(p->annee(1), QStringLiteral("2027"));
        QCOMPARE(b.dateAffichee(1), QStringLiteral("01/01/2027"));
        QCOMPARE(b.dateAffichee(3), QStringLiteral("01/01/2027"));
        b.cliquerOnglet(1);
        QCOMPARE(b.etat->bail().donnees().DateInstance, QDate(2027, 1, 1));

        // Une instance choisie à la main après la fin reste quand la fin recule.
        b.cliquerOnglet(0);
        b.taperDansListe(p->annee(3), QStringLiteral("2033"));
        QCOMPARE(b.dateAffichee(3), QStringLiteral("01/01/2033"));
        b.taperDansListe(p->annee(1), QStringLiteral("2026"));
        QCOMPARE(b.dateAffichee(3), QStringLiteral("01/01/2033"));
        b.cliquerOnglet(2);
        QCOMPARE(b.etat->bail().donnees().DateInstance, QDate(2033, 1, 1));
    }

    // Les listes de dates tapées au clavier : un mois ou une année traversés
    // par la recherche ne raccourcissent pas le jour, seul le choix final compte.
    void datesTapeesAuClavier_data()
    {
        QTest::addColumn<QString>("depart"); // fin de location avant la frappe
        QTest::addColumn<int>("liste");      // 1 : mois, 2 : année
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("30/01 puis 06 : 30/06") << u"30/01/2029"_s << 1 << u"06"_s << u"30/06/2029"_s;
        QTest::newRow("31/01 puis 04 : 30/04") << u"31/01/2029"_s << 1 << u"04"_s << u"30/04/2029"_s;
        QTest::newRow("29/02/2024 puis 2028 : bissextile") << u"29/02/2024"_s << 2 << u"2028"_s << u"29/02/2028"_s;
        QTest::newRow("29/02/2024 puis 2027 : 28") << u"29/02/2024"_s << 2 << u"2027"_s << u"28/02/2027"_s;
    }
    void datesTapeesAuClavier()
    {
        QFETCH(QString, depart);
        QFETCH(int, liste);
        QFETCH(QString, tape);
        QFETCH(QString, attendu);
        Banc b;
        PageBail *p = b.fenetre->pageBail();
        const QDate d = LireDate(depart);
        b.etat->bail().choisirDate(1, d.day() - 1, d.month() - 1, d.year() - 1957);
        QCOMPARE(b.dateAffichee(1), depart);
        QStringList vues;
        connect(&b.etat->bail(), &FormulaireBail::changement, b.fenetre.get(),
                [&] { vues << b.etat->bail().DateCalendrier(1); });
        b.taperDansListe(liste == 1 ? p->mois(1) : p->annee(1), tape);
        QCOMPARE(b.dateAffichee(1), attendu);
        QCOMPARE(vues, QStringList{attendu});
        QCOMPARE(b.etat->bail().date(1), LireDate(attendu));
    }

    // Un choix tapé compte dès qu'on quitte la liste (Entrée, Tab, un autre onglet), sans attendre.
    void dateTapeeValideeEnQuittantLaListe()
    {
        Banc b;
        PageBail *p = b.fenetre->pageBail();
        b.etat->bail().choisirDate(1, 29, 0, 2029 - 1957);
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        p->mois(1)->setFocus();
        QTest::keyClicks(p->mois(1), QStringLiteral("06"));
        QVERIFY(p->choixEnAttente());
        QCOMPARE(b.etat->bail().date(1), QDate(2029, 1, 30));
        b.clavier(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!p->choixEnAttente());
        QCOMPARE(b.fenetre->Onglets()->currentIndex(), 1);
        QCOMPARE(b.etat->bail().date(1), QDate(2029, 6, 30));
        // Le dernier mois de l'échéancier est bien celui qui a été tapé.
        const int n = b.etat->GrilleTempo.lignes() - 1;
        QVERIFY2(b.etat->GrilleTempo.texte(n, 0).contains(QStringLiteral("juin 2029"), Qt::CaseInsensitive),
                 qPrintable(b.etat->GrilleTempo.texte(n, 0)));

        b.clavier(Qt::Key_PageUp, Qt::ControlModifier);
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        p->mois(1)->setFocus();
        QTest::keyClicks(p->mois(1), QStringLiteral("09"));
        b.clavier(Qt::Key_Return);
        QVERIFY(!p->choixEnAttente());
        QCOMPARE(b.etat->bail().date(1), QDate(2029, 9, 30));
    }

    // La date d'instance relevée à la fin de location le dit à côté d'elle ;
    // une date choisie de nouveau efface la note.
    void noteDeLaDateInstanceRelevee()
    {
        Banc b;
        PageBail *p = b.fenetre->pageBail();
        QVERIFY(p->NoteInstance()->isHidden());
        b.cliquerOnglet(1);
        b.cliquerOnglet(0);
        QCOMPARE(b.dateAffichee(3), QStringLiteral("01/01/2029"));
        QVERIFY(p->NoteInstance()->isVisible());
        QCOMPARE(p->NoteInstance()->text(),
                 QStringLiteral("Relevée à la date de fin de location (date choisie : 15/06/2026)"));
        b.taperDansListe(p->annee(3), QStringLiteral("2030"));
        QCOMPARE(b.dateAffichee(3), QStringLiteral("01/01/2030"));
        QVERIFY(p->NoteInstance()->isHidden());
    }

    // « Mise à jour manuelle des indices Insee » demande d'abord ; sans éditeur,
    // le programme le dit, nomme le fichier et reste ouvert.
    void miseAJourManuelle_data()
    {
        QTest::addColumn<bool>("editeur");
        QTest::addColumn<Reponse>("reponse");
        QTest::addColumn<bool>("ouvert");    // l'éditeur a été demandé
        QTest::addColumn<bool>("fin");       // le programme se ferme
        QTest::newRow("Oui, éditeur lancé : fin") << true << Reponse::Oui << true << true;
        QTest::newRow("Annuler : rien") << true << Reponse::Annuler << false << false;
        QTest::newRow("Oui, pas d'éditeur : reste ouvert") << false << Reponse::Oui << true << false;
    }
    void miseAJourManuelle()
    {
        QFETCH(bool, editeur);
        QFETCH(Reponse, reponse);
        QFETCH(bool, ouvert);
        QFETCH(bool, fin);
        Banc b;
        b.env.editeur = editeur;
        // La copie de l'utilisateur, celle que l'éditeur ouvre.
        const QString copie = CheminIndicesUtilisateur();
        QVERIFY(QFile::copy(QStringLiteral(VARONEL_DONNEES "/INDINSEE.TXT"), copie));
        b.cliquerOnglet(3);
        b.dialogues.reponses = {reponse};
        QPushButton *bouton = b.fenetre->pageMaintenance()->Boutonmanuel();
        bouton->setFocus(Qt::TabFocusReason);
        b.clavier(Qt::Key_Return); // Entrée presse le bouton, comme Espace
        QVERIFY(!b.dialogues.messages.isEmpty());
        const DialoguesEnregistres::Message &question = b.dialogues.messages[0];
        QCOMPARE(question.boutons, Boutons::OuiAnnuler);
        QCOMPARE(question.parDefaut, Reponse::Annuler);
        QVERIFY2(question.texte.contains(QDir::toNativeSeparators(copie)), qPrintable(question.texte));
        QCOMPARE(b.env.sitesOuverts.size(), ouvert ? 1 : 0);
        QCOMPARE(b.fins, fin ? 1 : 0);
        QVERIFY(b.fenetre->isVisible());
        if (ouvert && !editeur) {
            QCOMPARE(b.dialogues.messages.size(), 2);
            const DialoguesEnregistres::Message &m = b.dialogues.messages[1];
            QCOMPARE(m.titre, QStringLiteral("Mise à jour manuelle des indices"));
            QCOMPARE(m.icone, Icone::Erreur);
            QVERIFY2(m.texte.contains(QDir::toNativeSeparators(copie)), qPrintable(m.texte));
        } else {
            QCOMPARE(b.dialogues.messages.size(), 1);
        }
    }

    // Chaque bouton image montre les mots de sa bulle en légende visible.
    void boutonsImagesLegendes()
    {
        Banc b;
        QStringList sansLegende;
        b.fenetre->pageLoyers(); // les onglets des tableaux, construits au premier besoin
        const auto boutons = b.fenetre->findChildren<QToolButton *>();
        int vus = 0;
        for (QToolButton *t : boutons) {
            if (t->toolTip().isEmpty() || t->objectName() == QStringLiteral("BoutonTirer"))
                continue;
            ++vus;
            const QString legende = QString(t->text()).replace(u'\n', u' ').remove(u'&');
            const QString bulle = t->toolTip();
            if (legende.simplified() != bulle.simplified() || t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                sansLegende << t->objectName() + u" : "_s + t->toolTip();
        }
        QVERIFY2(sansLegende.isEmpty(), qPrintable(sansLegende.join(u'\n')));
        QVERIFY(vus >= 15);
        // La légende se voit : le bouton est assez large pour elle.
        QToolButton *relecture = b.fenetre->pageMaintenance()->Image1();
        b.cliquerOnglet(3);
        QCOMPARE(relecture->text(), QStringLiteral("Relecture du fichier des indices"));
        QVERIFY(relecture->width() >= relecture->fontMetrics().horizontalAdvance(relecture->text()));
    }

    // Un nom tapé sans extension est enregistré avec ".vrn", que la liste des dossiers montre.
    void enregistrementSansExtension()
    {
        Banc b;
        b.bailCourt();
        b.cliquerOnglet(1);
        b.taperLoyer(2, QStringLiteral("480"));
        b.dialogues.fichiersAEnregistrer = {b.dossier.filePath(QStringLiteral("Dupont"))};
        QTest::mouseClick(b.fenetre->pageLoyers()->sauver(), Qt::LeftButton);
        QCOMPARE(QDir(b.dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("Dupont.vrn")});
        QCOMPARE(b.fenetre->LabelNomdudossier()->text(), QStringLiteral("Dupont"));
        QCOMPARE(b.etat->CheminDossier, b.dossier.filePath(QStringLiteral("Dupont.vrn")));
        QVERIFY(b.dialogues.messages.isEmpty());
    }

    // Après une commande du menu de la poignée (ou son abandon), aucun autre
    // menu ne s'ouvre sous la souris : le bouton droit passe par la fenêtre,
    // comme un vrai clic, avec l'événement de menu contextuel qui le suit.
    void menuPoigneeSeul_data()
    {
        QTest::addColumn<int>("commande"); // -1 : menu fermé sans choix
        QTest::addColumn<QStringList>("attendu"); // loyers des lignes 4 à 6
        QTest::newRow("Copier sur 12 mois") << 0 << QStringList{QString(), u"300,00"_s, u"300,00"_s};
        QTest::newRow("Copier complètement vers le bas") << 1 << QStringList{QString(), u"300,00"_s, u"300,00"_s};
        QTest::newRow("Copier complétement vers le haut") << 2 << QStringList{u"300,00"_s, u"300,00"_s, QString()};
        QTest::newRow("menu fermé") << -1 << QStringList{QString(), u"300,00"_s, QString()};
    }
    void menuPoigneeSeul()
    {
        QFETCH(int, commande);
        QFETCH(QStringList, attendu);
        Banc b;
        b.bailCourt();
        b.cliquerOnglet(1);
        PageLoyers *p = b.fenetre->pageLoyers();
        b.cliquerCellule(5, 7);
        QTest::keyClicks(p->casesaisie(), QStringLiteral("300"));
        QToolButton *poignee = p->BoutonTirer();
        QVERIFY(poignee->isVisible());
        GuetteurMenus guetteur;
        guetteur.agir = [commande](QMenu *menu, int rang) {
            if (rang == 1 && commande >= 0) {
                QAction *a = menu->actions().at(commande);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            } else {
                menu->close();
            }
        };
        QWindow *fenetre = b.fenetre->windowHandle();
        const QPoint point = poignee->mapTo(b.fenetre.get(), poignee->rect().center());
        QTest::mousePress(fenetre, Qt::RightButton, {}, point);
        QTest::mouseRelease(fenetre, Qt::RightButton, {}, point);
        QTest::qWait(50);
        QCOMPARE(guetteur.menus.size(), 1);
        QCOMPARE(guetteur.menus[0], (QStringList{u"Copier sur 12 mois"_s, u"Copier complètement vers le bas"_s,
                                                 u"Copier complétement vers le haut"_s}));
        const QStringList lus{b.etat->GrilleTempo.texte(4, 7), b.etat->GrilleTempo.texte(5, 7),
                              b.etat->GrilleTempo.texte(6, 7)};
        QCOMPARE(lus, attendu);

        // Le même bouton droit ailleurs sur le tableau ouvre bien « Copier le tableau ».
        const QPoint cellule = b.tempo()->viewport()->mapTo(
            b.fenetre.get(), b.tempo()->visualRect(b.tempo()->model()->index(8, 2)).center());
        QTest::mousePress(fenetre, Qt::RightButton, {}, cellule);
        QTest::mouseRelease(fenetre, Qt::RightButton, {}, cellule);
        QTest::qWait(50);
        QCOMPARE(guetteur.menus.size(), 2);
        QCOMPARE(guetteur.menus[1], QStringList{u"Copier le tableau"_s});
    }

    // La poignée garde son carré de 6 pixels, mais la souris la saisit un peu autour.
    void poigneeSaisieAutour()
    {
        Banc b;
        b.bailCourt();
        b.cliquerOnglet(1);
        PageLoyers *p = b.fenetre->pageLoyers();
        b.cliquerCellule(4, 7);
        QTest::keyClicks(p->casesaisie(), QStringLiteral("300"));
        QToolButton *poignee = p->BoutonTirer();
        QVERIFY(poignee->width() >= 12 && poignee->height() >= 12);
        // Le carré visible est au coin bas-droit de l'éditeur, au centre de la zone sensible.
        const QRect editeur = p->casesaisie()->geometry();
        QCOMPARE(poignee->geometry().center(), QPoint(editeur.right() - 3, editeur.bottom() - 3));
        // Saisie à 3 pixels au-dessus et à gauche du carré visible.
        const int h = b.tempo()->verticalHeader()->defaultSectionSize();
        const QPoint depart(1, 1);
        QTest::mousePress(poignee, Qt::LeftButton, {}, depart);
        b.bougerPoignee(poignee->mapToGlobal(QPoint(depart.x(), depart.y() + 2 * h)));
        QTest::mouseRelease(poignee, Qt::LeftButton, {}, QPoint(depart.x(), depart.y() + 2 * h));
        for (int r = 3; r <= 7; ++r)
            QCOMPARE(b.etat->GrilleTempo.texte(r, 7), r >= 4 && r <= 6 ? QStringLiteral("300,00") : QString());
    }

    // Un nouveau dossier avec des loyers saisis n'est pas perdu sans question
    // à la fermeture ; « Oui » puis un dialogue annulé gardent la fenêtre.
    void fermetureDossierSansNomAvecLoyers()
    {
        Banc b;
        b.bailCourt();
        b.cliquerOnglet(1);
        b.taperLoyer(3, QStringLiteral("500"));
        b.dialogues.reponses = {Reponse::Oui};
        b.dialogues.fichiersAEnregistrer = {QString()};
        QVERIFY(!b.fenetre->close());
        QVERIFY(b.fenetre->isVisible());
        QCOMPARE(b.dialogues.messages.size(), 1);
        QCOMPARE(b.dialogues.messages[0].texte, CommandesDossier::QuestionSansNom);
        QCOMPARE(b.dialogues.messages[0].titre, QStringLiteral("Sauvegarde"));
        QVERIFY(b.dialogues.fichiersAEnregistrer.isEmpty());
        QCOMPARE(b.etat->GrilleTempo.texte(3, 7), QStringLiteral("500,00"));

        // « Effacer tout » demande de même ; Oui puis un nom : enregistré, puis effacé.
        b.cliquerOnglet(0);
        b.dialogues.reponses = {Reponse::Oui};
        b.dialogues.fichiersAEnregistrer = {b.dossier.filePath(QStringLiteral("Nouveau"))};
        QTest::mouseClick(b.fenetre->pageBail()->Effacer(), Qt::LeftButton);
        QCOMPARE(b.dialogues.messages.size(), 2);
        QVERIFY(QFileInfo::exists(b.dossier.filePath(QStringLiteral("Nouveau.vrn"))));
        QVERIFY(b.fenetre->LabelNomdudossier()->text().isEmpty());

        // « Non » : la fenêtre se ferme.
        b.cliquerOnglet(1);
        b.taperLoyer(2, QStringLiteral("100"));
        b.dialogues.reponses = {Reponse::Non};
        QVERIFY(b.fenetre->close());
        QCOMPARE(b.dialogues.messages.size(), 3);
    }

    // La consultation des indices s'ouvre au-dessus de la fenêtre principale,
    // défile à la molette par sa barre et se ferme par Échap.
    void consultationDesIndices()
    {
        Banc b;
        b.fenetre->move(40, 30);
        b.fenetre->ConsulterIndices();
        FrmConsult *c = b.fenetre->consultation();
        QVERIFY(c);
        QVERIFY(QTest::qWaitForWindowExposed(c));
        const QPoint ecart = c->frameGeometry().center() - b.fenetre->frameGeometry().center();
        QVERIFY2(ecart.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("écart %1, %2").arg(ecart.x()).arg(ecart.y())));

        const QString premier = c->texteCellule(0, 0);
        QScrollBar *barre = c->barreinsee();
        QCOMPARE(barre->value(), 0);
        // La molette au-dessus d'une cellule remonte à la fenêtre (les étiquettes l'ignorent).
        QLabel *cellule = c->findChildren<QLabel *>().last();
        QWheelEvent essai(QPointF(), QPointF(), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        essai.setAccepted(true);
        QApplication::sendEvent(cellule, &essai);
        QVERIFY(!essai.isAccepted());
        QCOMPARE(barre->value(), 0);
        const QPoint centre = cellule->mapTo(c, cellule->rect().center());
        QWheelEvent bas(QPointF(centre), QPointF(c->mapToGlobal(centre)), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c, &bas);
        QCOMPARE(barre->value(), QApplication::wheelScrollLines());
        QCOMPARE(c->texteCellule(0, 0), LibelleTrimestre(b.indices.tables.textind(QApplication::wheelScrollLines())));
        QVERIFY(c->texteCellule(0, 0) != premier);
        QWheelEvent haut(QPointF(centre), QPointF(c->mapToGlobal(centre)), QPoint(), QPoint(0, 240),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c, &haut);
        QCOMPARE(barre->value(), 0);
        QCOMPARE(c->texteCellule(0, 0), premier);

        QTest::keyClick(c, Qt::Key_Escape);
        QVERIFY(!b.fenetre->consultation() || !b.fenetre->consultation()->isVisible());
        QVERIFY(b.fenetre->isVisible());
    }

    // F1 montre la page d'aide de l'onglet affiché.
    void aideDeChaqueOnglet()
    {
        Banc b;
        b.cliquerOnglet(1);
        b.cliquerOnglet(2);
        const QStringList attendu{u"bail.html"_s, u"loyers.html"_s, u"solde.html"_s, u"maintenance.html"_s};
        for (int i = 0; i < 4; ++i) {
            b.cliquerOnglet(i);
            QTest::keyClick(b.fenetre.get(), Qt::Key_F1);
        }
        QCOMPARE(b.dialogues.pagesAide, attendu);
        QVERIFY(b.dialogues.messages.isEmpty());
    }

    // « Copier vers le presse-papiers » se confirme d'une bulle près du bouton, sans boîte.
    void copieConfirmee()
    {
        Banc b;
        b.bailCourt();
        b.cliquerOnglet(1);
        b.cliquerOnglet(2);
        QToolTip::hideText();
        QTest::mouseClick(b.fenetre->pageSolde()->CopierLaGrille(), Qt::LeftButton);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), FrmVaronel::TexteCopieFaite);
        QVERIFY(b.dialogues.messages.isEmpty());
        QVERIFY(QApplication::clipboard()->text().startsWith(b.etat->Resume));
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);
    }

    // Un bouton image resté « survolé » sous une fenêtre modale est redessiné
    // normal dès que la fenêtre principale revient, la souris étant ailleurs.
    void survolRafraichi()
    {
        Banc b;
        QToolButton *liste = b.fenetre->pageBail()->Dossier0();
        liste->setAttribute(Qt::WA_UnderMouse, true);
        QCursor::setPos(b.fenetre->mapToGlobal(QPoint(5, 5)));
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(liste, &activation);
        QVERIFY(!liste->underMouse());
        // La souris dessus : l'état est gardé.
        liste->setAttribute(Qt::WA_UnderMouse, true);
        QCursor::setPos(liste->mapToGlobal(liste->rect().center()));
        QApplication::sendEvent(liste, &activation);
        QVERIFY(liste->underMouse());
    }

    // L'ordre de tabulation de l'onglet « 1 - Bail » suit la lecture, images du calendrier comprises.
    void ordreDeTabulation()
    {
        Banc b;
        PageBail *p = b.fenetre->pageBail();
        p->bouton(Groupe::TypeBail, 0)->setFocus();
        QList<QWidget *> vus;
        // Dans un groupe d'options, Tab ne s'arrête qu'une fois (les flèches choisissent).
        for (int i = 0; i < 12; ++i) {
            vus << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const QList<QWidget *> attendu{p->bouton(Groupe::TypeBail, 0), p->jour(0), p->mois(0), p->annee(0),
                                       p->Selcal(0), p->jour(1), p->mois(1), p->annee(1), p->Selcal(1),
                                       p->bouton(Groupe::Option1, 0), p->trimestre(), p->annee(5)};
        QCOMPARE(vus, attendu);
        QCOMPARE(p->Selcal(0)->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }

    // Le cadre « Droit applicable » : chaque terme actif pour son type de bail
    // (le PME avec l'ILC), en gras quand il s'écarte d'un dossier muet ; un
    // changement marque l'échéancier à recalculer.
    void cadreDuDroitApplicable()
    {
        using T = FormulaireBail::Terme;
        Banc b;
        PageBail *p = b.fenetre->pageBail();
        const auto gras = [p](T t) { return p->libelleTerme(t)->font().bold(); };
        // Habitation, dossier neuf : les transitions s'appliquent ; les baisses
        // aussi, mais elles ne valent que pour un bail commercial.
        QVERIFY(p->Zone()->isEnabled() && p->Dpe()->isEnabled() && p->Conclusion()->isEnabled());
        QVERIFY(!p->Indice()->isEnabled() && !p->Pme()->isEnabled() && !p->Baisses()->isEnabled());
        QVERIFY(p->Baisses()->isChecked());
        QVERIFY(!gras(T::Baisses));
        QVERIFY(gras(T::Transitions));
        QVERIFY(!gras(T::Zone));
        // La conclusion non dite : la date de début, en grisé.
        QVERIFY(!p->DateConclusion()->isEnabled());
        QCOMPARE(p->DateConclusion()->date(), QDate(2001, 1, 1));

        b.cliquerOnglet(1);
        QVERIFY(b.etat->GrilleTempo.tag().isEmpty());
        b.cliquerOnglet(0);
        p->Dpe()->setFocus();
        QTest::keyClick(p->Dpe(), Qt::Key_End);
        QCOMPARE(b.etat->bail().termes().dpe, QChar(u'G'));
        QVERIFY(gras(T::Dpe));
        QCOMPARE(b.etat->GrilleTempo.tag(), u"Recalcul"_s);
        QTest::mouseClick(p->Conclusion(), Qt::LeftButton);
        QCOMPARE(b.etat->bail().termes().conclusion, QDate(2001, 1, 1));
        QVERIFY(p->DateConclusion()->isEnabled());
        QVERIFY(gras(T::Conclusion));
        p->DateConclusion()->setDate(QDate(2023, 1, 1));
        QCOMPARE(b.etat->bail().termes().conclusion, QDate(2023, 1, 1));

        QTest::mouseClick(b.fenetre->pageBail()->bouton(Groupe::TypeBail, 1), Qt::LeftButton);
        QVERIFY(!p->Zone()->isEnabled() && !p->Dpe()->isEnabled() && !p->DateConclusion()->isEnabled());
        QVERIFY(p->Indice()->isEnabled() && p->Baisses()->isEnabled());
        QVERIFY(!p->Pme()->isEnabled());
        QVERIFY(gras(T::Baisses));
        QVERIFY(!gras(T::Dpe));
        p->Indice()->setFocus();
        QTest::keyClick(p->Indice(), Qt::Key_Down);
        QCOMPARE(b.etat->bail().termes().indice, IndiceCommercial::Ilc);
        QVERIFY(gras(T::Indice));
        QVERIFY(p->Pme()->isEnabled());
        QTest::mouseClick(p->Pme(), Qt::LeftButton);
        QVERIFY(b.etat->bail().termes().pme);
        QVERIFY(gras(T::Pme));
        QTest::mouseClick(p->Baisses(), Qt::LeftButton);
        QVERIFY(!b.etat->bail().termes().baisses);
        QVERIFY(!gras(T::Baisses));
        QCOMPARE(b.etat->bail().donnees().Termes, b.etat->bail().termes());

        // « Effacer tout » : le droit en vigueur d'un dossier neuf.
        b.etat->DossierModifie = false;
        QTest::mouseClick(p->Effacer(), Qt::LeftButton);
        QCOMPARE(b.etat->bail().termes(), TermesLoi::NouveauDossier());
        QCOMPARE(p->Indice()->currentIndex(), 0);
        QVERIFY(!p->Pme()->isChecked());
    }

    // Tab parcourt le cadre après le montant, les contrôles grisés passés.
    void ordreDeTabulationDuDroitApplicable()
    {
        Banc b;
        PageBail *p = b.fenetre->pageBail();
        const auto parcours = [&] {
            p->Monnaie()->setFocus();
            QList<QWidget *> vus;
            for (int i = 0; i < 7; ++i) {
                vus << QApplication::focusWidget();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            return vus;
        };
        QCOMPARE(parcours(), (QList<QWidget *>{p->Monnaie(), p->Zone(), p->Dpe(), p->Conclusion(),
                                               p->Transitions(), p->Dossier0(), p->charger1()}));
        QTest::mouseClick(p->bouton(Groupe::TypeBail, 1), Qt::LeftButton);
        QCOMPARE(parcours(), (QList<QWidget *>{p->Monnaie(), p->Indice(), p->Baisses(), p->Transitions(),
                                               p->Dossier0(), p->charger1(), p->Effacer()}));
    }

    // Les cadres dessinés sans feuille de style sur la fenêtre : mêmes marges,
    // mêmes tailles, mêmes pixels qu'un cadre sous la feuille d'avant, actif ou non.
    void cadresCommeSousLaFeuilleDeStyle_data()
    {
        QTest::addColumn<QString>("titre");
        QTest::addColumn<bool>("actif");
        QTest::newRow("court") << u"Type de bail"_s << true;
        QTest::newRow("long, accentué") << u"Date d'introduction de l'instance"_s << true;
        QTest::newRow("inactif") << u"Période de révision"_s << false;
    }
    void cadresCommeSousLaFeuilleDeStyle()
    {
        QFETCH(QString, titre);
        QFETCH(bool, actif);
        const auto remplir = [](QGroupBox *g) {
            auto *l = new QHBoxLayout(g);
            l->addWidget(new QRadioButton(u"Bail d'habitation"_s));
            l->addWidget(new QLabel(u"Les loyers ont-ils été révisés ?"_s));
            l->addWidget(new QCheckBox(u"Locataire PME"_s));
            l->addStretch();
        };
        QWidget reference;
        reference.setStyleSheet(QStringLiteral(
            "QGroupBox { font-weight: bold; color: #1f4e79; border: 1px solid #b9c7d6; border-radius: 4px;"
            " margin-top: 10px; padding-top: 6px; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }"
            "QGroupBox > QWidget, QGroupBox QRadioButton, QGroupBox QLabel, QGroupBox QCheckBox,"
            " QGroupBox QComboBox, QGroupBox QLineEdit, QGroupBox QPushButton { font-weight: normal; }"));
        auto *attendu = new QGroupBox(titre, &reference);
        remplir(attendu);
        QWidget essai;
        QGroupBox *cadre = Cadre(titre, &essai);
        remplir(cadre);
        for (QWidget *fond : {&reference, &essai}) {
            (new QVBoxLayout(fond))->addWidget(fond->findChild<QGroupBox *>());
            fond->findChild<QGroupBox *>()->setEnabled(actif);
            fond->resize(520, 90);
            fond->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&essai));
        QCOMPARE(cadre->contentsMargins(), attendu->contentsMargins());
        QCOMPARE(cadre->sizeHint(), attendu->sizeHint());
        QCOMPARE(cadre->minimumSizeHint(), attendu->minimumSizeHint());
        QCOMPARE(cadre->geometry(), attendu->geometry());
        QCOMPARE(cadre->font().bold(), false);
        QCOMPARE(cadre->grab().toImage(), attendu->grab().toImage());
    }

    // Les boutons images dessinés sans feuille de style par bouton : mêmes
    // tailles, mêmes pixels qu'un bouton qui porte lui-même la feuille, dans chaque état.
    void boutonsCommeSousLaFeuilleDeStyle_data()
    {
        QTest::addColumn<bool>("calendrier");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("etat");
        for (const QString &etat : {u"normal"_s, u"désactivé"_s, u"survolé"_s, u"enfoncé"_s, u"focus"_s}) {
            QTest::addRow("image, %s", qPrintable(etat)) << false << false << etat;
            QTest::addRow("calendrier, %s", qPrintable(etat)) << true << false << etat;
            QTest::addRow("à menu, %s", qPrintable(etat)) << false << true << etat;
        }
    }
    void boutonsCommeSousLaFeuilleDeStyle()
    {
        QFETCH(bool, calendrier);
        QFETCH(bool, menu);
        QFETCH(QString, etat);
        // Les deux boutons dans la même fenêtre active, le focus d'abord ailleurs.
        QWidget fond;
        auto *l = new QHBoxLayout(&fond);
        auto *ailleurs = new QLineEdit(&fond);
        l->addWidget(ailleurs);
        const auto fabriquer = [&](bool feuille) {
            auto *b = new QToolButton(&fond);
            b->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setAutoRaise(true);
            if (calendrier) {
                b->setText(u"Sélection par double-clic\nsur calendrier"_s);
                QFont petit = b->font();
                petit.setPointSizeF(petit.pointSizeF() * 0.8);
                b->setFont(petit);
            } else {
                b->setText(u"Imprimer le tableau"_s);
                b->setIconSize(QSize(24, 24));
            }
            if (menu) {
                auto *m = new QMenu(b);
                m->addAction(u"Aperçu avant impression..."_s);
                b->setMenu(m);
                b->setPopupMode(QToolButton::MenuButtonPopup);
            }
            if (feuille) {
                b->setStyleSheet(FeuilleBoutonImage());
                b->setFocusPolicy(Qt::TabFocus);
            } else {
                MarqueFocus(b);
            }
            l->addWidget(b);
            return b;
        };
        QToolButton *attendu = fabriquer(true);
        QToolButton *bouton = fabriquer(false);
        l->addStretch();
        fond.resize(720, 70);
        fond.show();
        fond.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fond));
        ailleurs->setFocus();
        QCOMPARE(bouton->sizeHint(), attendu->sizeHint());
        QCOMPARE(bouton->minimumSizeHint(), attendu->minimumSizeHint());
        QCOMPARE(bouton->size(), attendu->size());
        QCOMPARE(bouton->testAttribute(Qt::WA_Hover), attendu->testAttribute(Qt::WA_Hover));
        const QImage repos = fond.grab(attendu->geometry()).toImage();
        const auto image = [&](QToolButton *b) {
            if (etat == u"désactivé"_s) {
                b->setEnabled(false);
            } else if (etat == u"survolé"_s) {
                b->setAttribute(Qt::WA_UnderMouse, true);
            } else if (etat == u"enfoncé"_s) {
                b->setDown(true);
            } else if (etat == u"focus"_s) {
                b->setFocus(Qt::TabFocusReason);
                if (!b->hasFocus())
                    return QImage();
            }
            // Vu dans la fenêtre, sur son fond, comme à l'écran.
            const QImage i = fond.grab(b->geometry()).toImage();
            b->setEnabled(true);
            b->setAttribute(Qt::WA_UnderMouse, false);
            b->setDown(false);
            ailleurs->setFocus();
            return i;
        };
        const QImage vu = image(bouton);
        const QImage voulu = image(attendu);
        QVERIFY(!voulu.isNull());
        QCOMPARE(vu, voulu);
        // L'état se voit bien : sinon la comparaison ne prouverait rien.
        if (etat != u"normal"_s)
            QVERIFY(voulu != repos);
    }

    // Les listes, remplies après la mise en place du premier onglet, ont la
    // largeur minimale d'une liste neuve aux mêmes éléments.
    void listesMesureesUneFoisRemplies()
    {
        Banc b;
        const auto listes = b.fenetre->pageBail()->findChildren<QComboBox *>();
        QVERIFY(listes.size() > 10);
        for (QComboBox *liste : listes) {
            QComboBox neuve;
            neuve.setFont(liste->font());
            for (int i = 0; i < liste->count(); ++i)
                neuve.addItem(liste->itemText(i));
            QVERIFY2(liste->minimumSizeHint() == neuve.minimumSizeHint(), qPrintable(liste->objectName()));
        }
    }

    // Une liste à mesures retenues répond comme une liste de Qt, pas à pas :
    // remplie avant ou après l'apparition, police ou style changés, et hors
    // du cas simple (icône, texte d'attente).
    void listeDeroulanteMesureeCommeQt()
    {
        QWidget fond;
        auto *l = new QHBoxLayout(&fond);
        auto *notre = new ListeDeroulante(&fond);
        auto *qt = new QComboBox(&fond);
        l->addWidget(notre);
        l->addWidget(qt);
        const QList<QComboBox *> deux{notre, qt};
        const auto etape = [&](const char *nom, const std::function<void(QComboBox *)> &faire) {
            for (QComboBox *c : deux)
                faire(c);
            QVERIFY2(notre->sizeHint() == qt->sizeHint(), nom);
            QVERIFY2(notre->minimumSizeHint() == qt->minimumSizeHint(), nom);
        };
        const QStringList annees = [] {
            QStringList a;
            for (int i = 1900; i <= 2040; ++i)
                a << QString::number(i);
            return a;
        }();
        etape("vide", [](QComboBox *) {});
        etape("courte avant l'apparition", [](QComboBox *c) { c->addItems({u"1"_s, u"2"_s}); });
        etape("longue avant l'apparition", [&](QComboBox *c) { c->addItems(annees); });
        etape("apparue", [&](QComboBox *) {
            fond.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fond));
        });
        etape("police plus grande", [](QComboBox *c) {
            QFont f = c->font();
            f.setPointSizeF(f.pointSizeF() * 1.5);
            c->setFont(f);
        });
        etape("remplie de nouveau", [](QComboBox *c) {
            c->clear();
            c->addItems({u"non renseignée"_s, u"Janvier"_s, u"Février"_s});
        });
        etape("style changé", [](QComboBox *c) { c->setStyle(QApplication::style()); });
        // Une mesure retenue reste, comme chez Qt, jusqu'au prochain changement de police ou de style.
        etape("texte d'attente", [](QComboBox *c) { c->setPlaceholderText(u"Choisir une très longue valeur"_s); });
        etape("texte d'attente, police changée", [](QComboBox *c) { c->setFont(QFont(c->font().family(), 9)); });
        etape("icône, style changé", [](QComboBox *c) {
            c->setPlaceholderText({});
            c->addItem(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton), u"Oui"_s);
            c->setStyle(QApplication::style());
        });
        etape("ajustement permanent", [](QComboBox *c) {
            c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            c->addItem(u"Un élément plus long que tous les autres"_s);
        });
        etape("retour à l'ajustement à la première apparition", [](QComboBox *c) {
            c->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        });
    }

    // Un libellé à hauteurs retenues répond comme un libellé de Qt, quoi
    // qu'on change de ce dont sa hauteur dépend.
    void libelleALaLigneCommeQt()
    {
        const QString texte = u"Pas d'indication particulière : date anniversaire du contrat (date de signature du bail)"_s;
        LibelleALaLigne notre(texte);
        QLabel qt(texte);
        qt.setWordWrap(true);
        const auto etape = [&](const char *nom, const std::function<void(QLabel *)> &faire) {
            faire(&notre);
            faire(&qt);
            // Deux fois chaque largeur : la seconde réponse est celle retenue.
            for (int passe = 0; passe < 2; ++passe)
                for (int largeur : {60, 150, 240, 420})
                    QVERIFY2(notre.heightForWidth(largeur) == qt.heightForWidth(largeur),
                             qPrintable(u"%1, largeur %2"_s.arg(QString::fromUtf8(nom)).arg(largeur)));
        };
        etape("au départ", [](QLabel *) {});
        etape("texte plus long", [&](QLabel *l) { l->setText(texte + u" ; une phrase de plus pour une ligne de plus"_s); });
        etape("police plus grande", [](QLabel *l) {
            QFont f = l->font();
            f.setPointSizeF(f.pointSizeF() * 1.6);
            l->setFont(f);
        });
        etape("marge", [](QLabel *l) { l->setMargin(9); });
        etape("retrait", [](QLabel *l) { l->setIndent(30); });
        etape("bords", [](QLabel *l) { l->setContentsMargins(5, 3, 40, 2); });
        etape("texte riche", [](QLabel *l) {
            l->setTextFormat(Qt::RichText);
            l->setText(u"<b>Pas d'indication particulière</b> : date anniversaire du contrat"_s);
        });
        etape("sans retour à la ligne", [](QLabel *l) { l->setWordWrap(false); });
    }

    // Un libellé mesuré une seule fois donne les tailles d'un libellé de Qt,
    // quoi qu'on change, y compris hors du cas simple où il rend la main à Qt.
    void libelleCommeQt()
    {
        QWidget fond;
        auto *l = new QVBoxLayout(&fond);
        const QString texte = u"Date de début de location (incluse dans la période)"_s;
        auto *notre = new Libelle(texte, &fond);
        auto *qt = new QLabel(texte, &fond);
        l->addWidget(notre);
        l->addWidget(qt);
        const auto etape = [&](const char *nom, const std::function<void(QLabel *)> &faire) {
            faire(notre);
            faire(qt);
            // Deux fois : la seconde réponse est celle retenue.
            for (int passe = 0; passe < 2; ++passe) {
                QVERIFY2(notre->sizeHint() == qt->sizeHint(), nom);
                QVERIFY2(notre->minimumSizeHint() == qt->minimumSizeHint(), nom);
            }
        };
        etape("au départ", [](QLabel *) {});
        etape("apparu", [&](QLabel *) {
            fond.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fond));
        });
        etape("texte plus long", [&](QLabel *c) { c->setText(texte + u" et une suite"_s); });
        etape("deux lignes", [&](QLabel *c) { c->setText(u"Sélection par double-clic\nsur calendrier"_s); });
        etape("police grasse plus grande", [](QLabel *c) {
            QFont f = c->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.25);
            c->setFont(f);
        });
        etape("feuille de style en italique", [](QLabel *c) { c->setStyleSheet(u"font-style: italic;"_s); });
        etape("marge", [](QLabel *c) { c->setMargin(7); });
        etape("retrait", [](QLabel *c) { c->setIndent(13); });
        etape("aligné à droite", [](QLabel *c) { c->setAlignment(Qt::AlignRight | Qt::AlignVCenter); });
        etape("aligné en haut", [](QLabel *c) { c->setAlignment(Qt::AlignHCenter | Qt::AlignTop); });
        etape("cadre, retrait par défaut", [](QLabel *c) {
            c->setIndent(-1);
            c->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
            c->setFrameStyle(QFrame::Box | QFrame::Plain);
            c->setLineWidth(2);
        });
        etape("bords", [](QLabel *c) { c->setContentsMargins(5, 3, 40, 2); });
        etape("largeur minimale", [](QLabel *c) { c->setMinimumWidth(600); });
        etape("taille minimale", [](QLabel *c) { c->setMinimumSize(10, 90); });
        etape("style changé", [](QLabel *c) { c->setStyle(QApplication::style()); });
        etape("de droite à gauche", [](QLabel *c) { c->setText(u"تاريخ بداية الإيجار"_s); });
        etape("texte riche", [](QLabel *c) { c->setText(u"<b>Bail</b> commercial"_s); });
        etape("texte simple imposé", [](QLabel *c) { c->setTextFormat(Qt::PlainText); });
        etape("sélectionnable", [](QLabel *c) { c->setTextInteractionFlags(Qt::TextSelectableByMouse); });
        etape("raccourci", [&](QLabel *c) {
            c->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
            c->setBuddy(c == notre ? static_cast<QWidget *>(qt) : notre);
            c->setText(u"&Loyer mensuel"_s);
        });
        etape("à la ligne", [](QLabel *c) { c->setWordWrap(true); });
        etape("vide", [](QLabel *c) {
            c->setWordWrap(false);
            c->setText({});
        });
        etape("image", [](QLabel *c) { c->setPixmap(QApplication::style()->standardPixmap(QStyle::SP_DialogOkButton)); });
    }

    // Chaque onglet choisi montre sa page, à la taille de l'onglet, aussitôt :
    // avant comme après la première peinture.
    void ongletsMontrentLeurPageAussitot_data()
    {
        QTest::addColumn<bool>("peinte");
        QTest::newRow("avant la première peinture") << false;
        QTest::newRow("après") << true;
    }
    void ongletsMontrentLeurPageAussitot()
    {
        QFETCH(bool, peinte);
        Banc b({}, peinte);
        const QList<QWidget *> pages{b.fenetre->pageBail(), b.fenetre->pageLoyers(), b.fenetre->pageSolde(),
                                     b.fenetre->pageMaintenance()};
        QTabWidget *onglets = b.fenetre->Onglets();
        for (int i : {3, 1, 0, 3}) {
            onglets->setCurrentIndex(i);
            QVERIFY(pages[i]->isVisible());
            QCOMPARE(pages[i]->size(), onglets->currentWidget()->size());
            QCOMPARE(pages[i]->mapTo(b.fenetre.get(), QPoint()), onglets->currentWidget()->mapTo(b.fenetre.get(), QPoint()));
        }
    }

    // Le signal de la première peinture vient une fois, après elle seulement,
    // que la fenêtre s'ouvre sur le premier onglet ou sur un autre.
    void premierePeintureUneFois_data()
    {
        QTest::addColumn<int>("onglet");
        QTest::newRow("bail") << 0;
        QTest::newRow("maintenance") << 3;
    }
    void premierePeintureUneFois()
    {
        QFETCH(int, onglet);
        Banc b({}, false);
        b.fenetre->Onglets()->setCurrentIndex(onglet);
        QSignalSpy peinture(b.fenetre.get(), &FrmVaronel::premierePeinture);
        QCOMPARE(peinture.count(), 0);
        QTRY_COMPARE(peinture.count(), 1);
        b.fenetre->repaint();
        b.fenetre->Onglets()->setCurrentIndex(3);
        QTest::qWait(50);
        QCOMPARE(peinture.count(), 1);
    }

    // Les onglets des tableaux se construisent après la première peinture ;
    // construits tard, ils montrent l'état du moment comme s'ils l'avaient suivi.
    void tableauxConstruitsApresLaPremierePeinture()
    {
        {
            Banc b({}, false);
            QVERIFY(!b.fenetre->findChild<PageLoyers *>());
            QVERIFY(!b.fenetre->findChild<PageSolde *>());
            QSignalSpy peinture(b.fenetre.get(), &FrmVaronel::premierePeinture);
            QTRY_COMPARE(peinture.count(), 1);
            QVERIFY(b.fenetre->findChild<PageLoyers *>());
            QVERIFY(b.fenetre->findChild<PageSolde *>());
        }
        Banc b({}, false);
        b.bailCourt();
        b.etat->CalculerTableauTempo();
        b.etat->GererPasserEtape(1, true);
        b.etat->CalculerPrescriptions();
        QVERIFY(!b.fenetre->findChild<PageLoyers *>());
        const auto releve = [&b] {
            QStringList r;
            for (QWidget *page : {static_cast<QWidget *>(b.fenetre->pageLoyers()),
                                  static_cast<QWidget *>(b.fenetre->pageSolde())}) {
                for (const QLabel *l : page->findChildren<QLabel *>())
                    r << l->objectName() + u" : "_s + l->text() + (l->isHidden() ? u" (caché)"_s : QString());
                for (const QTableView *t : page->findChildren<QTableView *>())
                    r << u"%1 : %2 lignes"_s.arg(t->objectName()).arg(t->model()->rowCount());
            }
            r << (b.fenetre->pageLoyers()->Passeretape1()->isHidden() ? u"étape 3 cachée"_s : u"étape 3"_s);
            return r;
        };
        const QStringList construits = releve();
        QVERIFY2(construits.contains(u"Totaldu : "_s + b.etat->Totaldu), qPrintable(construits.join(u'\n')));
        QVERIFY(!b.etat->Totaldu.isEmpty());
        QVERIFY(construits.contains(u"étape 3"_s));
        emit b.etat->grillesModifiees();
        emit b.etat->libellesModifies();
        emit b.etat->etapesModifiees();
        QCOMPARE(releve(), construits);
    }

    // Un dossier ouvert au lancement, avant que la fenêtre n'apparaisse : le
    // premier onglet est à la place qu'il aurait après une remise en place.
    void dossierAuLancementBienPlace()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(u"Martin-prescription.vrn"_s);
        QVERIFY(QFile::copy(QStringLiteral(VARONEL_FIXTURES "/dossiers/Martin-prescription.vrn"), chemin));
        Banc b(chemin);
        QCOMPARE(b.fenetre->LabelNomdudossier()->text(), u"Martin-prescription"_s);
        b.fenetre->Onglets()->setCurrentIndex(0);
        QApplication::processEvents();
        const QStringList places = PlacesDesControles(b.fenetre->pageBail());
        ToutRemettreEnPlace(b.fenetre.get());
        QCOMPARE(PlacesDesControles(b.fenetre->pageBail()), places);
    }

    // Le nom du dossier s'écrit en grand et en gras, ouvert au lancement comme
    // après, sans rien déplacer : la barre garde la hauteur de ses boutons.
    void nomDuDossierEnGrand_data()
    {
        QTest::addColumn<bool>("auLancement");
        QTest::newRow("ouvert au lancement") << true;
        QTest::newRow("ouvert ensuite") << false;
    }
    void nomDuDossierEnGrand()
    {
        QFETCH(bool, auLancement);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(u"Martin.vrn"_s);
        QVERIFY(QFile::copy(QStringLiteral(VARONEL_FIXTURES "/dossiers/Martin-prescription.vrn"), chemin));
        QRect ongletsSansNom;
        {
            Banc vide;
            ongletsSansNom = vide.fenetre->Onglets()->geometry();
        }
        Banc b(auLancement ? chemin : QString());
        if (!auLancement) {
            b.dialogues.fichiersAOuvrir = {chemin};
            QTest::mouseClick(b.fenetre->pageBail()->charger1(), Qt::LeftButton);
        }
        QLabel *nom = b.fenetre->LabelNomdudossier();
        QCOMPARE(nom->text(), u"Martin"_s);
        QVERIFY(nom->font().bold());
        QCOMPARE(nom->font().pointSizeF(), QApplication::font().pointSizeF() * 1.25);
        QApplication::processEvents();
        QCOMPARE(b.fenetre->Onglets()->geometry().top(), ongletsSansNom.top());
        QVERIFY(nom->isVisible() && nom->width() >= nom->sizeHint().width());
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
