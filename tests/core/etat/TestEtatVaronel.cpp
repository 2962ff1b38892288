/*
 * These tests check how EtatVaronel opens and closes its three steps and tabs, and when it
 * recomputes the rent schedule and the balance. Each slot builds a new state over the same
 * in-memory environment, recorded dialogues and index tables. init resets all of these before each
 * slot, so settings, messages and queued replies never carry over from one test to the next. Most
 * tests drive the state through SelectionnerOnglet and CliquerPasseretape. A grid tagged
 * "Recalcul" has a recompute pending. A witness text that survives a tab change shows that no
 * recompute wiped that grid.
 */
#include "DialoguesEnregistres.h"
#include "LanceurTests.h"
#include "indices/TablesIndices.h"
#include "shell/Commun.h"
#include "shell/Environnement.h"
#include "etat/EtatVaronel.h"

#include <QSignalSpy>
#include <QTest>

using Liste = FormulaireBail::Liste;

namespace {
// Marker text written into grid cells or totals: if it is still there after a tab change, nothing
// was recomputed.
const QString Temoin = QStringLiteral("témoin");
}

class TestEtatVaronel : public QObject
{
    Q_OBJECT

    EnvironnementMemoire env;
    // Records each message shown as text, title, icon, buttons and default, and hands out the
    // queued replies in order.
    DialoguesEnregistres dialogues;
    TablesIndices tables;

    // Bail par défaut du 15/06/2026 : du 01/01/2001 au 01/01/2029, 100 €.
    std::unique_ptr<EtatVaronel> creer()
    {
        // The state keeps using the fixture's dialogues and tables, which outlive it because the
        // unique_ptr is destroyed at the end of each slot; Initialiser runs before any test
        // touches it.
        auto e = std::make_unique<EtatVaronel>(dialogues, tables);
        e->Initialiser();
        return e;
    }

private slots:
    void init()
    {
        env.reglages.clear();
        // A fixed date makes the default lease and the instance date give the same rows and totals
        // on every run.
        env.date = QDate(2026, 6, 15);
        // Installs the in-memory environment for the code under test; cleanup removes it so no
        // later test sees this fixture's settings.
        DefinirEnvironnement(&env);
        dialogues.messages.clear();
        dialogues.reponses.clear();
    }
    void cleanup() { DefinirEnvironnement(nullptr); }

    // A new state with empty settings: only step 1 is open, the Bail tab is current and the
    // schedule grid is empty but tagged for a first compute.
    void creationSansReglages()
    {
        const auto e = creer();
        QVERIFY(e->PasseretapeVisible(0));
        QVERIFY(e->ongletActif(EtatVaronel::OngletLoyers));
        QVERIFY(!e->ongletActif(EtatVaronel::OngletSolde));
        QVERIFY(!e->PasseretapeVisible(1));
        QVERIFY(e->ongletActif(EtatVaronel::OngletMaintenance));
        QCOMPARE(e->ongletCourant(), int(EtatVaronel::OngletBail));
        QVERIFY(!e->GrilleTempo.tag().isEmpty());
        QVERIFY(e->GrilleSolde.tag().isEmpty());
        QCOMPARE(e->GrilleTempo.lignesDonnees(), 0);
        QCOMPARE(e->lblVersion, QStringLiteral("Version 1.1.8"));
        // Initialiser writes the lease type into the settings even when none was stored.
        QCOMPARE(env.reglages.value(QStringLiteral("GENERAL/TYPE")), QStringLiteral("0"));
        // A disabled tab refuses selection silently, without recording a message.
        QVERIFY(!e->SelectionnerOnglet(EtatVaronel::OngletSolde));
        QVERIFY(dialogues.messages.isEmpty());
    }

