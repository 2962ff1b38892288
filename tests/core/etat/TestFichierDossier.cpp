#include "LanceurTests.h"
#include "OutilsDossier.h"
#include "cases/ListeDossiers.h"
#include "shell/Commun.h"

#include <QFileInfo>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace
{

// Tout ce que l'onglet « 1 - Bail » garde, position par position.
QStringList Champs(const FormulaireBail &b)
{
    QStringList c;
    for (int i = 0; i <= 4; ++i)
        c << u"jour%1=%2"_s.arg(i).arg(b.position(Liste::Jour, i))
          << u"mois%1=%2"_s.arg(i).arg(b.position(Liste::Mois, i));
    for (int i : {0, 1, 2, 3, 5})
        c << u"annee%1=%2"_s.arg(i).arg(b.position(Liste::Annee, i));
    c << u"trimestre=%1"_s.arg(b.position(Liste::Trimestre))
      << u"monnaie=%1"_s.arg(b.position(Liste::Monnaie));
    for (Groupe g : {Groupe::TypeBail, Groupe::Option1, Groupe::Option2, Groupe::Option3,
                     Groupe::OptionBailCommercial, Groupe::OptionBailHabitation})
        c << u"option%1=%2"_s.arg(static_cast<int>(g)).arg(b.option(g));
    return c;
}

} // namespace

