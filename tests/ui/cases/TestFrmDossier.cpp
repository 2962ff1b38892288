/*
 * Exercises the folder list dialog FrmDossier on three .vrn files that BancFenetre writes through
 * BancListe, using the mouse, the context menu and the keyboard. ouvrir creates and activates the
 * window and gives the grid focus. The helpers find row centres in viewport coordinates and read
 * the names in column 0. Every question the dialog asks goes to banc.dialogues. Its queued answers
 * (reponses, fichiersAEnregistrer, textesSaisis) are consumed in order, and messages and
 * saisiesVues record what was asked. ClicDroit arms a zero-delay timer before the right press, so
 * its callback runs while the menu is open.
 */
#include "../../core/cases/BancListe.h"
#include "FrmDossier.h"
#include "LanceurTests.h"
#include "Traduction.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{
// Trois dossiers au 10/03/2024 : Bernard (révision le 15/03/2024, en vert),
// Dupont (05/01/2025), Martin (clos).
struct BancFenetre : BancListe {
    // Created only by ouvrir, so choisirDossier, which never calls it, leaves this null.
    std::unique_ptr<FrmDossier> fenetre;

    // The files are written with Dupont first, yet apparence expects the list as Bernard, Dupont,
    // Martin.
    BancFenetre()
    {
        BailEssai bernard;
        BailEssai dupont;
        dupont.debut = dupont.signature = QDate(2013, 1, 5);
        BailEssai martin;
        martin.fin = QDate(2015, 1, 1);
        ecrire(u"Dupont.vrn"_s, dupont);
        ecrire(u"Bernard.vrn"_s, bernard);
        ecrire(u"Martin.vrn"_s, martin);
    }
    void ouvrir()
    {
        // Built on the test dialogues, so confirmations and save paths come from the banc's
        // scripted answers.
        fenetre = std::make_unique<FrmDossier>(dialogues);
        fenetre->show();
        fenetre->activateWindow();
        // If the wait fails, the failure is recorded and only ouvrir returns; the calling test
        // goes on.
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        fenetre->grille()->setFocus();
    }
    QTableView *vue() const { return fenetre->grille(); }
    QPoint centreLigne(int ligne) const
    {
        // Gives the centre of the row's column-0 cell in viewport coordinates, which is where the
        // mouse events are sent.
        return vue()->visualRect(vue()->model()->index(ligne, 0)).center();
    }
    void cliquer(int ligne, Qt::MouseButton bouton = Qt::LeftButton) const
    {
        QTest::mouseClick(vue()->viewport(), bouton, {}, centreLigne(ligne));
    }
    // Column 0 holds the file name.
    QString nom(int ligne) const { return vue()->model()->index(ligne, 0).data().toString(); }
    QStringList noms() const
    {
        QStringList n;
        for (int r = 0; r < vue()->model()->rowCount(); ++r)
            n << nom(r);
        return n;
    }
};

// Double-clic comme le fait la souris : appui, relâchement, puis double-clic.
void DoubleClic(QWidget *w, const QPoint &p)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
}

// Ce que fait le menu ouvert par l'appui sur le bouton droit : `choix` est
// appelé avec le menu ouvert (nullptr s'il ne s'ouvre pas).
void ClicDroit(BancFenetre &banc, int ligne, const std::function<void(QMenu *)> &choix)
{
    bool vu = false;
    // The timer takes the window as context, so it is dropped if the window is destroyed first; vu
    // shows whether the callback ran.
    QTimer::singleShot(0, banc.fenetre.get(), [&] {
        vu = true;
        // activePopupWidget is the open menu, or null when none opened, and that null is what
        // choix receives.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        choix(menu);
        // Closes the menu if choix left it open, so that its event loop ends.
        if (menu && menu->isVisible())
            menu->close();
    });
    QTest::mousePress(banc.vue()->viewport(), Qt::RightButton, {}, banc.centreLigne(ligne));
    QTest::mouseRelease(banc.vue()->viewport(), Qt::RightButton, {}, banc.centreLigne(ligne));
    // When no nested loop ran the timer during the press, this waits for it, up to the default
    // QTRY timeout.
    if (!vu)
        QTRY_VERIFY(vu);
}

void Choisir(QMenu *menu, QAction *action)
{
    // A null menu fails here, and only Choisir returns.
    QVERIFY(menu);
    menu->setActiveAction(action);
    // Return triggers the active action, as picking it from the keyboard does.
    QTest::keyClick(menu, Qt::Key_Return);
}
} // namespace

