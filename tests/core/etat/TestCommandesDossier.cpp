#include "LanceurTests.h"
#include "OutilsDossier.h"
#include "etat/CommandesDossier.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
const QString Question =
    u"Le dossier Dupont.vrn a été modifié. Désirez-vous sauvegarder ces modifications ?"_s;

// Dossier « Dupont » à l'écran, nommé et modifié, enregistré à `chemin`.
void Nommer(BancDossier &banc, const QString &chemin)
{
    QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletLoyers));
    banc.etat->CheminDossier = chemin;
    banc.etat->NomFichierDossier = u"Dupont.vrn"_s;
    banc.etat->LabelNomdudossier = u"Dupont"_s;
    banc.etat->DossierModifie = true;
}
} // namespace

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
        QTest::newRow("sans nom, modifié") << QString() << true << Reponse::Oui << false;
        QTest::newRow("nommé, non modifié") << u"Dupont"_s << false << Reponse::Oui << false;
        QTest::newRow("nommé, modifié, Non") << u"Dupont"_s << true << Reponse::Non << true;
        QTest::newRow("nommé, modifié, Oui") << u"Dupont"_s << true << Reponse::Oui << true;
    }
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
        QVERIFY(commandes.TesteDossier());
        QCOMPARE(banc.dialogues.messages.size(), question ? 1 : 0);
        if (question) {
            const auto &m = banc.dialogues.messages.first();
            QCOMPARE(m.texte, Question);
            QCOMPARE(m.titre, u"Sauvegarde"_s);
            QCOMPARE(m.icone, Icone::Question);
            QCOMPARE(m.boutons, Boutons::OuiNon);
        }
        const bool ecrit = question && reponse == Reponse::Oui;
        QCOMPARE(QFileInfo::exists(chemin), ecrit);
        if (ecrit)
            QCOMPARE(Lire(chemin), ContenuDossier(*banc.etat));
    }

    // Oui, puis l'enregistrement manque : la commande qui a demandé s'arrête,
    // le dossier reste à l'écran et « modifié ».
    void enregistrementManque_data()
    {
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
        QVERIFY(QDir().mkdir(chemin)); // un dossier du disque à la place du fichier
        Nommer(banc, chemin);
        banc.bail().saisirMontant(u"321,00"_s);
        banc.dialogues.reponses = {Reponse::Oui};
        banc.dialogues.fichiersAOuvrir = {banc.chemin(u"Autre.vrn"_s)};
        int positions = 0;
        CommandesDossier commandes(*banc.etat);
        commandes.SauverPosition = [&positions] { ++positions; };
        if (commande == u"recharger"_s)
            commandes.Recharger();
        else if (commande == u"liste"_s)
            commandes.ChargerDepuisListe(u"Autre.vrn"_s);
        else if (commande == u"effacer"_s)
            commandes.EffacerTout();
        else
            QVERIFY(!commandes.Fermer());
        QCOMPARE(banc.dialogues.messages.size(), 2);
        QCOMPARE(banc.dialogues.messages[1].titre, u"Sauvegarde impossible"_s);
        QVERIFY(banc.dialogues.departsOuvrir.isEmpty());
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
        banc.dialogues.reponses = {Reponse::Non};
        CommandesDossier commandes(*banc.etat);
        commandes.Recharger();
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QCOMPARE(banc.dialogues.messages.first().texte, Question);
        const QStringList filtres{u"Simulation loyer (*.vrn)"_s, u"Fichier texte (*.txt)"_s, u"Tous (*.*)"_s};
        QCOMPARE(banc.dialogues.filtresVus, QList<QStringList>{filtres});
        QCOMPARE(banc.dialogues.departsOuvrir, QStringList{banc.dossier.path()});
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
        FichierEssai f;
        f.loyers = {{u"500,00"_s, u"€"_s}};
        const QString chemin = banc.chemin(u"Martin.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        banc.etat->DossierModifie = true; // sans nom : aucune question
        banc.dialogues.fichiersAOuvrir = {chemin};
        CommandesDossier commandes(*banc.etat);
        commandes.Recharger();
        QVERIFY(banc.dialogues.messages.isEmpty());
        QCOMPARE(banc.etat->CheminDossier, chemin);
        QCOMPARE(banc.etat->LabelNomdudossier, u"Martin"_s);
        QCOMPARE(banc.etat->GrilleTempo.texte(1, 7), u"500,00"_s);
        QVERIFY(!banc.etat->DossierModifie);
        commandes.Recharger();
        QCOMPARE(banc.dialogues.departsOuvrir, (QStringList{banc.dossier.path(), chemin}));
    }

    // Depuis la liste des dossiers : le nom rendu est pris dans le dossier du programme.
    void chargerDepuisListe()
    {
        BancDossier banc;
        QVERIFY(Ecrire(banc.chemin(u"Martin.vrn"_s), Octets(FichierEssai().lignes())));
        CommandesDossier commandes(*banc.etat);
        commandes.ChargerDepuisListe(QString());
        QVERIFY(banc.etat->CheminDossier.isEmpty());
        commandes.ChargerDepuisListe(u"Martin.vrn"_s);
        QCOMPARE(banc.etat->CheminDossier, banc.chemin(u"Martin.vrn"_s));
        QCOMPARE(banc.etat->LabelNomdudossier, u"Martin"_s);
    }

    void sauvegarder_data()
    {
        QTest::addColumn<QString>("nom"); // vide : dialogue annulé
        QTest::addColumn<bool>("existe");
        QTest::addColumn<Reponse>("reponse");
        QTest::addColumn<QString>("libelle"); // nom du dossier attendu ensuite
        QTest::addColumn<bool>("ecrit");
        QTest::newRow("nouveau fichier") << u"Durand.vrn"_s << false << Reponse::Oui << u"Durand"_s << true;
        QTest::newRow("remplacer : Oui") << u"Durand.vrn"_s << true << Reponse::Oui << u"Durand"_s << true;
        QTest::newRow("remplacer : Non") << u"Durand.vrn"_s << true << Reponse::Non << QString() << false;
        QTest::newRow("sans extension") << u"Durand"_s << false << Reponse::Oui << u"Durand"_s << true;
        QTest::newRow("deux points") << u"Durand.2024.vrn"_s << false << Reponse::Oui << u"Durand.2024"_s
                                     << true;
        QTest::newRow("annulé") << QString() << false << Reponse::Oui << QString() << false;
    }
    void sauvegarder()
    {
        QFETCH(QString, nom);
        QFETCH(bool, existe);
        QFETCH(Reponse, reponse);
        QFETCH(QString, libelle);
        QFETCH(bool, ecrit);
        BancDossier banc;
        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        banc.etat->DossierModifie = true;
        const QString chemin = nom.isEmpty() ? QString() : banc.chemin(nom);
        const QByteArray ancien = "ancien";
        if (existe)
            QVERIFY(Ecrire(chemin, ancien));
        banc.dialogues.fichiersAEnregistrer = {chemin};
        banc.dialogues.reponses = {reponse};
        CommandesDossier commandes(*banc.etat);
        QCOMPARE(commandes.Sauvegarder(), ecrit);
        QCOMPARE(banc.dialogues.departsEnregistrer, QStringList{QString()});
        QCOMPARE(banc.dialogues.messages.size(), existe ? 1 : 0);
        if (existe) {
            const auto &m = banc.dialogues.messages.first();
            QCOMPARE(m.texte, u"Le fichier "_s + chemin + u" existe.\r\nFaut-il le remplacer ?"_s);
            QCOMPARE(m.titre, u"Sauvegarde de "_s + chemin);
            QCOMPARE(m.icone, Icone::Question);
            QCOMPARE(m.boutons, Boutons::OuiNon);
        }
        QCOMPARE(banc.etat->LabelNomdudossier, libelle);
        QCOMPARE(banc.etat->DossierModifie, !ecrit);
        if (ecrit) {
            QCOMPARE(banc.etat->CheminDossier, chemin);
            QCOMPARE(banc.etat->NomFichierDossier, nom);
            QCOMPARE(Lire(chemin), ContenuDossier(*banc.etat));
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
        QVERIFY(Ecrire(chemin, Octets(FichierEssai().lignes())));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        banc.bail().saisirMontant(u"650,00"_s);
        banc.dialogues.fichiersAEnregistrer = {chemin};
        CommandesDossier commandes(*banc.etat);
        QVERIFY(commandes.Sauvegarder());
        QCOMPARE(banc.dialogues.departsEnregistrer, QStringList{chemin});
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QCOMPARE(banc.dialogues.messages.first().titre, u"Sauvegarde de "_s + chemin);
        QCOMPARE(banc.etat->LabelNomdudossier, u"Dupont"_s);
        QVERIFY(Lire(chemin).contains("\r\n650,00\r\n"));
    }

    // Effacer tout : la question d'abord, la position de la fenêtre, puis un
    // dossier neuf et sans nom, que la fermeture ne propose plus d'enregistrer.
    void effacerTout()
    {
        BancDossier banc;
        Nommer(banc, banc.chemin(u"Dupont.vrn"_s));
        banc.bail().saisirMontant(u"321,00"_s);
        banc.dialogues.reponses = {Reponse::Non};
        int positions = 0;
        CommandesDossier commandes(*banc.etat);
        commandes.SauverPosition = [&positions] { ++positions; };
        commandes.EffacerTout();
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QCOMPARE(positions, 1);
        QCOMPARE(banc.bail().Montant(), u"100"_s);
        QVERIFY(banc.etat->CheminDossier.isEmpty());
        QVERIFY(banc.etat->NomFichierDossier.isEmpty());
        QVERIFY(banc.etat->LabelNomdudossier.isEmpty());
        QVERIFY(!banc.etat->DossierModifie);
        banc.bail().saisirMontant(u"5,00"_s);
        QVERIFY(banc.etat->DossierModifie);
        QVERIFY(commandes.Fermer());
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QCOMPARE(positions, 2);
    }

    // Le dossier de la ligne de commande : « .VRN » en fin de ligne, en toutes lettres.
    void ligneDeCommande_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("guillemets");
        QTest::addColumn<bool>("dossier");
        QTest::newRow(".vrn") << u"Cas.vrn"_s << false << true;
        QTest::newRow(".Vrn") << u"Cas.Vrn"_s << false << true;
        QTest::newRow(".VRN") << u"CAS.VRN"_s << false << true;
        QTest::newRow("entre guillemets") << u"Cas.vrn"_s << true << false;
        QTest::newRow(".vrn.bak") << u"Cas.vrn.bak"_s << false << false;
    }
    void ligneDeCommande()
    {
        QFETCH(QString, nom);
        QFETCH(bool, guillemets);
        QFETCH(bool, dossier);
        BancDossier banc;
        const QString chemin = banc.chemin(nom);
        QVERIFY(Ecrire(chemin, Octets(FichierEssai().lignes())));
        const QString ligne = guillemets ? u'"' + chemin + u'"' : chemin;
        QCOMPARE(CommandesDossier::EstDossierLigneCommande(ligne), dossier);
        banc.etat->LigneCommande = ligne;
        banc.etat->Initialiser();
        QCOMPARE(banc.etat->CheminDossier, dossier ? chemin : QString());
        QCOMPARE(banc.bail().date(0), dossier ? QDate(2005, 1, 1) : QDate(2001, 1, 1));
        if (dossier)
            QVERIFY(!banc.etat->DossierModifie);
    }

    void ligneDeCommandeSansDossier()
    {
        QVERIFY(!CommandesDossier::EstDossierLigneCommande(u"/U"_s));
        QVERIFY(!CommandesDossier::EstDossierLigneCommande(QString()));
        QVERIFY(!CommandesDossier::EstDossierLigneCommande(u"vrn"_s));
    }
};

VARONEL_TEST(TestCommandesDossier)
#include "TestCommandesDossier.moc"