class TestFichierDossier : public QObject
{
    Q_OBJECT
private slots:
    // Un dossier écrit puis relu dans une autre fenêtre revient champ par champ.
    void allerRetour()
    {
        BancDossier a;
        FormulaireBail &b = a.bail();
        b.choisirOption(Groupe::TypeBail, 1);
        b.choisirOption(Groupe::OptionBailCommercial, 0);
        b.choisirOption(Groupe::OptionBailHabitation, 1);
        PoserDate(b, 0, QDate(2001, 5, 31));
        PoserDate(b, 1, QDate(2003, 3, 15));
        b.choisirOption(Groupe::Option1, 0);
        b.choisir(Liste::Trimestre, 0, 3);
        b.choisir(Liste::Annee, 5, PosAnneeRef(2000));
        PoserDate(b, 2, QDate(2001, 4, 20));
        b.choisirOption(Groupe::Option2, 2);
        b.choisirOption(Groupe::Option3, 1);
        b.choisirDate(4, 9, 6, -2);
        b.saisirMontant(u"1250,5"_s);
        b.choisir(Liste::Monnaie, 0, 0);
        PoserDate(b, 3, QDate(2004, 2, 1));
        QVERIFY(a.etat->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        Grille &t = a.etat->GrilleTempo;
        QCOMPARE(t.lignesDonnees(), 25);
        t.setTexte(1, 7, u"3000,00"_s);
        t.setTexte(1, 8, u"F"_s);
        t.setTexte(2, 7, u"3000,00"_s);
        t.setTexte(2, 8, u"F"_s);
        QCOMPARE(t.texte(10, 0), u"janvier 2002"_s);
        t.setTexte(10, 7, u"460,00"_s);
        t.setTexte(10, 8, u"€"_s);
        a.etat->Totalregle = u"1374,70"_s;
        a.etat->CheminDossier = a.chemin(u"Durand.vrn"_s);
        QVERIFY(SauveDossier(*a.etat));
        QVERIFY(a.dialogues.messages.isEmpty());

        BancDossier lu;
        lu.etat->DossierModifie = true;
        QCOMPARE(ChargerleFichier(*lu.etat, a.etat->CheminDossier), ResultatChargement::Charge);
        QCOMPARE(Champs(lu.bail()), Champs(b));
        QCOMPARE(lu.bail().Montant(), u"1250,50"_s);
        QCOMPARE(lu.bail().date(0), QDate(2001, 5, 31));
        QCOMPARE(lu.etat->GrilleTempo.lignes(), t.lignes());
        for (int r = 1; r < t.lignes(); ++r) {
            QCOMPARE(lu.etat->GrilleTempo.texte(r, 7), t.texte(r, 7));
            QCOMPARE(lu.etat->GrilleTempo.texte(r, 8), t.texte(r, 8));
        }
        QCOMPARE(lu.etat->MonnaieReglee, a.etat->MonnaieReglee);
        // La réponse « Non » du dossier a fait refaire l'échéancier au chargement :
        // le total réglé est celui du calcul, comme après un changement d'onglet
        // et dans varonel-calcul : 6000 F / 6,55957 = 914,69 ; + 460 €.
        QCOMPARE(lu.etat->Totalregle, u"1374,69"_s);
        QCOMPARE(lu.etat->CheminDossier, a.etat->CheminDossier);
        QCOMPARE(lu.etat->NomFichierDossier, u"Durand.vrn"_s);
        QCOMPARE(lu.etat->LabelNomdudossier, u"Durand"_s);
        QVERIFY(!lu.etat->DossierModifie);
        QCOMPARE(lu.etat->ongletCourant(), int(EtatVaronel::OngletLoyers));
        QVERIFY(lu.dialogues.messages.isEmpty());
    }

    // Un dossier dont chaque terme s'écarte d'un fichier muet, avec des parties
    // accentuées, l'euro, un champ vide et une adresse de trois lignes, revient
    // tel quel dans une autre fenêtre et s'y réécrit octet pour octet ; la
    // liste des dossiers le montre comme le même dossier sans ces lignes.
    void termesEtPartiesAllerRetour()
    {
        BancDossier a;
        FormulaireBail &b = a.bail();
        b.choisirOption(Groupe::TypeBail, 1);
        PoserDate(b, 0, QDate(2015, 4, 1));
        PoserDate(b, 1, QDate(2024, 12, 31));
        PoserDate(b, 3, QDate(2025, 3, 1));
        // Le montant tel que le chargement le remet en forme.
        b.saisirMontant(u"1000,00"_s);
        TermesLoi t;
        t.indice = IndiceCommercial::Ilc;
        t.pme = true;
        t.baisses = true;
        t.zone = ZoneLogement::Corse;
        t.dpe = u'F';
        t.conclusion = QDate(2022, 9, 1);
        t.transitions = true;
        QVERIFY(b.definirTermes(t));
        PartiesDossier p;
        p.bailleurNom = u"SCI Les Mûriers"_s;
        p.bailleurAdresse = u"Bâtiment B\n12, allée de l'Étang\n20000 Ajaccio"_s;
        p.locataireNom = u"Boulangerie Hélène & Fils"_s;
        p.adresseLocal = u"Local commercial, loyer 1 200 € HT"_s;
        p.lieuRedaction = u"Ajaccio"_s;
        QVERIFY(a.etat->definirParties(p));
        QVERIFY(a.etat->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        // Un loyer réglé et le total que la saisie montre, comme le rechargement le refait.
        a.etat->GrilleTempo.setTexte(1, ColTempo::LoyerRegle, u"1000,00"_s);
        a.etat->GrilleTempo.setTexte(1, ColTempo::MonnaieRegle, u"€"_s);
        a.etat->Totalregle = u"1000,00"_s;
        const QString chemin = a.chemin(u"Termes.vrn"_s);
        a.etat->CheminDossier = chemin;
        QVERIFY(SauveDossier(*a.etat));
        const QByteArray ecrit = Lire(chemin);
        QVERIFY(ecrit.contains("\r\nBAILLEUR_ADRESSE=B\xe2timent B\\n12, all\xe9"
                               "e de l'\xc9tang\\n20000 Ajaccio\r\n"));
        QVERIFY(ecrit.contains("\r\nLOCATAIRE_ADRESSE=\r\n"));

        BancDossier lu;
        QCOMPARE(ChargerleFichier(*lu.etat, chemin), ResultatChargement::Charge);
        QVERIFY(lu.dialogues.messages.isEmpty());
        QCOMPARE(lu.bail().termes(), t);
        QCOMPARE(lu.bail().donnees().Termes, t);
        QCOMPARE(lu.etat->parties(), p);
        QVERIFY(lu.etat->LignesInconnues.isEmpty());
        QVERIFY(!lu.etat->DossierModifie);
        QCOMPARE(ContenuDossier(*lu.etat), ecrit);

        // La liste lit les premières lignes seulement : ces lignes ne changent rien.
        const qsizetype apres = ecrit.indexOf("\r\nINDICE=") + 2;
        QVERIFY(apres > 2);
        QDir().mkpath(a.chemin(u"liste"_s));
        QVERIFY(Ecrire(a.chemin(u"liste/avec.vrn"_s), ecrit));
        QVERIFY(Ecrire(a.chemin(u"liste/sans.vrn"_s), ecrit.left(apres)));
        ListeDossiers liste(a.dialogues);
        QVERIFY(liste.Chargerdossier(a.chemin(u"liste"_s)));
        QCOMPARE(liste.grille().lignesDonnees(), 2);
        QCOMPARE(liste.grille().ligne(1).mid(1), liste.grille().ligne(2).mid(1));
        QCOMPARE(liste.grille().couleur(1, 0), liste.grille().couleur(2, 0));
        QCOMPARE(liste.grille().texte(1, ColListe::Type), u"commercial"_s);
    }

    // Un dossier écrit avant ces termes se lit avec les valeurs d'un fichier
    // muet (celles qui redonnent les calculs d'avant) et sans parties, quel que
    // soit ce que l'écran montrait.
    void ancienDossierSansTermes()
    {
        BancDossier banc;
        TermesLoi ecran;
        ecran.indice = IndiceCommercial::Ilat;
        ecran.dpe = u'G';
        QVERIFY(banc.bail().definirTermes(ecran));
        PartiesDossier p;
        p.locataireNom = u"Dossier d'avant"_s;
        QVERIFY(banc.etat->definirParties(p));
        banc.etat->LignesInconnues = {u"AUTRE=1"_s};
        const QString chemin = banc.chemin(u"ancien.vrn"_s);
        QVERIFY(Ecrire(chemin, DossierEssai().octets()));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        QVERIFY(banc.dialogues.messages.isEmpty());
        QCOMPARE(banc.bail().termes(), TermesLoi());
        QVERIFY(banc.etat->parties().vide());
        QVERIFY(banc.etat->LignesInconnues.isEmpty());
        // Réenregistré, il dit désormais tous ses termes, ceux d'un fichier muet.
        QVERIFY(SauveDossier(*banc.etat));
        QVERIFY(Lire(chemin).contains("\r\nBAISSES=NON\r\n"));
        QVERIFY(Lire(chemin).contains("\r\nTRANSITIONS=NON\r\n"));
    }

    // Une clé qu'un autre outil a écrite (ou une ligne sans clé) passe le
    // chargement et la sauvegarde, après les termes, dans son ordre.
    void cleInconnueGardee()
    {
        BancDossier banc;
        DossierEssai f;
        f.apres = {u"AUTRE_OUTIL=état n° 2"_s, u"INDICE=ILAT"_s, u"note sans clé"_s};
        const QString chemin = banc.chemin(u"autre.vrn"_s);
        QVERIFY(Ecrire(chemin, f.octets()));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        QCOMPARE(banc.bail().termes().indice, IndiceCommercial::Ilat);
        QCOMPARE(banc.etat->LignesInconnues, (QStringList{u"AUTRE_OUTIL=état n° 2"_s, u"note sans clé"_s}));
        QVERIFY(SauveDossier(*banc.etat));
        const QByteArray ecrit = Lire(chemin);
        QVERIFY(ecrit.endsWith("LIEU_REDACTION=\r\nAUTRE_OUTIL=\xe9tat n\xb0 2\r\nnote sans cl\xe9\r\n"));
        QVERIFY(ecrit.contains("\r\nINDICE=ILAT\r\n"));

        BancDossier relu;
        QCOMPARE(ChargerleFichier(*relu.etat, chemin), ResultatChargement::Charge);
        QCOMPARE(relu.etat->LignesInconnues, banc.etat->LignesInconnues);
        const auto apresLeTotal = [](const QByteArray &o) { return o.mid(o.indexOf("\r\nINDICE=")); };
        QCOMPARE(apresLeTotal(ContenuDossier(*relu.etat)), apresLeTotal(ecrit));
    }

    // Un terme illisible : dossier endommagé qui nomme le terme ; ce terme garde
    // ce que l'écran montrait, les autres sont lus.
    void termeIllisibleGardeEcran()
    {
        BancDossier banc;
        TermesLoi ecran = banc.bail().termes();
        ecran.dpe = u'B';
        QVERIFY(banc.bail().definirTermes(ecran));
        DossierEssai f;
        f.apres = {u"DPE=Z"_s, u"ZONE=CORSE"_s};
        const QString chemin = banc.chemin(u"dpe.vrn"_s);
        QVERIFY(Ecrire(chemin, f.octets()));
        QStringList lus;
        QCOMPARE(ChargerleFichier(*banc.etat, chemin, &lus), ResultatChargement::Endommage);
        QCOMPARE(lus, QStringList{u"classe énergétique du logement (DPE)"_s});
        QCOMPARE(banc.bail().termes().dpe, QChar(u'B'));
        QCOMPARE(banc.bail().termes().zone, ZoneLogement::Corse);
        // Les autres termes absents du fichier : ceux d'un fichier muet.
        QVERIFY(!banc.bail().termes().baisses);
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QVERIFY(
            banc.dialogues.messages.first().texte.contains(u"\n- classe énergétique du logement (DPE)"_s));
    }

    // L'écriture, octet par octet : formes imprimées des nombres, TAB du type
    // commercial, euro sur un octet, CR LF partout.
    void ecritureExacte()
    {
        BancDossier a;
        FormulaireBail &b = a.bail();
        b.choisirOption(Groupe::TypeBail, 1);
        PoserDate(b, 0, QDate(2005, 1, 15));
        PoserDate(b, 1, QDate(2005, 3, 31));
        PoserDate(b, 2, QDate(2004, 12, 1));
        PoserDate(b, 3, QDate(2005, 6, 1));
        b.choisir(Liste::Trimestre, 0, -1);
        b.saisirMontant(u"800,00"_s);
        QVERIFY(a.etat->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        a.etat->GrilleTempo.setTexte(2, 7, u"800,00"_s);
        a.etat->Totalregle = u"800,00"_s;
        a.etat->CheminDossier = a.chemin(u"Essai.vrn"_s);
        QVERIFY(SauveDossier(*a.etat));
        const QByteArray attendu = "Simulation loyers\r\n"
                                   "TYPE COMMERCIAL\t2\r\n"
                                   " 14 \r\n 0 \r\n 48 \r\n" // 15/01/2005
                                   " 30 \r\n 2 \r\n 48 \r\n" // 31/03/2005
                                   " 1 \r\n"                 // date de signature du bail
                                   "-1 \r\n"                 // aucun trimestre choisi
                                   " 48 \r\n"                // 2004, la liste commence en 1956
                                   " 0 \r\n 11 \r\n 47 \r\n" // 01/12/2004
                                   " 1 \r\n 0 \r\n"
                                   " 0 \r\n 11 \r\n" // révision : suit la signature
                                   "800,00\r\n"
                                   " 1 \r\n"
                                   " 0 \r\n 5 \r\n 48 \r\n" // 01/06/2005
                                   "REVISION OUI\r\n"
                                   " 3 \r\n"
                                   "\r\n\x80\r\n"
                                   "800,00\r\n\x80\r\n"
                                   "\r\n\x80\r\n"
                                   "800,00\r\n\x80\r\n"
                                   // Termes d'un dossier neuf, puis les parties, vides.
                                   "INDICE=ICC\r\nPME=NON\r\nBAISSES=OUI\r\nZONE=METROPOLE\r\nDPE=\r\n"
                                   "CONCLUSION=\r\nTRANSITIONS=OUI\r\n"
                                   "BAILLEUR_NOM=\r\nBAILLEUR_ADRESSE=\r\nLOCATAIRE_NOM=\r\n"
                                   "LOCATAIRE_ADRESSE=\r\nADRESSE_LOCAL=\r\nLIEU_REDACTION=\r\n";
        QCOMPARE(Lire(a.etat->CheminDossier), attendu);
    }

    // Un début enregistré au 31 revient au 31, quel que soit le mois affiché avant.
    void debutLe31()
    {
        BancDossier banc;
        PoserDate(banc.bail(), 0, QDate(2005, 4, 15));
        DossierEssai f;
        f.debut = QDate(2007, 5, 31);
        f.fin = QDate(2008, 1, 31);
        f.signature = QDate(2007, 5, 31);
        f.instance = QDate(2008, 3, 31);
        const QString chemin = banc.chemin(u"le31.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        QCOMPARE(banc.bail().date(0), QDate(2007, 5, 31));
        QCOMPARE(banc.bail().date(2), QDate(2007, 5, 31));
        QCOMPARE(banc.bail().date(3), QDate(2008, 3, 31));
        QCOMPARE(banc.etat->GrilleTempo.texte(1, 0), u"du 31 au 31 mai 2007"_s);
    }

    // Les dates du fichier ne doivent pas être échangées à mi-chargement avec
    // celles encore affichées ; seules des dates à rebours dans le fichier
    // lui-même le sont, une fois.
    void datesAuChargement_data()
    {
        QTest::addColumn<QDate>("debutAffiche");
        QTest::addColumn<QDate>("finAffichee");
        QTest::addColumn<QDate>("debutLu");
        QTest::addColumn<QDate>("finLue");
        QTest::addColumn<QDate>("debutAttendu");
        QTest::addColumn<QDate>("finAttendue");
        QTest::newRow("début enregistré après la fin affichée")
            << QDate(2001, 1, 1) << QDate(2004, 1, 1) << QDate(2010, 6, 15) << QDate(2013, 6, 14)
            << QDate(2010, 6, 15) << QDate(2013, 6, 14);
        QTest::newRow("fin enregistrée avant le début affiché")
            << QDate(2015, 1, 1) << QDate(2018, 1, 1) << QDate(2005, 3, 1) << QDate(2008, 2, 29)
            << QDate(2005, 3, 1) << QDate(2008, 2, 29);
        QTest::newRow("dates du fichier à rebours")
            << QDate(2001, 1, 1) << QDate(2020, 1, 1) << QDate(2012, 1, 1) << QDate(2009, 12, 31)
            << QDate(2009, 12, 31) << QDate(2012, 1, 1);
        QTest::newRow("à rebours, de part et d'autre des dates affichées")
            << QDate(2005, 1, 1) << QDate(2006, 1, 1) << QDate(2010, 1, 1) << QDate(2001, 1, 1)
            << QDate(2001, 1, 1) << QDate(2010, 1, 1);
    }
    void datesAuChargement()
    {
        QFETCH(QDate, debutAffiche);
        QFETCH(QDate, finAffichee);
        QFETCH(QDate, debutLu);
        QFETCH(QDate, finLue);
        QFETCH(QDate, debutAttendu);
        QFETCH(QDate, finAttendue);
        BancDossier banc;
        PoserDate(banc.bail(), 1, finAffichee);
        PoserDate(banc.bail(), 0, debutAffiche);
        QCOMPARE(banc.bail().date(0), debutAffiche);
        QCOMPARE(banc.bail().date(1), finAffichee);
        DossierEssai f;
        f.debut = debutLu;
        f.fin = finLue;
        f.instance = QDate(2025, 1, 1);
        const QString chemin = banc.chemin(u"dates.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        QCOMPARE(banc.bail().date(0), debutAttendu);
        QCOMPARE(banc.bail().date(1), finAttendue);
        QCOMPARE(banc.bail().date(3), QDate(2025, 1, 1));
        QCOMPARE(banc.etat->GrilleTempo.texte(1, 10), TexteDate(debutAttendu));
    }

    // Formes anciennes et variantes de la ligne du type de bail ; les lignes
    // suivantes doivent rester à leur place (date de fin et date de l'instance).
    void ligneType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("typeAttendu");
        QTest::addColumn<int>("periodiciteAttendue");
        QTest::newRow("sans ligne de type") << QString() << 0 << -1;
        QTest::newRow("TYPE HABITATION") << u"TYPE HABITATION"_s << 0 << -1;
        QTest::newRow("TYPE COMMERCIAL sans TAB") << u"TYPE COMMERCIAL"_s << 1 << 1;
        QTest::newRow("TYPE COMMERCIAL TAB 0") << u"TYPE COMMERCIAL\t0"_s << 1 << 0;
        QTest::newRow("TYPE COMMERCIAL TAB 2") << u"TYPE COMMERCIAL\t2"_s << 1 << 1;
        QTest::newRow("TYPE COMMERCIAL TAB 7") << u"TYPE COMMERCIAL\t7"_s << 1 << 1;
    }
    void ligneType()
    {
        QFETCH(QString, type);
        QFETCH(int, typeAttendu);
        QFETCH(int, periodiciteAttendue);
        BancDossier banc;
        // À l'écran avant : l'autre type, et l'autre périodicité.
        banc.bail().choisirOption(Groupe::TypeBail, typeAttendu == 0 ? 1 : 0);
        banc.bail().choisirOption(Groupe::OptionBailCommercial, periodiciteAttendue == 0 ? 1 : 0);
        DossierEssai f;
        f.type = type;
        f.debut = QDate(2006, 2, 10);
        f.fin = QDate(2007, 8, 20);
        f.instance = QDate(2009, 11, 30);
        const QString chemin = banc.chemin(u"type.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        QCOMPARE(banc.bail().option(Groupe::TypeBail), typeAttendu);
        if (periodiciteAttendue >= 0)
            QCOMPARE(banc.bail().option(Groupe::OptionBailCommercial), periodiciteAttendue);
        QCOMPARE(banc.bail().date(0), QDate(2006, 2, 10));
        QCOMPARE(banc.bail().date(1), QDate(2007, 8, 20));
        QCOMPARE(banc.bail().date(3), QDate(2009, 11, 30));
    }

    // La réponse « Les loyers ont-ils été révisés ? » : lue quand la ligne
    // existe, laissée telle qu'à l'écran sinon ; les loyers sont lus dans les
    // deux cas. Lue après le calcul, seule une réponse qui change marque
    // l'échéancier à refaire : un dossier rouvert puis consulté jusqu'au solde
    // reste « non modifié ».
    void ligneRevision_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<int>("affiche");
        QTest::addColumn<int>("attendu");
        // Un bail commercial, quand l'écran montre l'habitation : le clic sur le
        // type change le bail sans toucher la réponse.
        const QString commercial = u"TYPE COMMERCIAL\t2"_s, habitation = u"TYPE HABITATION"_s;
        QTest::newRow("OUI sur Non") << commercial << u"REVISION OUI"_s << 1 << 0;
        QTest::newRow("NON sur Oui") << commercial << u"REVISION NON"_s << 0 << 1;
        QTest::newRow("autre texte") << commercial << u"REVISION ?"_s << 0 << 1;
        QTest::newRow("OUI sur Oui : rien à refaire") << commercial << u"REVISION OUI"_s << 0 << 0;
        QTest::newRow("NON sur Non : rien à refaire") << commercial << u"REVISION NON"_s << 1 << 1;
        QTest::newRow("absente, garde Non") << commercial << QString() << 1 << 1;
        QTest::newRow("absente, garde Oui") << commercial << QString() << 0 << 0;
        // L'habitation déjà à l'écran n'est pas choisie de nouveau : « Non » reste.
        QTest::newRow("habitation sur habitation, absente, garde Non") << habitation << QString() << 1 << 1;
        QTest::newRow("habitation sur habitation, OUI sur Oui") << habitation << u"REVISION OUI"_s << 0 << 0;
        QTest::newRow("habitation sur habitation, NON sur Non") << habitation << u"REVISION NON"_s << 1 << 1;
        QTest::newRow("habitation sur habitation, OUI sur Non") << habitation << u"REVISION OUI"_s << 1 << 0;
    }
    void ligneRevision()
    {
        QFETCH(QString, type);
        QFETCH(QString, ligne);
        QFETCH(int, affiche);
        QFETCH(int, attendu);
        BancDossier banc;
        DossierEssai f;
        f.type = type;
        f.revision = ligne;
        f.loyers = {{u"500,00"_s, u"€"_s}, {u"450,00"_s, u"€"_s}, {QString(), u"€"_s}};
        banc.bail().choisirOption(Groupe::OptionBailHabitation, affiche);
        const QString chemin = banc.chemin(u"revision.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        QCOMPARE(banc.bail().option(Groupe::OptionBailHabitation), attendu);
        QCOMPARE(banc.etat->GrilleTempo.texte(1, 7), u"500,00"_s);
        QCOMPARE(banc.etat->GrilleTempo.texte(2, 7), u"450,00"_s);
        QCOMPARE(banc.etat->Totalregle, u"950,00"_s);
        // Une réponse changée a déjà refait l'échéancier : rien n'est à refaire,
        // et le dossier rouvert reste « non modifié » jusqu'au solde.
        QVERIFY(banc.etat->GrilleTempo.tag().isEmpty());
        QVERIFY(!banc.etat->DossierModifie);

        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletSolde));
        QVERIFY(!banc.etat->DossierModifie);
        QCOMPARE(banc.etat->GrilleTempo.texte(1, 7), u"500,00"_s);
        QCOMPARE(banc.etat->GrilleTempo.texte(2, 7), u"450,00"_s);
    }

    // Un dossier « REVISION NON » ouvert sur un écran qui dit « Oui » : l'onglet 2
    // montre d'emblée l'échéancier de la réponse du dossier (révisions de plus
    // d'un an avant l'instance prescrites), le même qu'après un changement d'onglet.
    void echeancierDeLaReponseDuDossier()
    {
        BancDossier banc;
        DossierEssai f;
        f.debut = QDate(2010, 1, 1);
        f.fin = QDate(2016, 12, 31);
        f.signature = QDate(2010, 1, 1);
        f.anneeReference = 2009;
        f.instance = QDate(2016, 6, 1);
        f.revision = u"REVISION NON"_s;
        banc.bail().choisirOption(Groupe::OptionBailHabitation, 0);
        const QString chemin = banc.chemin(u"non.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        const Grille &g = banc.etat->GrilleTempo;
        const auto textes = [&g] {
            QStringList t;
            for (int r = g.lignesFixes(); r < g.lignes(); ++r)
                for (int c = 0; c < g.colonnes(); ++c)
                    t << g.texte(r, c);
            return t;
        };
        // Révision du 01/01/2011 : plus d'un an avant l'instance, prescrite.
        QVERIFY(textes().join(u'|').contains(u"Révision prescrite"_s));
        const QStringList charge = textes();
        const QString total = banc.etat->Totaldu;
        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletSolde));
        QCOMPARE(textes(), charge);
        QCOMPARE(banc.etat->Totaldu, total);
        QVERIFY(!banc.etat->DossierModifie);
    }

    // Un dossier « REVISION NON » ouvert sur « Oui » se calcule une fois, avec
    // sa réponse : il laisse tout ce qu'aurait laissé le même dossier ouvert
    // avec « Oui », puis la réponse changée et l'échéancier refait — cellules,
    // totaux et leurs monnaies, sauvegarde des loyers, date d'instance. Loyers
    // mêlés : en francs sur des mois en euros, montant vide avec ou sans
    // monnaie, un dernier montant sans monnaie.
    void reponseChangeeCommeUnRecalcul_data()
    {
        QTest::addColumn<QDate>("instance");
        QTest::newRow("instance après la fin") << QDate(2003, 6, 1);
        QTest::newRow("instance avant la fin, relevée") << QDate(2002, 3, 1);
    }
    void reponseChangeeCommeUnRecalcul()
    {
        QFETCH(QDate, instance);
        DossierEssai f;
        f.debut = QDate(2001, 9, 15);
        f.fin = QDate(2002, 12, 31);
        f.signature = QDate(2000, 9, 15);
        f.instance = instance;
        f.monnaie = 0;
        f.montant = u"3000,00"_s;
        f.loyers = {{u"3000,00"_s, u"F"_s}, {QString(), u"F"_s}, {u"2900"_s, u"F"_s}, {QString(), QString()},
                    {u"460,00"_s, u"€"_s}, {u"3000,00"_s, u"F"_s}, {QString(), u"€"_s}, {u"455,5"_s, u"€"_s}};
        f.total = u"1,00"_s;
        f.monnaieTotal = u"F"_s;
        const auto etatApres = [](BancDossier &banc) {
            const EtatVaronel &e = *banc.etat;
            QStringList t;
            for (const Grille *g : {&e.GrilleTempo, &e.grillesauve})
                for (int r = 0; r < g->lignes(); ++r)
                    t << g->ligne(r).join(u'|');
            t << e.Totaldu << e.MonnaieDu << e.Totalregle << e.MonnaieReglee << e.monnaiedu2
              << TexteDate(banc.bail().donnees().DateInstance) << Champs(banc.bail());
            return t;
        };

        BancDossier refait;
        refait.bail().choisirOption(Groupe::OptionBailHabitation, 0);
        f.revision = u"REVISION OUI"_s;
        const QString oui = refait.chemin(u"oui.vrn"_s);
        QVERIFY(Ecrire(oui, Octets(f.lignes())));
        QCOMPARE(ChargerleFichier(*refait.etat, oui), ResultatChargement::Charge);
        refait.bail().choisirOption(Groupe::OptionBailHabitation, 1);
        refait.etat->RafraichirEcheancier();

        BancDossier direct;
        direct.bail().choisirOption(Groupe::OptionBailHabitation, 0);
        f.revision = u"REVISION NON"_s;
        const QString non = direct.chemin(u"non.vrn"_s);
        QVERIFY(Ecrire(non, Octets(f.lignes())));
        QCOMPARE(ChargerleFichier(*direct.etat, non), ResultatChargement::Charge);
        QVERIFY(direct.etat->GrilleTempo.tag().isEmpty());
        QVERIFY(!direct.etat->DossierModifie);

        const QStringList attendu = etatApres(refait);
        QVERIFY(attendu.join(u'\n').contains(u"|F|"_s));
        QCOMPARE(etatApres(direct), attendu);
    }

    // Plus de lignes que l'échéancier : le surplus est ignoré ; moins : les
    // dernières lignes gardent ce que le calcul y a mis, et rien du dossier précédent.
    void nombreDeLignes_data()
    {
        QTest::addColumn<int>("lignesFichier");
        QTest::addColumn<QStringList>("regles");
        QTest::addColumn<QString>("total");
        QTest::newRow("autant") << 3 << QStringList{u"100,00"_s, u"200,00"_s, u"300,00"_s} << u"600,00"_s;
        QTest::newRow("deux de plus")
            << 5 << QStringList{u"100,00"_s, u"200,00"_s, u"300,00"_s} << u"600,00"_s;
        QTest::newRow("une de moins") << 2 << QStringList{u"100,00"_s, u"200,00"_s, QString()} << u"300,00"_s;
        QTest::newRow("aucune") << 0 << QStringList{QString(), QString(), QString()} << u"0"_s;
    }
    void nombreDeLignes()
    {
        QFETCH(int, lignesFichier);
        QFETCH(QStringList, regles);
        QFETCH(QString, total);
        BancDossier banc;
        // Un dossier précédent, à l'écran, avec des loyers réglés pour les mêmes périodes.
        DossierEssai precedent;
        precedent.loyers = {{u"9,00"_s, u"€"_s}, {u"9,00"_s, u"€"_s}, {u"9,00"_s, u"€"_s}};
        QVERIFY(Ecrire(banc.chemin(u"precedent.vrn"_s), Octets(precedent.lignes())));
        QCOMPARE(ChargerleFichier(*banc.etat, banc.chemin(u"precedent.vrn"_s)), ResultatChargement::Charge);
        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletSolde));

        DossierEssai f;
        for (int i = 1; i <= lignesFichier; ++i)
            f.loyers.append({QString::number(i * 100) + u",00"_s, u"€"_s});
        const QString chemin = banc.chemin(u"lignes.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        const Grille &t = banc.etat->GrilleTempo;
        QCOMPARE(t.lignesDonnees(), 3);
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(t.texte(r, 7), regles[r - 1]);
            QCOMPARE(t.texte(r, 8), u"€"_s);
        }
        QCOMPARE(banc.etat->Totalregle, total);
        QCOMPARE(banc.etat->MonnaieReglee, u"€"_s);
    }

