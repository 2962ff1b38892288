/*
 * Exercises CommandesDossier, the commands that load, save, clear and close a .vrn dossier, on a
 * BancDossier bench. The bench's recorded dialogues supply scripted answers and file names, and
 * they capture every message shown. Each test prepares the state (path, file name, label, modified
 * flag, typed values) and queues replies in banc.dialogues. It then runs one command and checks
 * three things: the messages shown, what reached the disk, and the state left on screen. The rule
 * checked throughout is that a command about to drop unsaved work asks first, and stops when
 * saving was requested but did not happen.
 */
#include "LanceurTests.h"
#include "OutilsDossier.h"
#include "etat/CommandesDossier.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// Exact prompt expected for a named, modified dossier; it embeds the file name that Nommer sets,
// so renaming that file in Nommer breaks every comparison against Question.
const QString Question =
    u"Le dossier Dupont.vrn a été modifié. Désirez-vous sauvegarder ces modifications ?"_s;

// Dossier « Dupont » à l'écran, nommé et modifié, enregistré à `chemin`.
void Nommer(BancDossier &banc, const QString &chemin)
{
    // QVERIFY in a void helper only returns from Nommer on failure; the failure is still recorded
    // for the calling test.
    QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletLoyers));
    // Path, file name and label are set together so the state looks like a dossier loaded from
    // `chemin`, which need not exist on disk yet.
    banc.etat->CheminDossier = chemin;
    banc.etat->NomFichierDossier = u"Dupont.vrn"_s;
    banc.etat->LabelNomdudossier = u"Dupont"_s;
    banc.etat->DossierModifie = true;
}
} // namespace