class TestFrmDossier : public QObject
{
    Q_OBJECT
private slots:
    void apparence()
    {
        BancFenetre banc;
        banc.ouvrir();
        FrmDossier &f = *banc.fenetre;
        QCOMPARE(f.windowTitle(), u"Dossiers"_s);
        QVERIFY(f.isModal());
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QVERIFY(!(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(f.Label1()->text(),
                 u"Double-clic : Sur l'entête de colonne pour trier, ou Sur une ligne pour "
                 u"charger le dossier            Bouton droit=menu"_s);
        QCOMPARE(banc.noms(), QStringList({u"Bernard.vrn"_s, u"Dupont.vrn"_s, u"Martin.vrn"_s}));
        const QAbstractItemModel *m = banc.vue()->model();
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), u"Précedente révision"_s);
        QCOMPARE(m->index(0, 2).data().toString(), u"15/03/2024"_s);
        // Bernard's row, whose revision is due soon, is light green (192, 255, 192), while
        // Dupont's is white.
        QCOMPARE(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 255, 192));
        QCOMPARE(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        // Columns 5 and 6 are hidden and column 4 stays shown.
        QVERIFY(banc.vue()->isColumnHidden(5));
        QVERIFY(banc.vue()->isColumnHidden(6));
        QVERIFY(!banc.vue()->isColumnHidden(4));
        QCOMPARE(banc.vue()->viewport()->cursor().shape(), Qt::PointingHandCursor);
        // The context menu offers exactly these four actions, in this order.
        QCOMPARE(f.ContextMenu()->actions(),
                 QList<QAction *>({f.MnuCharge(), f.MnuSupprime(), f.MnuDuplique(), f.MnuRename()}));
        QStringList textes;
        for (QAction *a : f.ContextMenu()->actions())
            textes << a->text();
        QCOMPARE(textes, QStringList({u"Charger le dossier"_s, u"Supprimer le dossier"_s,
                                      u"Dupliquer le dossier"_s, u"Renommer le dossier"_s}));
        // Première ligne courante d'office.
        QCOMPARE(banc.vue()->currentIndex().row(), 0);
    }