    // Le total se refait dans la monnaie du total, au centime après chaque ligne.
    void totalMonnaiesMelees_data()
    {
        QTest::addColumn<int>("annee");
        QTest::addColumn<QStringList>("loyers"); // montant, monnaie, montant, monnaie...
        QTest::addColumn<QString>("monnaie");
        QTest::addColumn<QString>("total");
        // 10 F = 1,52449 € : 1,52 ; 3,04449 -> 3,04 ; 4,56449 -> 4,56 (et non 4,57 d'un seul arrondi).
        QTest::newRow("francs vers euros, arrondi à chaque ligne")
            << 2005 << QStringList{u"10,00"_s, u"F"_s, u"10,00"_s, u"F"_s, u"10,00"_s, u"F"_s} << u"€"_s
            << u"4,56"_s;
        // 100 F + 50 € (327,9785 F) = 427,98 ; + 655,96 F = 1083,94.
        QTest::newRow("euros vers francs")
            << 1999 << QStringList{u"100,00"_s, u"F"_s, u"50,00"_s, u"€"_s, u"655,96"_s, u"F"_s} << u"F"_s
            << u"1083,94"_s;
        // 100 € + 655,96 F (100,000457 €) + 0,5 € = 200,50.
        QTest::newRow("mêlés, total en euros")
            << 2005 << QStringList{u"100"_s, u"€"_s, u"655,96"_s, u"F"_s, u"0.5"_s, u"€"_s} << u"€"_s
            << u"200,50"_s;
    }
    void totalMonnaiesMelees()
    {
        QFETCH(int, annee);
        QFETCH(QStringList, loyers);
        QFETCH(QString, monnaie);
        QFETCH(QString, total);
        BancDossier banc;
        DossierEssai f;
        f.debut = QDate(annee, 1, 1);
        f.fin = QDate(annee, 3, 31);
        f.signature = f.debut;
        f.instance = QDate(annee, 6, 1);
        f.monnaie = annee < 2002 ? 0 : 1;
        for (qsizetype i = 0; i + 1 < loyers.size(); i += 2)
            f.loyers.append({loyers[i], loyers[i + 1]});
        f.total = u"123456,78"_s; // ignoré : refait ligne à ligne
        f.monnaieTotal = monnaie;
        const QString chemin = banc.chemin(u"total.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes())));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        QCOMPARE(banc.etat->Totalregle, total);
        QCOMPARE(banc.etat->MonnaieReglee, monnaie);
    }

    // Sans ligne d'échéancier, le fichier a 27 lignes ; relu, le total montre "0".
    void echeancierVide()
    {
        BancDossier banc;
        QCOMPARE(banc.etat->GrilleTempo.lignesDonnees(), 0);
        banc.etat->CheminDossier = banc.chemin(u"vide.vrn"_s);
        QVERIFY(SauveDossier(*banc.etat));
        const QByteArray contenu = Lire(banc.etat->CheminDossier);
        QCOMPARE(contenu.count("\r\n"), 27 + 7 + 6);
        QVERIFY(contenu.contains("REVISION OUI\r\n 0 \r\n\r\n\r\nINDICE=ICC\r\n"));

        BancDossier lu;
        QCOMPARE(ChargerleFichier(*lu.etat, banc.etat->CheminDossier), ResultatChargement::Charge);
        QVERIFY(lu.etat->GrilleTempo.lignesDonnees() > 0);
        QCOMPARE(lu.etat->Totalregle, u"0"_s);
    }

    // Un fichier écrit ailleurs, avec des fins de ligne LF seules, se lit de même.
    void finsDeLigneLF()
    {
        BancDossier banc;
        DossierEssai f;
        f.debut = QDate(2006, 2, 10);
        f.fin = QDate(2006, 3, 9);
        f.loyers = {{u"12,50"_s, u"€"_s}};
        const QString chemin = banc.chemin(u"lf.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(f.lignes(), u"\n"_s)));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Charge);
        QCOMPARE(banc.bail().date(0), QDate(2006, 2, 10));
        QCOMPARE(banc.etat->GrilleTempo.texte(1, 7), u"12,50"_s);
        QCOMPARE(banc.etat->GrilleTempo.texte(1, 8), u"€"_s);
    }

    // Signature à la lettre près ; sinon le message, et rien ne change.
    void pasUneSimulation_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("minuscules") << QByteArray("simulation loyers\r\nTYPE HABITATION\r\n");
        QTest::newRow("majuscules") << QByteArray("SIMULATION LOYERS\r\nTYPE HABITATION\r\n");
        QTest::newRow("blanc final") << QByteArray("Simulation loyers \r\nTYPE HABITATION\r\n");
        QTest::newRow("fichier vide") << QByteArray();
        QTest::newRow("fichier des indices") << QByteArray("12005\t15/07/2005\t1270\t\t\t\r\n");
    }
    void pasUneSimulation()
    {
        QFETCH(QByteArray, contenu);
        BancDossier banc;
        banc.etat->CheminDossier = u"/ancien/Dupont.vrn"_s;
        banc.etat->LabelNomdudossier = u"Dupont"_s;
        banc.etat->DossierModifie = true;
        const QStringList avant = Champs(banc.bail());
        const QString chemin = banc.chemin(u"autre.vrn"_s);
        QVERIFY(Ecrire(chemin, contenu));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::PasUneSimulation);
        QCOMPARE(banc.dialogues.messages.size(), 1);
        const auto &m = banc.dialogues.messages.first();
        QCOMPARE(m.texte, u"Le fichier "_s + chemin + u" n'est pas un fichier de simulation de loyers"_s);
        QCOMPARE(m.titre, u"Lecture impossible"_s);
        QCOMPARE(m.icone, Icone::Erreur);
        QCOMPARE(banc.etat->CheminDossier, u"/ancien/Dupont.vrn"_s);
        QCOMPARE(banc.etat->LabelNomdudossier, u"Dupont"_s);
        QVERIFY(banc.etat->DossierModifie);
        QCOMPARE(Champs(banc.bail()), avant);
    }