    // Le montant nul ferme l'étape 2, et avec elle l'étape 3 déjà ouverte :
    // pas de solde pour un bail qui ne passe pas le contrôle de l'étape 1.
    void montantNul()
    {
        const auto e = creer();
        QVERIFY(e->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        QVERIFY(e->SelectionnerOnglet(EtatVaronel::OngletBail));
        // Counts etapesModifiees emissions, so the zero amount is shown to notify the UI and not
        // just flip flags.
        QSignalSpy portes(e.get(), &EtatVaronel::etapesModifiees);
        e->bail().saisirMontant(QStringLiteral("0"));
        QVERIFY(!portes.isEmpty());
        QVERIFY(!e->PasseretapeVisible(0));
        QVERIFY(!e->ongletActif(EtatVaronel::OngletLoyers));
        QVERIFY(!e->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        QVERIFY(!e->ongletActif(EtatVaronel::OngletSolde));
        QVERIFY(!e->SelectionnerOnglet(EtatVaronel::OngletSolde));
        QVERIFY(!e->PasseretapeVisible(1));
        QCOMPARE(e->ongletCourant(), int(EtatVaronel::OngletBail));
        // Un loyer de nouveau : les deux étapes reviennent.
        e->bail().saisirMontant(QStringLiteral("450"));
        QVERIFY(e->ongletActif(EtatVaronel::OngletSolde));
    }

    void ongletLoyersDeuxFois()
    {
        const auto e = creer();
        QSignalSpy selection(e.get(), &EtatVaronel::ongletSelectionne);
        QVERIFY(e->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        QCOMPARE(selection.count(), 1);
        // The lease runs from 01/01/2001 to 01/01/2029, which gives 28 × 12 = 336 monthly rows
        // plus one row for the final day, 337 in all.
        QCOMPARE(e->GrilleTempo.lignesDonnees(), 28 * 12 + 1);
        QVERIFY(e->GrilleTempo.tag().isEmpty());
        QCOMPARE(e->GrilleSolde.tag(), QStringLiteral("Recalcul"));
        QVERIFY(e->DossierModifie);
        QVERIFY(e->ongletActif(EtatVaronel::OngletSolde));
        QVERIFY(e->PasseretapeVisible(1));
        // La fin est après la date d'instance : celle-ci la rejoint.
        QCOMPARE(e->bail().date(3), QDate(2029, 1, 1));
        QCOMPARE(e->DernierEcheancier.libelles.Totaldu, e->Totaldu);
        QVERIFY(!e->Totaldu.isEmpty());
        QCOMPARE(e->GrilleTempo.largeur(0), e->DernierEcheancier.largeurPeriode);

        // Témoins qu'un nouveau calcul effacerait.
        e->GrilleTempo.setTexte(1, 9, Temoin);
        e->Totaldu = Temoin;
        // Cleared so the next check shows that coming back to an already computed tab does not
        // mark the dossier modified.
        e->DossierModifie = false;
        QVERIFY(e->SelectionnerOnglet(EtatVaronel::OngletBail));
        // Selecting the tab that is already current returns false.
        QVERIFY(!e->SelectionnerOnglet(EtatVaronel::OngletBail)); // déjà choisi
        QVERIFY(e->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        // Column 9 is ColTempo::Commentaire; the witness survives because no change tagged the
        // grid for a recompute.
        QCOMPARE(e->GrilleTempo.texte(1, ColTempo::Commentaire), Temoin);
        QCOMPARE(e->Totaldu, Temoin);
        QVERIFY(!e->DossierModifie);
    }

    // Un changement du bail puis l'onglet 3 : l'échéancier puis le solde sont refaits.
    void changementPuisOngletSolde()
    {
        const auto e = creer();
        // Answers the question asked when moving to step 3 with no paid rents, so the click goes
        // through to the Solde tab.
        dialogues.reponses = {Reponse::Oui};
        e->SelectionnerOnglet(EtatVaronel::OngletLoyers);
        e->CliquerPasseretape(1);
        QCOMPARE(e->ongletCourant(), int(EtatVaronel::OngletSolde));
        QVERIFY(e->GrilleSolde.tag().isEmpty());
        QVERIFY(e->GrilleSolde.lignesDonnees() > 0);
        QCOMPARE(e->totalecart, e->DernierSolde.totalecart);
        QVERIFY(!e->Resume.isEmpty());

        // Sans changement, le solde n'est pas refait.
        e->GrilleSolde.setTexte(1, 7, Temoin);
        e->SelectionnerOnglet(EtatVaronel::OngletLoyers);
        e->SelectionnerOnglet(EtatVaronel::OngletSolde);
        // Column 7 of the balance grid is ColonnesSolde::Commentaires; with no lease change the
        // balance is not rebuilt.
        QCOMPARE(e->GrilleSolde.texte(1, ColonnesSolde::Commentaires), Temoin);

        e->GrilleTempo.setTexte(1, 9, Temoin);
        // 36 months at 100 € plus 1 January 2029 at 100 / 31 ≈ 3,23 gives 3603,23; doubling the
        // rent to 200 gives the 7206,45 checked below.
        QCOMPARE(e->totalecart, QStringLiteral("3603,23"));
        e->SelectionnerOnglet(EtatVaronel::OngletBail);
        e->bail().saisirMontant(QStringLiteral("200"));
        // A lease change only tags the schedule; the recompute waits until a tab needs it.
        QCOMPARE(e->GrilleTempo.tag(), QStringLiteral("Recalcul"));
        // Jumping straight to Solde rebuilds the schedule first and then the balance, so both
        // witnesses are wiped.
        QVERIFY(e->SelectionnerOnglet(EtatVaronel::OngletSolde));
        QVERIFY(e->GrilleTempo.tag().isEmpty());
        QVERIFY(e->GrilleSolde.tag().isEmpty());
        QVERIFY(e->GrilleTempo.texte(1, ColTempo::Commentaire) != Temoin);
        QVERIFY(e->GrilleSolde.texte(1, ColonnesSolde::Commentaires) != Temoin);
        // Trois ans avant l'instance du 01/01/2029 : 36 mois, plus le 1er janvier 2029 (200 / 31).
        QCOMPARE(e->totalecart, QStringLiteral("7206,45"));
    }

    void questionEtape3_data()
    {
        QTest::addColumn<QString>("totalRegle");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("onglet");
        QTest::newRow("Non : reste à l'étape 2") << "0,00" << "Non" << 1 << 1;
        // No reply is queued, so the dialog falls back to its default button, Non.
        QTest::newRow("bouton par défaut : reste à l'étape 2") << "" << "" << 1 << 1;
        QTest::newRow("Oui : étape 3") << "0,00" << "Oui" << 1 << 2;
        // A non-zero paid total skips the question and goes straight to step 3.
        QTest::newRow("loyers saisis : pas de question") << "350,00" << "" << 0 << 2;
    }
    void questionEtape3()
    {
        QFETCH(QString, totalRegle);
        QFETCH(QString, reponse);
        QFETCH(int, questions);
        QFETCH(int, onglet);
        const auto e = creer();
        e->SelectionnerOnglet(EtatVaronel::OngletLoyers);
        // Overwrites the total that the compute produced, to choose whether the question is asked.
        e->Totalregle = totalRegle;
        if (!reponse.isEmpty())
            dialogues.reponses = {reponse == QStringLiteral("Oui") ? Reponse::Oui : Reponse::Non};
        e->CliquerPasseretape(1);
        QCOMPARE(e->ongletCourant(), onglet);
        QCOMPARE(dialogues.messages.size(), questions);
        if (questions) {
            const auto &m = dialogues.messages.first();
            QCOMPARE(m.texte, QStringLiteral("Vous n'avez saisi les loyers réglés. Est-ce normal ?"));
            QCOMPARE(m.titre, QStringLiteral("Saisie des loyers"));
            QCOMPARE(m.icone, Icone::Question);
            QCOMPARE(m.boutons, Boutons::OuiNon);
            QCOMPARE(m.parDefaut, Reponse::Non);
        }
    }

    // Le bouton de l'étape 2 relève la date d'instance et passe à l'onglet 2 sans question.
    void boutonEtape2()
    {
        const auto e = creer();
        // The step 1 button raises the instance date to the lease end and builds the schedule with
        // no question.
        e->CliquerPasseretape(0);
        QCOMPARE(e->ongletCourant(), int(EtatVaronel::OngletLoyers));
        QVERIFY(dialogues.messages.isEmpty());
        QCOMPARE(e->bail().date(3), QDate(2029, 1, 1));
        QVERIFY(e->GrilleTempo.lignesDonnees() > 0);
    }

    // L'édition ouverte est validée avant la sauvegarde des loyers et le
    // recalcul : le loyer qu'elle valide survit au nouvel échéancier.
    void saisieValideeAvantRecalcul()
    {
        const auto e = creer();
        e->SelectionnerOnglet(EtatVaronel::OngletLoyers);
        bool ouverte = true;
        int validations = 0;
        QString tagALaValidation;
        // The first callback reports whether a cell edit is open and the second commits it; the
        // commit closes the edit so it runs only once.
        e->brancherSaisie([&] { return ouverte; },
                          [&] {
                              ++validations;
                              ouverte = false;
                              // Records the tag at commit time, to prove the commit runs while the
                              // recompute is still pending.
                              tagALaValidation = e->GrilleTempo.tag();
                              // Février 2001 : ligne 2.
                              e->GrilleTempo.setTexte(2, 7, QStringLiteral("500,00"));
                              e->GrilleTempo.setTexte(2, 8, QStringLiteral("€"));
                          });
        // Tags the schedule so the next tab change must save the paid rents, recompute and restore
        // them.
        e->bail().saisirMontant(QStringLiteral("150"));
        e->SelectionnerOnglet(EtatVaronel::OngletSolde);
        QCOMPARE(validations, 1);
        QCOMPARE(tagALaValidation, QStringLiteral("Recalcul"));
        QVERIFY(e->GrilleTempo.tag().isEmpty());
        QCOMPARE(e->GrilleTempo.texte(2, ColTempo::Periode), QStringLiteral("février 2001"));
        // The due column follows the new 150 € amount while the paid 500,00 € entered through the
        // commit is kept.
        QCOMPARE(e->GrilleTempo.texte(2, ColTempo::LoyerDu), QStringLiteral("150,00"));
        QCOMPARE(e->GrilleTempo.texte(2, ColTempo::LoyerRegle), QStringLiteral("500,00"));
        QCOMPARE(e->GrilleTempo.texte(2, ColTempo::MonnaieRegle), QStringLiteral("€"));
        QCOMPARE(e->grillesauve.lignesDonnees(), 1);

        e->SelectionnerOnglet(EtatVaronel::OngletLoyers);
        // With nothing left open, the commit callback is not called again.
        QCOMPARE(validations, 1); // plus rien d'ouvert
    }

    // « Effacer tout » : étape 3 refermée, et rien de l'ancien dossier ne revient.
    void effacerTout()
    {
        const auto e = creer();
        e->SelectionnerOnglet(EtatVaronel::OngletLoyers);
        e->GrilleTempo.setTexte(2, 7, QStringLiteral("500,00"));
        e->GrilleTempo.setTexte(2, 8, QStringLiteral("€"));
        e->SelectionnerOnglet(EtatVaronel::OngletBail);
        // Initialiser acts as « Effacer tout »: it closes step 3, empties the grid and clears the
        // paid total.
        e->Initialiser();
        QVERIFY(!e->ongletActif(EtatVaronel::OngletSolde));
        QVERIFY(!e->PasseretapeVisible(1));
        QVERIFY(e->ongletActif(EtatVaronel::OngletLoyers));
        QCOMPARE(e->GrilleTempo.lignesDonnees(), 0);
        QVERIFY(e->Totalregle.isEmpty());
        // The schedule rebuilt for the same default lease has no paid rent left from before.
        e->SelectionnerOnglet(EtatVaronel::OngletLoyers);
        QCOMPARE(e->GrilleTempo.texte(2, ColTempo::Periode), QStringLiteral("février 2001"));
        QVERIFY(e->GrilleTempo.texte(2, ColTempo::LoyerRegle).isEmpty());

        // Refaite depuis l'onglet 3 : l'onglet fermé ne reste pas au premier plan.
        dialogues.reponses = {Reponse::Oui};
        e->CliquerPasseretape(1);
        QCOMPARE(e->ongletCourant(), int(EtatVaronel::OngletSolde));
        // Initialiser run while on Solde brings the current tab back to Bail, since Solde is now
        // disabled.
        e->Initialiser();
        QCOMPARE(e->ongletCourant(), int(EtatVaronel::OngletBail));
    }

    // Un dossier neuf part du droit en vigueur, « Effacer tout » y revient et
    // oublie les parties et les lignes d'un autre outil de l'ancien dossier.
    void nouveauDossierDroitEnVigueur()
    {
        const auto e = creer();
        QCOMPARE(e->bail().termes(), TermesLoi::NouveauDossier());
        QCOMPARE(e->bail().donnees().Termes, TermesLoi::NouveauDossier());
        TermesLoi t;
        t.zone = ZoneLogement::Corse;
        QVERIFY(e->bail().definirTermes(t));
        PartiesDossier p;
        p.locataireNom = QStringLiteral("Zoé");
        QVERIFY(e->definirParties(p));
        // Lines from another tool, kept only until the dossier is reset.
        e->LignesInconnues = {QStringLiteral("AUTRE=1")};
        QSignalSpy parties(e.get(), &EtatVaronel::partiesModifiees);
        e->Initialiser();
        QCOMPARE(e->bail().termes(), TermesLoi::NouveauDossier());
        QVERIFY(e->parties().vide());
        QVERIFY(e->LignesInconnues.isEmpty());
        // The reset emits partiesModifiees once, so views of the parties refresh.
        QCOMPARE(parties.size(), 1);
    }

    // Un terme changé se recalcule comme tout terme du bail ; les parties ne
    // font que le dossier modifié, sans recalcul. Rien ne bouge sans changement.
    void changementDeTermeOuDeParties()
    {
        const auto e = creer();
        QVERIFY(e->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        e->DossierModifie = false;
        QVERIFY(e->GrilleTempo.tag().isEmpty());

        // Setting the same terms or parties returns false and changes nothing, so no recompute is
        // tagged.
        QVERIFY(!e->bail().definirTermes(e->bail().termes()));
        QVERIFY(!e->definirParties(e->parties()));
        QVERIFY(!e->DossierModifie);
        QVERIFY(e->GrilleTempo.tag().isEmpty());

        PartiesDossier p;
        p.bailleurAdresse = QStringLiteral("1 rue A\n75001 Paris");
        QSignalSpy signal(e.get(), &EtatVaronel::partiesModifiees);
        QVERIFY(e->definirParties(p));
        QCOMPARE(signal.size(), 1);
        QCOMPARE(e->parties(), p);
        QVERIFY(e->DossierModifie);
        // A parties change marks the dossier modified but leaves the schedule untouched.
        QVERIFY(e->GrilleTempo.tag().isEmpty());

        e->DossierModifie = false;
        TermesLoi t = e->bail().termes();
        t.dpe = u'F';
        QSignalSpy changement(&e->bail(), &FormulaireBail::changement);
        QVERIFY(e->bail().definirTermes(t));
        QCOMPARE(changement.size(), 1);
        QVERIFY(e->DossierModifie);
        // A changed term is handled like any lease change: one changement signal and a tagged
        // recompute.
        QCOMPARE(e->GrilleTempo.tag(), QStringLiteral("Recalcul"));
        QCOMPARE(e->bail().donnees().Termes.dpe, QChar(u'F'));
        // Le recalcul demandé se fait au retour sur l'onglet des loyers.
        QVERIFY(e->SelectionnerOnglet(EtatVaronel::OngletBail));
        QVERIFY(e->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        QVERIFY(e->GrilleTempo.tag().isEmpty());
    }

    // Le dossier de la ligne de commande (chargé par CommandesDossier) lève ce
    // drapeau : l'échéancier refait par son chargement ne marque pas le dossier
    // modifié. Le drapeau ne sert qu'une fois ; Initialiser ne charge rien.
    void drapeauLigneCommande()
    {
        // Built on the stack without creer so that LigneCommande is set before Initialiser runs.
        EtatVaronel e(dialogues, tables);
        e.LigneCommande = QStringLiteral("/home/a/Dupont.vrn");
        e.Initialiser();
        // Initialiser does not load the file named on the command line.
        QVERIFY(e.CheminDossier.isEmpty());
        e.DossierModifie = false;
        e.ChargementLigneCommande = true;
        // The first compute uses up ChargementLigneCommande without marking the dossier modified.
        e.CalculerTableauTempo();
        QVERIFY(!e.DossierModifie);
        QVERIFY(!e.ChargementLigneCommande);
        // Once the flag is down, a compute marks the dossier modified as usual.
        e.CalculerTableauTempo();
        QVERIFY(e.DossierModifie);
    }
};

VARONEL_TEST(TestEtatVaronel)
#include "TestEtatVaronel.moc"