    // Le raccourci de « Charger le dossier » se lit « Entrée » dans le menu,
    // pas « Retour » comme le dit la traduction de Qt ; les autres noms de
    // touches restent ceux de la traduction.
    void raccourciEntree()
    {
        // Loads the French translation into the running application before the key names are read.
        InstallerTraductionFrancaise(*QCoreApplication::instance());
        BancFenetre banc;
        banc.ouvrir();
        const QKeySequence touche = banc.fenetre->MnuCharge()->shortcut();
        QCOMPARE(touche, QKeySequence(Qt::Key_Return));
        QCOMPARE(touche.toString(QKeySequence::NativeText), u"Entrée"_s);
        QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText), u"Ctrl+Entrée"_s);
        QCOMPARE(QKeySequence(QKeySequence::Delete).toString(QKeySequence::NativeText), u"Suppr"_s);
    }

    // Double-clic sur une ligne : son nom est rendu et la fenêtre se cache.
    void doubleClicLigne()
    {
        BancFenetre banc;
        banc.ouvrir();
        // Row 1 is Dupont in the initial order.
        DoubleClic(banc.vue()->viewport(), banc.centreLigne(1));
        QCOMPARE(banc.fenetre->DossierACharger(), u"Dupont.vrn"_s);
        QVERIFY(!banc.fenetre->isVisible());
        QCOMPARE(banc.fenetre->result(), int(QDialog::Accepted));
    }

    // Le point d'entrée de la fenêtre principale : le nom double-cliqué, ou rien.
    void choisirDossier_data()
    {
        QTest::addColumn<bool>("fermer");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("double-clic sur Martin") << false << u"Martin.vrn"_s;
        QTest::newRow("Échap : rien à charger") << true << QString();
    }
    void choisirDossier()
    {
        QFETCH(bool, fermer);
        QFETCH(QString, attendu);
        BancFenetre banc;
        bool vu = false;
        // The timer has no context object and fires inside the modal loop of ChoisirDossier, where
        // activeModalWidget finds the dialog.
        QTimer::singleShot(0, [&] {
            auto *f = qobject_cast<FrmDossier *>(QApplication::activeModalWidget());
            QVERIFY(f);
            vu = true;
            QTableView *v = f->grille();
            if (fermer)
                QTest::keyClick(v, Qt::Key_Escape);
            else
                DoubleClic(v->viewport(), v->visualRect(v->model()->index(2, 0)).center());
            // Ne pas rester bloqué si la fenêtre ne s'est pas fermée.
            if (f->isVisible()) {
                // reject ends the modal loop, so ChoisirDossier returns after QFAIL stops the
                // callback.
                f->reject();
                QFAIL("la fenêtre est restée ouverte");
            }
        });
        // Row 2, where the double-click lands, is Martin; after Escape the result is an empty
        // string.
        QCOMPARE(ChoisirDossier(nullptr, banc.dialogues), attendu);
        QVERIFY(vu);
    }

    // Double-clics sur l'en-tête : tri croissant puis décroissant, sur la clé
    // des dates et non sur leur texte.
    void triParEntete()
    {
        BancFenetre banc;
        banc.ouvrir();
        QHeaderView *h = banc.vue()->horizontalHeader();
        // This is the middle of the header of column 2, "Prochaine révision".
        const QPoint entete(h->sectionViewportPosition(2) + h->sectionSize(2) / 2, h->height() / 2);
        DoubleClic(h->viewport(), entete);
        // Martin, which is closed, comes first, then 15/03/2024, then 05/01/2025. Comparing the
        // dd/MM/yyyy text would put "05/01/2025" before "15/03/2024".
        QCOMPARE(banc.noms(), QStringList({u"Martin.vrn"_s, u"Bernard.vrn"_s, u"Dupont.vrn"_s}));
        // The header takes ">" for ascending order and "<" for descending.
        QCOMPARE(banc.vue()->model()->headerData(2, Qt::Horizontal).toString(), u"Prochaine révision>"_s);
        DoubleClic(h->viewport(), entete);
        QCOMPARE(banc.noms(), QStringList({u"Dupont.vrn"_s, u"Bernard.vrn"_s, u"Martin.vrn"_s}));
        QCOMPARE(banc.vue()->model()->headerData(2, Qt::Horizontal).toString(), u"Prochaine révision<"_s);
        // La ligne verte est celle de Bernard, où qu'elle soit.
        QCOMPARE(banc.vue()->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(192, 255, 192));
        // Le tri n'a rien chargé.
        QVERIFY(banc.fenetre->isVisible());
        QVERIFY(banc.fenetre->DossierACharger().isEmpty());
    }

    // Le bouton droit ouvre le menu sans changer la ligne courante : la
    // commande vise la ligne choisie avant avec le bouton gauche.
    void boutonDroitGardeLaLigne()
    {
        BancFenetre banc;
        banc.ouvrir();
        // Makes Martin (row 2) current. The right-click then lands on Bernard, but the deletion
        // still targets Martin.
        banc.cliquer(2);
        // The single Oui confirms the deletion.
        banc.dialogues.reponses = {Reponse::Oui};
        ClicDroit(banc, 0, [&](QMenu *menu) {
            QCOMPARE(menu, banc.fenetre->ContextMenu());
            Choisir(menu, banc.fenetre->MnuSupprime());
        });
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QCOMPARE(banc.dialogues.messages.first().texte, u"Désirez vous supprimer le dossier Martin.vrn ?"_s);
        QVERIFY(!QFileInfo::exists(banc.chemin(u"Martin.vrn"_s)));
        QCOMPARE(banc.noms(), QStringList({u"Bernard.vrn"_s, u"Dupont.vrn"_s}));
        QVERIFY(QFileInfo::exists(banc.chemin(u"Bernard.vrn"_s)));
        // La ligne courante reste une ligne de la liste, montrée comme choisie.
        QCOMPARE(banc.vue()->currentIndex().row(), 1);
        QVERIFY(banc.vue()->selectionModel()->isRowSelected(1, {}));
    }

    void menuCharger()
    {
        BancFenetre banc;
        banc.ouvrir();
        // Makes Dupont current, so loading after a right-click on row 2 still gives Dupont.
        banc.cliquer(1);
        ClicDroit(banc, 2, [&](QMenu *menu) { Choisir(menu, banc.fenetre->MnuCharge()); });
        QCOMPARE(banc.fenetre->DossierACharger(), u"Dupont.vrn"_s);
        QVERIFY(!banc.fenetre->isVisible());
    }

    void menuDupliquer()
    {
        BancFenetre banc;
        banc.ouvrir();
        banc.cliquer(1);
        banc.dialogues.reponses = {Reponse::Oui};
        // The save dialog answers with this path, which becomes the duplicate.
        banc.dialogues.fichiersAEnregistrer = {banc.chemin(u"Copie.vrn"_s)};
        ClicDroit(banc, 1, [&](QMenu *menu) { Choisir(menu, banc.fenetre->MnuDuplique()); });
        QCOMPARE(banc.dialogues.messages.first().texte, u"Désirez vous dupliquer le dossier Dupont.vrn ?"_s);
        QCOMPARE(banc.lire(u"Copie.vrn"_s), banc.lire(u"Dupont.vrn"_s));
        // The copy takes its place in the list between Bernard and Dupont.
        QCOMPARE(banc.noms(),
                 QStringList({u"Bernard.vrn"_s, u"Copie.vrn"_s, u"Dupont.vrn"_s, u"Martin.vrn"_s}));
        QVERIFY(banc.vue()->currentIndex().isValid());
    }

    // Sans ligne de données, le bouton droit n'ouvre rien.
    void pasDeMenuSansDossier()
    {
        // A banc with no files, so the grid has no data row.
        BancListe vide;
        FrmDossier f(vide.dialogues);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Starts as true so that QTRY_VERIFY waits until the timer has reported that no popup is
        // open.
        bool ouvert = true;
        QTimer::singleShot(0, &f, [&] {
            ouvert = QApplication::activePopupWidget() != nullptr;
            if (auto *p = QApplication::activePopupWidget())
                p->close();
        });
        QTest::mousePress(f.grille()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QTRY_VERIFY(!ouvert);
        QTest::keyClick(f.grille(), Qt::Key_Delete);
        QTest::keyClick(f.grille(), Qt::Key_Return);
        // Delete and Return on the empty grid ask nothing and choose nothing to load.
        QVERIFY(vide.dialogues.messages.isEmpty());
        QVERIFY(f.DossierACharger().isEmpty());
    }

    // Le clavier : Entrée charge, Suppr supprime, F2 renomme, Échap ferme.
    void clavier_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("visible");
        QTest::newRow("Entrée") << int(Qt::Key_Return) << u"Dupont.vrn"_s << QString() << false;
        QTest::newRow("Entrée du pavé") << int(Qt::Key_Enter) << u"Dupont.vrn"_s << QString() << false;
        QTest::newRow("Suppr") << int(Qt::Key_Delete) << QString()
                               << u"Désirez vous supprimer le dossier Dupont.vrn ?"_s << true;
        QTest::newRow("Échap") << int(Qt::Key_Escape) << QString() << QString() << false;
    }
    void clavier()
    {
        QFETCH(int, touche);
        QFETCH(QString, charge);
        QFETCH(QString, question);
        QFETCH(bool, visible);
        BancFenetre banc;
        banc.ouvrir();
        // Moves from row 0 to row 1, Dupont.
        QTest::keyClick(banc.vue(), Qt::Key_Down);
        // Non refuses the deletion, so Suppr keeps all three files and leaves the window open.
        banc.dialogues.reponses = {Reponse::Non};
        QTest::keyClick(banc.vue(), Qt::Key(touche));
        QCOMPARE(banc.fenetre->DossierACharger(), charge);
        QCOMPARE(banc.fenetre->isVisible(), visible);
        QCOMPARE(banc.dialogues.messages.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty())
            QCOMPARE(banc.dialogues.messages.first().texte, question);
        QCOMPARE(banc.noms().size(), 3);
    }

    // F2 : la boîte « Nouveau nom » ; le nom tapé remplace celui de la ligne,
    // un chemin est refusé.
    void renommerAuClavier_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("nom");
        QTest::newRow("nom de fichier") << u"Durand.vrn"_s << u"Durand.vrn"_s;
        QTest::newRow("chemin vers le parent") << u"../Durand.vrn"_s << u"Dupont.vrn"_s;
    }
    void renommerAuClavier()
    {
        QFETCH(QString, tape);
        QFETCH(QString, nom);
        BancFenetre banc;
        banc.ouvrir();
        banc.cliquer(1);
        // This text answers the "Nouveau nom" input box.
        banc.dialogues.textesSaisis = {tape};
        QTest::keyClick(banc.vue(), Qt::Key_F2);
        // Each input box records its label, its title and its preset text, in that order.
        QCOMPARE(banc.dialogues.saisiesVues,
                 QList<QStringList>({{u"Nouveau nom"_s, u"Renommer le dossier Dupont.vrn"_s, u"Dupont.vrn"_s}}));
        QCOMPARE(banc.nom(1), nom);
        QVERIFY(QFileInfo::exists(banc.chemin(nom)));
        QCOMPARE(QFileInfo::exists(banc.chemin(u"Dupont.vrn"_s)), nom == u"Dupont.vrn"_s);
        // The files' folder lies below racine, so "../Durand.vrn" would land directly in racine;
        // no row may create that file.
        QVERIFY(!QFileInfo::exists(QDir(banc.racine.path()).filePath(u"Durand.vrn"_s)));
        QCOMPARE(banc.vue()->currentIndex().row(), 1);
    }
};

VARONEL_TEST(TestFrmDossier)
#include "TestFrmDossier.moc"