    // Fichier absent ou dossier à la place du fichier : rien ne change, sans message.
    void illisible_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("absent") << u"absent.vrn"_s;
        QTest::newRow("un dossier") << u"sous-dossier.vrn"_s;
        QTest::newRow("chemin vide") << QString();
    }
    void illisible()
    {
        QFETCH(QString, nom);
        BancDossier banc;
        QVERIFY(QDir(banc.dossier.path()).mkdir(u"sous-dossier.vrn"_s));
        banc.etat->DossierModifie = true;
        const QString chemin = nom.isNull() ? QString() : banc.chemin(nom);
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Illisible);
        QVERIFY(banc.dialogues.messages.isEmpty());
        QVERIFY(banc.etat->CheminDossier.isEmpty());
        QVERIFY(banc.etat->DossierModifie);
    }

    // Un fichier tronqué laisse les champs des lignes manquantes tels qu'à l'écran.
    void fichierTronque()
    {
        BancDossier banc;
        PoserDate(banc.bail(), 3, QDate(2024, 7, 14));
        DossierEssai f;
        f.debut = QDate(2006, 2, 10);
        f.fin = QDate(2008, 2, 9);
        QStringList l = f.lignes();
        l = l.mid(0, 9); // signature, type, début, fin, source du trimestre
        const QString chemin = banc.chemin(u"tronque.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(l)));
        QCOMPARE(ChargerleFichier(*banc.etat, chemin), ResultatChargement::Endommage);
        QCOMPARE(banc.bail().date(0), QDate(2006, 2, 10));
        QCOMPARE(banc.bail().date(1), QDate(2008, 2, 9));
        QCOMPARE(banc.bail().date(3), QDate(2024, 7, 14));
        QCOMPARE(banc.etat->Totalregle, u"0"_s);
        QVERIFY(!banc.etat->DossierModifie);
        // Chargé pour ce qui se lit, puis dit une seule fois.
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QVERIFY(banc.dialogues.messages.first().texte.contains(u"- trimestre de référence"_s));
        QVERIFY(banc.dialogues.messages.first().texte.contains(u"- date d'introduction de l'instance"_s));
    }

    // Un dossier endommagé se charge pour ce qui se lit, puis un seul message
    // nomme ce qui ne se lit pas ; les dispositions plus anciennes sont entières.
    void dossierEndommage_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QStringList>("termes"); // vide : dossier entier, sans message
        DossierEssai f;
        f.loyers = {{u"500,00"_s, u"€"_s}, {u"500,00"_s, u"€"_s}};
        const QStringList bon = f.lignes();
        const auto remplacer = [&](int n, const QString &l) {
            QStringList c = bon;
            c[n - 1] = l;
            return c;
        };
        QTest::newRow("entier") << bon << QStringList();
        QTest::newRow("sans ligne du type") << [&] {
            DossierEssai a = f;
            a.type = QString();
            return a.lignes();
        }() << QStringList();
        QTest::newRow("sans ligne REVISION") << [&] {
            DossierEssai a = f;
            a.revision = QString();
            return a.lignes();
        }() << QStringList();
        QTest::newRow("coupé après dix lignes")
            << bon.mid(0, 10)
            << QStringList{u"année du trimestre de référence"_s, u"date de signature du bail"_s,
                           u"clause de révision"_s, u"date de révision (anniversaire ou convenue)"_s,
                           u"date de révision convenue"_s, u"montant du loyer"_s, u"monnaie du loyer"_s,
                           u"date d'introduction de l'instance"_s,
                           u"loyers réglés et leur total (le fichier s'arrête avant)"_s};
        QTest::newRow("année 9999") << remplacer(5, N(PosAnnee(9999))) << QStringList{u"date de début du bail"_s};
        QTest::newRow("mois 13") << remplacer(7, N(12)) << QStringList{u"date de fin du bail"_s};
        QTest::newRow("jour 32") << remplacer(12, N(31)) << QStringList{u"date de signature du bail"_s};
        QTest::newRow("jour qui n'est pas un nombre")
            << remplacer(3, u"abc"_s) << QStringList{u"date de début du bail"_s};
        QTest::newRow("clause 7") << remplacer(15, N(7)) << QStringList{u"clause de révision"_s};
        QTest::newRow("loyer 1e308") << remplacer(19, u"1e308"_s) << QStringList{u"montant du loyer"_s};
        QTest::newRow("loyer de 31 caractères")
            << remplacer(19, u"500,00"_s + QString(25, u'0')) << QStringList{u"montant du loyer"_s};
        QTest::newRow("loyer réglé 1e308")
            << remplacer(28, u"1e308"_s) << QStringList{u"loyer réglé de la ligne 2"_s};
        QTest::newRow("coupé dans les loyers réglés")
            << bon.mid(0, 27)
            << QStringList{u"loyers réglés (le fichier s'arrête avant la fin de ses 2 lignes)"_s};
        QTest::newRow("sans total") << bon.mid(0, bon.size() - 2) << QStringList{u"total réglé"_s};
        QTest::newRow("termes et clé inconnue après le total")
            << bon + QStringList{u"INDICE=ILC"_s, u"AUTRE=1"_s, u"TRANSITIONS=OUI"_s} << QStringList();
        QTest::newRow("classe énergétique Z")
            << bon + QStringList{u"DPE=Z"_s} << QStringList{u"classe énergétique du logement (DPE)"_s};
        QTest::newRow("loyer 1e308 et zone inconnue")
            << remplacer(19, u"1e308"_s) + QStringList{u"ZONE=ANTILLES"_s}
            << QStringList{u"montant du loyer"_s, u"situation du logement (ZONE)"_s};
    }
    void dossierEndommage()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QStringList, termes);
        BancDossier banc;
        banc.bail().saisirMontant(u"321,00"_s);
        const QString chemin = banc.chemin(u"dossier.vrn"_s);
        QVERIFY(Ecrire(chemin, Octets(lignes)));
        QStringList lus;
        const ResultatChargement r = ChargerleFichier(*banc.etat, chemin, &lus);
        QCOMPARE(lus, termes);
        QCOMPARE(r, termes.isEmpty() ? ResultatChargement::Charge : ResultatChargement::Endommage);
        // Le dossier est à l'écran dans les deux cas.
        QCOMPARE(banc.etat->CheminDossier, chemin);
        QCOMPARE(banc.etat->ongletCourant(), EtatVaronel::OngletLoyers);
        if (termes.isEmpty()) {
            QVERIFY(banc.dialogues.messages.isEmpty());
            QCOMPARE(banc.bail().Montant(), u"500,00"_s);
            return;
        }
        QCOMPARE(banc.dialogues.messages.size(), 1);
        const auto &m = banc.dialogues.messages.first();
        QCOMPARE(m.titre, u"Dossier endommagé"_s);
        QCOMPARE(m.icone, Icone::Exclamation);
        QVERIFY(m.texte.startsWith(u"Le dossier "_s + chemin + u" est endommagé."_s));
        for (const QString &t : termes)
            QVERIFY2(m.texte.contains(u"\n- "_s + t), qPrintable(t));
        // Un montant qu'aucun loyer ne peut être n'est jamais posé ni additionné.
        if (termes == QStringList{u"montant du loyer"_s} && lignes.size() > 19)
            QCOMPARE(banc.bail().Montant(), u"321,00"_s);
        QVERIFY(!banc.etat->Totalregle.contains(u"inf"_s));
        if (termes == QStringList{u"loyer réglé de la ligne 2"_s}) {
            QCOMPARE(banc.etat->GrilleTempo.texte(2, 7), QString());
            QCOMPARE(banc.etat->Totalregle, u"500,00"_s);
        }
    }