// Each private slot is a QTest case, and a slot named X_data supplies the rows that QFETCH reads
// in X.
class TestCommandesDossier : public QObject
{
    Q_OBJECT
private slots:
    // La question n'est posée que pour un dossier nommé et modifié ; Oui l'enregistre.
    void testeDossier_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("modifie");
        QTest::addColumn<Reponse>("reponse");
        QTest::addColumn<bool>("question");
        // An empty label stands for an unnamed dossier: even when modified, no question is asked,
        // and the queued Oui is never used.
        QTest::newRow("sans nom, modifié") << QString() << true << Reponse::Oui << false;
        QTest::newRow("nommé, non modifié") << u"Dupont"_s << false << Reponse::Oui << false;
        QTest::newRow("nommé, modifié, Non") << u"Dupont"_s << true << Reponse::Non << true;
        QTest::newRow("nommé, modifié, Oui") << u"Dupont"_s << true << Reponse::Oui << true;
    }
    // Starts from the Nommer state, then overrides the label and flag from the row, so `chemin`
    // always points to a Dupont.vrn that does not exist before the call.
    void testeDossier()
    {
        QFETCH(QString, nom);
        QFETCH(bool, modifie);
        QFETCH(Reponse, reponse);
        QFETCH(bool, question);
        BancDossier banc;
        const QString chemin = banc.chemin(u"Dupont.vrn"_s);
        Nommer(banc, chemin);
        banc.etat->LabelNomdudossier = nom;
        banc.etat->DossierModifie = modifie;
        banc.dialogues.reponses = {reponse};
        CommandesDossier commandes(*banc.etat);
        // TesteDossier returns true in every row, including the Non row: declining to save still
        // lets the calling command go on.
        QVERIFY(commandes.TesteDossier());
        QCOMPARE(banc.dialogues.messages.size(), question ? 1 : 0);
        if (question) {
            const auto &m = banc.dialogues.messages.first();
            QCOMPARE(m.texte, Question);
            QCOMPARE(m.titre, u"Sauvegarde"_s);
            QCOMPARE(m.icone, Icone::Question);
            QCOMPARE(m.boutons, Boutons::OuiNon);
        }
        // The file appears only when the question was asked and answered Oui; e.g. the row "nommé,
        // modifié, Non" gives question=true and reponse=Non, so ecrit=false and Dupont.vrn must
        // still be absent.
        const bool ecrit = question && reponse == Reponse::Oui;
        QCOMPARE(QFileInfo::exists(chemin), ecrit);
        // The bytes on disk must equal ContenuDossier of the current state, so the save writes
        // what is on screen.
        if (ecrit)
            QCOMPARE(Lire(chemin), ContenuDossier(*banc.etat));
    }

    // Oui, puis l'enregistrement manque : la commande qui a demandé s'arrête,
    // le dossier reste à l'écran et « modifié ».
    void enregistrementManque_data()
    {
        // Each row names one of the four commands that can drop the dossier; the test body
        // dispatches on this string.
        QTest::addColumn<QString>("commande");
        QTest::newRow("Recharger") << u"recharger"_s;
        QTest::newRow("Liste des dossiers") << u"liste"_s;
        QTest::newRow("Effacer tout") << u"effacer"_s;
        QTest::newRow("Fermeture") << u"fermer"_s;
    }
    void enregistrementManque()
    {
        QFETCH(QString, commande);
        BancDossier banc;
        const QString chemin = banc.chemin(u"Dupont.vrn"_s);
        // With a directory in its place, writing Dupont.vrn fails, so the Oui answer leads to the
        // failure notice.
        QVERIFY(QDir().mkdir(chemin)); // un dossier du disque à la place du fichier
        Nommer(banc, chemin);
        // A typed amount gives a visible value that must survive the stopped command.
        banc.bail().saisirMontant(u"321,00"_s);
        banc.dialogues.reponses = {Reponse::Oui};
        // A file is queued for the open dialog so that a command that went on anyway would show up
        // in departsOuvrir.
        banc.dialogues.fichiersAOuvrir = {banc.chemin(u"Autre.vrn"_s)};
        int positions = 0;
        CommandesDossier commandes(*banc.etat);
        // Counts calls to the window-position callback; Fermer calls it even though it returns
        // false here, while the three other commands stop before reaching it.
        commandes.SauverPosition = [&positions] { ++positions; };
        if (commande == u"recharger"_s)
            commandes.Recharger();
        else if (commande == u"liste"_s)
            commandes.ChargerDepuisListe(u"Autre.vrn"_s);
        else if (commande == u"effacer"_s)
            commandes.EffacerTout();
        else
            QVERIFY(!commandes.Fermer());
        // Two messages in order: the save question answered Oui, then the failure notice.
        QCOMPARE(banc.dialogues.messages.size(), 2);
        QCOMPARE(banc.dialogues.messages[1].titre, u"Sauvegarde impossible"_s);
        QVERIFY(banc.dialogues.departsOuvrir.isEmpty());
        // Amount, label and modified flag are exactly as before the command.
        QCOMPARE(banc.bail().Montant(), u"321,00"_s);
        QCOMPARE(banc.etat->LabelNomdudossier, u"Dupont"_s);
        QVERIFY(banc.etat->DossierModifie);
        QCOMPARE(positions, commande == u"fermer"_s ? 1 : 0);
    }

    // Non à la question, puis annulation du dialogue : DossierModifie est
    // effacé quand même, et la fermeture ne demande plus rien.
    void rechargerPuisAnnuler()
    {
        BancDossier banc;
        Nommer(banc, banc.chemin(u"Dupont.vrn"_s));
        // Non is answered and nothing is queued for the open dialog, which is how the bench plays
        // a cancelled dialog.
        banc.dialogues.reponses = {Reponse::Non};
        CommandesDossier commandes(*banc.etat);
        commandes.Recharger();
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QCOMPARE(banc.dialogues.messages.first().texte, Question);
        // The open dialog is shown once with these three filters in this order, and it starts from
        // the bench folder.
        const QStringList filtres{u"Simulation loyer (*.vrn)"_s, u"Fichier texte (*.txt)"_s, u"Tous (*.*)"_s};
        QCOMPARE(banc.dialogues.filtresVus, QList<QStringList>{filtres});
        QCOMPARE(banc.dialogues.departsOuvrir, QStringList{banc.dossier.path()});
        // Declining and then cancelling still clears the modified flag but keeps the label, so the
        // later Fermer asks nothing and the message count stays at 1.
        QVERIFY(!banc.etat->DossierModifie);
        QCOMPARE(banc.etat->LabelNomdudossier, u"Dupont"_s);
        QVERIFY(commandes.Fermer());
        QCOMPARE(banc.dialogues.messages.size(), 1);
    }

    // Recharger un fichier : dossier nommé d'après lui ; le dialogue suivant
    // part du dossier du programme avec ce nom.
    void rechargerCharge()
    {
        BancDossier banc;
        DossierEssai f;
        // One rent row of 500,00 €, turned into the lines written to Martin.vrn.
        f.loyers = {{u"500,00"_s, u"€"_s}};
        const QString chemin = banc.chemin(u"Martin.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        // Setting the flag on an unnamed dossier checks that no question blocks the load.
        banc.etat->DossierModifie = true; // sans nom : aucune question
        banc.dialogues.fichiersAOuvrir = {chemin};
        CommandesDossier commandes(*banc.etat);
        commandes.Recharger();
        QVERIFY(banc.dialogues.messages.isEmpty());
        QCOMPARE(banc.etat->CheminDossier, chemin);
        QCOMPARE(banc.etat->LabelNomdudossier, u"Martin"_s);
        // Loading fills the temporary grid: the first rent lands at row 1, column 7.
        QCOMPARE(banc.etat->GrilleTempo.texte(1, 7), u"500,00"_s);
        QVERIFY(!banc.etat->DossierModifie);
        // The second Recharger's dialog starts from the loaded file's full path, while the first
        // one started from the bench folder.
        commandes.Recharger();
        QCOMPARE(banc.dialogues.departsOuvrir, (QStringList{banc.dossier.path(), chemin}));
    }

    // Depuis la liste des dossiers : le nom rendu est pris dans le dossier du programme.
    void chargerDepuisListe()
    {
        BancDossier banc;
        QVERIFY(Ecrire(banc.chemin(u"Martin.vrn"_s), Octets(DossierEssai().lignes())));
        CommandesDossier commandes(*banc.etat);
        // An empty name loads nothing and leaves the path empty.
        commandes.ChargerDepuisListe(QString());
        QVERIFY(banc.etat->CheminDossier.isEmpty());
        // A bare file name is resolved against the bench folder, and the label is the name without
        // .vrn.
        commandes.ChargerDepuisListe(u"Martin.vrn"_s);
        QCOMPARE(banc.etat->CheminDossier, banc.chemin(u"Martin.vrn"_s));
        QCOMPARE(banc.etat->LabelNomdudossier, u"Martin"_s);
    }

    void sauvegarder_data()
    {
        // Rows cover the name typed in the save dialog. The .vrn extension is added when the name
        // has none or ends in a lone dot. Another extension is kept in the file name but left out
        // of the label. A dot followed by a blank is not an extension; e.g. "M. Durand" gives M.
        // Durand.vrn with label "M. Durand".
        QTest::addColumn<QString>("nom"); // vide : dialogue annulé
        QTest::addColumn<bool>("existe");
        QTest::addColumn<Reponse>("reponse");
        QTest::addColumn<QString>("libelle"); // nom du dossier attendu ensuite
        QTest::addColumn<bool>("ecrit");
        QTest::addColumn<QString>("fichier"); // nom du fichier écrit (ou demandé)
        QTest::newRow("nouveau fichier") << u"Durand.vrn"_s << false << Reponse::Oui << u"Durand"_s << true
                                         << u"Durand.vrn"_s;
        QTest::newRow("remplacer : Oui") << u"Durand.vrn"_s << true << Reponse::Oui << u"Durand"_s << true
                                         << u"Durand.vrn"_s;
        QTest::newRow("remplacer : Non") << u"Durand.vrn"_s << true << Reponse::Non << QString() << false
                                         << u"Durand.vrn"_s;
        // Sans extension, le fichier n'apparaîtrait pas dans la liste des dossiers.
        QTest::newRow("sans extension") << u"Durand"_s << false << Reponse::Oui << u"Durand"_s << true
                                        << u"Durand.vrn"_s;
        // The existence check uses the name after .vrn is added: typing Durand while Durand.vrn
        // exists asks to replace it, and Non keeps the old bytes.
        QTest::newRow("sans extension, Durand.vrn existe : Non")
            << u"Durand"_s << true << Reponse::Non << QString() << false << u"Durand.vrn"_s;
        QTest::newRow("point final") << u"Durand."_s << false << Reponse::Oui << u"Durand"_s << true
                                     << u"Durand.vrn"_s;
        QTest::newRow("point suivi d'un blanc") << u"M. Durand"_s << false << Reponse::Oui << u"M. Durand"_s
                                                << true << u"M. Durand.vrn"_s;
        QTest::newRow("autre extension gardée") << u"Durand.txt"_s << false << Reponse::Oui << u"Durand"_s
                                                << true << u"Durand.txt"_s;
        // Only the last extension is dropped for the label: Durand.2024.vrn gives Durand.2024.
        QTest::newRow("deux points") << u"Durand.2024.vrn"_s << false << Reponse::Oui << u"Durand.2024"_s
                                     << true << u"Durand.2024.vrn"_s;
        // Cancelled dialog: no path, no message, nothing written, label still empty.
        QTest::newRow("annulé") << QString() << false << Reponse::Oui << QString() << false << QString();
    }
    void sauvegarder()
    {
        QFETCH(QString, nom);
        QFETCH(bool, existe);
        QFETCH(Reponse, reponse);
        QFETCH(QString, libelle);
        QFETCH(bool, ecrit);
        QFETCH(QString, fichier);
        BancDossier banc;
        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        banc.etat->DossierModifie = true;
        // Expected full path, empty for the cancelled row; an existing file first receives
        // "ancien" so that a refused replacement can be checked.
        const QString chemin = fichier.isEmpty() ? QString() : banc.chemin(fichier);
        const QByteArray ancien = "ancien";
        if (existe)
            QVERIFY(Ecrire(chemin, ancien));
        // The dialog returns the typed name, not the expected file name; turning one into the
        // other is the job of the code under test.
        banc.dialogues.fichiersAEnregistrer = {nom.isEmpty() ? QString() : banc.chemin(nom)};
        banc.dialogues.reponses = {reponse};
        CommandesDossier commandes(*banc.etat);
        QCOMPARE(commandes.Sauvegarder(), ecrit);
        // An unnamed dossier opens the save dialog with an empty starting path.
        QCOMPARE(banc.dialogues.departsEnregistrer, QStringList{QString()});
        // The replace question appears only when the final file exists; its text and title both
        // contain the full path, with CRLF between the two sentences.
        QCOMPARE(banc.dialogues.messages.size(), existe ? 1 : 0);
        if (existe) {
            const auto &m = banc.dialogues.messages.first();
            QCOMPARE(m.texte, u"Le fichier "_s + chemin + u" existe.\r\nFaut-il le remplacer ?"_s);
            QCOMPARE(m.titre, u"Sauvegarde de "_s + chemin);
            QCOMPARE(m.icone, Icone::Question);
            QCOMPARE(m.boutons, Boutons::OuiNon);
        }
        QCOMPARE(banc.etat->LabelNomdudossier, libelle);
        // The modified flag is cleared exactly when the write happened.
        QCOMPARE(banc.etat->DossierModifie, !ecrit);
        if (ecrit) {
            QCOMPARE(banc.etat->CheminDossier, chemin);
            QCOMPARE(banc.etat->NomFichierDossier, fichier);
            QCOMPARE(Lire(chemin), ContenuDossier(*banc.etat));
            // The bench folder then holds only the final file, so no second file under the typed
            // name was created.
            QCOMPARE(QDir(banc.dossier.path()).entryList(QDir::Files), QStringList{fichier});
        } else {
            QVERIFY(banc.etat->CheminDossier.isEmpty());
            if (existe)
                QCOMPARE(Lire(chemin), ancien);
        }
    }

    // Un dossier chargé de Dupont.vrn propose ce chemin, demande s'il faut le
    // remplacer et reste « Dupont ».
    void sauvegarderSousSonNom()
    {
        BancDossier banc;
        const QString chemin = banc.chemin(u"Dupont.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(DossierEssai().lignes())));
        // Loading Dupont.vrn sets the path and label that the save dialog then proposes.
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        banc.bail().saisirMontant(u"650,00"_s);
        banc.dialogues.fichiersAEnregistrer = {chemin};
        CommandesDossier commandes(*banc.etat);
        QVERIFY(commandes.Sauvegarder());
        QCOMPARE(banc.dialogues.departsEnregistrer, QStringList{chemin});
        // Saving over the loaded file still asks once before replacing it.
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QCOMPARE(banc.dialogues.messages.first().titre, u"Sauvegarde de "_s + chemin);
        QCOMPARE(banc.etat->LabelNomdudossier, u"Dupont"_s);
        // The new amount is found on its own CRLF-delimited line in the rewritten file.
        QVERIFY(Lire(chemin).contains("\r\n650,00\r\n"));
    }

    // Effacer tout : la question d'abord, la position de la fenêtre, puis un
    // dossier neuf et sans nom, que la fermeture ne propose plus d'enregistrer.
    void effacerTout()
    {
        BancDossier banc;
        Nommer(banc, banc.chemin(u"Dupont.vrn"_s));
        banc.bail().saisirMontant(u"321,00"_s);
        // Non declines saving, so EffacerTout goes on to record the window position and reset.
        banc.dialogues.reponses = {Reponse::Non};
        int positions = 0;
        CommandesDossier commandes(*banc.etat);
        commandes.SauverPosition = [&positions] { ++positions; };
        commandes.EffacerTout();
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QCOMPARE(positions, 1);
        // After the reset the amount reads 100, and path, file name, label and flag are all empty.
        QCOMPARE(banc.bail().Montant(), u"100"_s);
        QVERIFY(banc.etat->CheminDossier.isEmpty());
        QVERIFY(banc.etat->NomFichierDossier.isEmpty());
        QVERIFY(banc.etat->LabelNomdudossier.isEmpty());
        QVERIFY(!banc.etat->DossierModifie);
        // Typing marks the fresh dossier modified again, yet Fermer asks nothing: the dossier is
        // unnamed and no rent was entered in the grid.
        banc.bail().saisirMontant(u"5,00"_s);
        QVERIFY(banc.etat->DossierModifie);
        QVERIFY(commandes.Fermer());
        QCOMPARE(banc.dialogues.messages.size(), 1);
        // Fermer records the position as well, bringing the count to 2.
        QCOMPARE(positions, 2);
    }

    // Un dossier sans nom avec des loyers saisis : la question avant de le
    // perdre ; Oui ouvre le dialogue d'enregistrement, dont l'annulation
    // arrête la commande. Sans loyers saisis, rien n'est demandé.
    void sansNomAvecLoyers_data()
    {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<bool>("loyers");
        QTest::addColumn<Reponse>("reponse");
        QTest::addColumn<QString>("nom"); // vide : dialogue annulé
        QTest::addColumn<bool>("poursuit"); // la commande va jusqu'au bout
        // Each command gets four rows: without rents nothing is asked; Non goes on without saving;
        // Oui with a name saves and goes on; Oui with a cancelled dialog stops the command.
        const QStringList commandes{u"fermer"_s, u"effacer"_s, u"recharger"_s, u"liste"_s};
        for (const QString &c : commandes) {
            const QByteArray n = c.toUtf8();
            QTest::newRow(n + ", sans loyers") << c << false << Reponse::Oui << QString() << true;
            QTest::newRow(n + ", Non") << c << true << Reponse::Non << QString() << true;
            QTest::newRow(n + ", Oui puis nom") << c << true << Reponse::Oui << u"Nouveau"_s << true;
            QTest::newRow(n + ", Oui puis annulé") << c << true << Reponse::Oui << QString() << false;
        }
    }
    void sansNomAvecLoyers()
    {
        QFETCH(QString, commande);
        QFETCH(bool, loyers);
        QFETCH(Reponse, reponse);
        QFETCH(QString, nom);
        QFETCH(bool, poursuit);
        BancDossier banc;
        // Autre.vrn exists so that the two load commands have a target when they go on.
        QVERIFY(Ecrire(banc.chemin(u"Autre.vrn"_s), Octets(DossierEssai().lignes())));
        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        // A rent in row 2 of the paid-rent column is what makes an unnamed dossier worth asking
        // about.
        if (loyers)
            banc.etat->GrilleTempo.setTexte(2, ColTempo::LoyerRegle, u"480,00"_s);
        banc.etat->DossierModifie = true;
        banc.dialogues.reponses = {reponse};
        banc.dialogues.fichiersAEnregistrer = {nom.isEmpty() ? QString() : banc.chemin(nom)};
        banc.dialogues.fichiersAOuvrir = {banc.chemin(u"Autre.vrn"_s)};
        CommandesDossier commandes(*banc.etat);
        bool resultat = true;
        if (commande == u"fermer"_s)
            resultat = commandes.Fermer();
        else if (commande == u"effacer"_s)
            commandes.EffacerTout();
        else if (commande == u"recharger"_s)
            commandes.Recharger();
        else
            commandes.ChargerDepuisListe(u"Autre.vrn"_s);

        QCOMPARE(banc.dialogues.messages.size(), loyers ? 1 : 0);
        if (loyers) {
            const auto &m = banc.dialogues.messages.first();
            QCOMPARE(m.texte, CommandesDossier::QuestionSansNom);
            QCOMPARE(m.titre, u"Sauvegarde"_s);
            QCOMPARE(m.icone, Icone::Question);
            QCOMPARE(m.boutons, Boutons::OuiNon);
        }
        // Le dialogue d'enregistrement n'est ouvert que sur Oui.
        const bool dialogue = loyers && reponse == Reponse::Oui;
        // The queued save name is used up only when the save dialog opens, so an empty queue shows
        // that the dialog was shown.
        QCOMPARE(banc.dialogues.fichiersAEnregistrer.isEmpty(), dialogue);
        if (!nom.isEmpty()) {
            // The typed name gets .vrn added, and the file holds the typed rent.
            QVERIFY(QFileInfo::exists(banc.chemin(nom + u".vrn"_s)));
            QVERIFY(Lire(banc.chemin(nom + u".vrn"_s)).contains("\r\n480,00\r\n"));
        }
        // Each command shows that it went through in its own way: Fermer by its return value,
        // EffacerTout by the rents being cleared, and the load commands by Autre.vrn becoming the
        // current path.
        if (commande == u"fermer"_s)
            QCOMPARE(resultat, poursuit);
        else if (commande == u"effacer"_s)
            QCOMPARE(commandes.LoyersSaisis(), !poursuit);
        else
            QCOMPARE(banc.etat->CheminDossier, poursuit ? banc.chemin(u"Autre.vrn"_s) : QString());
        if (!poursuit) {
            // Rien n'est perdu : les loyers et la marque restent.
            QCOMPARE(banc.etat->GrilleTempo.texte(2, ColTempo::LoyerRegle), u"480,00"_s);
            QVERIFY(banc.etat->DossierModifie);
            QVERIFY(banc.etat->LabelNomdudossier.isEmpty());
        } else if (commande == u"effacer"_s) {
            QVERIFY(banc.etat->LabelNomdudossier.isEmpty());
            QVERIFY(!banc.etat->DossierModifie);
        }
    }

    // La date d'instance d'un dossier rechargé est celle du fichier, qu'elle
    // soit postérieure ou antérieure à sa date de fin ; au recalcul, seule
    // une instance antérieure à la fin est relevée.
    void rechargerGardeLaDateDInstance_data()
    {
        // The test file's end date is 2005-03-31. apresRecalcul is date(3) after a lease change:
        // raised to the end when earlier (2005-02-01 becomes 2005-03-31), and kept when equal or
        // later.
        QTest::addColumn<QDate>("instance");
        QTest::addColumn<QDate>("apresRecalcul");
        QTest::newRow("après la fin") << QDate(2005, 6, 1) << QDate(2005, 6, 1);
        QTest::newRow("avant la fin") << QDate(2005, 2, 1) << QDate(2005, 3, 31);
        QTest::newRow("le jour de la fin") << QDate(2005, 3, 31) << QDate(2005, 3, 31);
    }
    void rechargerGardeLaDateDInstance()
    {
        QFETCH(QDate, instance);
        QFETCH(QDate, apresRecalcul);
        BancDossier banc;
        // L'instance à l'écran est d'abord relevée par une fin lointaine.
        PoserDate(banc.bail(), 1, QDate(2031, 12, 31));
        // Checking the raise here means an instance date left over from before the load would be
        // caught afterwards.
        QCOMPARE(banc.bail().date(3), QDate(2031, 12, 31));
        DossierEssai f;
        f.instance = instance;
        const QString chemin = banc.chemin(u"Martin.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        banc.dialogues.fichiersAOuvrir = {chemin};
        CommandesDossier commandes(*banc.etat);
        commandes.Recharger();
        // After reloading, the end date comes from the file and the instance date is exactly the
        // stored one; switching to the balance tab alone does not recompute it.
        QCOMPARE(banc.bail().date(1), QDate(2005, 3, 31));
        QCOMPARE(banc.bail().date(3), instance);
        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletSolde));
        QCOMPARE(banc.bail().date(3), instance);
        // Un changement du bail : l'échéancier est refait, l'instance relevée s'il le faut.
        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletBail));
        // Changing the amount on the lease tab is the change that makes the balance tab recompute
        // the schedule.
        banc.bail().saisirMontant(u"510,00"_s);
        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletSolde));
        QCOMPARE(banc.bail().date(3), apresRecalcul);
    }

    // Le dossier de la ligne de commande : « .VRN » en fin de ligne, en toutes lettres.
    void ligneDeCommande_data()
    {
        // Only a line ending in .vrn in any letter case is taken as a dossier; a quoted path, a
        // .vrn.bak suffix or another extension is rejected.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("guillemets");
        QTest::addColumn<bool>("dossier");
        QTest::newRow(".vrn") << u"Cas.vrn"_s << false << true;
        QTest::newRow(".Vrn") << u"Cas.Vrn"_s << false << true;
        QTest::newRow(".VRN") << u"CAS.VRN"_s << false << true;
        QTest::newRow("entre guillemets") << u"Cas.vrn"_s << true << false;
        QTest::newRow(".vrn.bak") << u"Cas.vrn.bak"_s << false << false;
        QTest::newRow("autre extension") << u"Cas.txt"_s << false << false;
    }
    void ligneDeCommande()
    {
        QFETCH(QString, nom);
        QFETCH(bool, guillemets);
        QFETCH(bool, dossier);
        BancDossier banc;
        const QString chemin = banc.chemin(nom);
        QVERIFY(Ecrire(chemin, Octets(DossierEssai().lignes())));
        // The quoted row puts a double quote after .vrn, so the line no longer ends with the
        // extension.
        const QString ligne = guillemets ? u'"' + chemin + u'"' : chemin;
        QCOMPARE(CommandesDossier::EstDossierLigneCommande(ligne), dossier);
        banc.etat->LigneCommande = ligne;
        // Initialiser is run with the command line already set, to show that it loads nothing by
        // itself.
        banc.etat->Initialiser();
        // L'initialisation seule ne charge rien : c'est l'affaire de qui crée l'état.
        QVERIFY(banc.etat->CheminDossier.isEmpty());
        CommandesDossier(*banc.etat).ChargerLigneCommande();
        QCOMPARE(banc.etat->CheminDossier, dossier ? chemin : QString());
        // Date 0 tells which dossier is shown: 2005-01-01 comes from the test file, 2001-01-01
        // appears when nothing was loaded.
        QCOMPARE(banc.bail().date(0), dossier ? QDate(2005, 1, 1) : QDate(2001, 1, 1));
        if (dossier)
            QVERIFY(!banc.etat->DossierModifie);
    }

    void ligneDeCommandeSansDossier()
    {
        // A slash option, an empty line and the bare word vrn are all rejected, and loading with
        // them shows no message.
        QVERIFY(!CommandesDossier::EstDossierLigneCommande(u"/U"_s));
        QVERIFY(!CommandesDossier::EstDossierLigneCommande(QString()));
        QVERIFY(!CommandesDossier::EstDossierLigneCommande(u"vrn"_s));
        BancDossier banc;
        CommandesDossier commandes(*banc.etat);
        for (const QString &ligne : {u"/U"_s, QString()}) {
            banc.etat->LigneCommande = ligne;
            commandes.ChargerLigneCommande();
            QVERIFY(banc.etat->CheminDossier.isEmpty());
            QCOMPARE(banc.dialogues.messages.size(), 0);
        }
    }

    // « Effacer tout » refait la création de la fenêtre, chargement du dossier
    // de la ligne de commande compris ; le dossier à l'écran est alors sans nom.
    void effacerToutRechargeLaLigneDeCommande()
    {
        BancDossier banc;
        const QString chemin = banc.chemin(u"Cas.vrn"_s);
        DossierEssai f;
        // A distinctive amount identifies the file's content after the reset.
        f.montant = u"612,40"_s;
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        banc.etat->LigneCommande = chemin;
        CommandesDossier commandes(*banc.etat);
        commandes.ChargerLigneCommande();
        QCOMPARE(banc.bail().Montant(), u"612,40"_s);
        banc.bail().saisirMontant(u"5,00"_s);
        banc.dialogues.reponses = {Reponse::Non};
        // With saving declined, EffacerTout loads the command-line file again, restoring 612,40
        // and its date, but leaves path, label and flag empty as for a new dossier.
        commandes.EffacerTout();
        QCOMPARE(banc.bail().Montant(), u"612,40"_s);
        QCOMPARE(banc.bail().date(0), QDate(2005, 1, 1));
        QVERIFY(banc.etat->CheminDossier.isEmpty());
        QVERIFY(banc.etat->LabelNomdudossier.isEmpty());
        QVERIFY(!banc.etat->DossierModifie);
    }
};

// The moc include that follows supplies the Q_OBJECT code for this class, which is declared in a
// .cpp file.
VARONEL_TEST(TestCommandesDossier)
#include "TestCommandesDossier.moc"