#ifdef Q_OS_LINUX
    // Tube nommé, périphérique, fichier démesuré : refusés avant d'être lus,
    // avec un message ; rien ne change. Le tube bloquait l'ouverture : une
    // alarme borne l'essai au lieu de le laisser pendre.
    void fichierRefuse_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison");
        QTest::newRow("tube nommé") << u"tube"_s << u"ce nom n'est pas celui d'un fichier ordinaire"_s;
        QTest::newRow("/dev/zero") << u"zero"_s << u"ce nom n'est pas celui d'un fichier ordinaire"_s;
        QTest::newRow("5 Mio") << u"grand"_s << u"le fichier est bien plus grand que tout fichier attendu"_s;
    }
    void fichierRefuse()
    {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        BancDossier banc;
        QString chemin = banc.chemin(u"dossier.vrn"_s);
        if (cas == u"tube"_s) {
            QCOMPARE(mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        } else if (cas == u"zero"_s) {
            chemin = u"/dev/zero"_s;
        } else {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Simulation loyers\r\n");
            QVERIFY(f.resize(5 * 1024 * 1024));
        }
        banc.etat->DossierModifie = true;
        alarm(30);
        const ResultatChargement r = ChargerleFichier(*banc.etat, chemin);
        alarm(0);
        QCOMPARE(r, ResultatChargement::Refuse);
        QCOMPARE(banc.dialogues.messages.size(), 1);
        QCOMPARE(banc.dialogues.messages.first().texte,
                 u"Le fichier "_s + chemin + u" n'a pas été ouvert : "_s + raison + u'.');
        QCOMPARE(banc.dialogues.messages.first().titre, u"Lecture impossible"_s);
        QVERIFY(banc.etat->CheminDossier.isEmpty());
        QVERIFY(banc.etat->DossierModifie);
    }
#endif

    // Écriture manquée : l'ancien fichier reste, l'utilisateur est prévenu,
    // le dossier reste « modifié ».
    void sauvegardeManquee_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::newRow("la cible est un dossier") << u"dossier"_s;
        QTest::newRow("dossier absent") << u"absent"_s;
        QTest::newRow("nom trop long pour le fichier temporaire") << u"long"_s;
#ifdef Q_OS_LINUX
        QTest::newRow("écriture interrompue (disque plein)") << u"plein"_s;
#endif
    }
    void sauvegardeManquee()
    {
        QFETCH(QString, cas);
        BancDossier banc;
        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        const QByteArray ancien = "Simulation loyers\r\nancien contenu\r\n";
        QString chemin;
        if (cas == u"dossier"_s) {
            chemin = banc.chemin(u"Dupont.vrn"_s);
            QVERIFY(QDir().mkdir(chemin));
        } else if (cas == u"absent"_s) {
            chemin = banc.chemin(u"nulle-part/Dupont.vrn"_s);
        } else if (cas == u"long"_s) {
            // Le nom tient tout juste ; celui du fichier temporaire, plus long, non.
            chemin = banc.chemin(QString(251, u'd') + u".vrn"_s);
            QVERIFY(Ecrire(chemin, ancien));
        } else {
            chemin = banc.chemin(u"Dupont.vrn"_s);
            QVERIFY(Ecrire(chemin, ancien));
        }
        banc.etat->CheminDossier = chemin;
        banc.etat->DossierModifie = false;

        bool ecrit = true;
#ifdef Q_OS_LINUX
        if (cas == u"plein"_s) {
            // Taille de fichier limitée : l'écriture s'arrête en route comme sur un disque plein.
            rlimit avant{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &avant), 0);
            const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limite = avant;
            limite.rlim_cur = 100;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
            ecrit = SauveDossier(*banc.etat);
            setrlimit(RLIMIT_FSIZE, &avant);
            std::signal(SIGXFSZ, signalAvant);
        } else
#endif
            ecrit = SauveDossier(*banc.etat);

        QVERIFY(!ecrit);
        QVERIFY(banc.etat->DossierModifie);
        QCOMPARE(banc.dialogues.messages.size(), 1);
        const auto &m = banc.dialogues.messages.first();
        QVERIFY2(m.texte.startsWith(u"Le dossier "_s + chemin + u" n'a pas pu être enregistré : "_s),
                 qPrintable(m.texte));
        QCOMPARE(m.titre, u"Sauvegarde impossible"_s);
        QCOMPARE(m.icone, Icone::Erreur);
        QCOMPARE(m.texte.contains(u"conservé tel quel"_s), cas == u"long"_s || cas == u"plein"_s);
        if (cas == u"dossier"_s)
            QVERIFY(QFileInfo(chemin).isDir());
        else if (cas == u"absent"_s)
            QVERIFY(!QFileInfo::exists(chemin));
        else
            QCOMPARE(Lire(chemin), ancien);
        // Aucun fichier temporaire laissé à côté.
        QStringList restes = QDir(banc.dossier.path()).entryList(QDir::Files | QDir::Hidden);
        restes.removeAll(QFileInfo(chemin).fileName());
        QCOMPARE(restes, QStringList());
    }

    // Nom du fichier après le dernier séparateur, nom du dossier sans la dernière extension.
    void nomsDuDossier_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("dossier");
        QTest::newRow("chemin Windows") << u"C:\\Varonel\\Dupont.vrn"_s << u"Dupont.vrn"_s << u"Dupont"_s;
        QTest::newRow("chemin Unix, deux points")
            << u"/home/essai/Dupont.2024.vrn"_s << u"Dupont.2024.vrn"_s << u"Dupont.2024"_s;
        QTest::newRow("sans dossier ni extension") << u"Dupont"_s << u"Dupont"_s << u"Dupont"_s;
    }
    void nomsDuDossier()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, fichier);
        QFETCH(QString, dossier);
        QCOMPARE(NomFichierDe(chemin), fichier);
        QCOMPARE(NomDossierDe(fichier), dossier);
    }

    // Une sauvegarde réussie remplace l'ancien fichier en entier.
    void sauvegardeRemplace()
    {
        BancDossier banc;
        QVERIFY(banc.etat->SelectionnerOnglet(EtatVaronel::OngletLoyers));
        const QString chemin = banc.chemin(u"Dupont.vrn"_s);
        QVERIFY(Ecrire(chemin, QByteArray(20000, 'x')));
        banc.etat->CheminDossier = chemin;
        banc.etat->DossierModifie = false;
        QVERIFY(SauveDossier(*banc.etat));
        QVERIFY(!banc.etat->DossierModifie);
        QVERIFY(banc.dialogues.messages.isEmpty());
        QCOMPARE(Lire(chemin), ContenuDossier(*banc.etat));
        QVERIFY(Lire(chemin).startsWith("Simulation loyers\r\nTYPE HABITATION\r\n"));
    }
};

VARONEL_TEST(TestFichierDossier)
#include "TestFichierDossier.moc"
