/*
 * Checks ListeDossiers, the grid of simulation files found in the program folder. Each test builds
 * a BancListe, which gives a temporary folder, a fixed today's date and recorded dialogs, writes
 * .vrn files into it and calls Chargerdossier. It then checks the grid rows (name, previous and
 * next revision, type, periodicity, two hidden sort keys) and their colours, or the effects of
 * Trier, Charger, Supprimer, Dupliquer and Renommer. Answers to dialogs are queued in
 * banc.dialogues before the call, and the messages shown are checked after it. Chargerdossier runs
 * before any row is read or chosen.
 */
#include "BancListe.h"
#include "LanceurTests.h"
#include "etat/FichierDossier.h"
#include "cases/ListeDossiers.h"
#include "indices/TablesIndices.h"
#include "etat/EtatVaronel.h"

#include "shell/Fichiers.h"

#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#else
// Sans alarme, l'essai n'est borné que par CTest.
inline unsigned alarm(unsigned) { return 0; }
#endif

using namespace Qt::StringLiterals;

namespace
{
// Noms de la colonne 0, dans l'ordre de la grille.
QStringList Noms(const ListeDossiers &l)
{
    // Row 0 of the grid is the header, so names start at row 1.
    QStringList n;
    for (int r = 1; r < l.grille().lignes(); ++r)
        n << l.grille().texte(r, ColListe::Nom);
    return n;
}

int LigneDe(const ListeDossiers &l, const QString &nom)
{
    // indexOf returns -1 for an absent name, which maps to 0, the header row. Otherwise the list
    // index plus one is the grid row.
    return static_cast<int>(Noms(l).indexOf(nom)) + 1;
}
} // namespace

class TestListeDossiers : public QObject
{
    Q_OBJECT
private slots:
    // Dates de révision, "clos", type, périodicité et couleur d'une ligne.
    void dates_data()
    {
        // The bail is written as a complete file, and today's date fixes which revisions are past.
        QTest::addColumn<BailEssai>("bail");
        QTest::addColumn<QDate>("aujourdhui");
        // Dates are dd/MM/yyyy text. "clos" means the bail ends before that revision; empty means
        // no such revision.
        QTest::addColumn<QString>("precedente");
        QTest::addColumn<QString>("prochaine");
        // Whether every cell of the row is light green rather than white. In this table green
        // follows a revision in today's month and year, even when the bail's end shows the next
        // one as clos.
        QTest::addColumn<bool>("vert");

        const BailEssai mars2010; // signé le 15/03/2010, anniversaire, annuel
        // Today 10/03/2024 is five days before the anniversary, so the previous revision is
        // 15/03/2023 and the next is 15/03/2024.
        QTest::newRow("anniversaire, cinq jours avant")
            << mars2010 << QDate(2024, 3, 10) << u"15/03/2023"_s << u"15/03/2024"_s << true;
        QTest::newRow("anniversaire le jour même : pas encore passé")
            << mars2010 << QDate(2024, 3, 15) << u"15/03/2023"_s << u"15/03/2024"_s << true;
        // From 16/03/2024 the March revision counts as passed, so both dates move up a year, and
        // the row stays green because 15/03/2024 is in the current month.
        QTest::newRow("lendemain de l'anniversaire : la précédente est du mois")
            << mars2010 << QDate(2024, 3, 16) << u"15/03/2024"_s << u"15/03/2025"_s << true;
        // On 16/04/2024 the dates are the same as the day before, but no revision falls in April,
        // so the row is white.
        QTest::newRow("mois suivant : plus en vert")
            << mars2010 << QDate(2024, 4, 16) << u"15/03/2024"_s << u"15/03/2025"_s << false;
        QTest::newRow("même mois d'une autre année : pas en vert")
            << mars2010 << QDate(2023, 2, 10) << u"15/03/2022"_s << u"15/03/2023"_s << false;

        BailEssai fini = mars2010;
        fini.fin = QDate(2020, 12, 31);
        // An end on 31/12/2020 precedes both 15/03/2023 and 15/03/2024, so both columns show clos.
        QTest::newRow("bail fini avant la précédente : clos, jamais vert")
            << fini << QDate(2024, 3, 10) << u"clos"_s << u"clos"_s << false;
        BailEssai finEntre = mars2010;
        finEntre.fin = QDate(2024, 1, 1);
        // The end on 01/01/2024 falls between the two revisions: the previous date stays and only
        // the next becomes clos. The row is still green.
        QTest::newRow("bail fini entre les deux révisions")
            << finEntre << QDate(2024, 3, 10) << u"15/03/2023"_s << u"clos"_s << true;
        BailEssai finLeJour = mars2010;
        finLeJour.fin = QDate(2024, 3, 15);
        // A revision on the very day the bail ends counts as closed. At 20/04/2024 the previous
        // revision would be 15/03/2024, the end date, so it shows clos too.
        QTest::newRow("fin le jour de la prochaine : close")
            << finLeJour << QDate(2024, 4, 20) << u"clos"_s << u"clos"_s << false;

        BailEssai recent;
        recent.debut = recent.signature = QDate(2024, 6, 15);
        // A bail starting after today has no past revision. Its previous column and sort key are
        // empty, and its first anniversary is the next revision.
        QTest::newRow("première révision à venir : pas de précédente")
            << recent << QDate(2024, 3, 10) << QString() << u"15/06/2024"_s << false;

        BailEssai convenue;
        convenue.regle = 1;
        convenue.jourConvenu = 1;
        convenue.moisConvenu = 9;
        convenue.signature = QDate(2010, 6, 15);
        convenue.debut = QDate(2010, 7, 1);
        convenue.fin = QDate(2019, 6, 30); // dernière année des listes en 2010
        // With the agreed-date rule (regle 1) and revision on 01/09, the 01/09/2010 of the start
        // year comes after the 01/07/2010 start. The series is anchored a year earlier, so at
        // 15/08/2010 the previous revision is 01/09/2009 and the next is 01/09/2010.
        QTest::newRow("date convenue après le début : reculée d'un an")
            << convenue << QDate(2010, 8, 15) << u"01/09/2009"_s << u"01/09/2010"_s << false;
        BailEssai convenueAvant = convenue;
        convenueAvant.moisConvenu = 5;
        // An agreed 01/05 falls before the 01/07/2010 start, so it is kept: previous 01/05/2010,
        // next 01/05/2011.
        QTest::newRow("date convenue avant le début : gardée")
            << convenueAvant << QDate(2010, 8, 15) << u"01/05/2010"_s << u"01/05/2011"_s << false;

        BailEssai bissextile;
        bissextile.debut = bissextile.signature = QDate(2012, 2, 29);
        bissextile.fin = QDate(2025, 2, 28);
        // Signed on 29/02/2012, the bail's later anniversaries fall on 01/03, so at 15/06/2016
        // they are 01/03/2016 and 01/03/2017.
        QTest::newRow("29 février : le 1er mars reste la date des années suivantes")
            << bissextile << QDate(2016, 6, 15) << u"01/03/2016"_s << u"01/03/2017"_s << false;

        BailEssai triennal;
        // The number after the tab is a period code of code + 1 years. Code 2 gives revisions
        // every three years from 01/01/2010: 2013, 2016, 2019, 2022, 2025.
        triennal.type = u"TYPE COMMERCIAL\t2"_s;
        triennal.debut = triennal.signature = QDate(2010, 1, 1);
        QTest::newRow("commercial triennal")
            << triennal << QDate(2024, 6, 15) << u"01/01/2022"_s << u"01/01/2025"_s << false;
        BailEssai annuel = triennal;
        // Code 0 makes a commercial bail annual, like a residential one.
        annuel.type = u"TYPE COMMERCIAL\t0"_s;
        QTest::newRow("commercial annuel")
            << annuel << QDate(2024, 6, 15) << u"01/01/2024"_s << u"01/01/2025"_s << false;
        BailEssai sansTab = triennal;
        // With no tab and no code, a commercial bail reads as triennial.
        sansTab.type = u"TYPE COMMERCIAL"_s;
        QTest::newRow("commercial sans tabulation : triennal")
            << sansTab << QDate(2024, 6, 15) << u"01/01/2022"_s << u"01/01/2025"_s << false;
        BailEssai sansType = mars2010;
        // An empty type makes Vrn write a file without the type line. The list must still read the
        // following lines at their shifted places and treat the bail as residential.
        sansType.type.clear();
        QTest::newRow("fichier sans ligne du type : habitation, lignes décalées")
            << sansType << QDate(2024, 3, 10) << u"15/03/2023"_s << u"15/03/2024"_s << true;
        BailEssai codeNegatif = triennal;
        // A negative code gives the same three-year dates as code 2.
        codeNegatif.type = u"TYPE COMMERCIAL\t-1"_s;
        QTest::newRow("code de période -1 : triennal, le calcul s'arrête")
            << codeNegatif << QDate(2024, 6, 15) << u"01/01/2022"_s << u"01/01/2025"_s << false;
    }
    void dates()
    {
        QFETCH(BailEssai, bail);
        QFETCH(QDate, aujourdhui);
        QFETCH(QString, precedente);
        QFETCH(QString, prochaine);
        QFETCH(bool, vert);
        // The bench fixes today's date for the list before the file is written and read.
        BancListe banc(aujourdhui);
        banc.ecrire(u"Dupont.vrn"_s, bail);
        ListeDossiers liste(banc.dialogues);
        liste.Chargerdossier();
        const Grille &g = liste.grille();
        // One header row plus the single file's row.
        QCOMPARE(g.lignes(), 2);
        QCOMPARE(g.texte(1, ColListe::Nom), u"Dupont.vrn"_s);
        QCOMPARE(g.texte(1, ColListe::Precedente), precedente);
        QCOMPARE(g.texte(1, ColListe::Prochaine), prochaine);
        // Clés de tri : aaaammjj de la date montrée, vides pour "clos" ou rien.
        const auto cle = [](const QString &t) {
            // Keys are yyyyMMdd so that text order is date order. "clos" and an empty date do not
            // parse, so their keys are empty.
            const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
            return d.isValid() ? d.toString(u"yyyyMMdd"_s) : QString();
        };
        QCOMPARE(g.texte(1, ColListe::ClePrecedente), cle(precedente));
        QCOMPARE(g.texte(1, ColListe::CleProchaine), cle(prochaine));
        // The colour applies to every column of the row, hidden key columns included.
        for (int c = 0; c < ColListe::Nombre; ++c)
            QCOMPARE(g.couleur(1, c), vert ? Couleurs::VertClair : Couleurs::Blanc);
        const bool commercial = bail.type.startsWith(u"TYPE COMMERCIAL"_s);
        QCOMPARE(g.texte(1, ColListe::Type), commercial ? u"commercial"_s : u"habitation"_s);
        // Expected periodicity: 1 for a residential bail or commercial code 0, 3 otherwise. This
        // holds for the codes this table uses.
        const bool annuelle = !commercial || bail.type.endsWith(u"\t0"_s);
        QCOMPARE(g.texte(1, ColListe::Periodicite), annuelle ? u"1"_s : u"3"_s);
    }

    // Le code de période est pris tel quel (code + 1 ans) quand il a un sens.
    void periodeLue()
    {
        // Code 4 gives five-year periods from 01/01/2010: 2015, 2020, 2025. At 15/06/2024 that
        // means previous 01/01/2020 and next 01/01/2025.
        BancListe banc(QDate(2024, 6, 15));
        BailEssai b;
        b.type = u"TYPE COMMERCIAL\t4"_s;
        b.debut = b.signature = QDate(2010, 1, 1);
        banc.ecrire(u"a.vrn"_s, b);
        ListeDossiers liste(banc.dialogues);
        liste.Chargerdossier();
        QCOMPARE(liste.grille().texte(1, ColListe::Periodicite), u"5"_s);
        QCOMPARE(liste.grille().texte(1, ColListe::Precedente), u"01/01/2020"_s);
        QCOMPARE(liste.grille().texte(1, ColListe::Prochaine), u"01/01/2025"_s);
    }

    // Un fichier écrit par l'enregistrement du programme est lu par la liste
    // avec les mêmes lignes : la liste et l'enregistrement s'accordent.
    void fichierEnregistreParLeProgramme()
    {
        BancListe banc(QDate(2024, 9, 1));
        TablesIndices tables;
        // A full program state is built so that its save routine, not Vrn, writes the file the
        // list then reads.
        EtatVaronel etat(banc.dialogues, tables);
        etat.Initialiser();
        FormulaireBail &b = etat.bail();
        QVERIFY(b.choisirOption(FormulaireBail::Groupe::TypeBail, 1));
        QVERIFY(b.choisirOption(FormulaireBail::Groupe::OptionBailCommercial, 1));
        // choisirDate takes a date index (0 start, 1 end, 2 signature, 4 agreed revision) and
        // zero-based day and month positions, so day 0 and month 6 give 01/07. A year position of
        // -1, as at index 4, leaves the year unset.
        QVERIFY(b.choisirDate(0, 0, 6, PosAnnee(2010)));  // début 01/07/2010
        QVERIFY(b.choisirDate(1, 29, 5, PosAnnee(2030))); // fin 30/06/2030
        QVERIFY(b.choisirDate(2, 14, 5, PosAnnee(2010))); // signature 15/06/2010
        QVERIFY(b.choisirOption(FormulaireBail::Groupe::Option3, 1));
        QVERIFY(b.choisirDate(4, 0, 8, -1)); // révision convenue le 01/09
        QCOMPARE(b.date(0), QDate(2010, 7, 1));
        QCOMPARE(b.date(2), QDate(2010, 6, 15));
        // ContenuDossier gives the bytes the program would save for this state.
        banc.ecrire(u"Martin.vrn"_s, ContenuDossier(etat));
        ListeDossiers liste(banc.dialogues);
        liste.Chargerdossier();
        // The choices give a commercial three-year bail with revision agreed on 01/09 after a
        // 01/07/2010 start. As in the agreed-date rows above, the series runs 2009, 2012 and so
        // on, up to 2021 and 2024. Today is 01/09/2024, itself the next revision, so the row is
        // green.
        QCOMPARE(liste.grille().ligne(1),
                 QStringList({u"Martin.vrn"_s, u"01/09/2021"_s, u"01/09/2024"_s, u"commercial"_s, u"3"_s,
                              u"20210901"_s, u"20240901"_s}));
        QCOMPARE(liste.grille().couleur(1, 0), Couleurs::VertClair);
    }

    // Les fichiers qui ne sont pas des simulations lisibles ne sont pas montrés ;
    // les autres fichiers du dossier le sont toujours.
    void fichiersLaissesDeCote_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("contenu");
        // Lines are split on LF, so each keeps its trailing CR.
        const QByteArray bon = Vrn(BailEssai());
        const QList<QByteArray> lignes = bon.split('\n');
        // remplacer swaps 1-based line n and re-adds the CR it removed. debut keeps the first n
        // lines, each with its ending.
        const auto remplacer = [&](int n, const QByteArray &l) {
            QList<QByteArray> c = lignes;
            c[n - 1] = l + '\r';
            return c.join('\n');
        };
        const auto debut = [&](int n) { return lignes.mid(0, n).join('\n') + '\n'; };
        QTest::newRow("signature en minuscules") << u"x.vrn"_s << remplacer(1, "simulation loyers");
        QTest::newRow("fichier vide") << u"x.vrn"_s << QByteArray();
        // Seventeen lines are too few. The 18-line case in fichiersMontres_data is shown.
        QTest::newRow("17 lignes seulement") << u"x.vrn"_s << debut(17);
        QTest::newRow("année de début avant 1957") << u"x.vrn"_s << remplacer(5, "-1 ");
        // The year list ends nine years after today's year, as the last-of-list case in
        // fichiersMontres_data shows, so a position ten years on is outside it.
        QTest::newRow("année de fin au-delà de la liste")
            << u"x.vrn"_s << remplacer(8, Imprime(PosAnnee(2024 + 10)));
        QTest::newRow("année de signature démesurée") << u"x.vrn"_s << remplacer(14, " 1e300 ");
        QTest::newRow("extension .txt") << u"x.txt"_s << bon;
        QTest::newRow("fichier caché") << u".x.vrn"_s << bon;
        QTest::newRow("sans extension") << u"x"_s << bon;
        // 200000 bytes with no line ending, so the first line never ends within the file.
        QTest::newRow("première ligne géante") << u"x.vrn"_s << QByteArray(200000, 'S');
    }
    void fichiersLaissesDeCote()
    {
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        BancListe banc;
        // Files named before and after the rejected one prove that a rejection skips just that
        // file and the listing goes on.
        banc.ecrire(u"a.vrn"_s, BailEssai());
        banc.ecrire(nom, contenu);
        banc.ecrire(u"z.vrn"_s, BailEssai());
        ListeDossiers liste(banc.dialogues);
        liste.Chargerdossier();
        QCOMPARE(Noms(liste), QStringList({u"a.vrn"_s, u"z.vrn"_s}));
    }

    // Des positions hors de leurs listes rendent la ligne illisible : jamais
    // une date lointaine d'où la marche des révisions ne reviendrait pas. Le
    // premier cas, de 71 octets, faisait tourner cette marche sans fin (année
    // -6, puis une date invalide plus ancienne que toute date) : une alarme
    // borne l'essai.
    void positionsHorsListe_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("montre");
        const QByteArray bon = Vrn(BailEssai());
        const QList<QByteArray> lignes = bon.split('\n');
        const auto remplacer = [&](int n, const QByteArray &l) {
            QList<QByteArray> c = lignes;
            c[n - 1] = l + '\r';
            return c.join('\n');
        };
        // A short file whose revision walk used to never end. An empty list is expected, and the
        // alarm in positionsHorsListe guards it.
        QTest::newRow("révision sans fin (71 octets)")
            << QByteArray::fromBase64("U2ltdWxhdGlvbiBsb3llcnMKVFlQRSBIQUJJVEFUSU9OCjAKMAowCjAKMAowCjAKMAowCjAKLTIzNTU2"
                                      "CjAKMAowCjAKMAo=")
            << false;
        // Imprime is given positions, which are zero-based, so position 31 is day 32 and position
        // 12 is month 13.
        QTest::newRow("jour de signature 32") << remplacer(12, Imprime(31)) << false;
        QTest::newRow("jour de signature -1") << remplacer(12, Imprime(-1)) << false;
        QTest::newRow("mois de début 13") << remplacer(4, Imprime(12)) << false;
        QTest::newRow("jour de fin démesuré") << remplacer(6, Imprime(400000)) << false;
        QTest::newRow("mois convenu 13, date anniversaire") << remplacer(18, Imprime(12)) << true;
        QTest::newRow("mois convenu 13, date convenue") << [&] {
            BailEssai b;
            b.regle = 1;
            QList<QByteArray> c = Vrn(b).split('\n');
            c[17] = Imprime(12) + '\r';
            return c.join('\n');
        }() << false;
    }
    void positionsHorsListe()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, montre);
        BancListe banc;
        banc.ecrire(u"x.vrn"_s, contenu);
        ListeDossiers liste(banc.dialogues);
        // On Unix, alarm delivers SIGALRM after 30 seconds, and its default action ends the
        // process, so an endless Chargerdossier fails the run instead of hanging it. alarm(0)
        // cancels the timer once loading returns.
        alarm(30);
        liste.Chargerdossier();
        alarm(0);
        QCOMPARE(Noms(liste), montre ? QStringList(u"x.vrn"_s) : QStringList());
    }

#ifdef Q_OS_UNIX
    // Un tube nommé « .vrn » n'est jamais ouvert : la liste ne l'attend pas.
    void tubeIgnore()
    {
        BancListe banc;
        banc.ecrire(u"a.vrn"_s, BailEssai());
        // mkfifo returns 0 on success. Opening a named pipe for reading waits for a writer, so the
        // list must skip it without opening it.
        QCOMPARE(mkfifo(QFile::encodeName(banc.chemin(u"t.vrn"_s)).constData(), 0600), 0);
        // A symbolic link with a .vrn name points to the pipe, so following links must not reach
        // it either.
        QVERIFY(QFile::link(banc.chemin(u"t.vrn"_s), banc.chemin(u"lien.vrn"_s)));
        ListeDossiers liste(banc.dialogues);
        alarm(30);
        liste.Chargerdossier();
        alarm(0);
        QCOMPARE(Noms(liste), QStringList(u"a.vrn"_s));
    }
#endif

    // Duplication sur un disque plein : le fichier remplacé reste entier et
    // l'utilisateur l'apprend.
    void dupliquerDisquePlein()
    {
        BancListe banc;
        banc.ecrire(u"a.vrn"_s, BailEssai());
        BailEssai autre;
        autre.type = u"TYPE COMMERCIAL\t0"_s;
        banc.ecrire(u"b.vrn"_s, autre);
        ListeDossiers l(banc.dialogues);
        l.Chargerdossier();
        // The first answer confirms the duplication. The second agrees to replace the existing
        // b.vrn named by the save dialog.
        banc.dialogues.reponses = {Reponse::Oui, Reponse::Oui};
        banc.dialogues.fichiersAEnregistrer = {banc.chemin(u"b.vrn"_s)};
        // Writes fail while the simulated full disk is on. It is turned off right after the call
        // so later steps can write.
        SimulerDisquePlein(true);
        l.Dupliquer();
        SimulerDisquePlein(false);
        // Three messages: the duplication question, the replace question and the failure notice.
        QCOMPARE(banc.dialogues.messages.size(), 3);
        QCOMPARE(banc.dialogues.messages.at(2).texte,
                 u"Dossier a.vrn non dupliqué vers "_s + banc.chemin(u"b.vrn"_s));
        // b.vrn still holds its own bail byte for byte, so the failed copy did not truncate it.
        QCOMPARE(banc.lire(u"b.vrn"_s), Vrn(autre));
    }

    // Ce qui est lisible est montré, même aux limites.
    void fichiersMontres_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("contenu");
        const QByteArray bon = Vrn(BailEssai());
        const QList<QByteArray> lignes = bon.split('\n');
        QTest::newRow("18 lignes, la dernière sans fin de ligne")
            << u"x.vrn"_s << lignes.mid(0, 18).join('\n').chopped(1);
        QTest::newRow("fins de ligne LF") << u"x.vrn"_s << QByteArray(bon).replace("\r\n", "\n");
        QTest::newRow("extension en majuscules") << u"X.VRN"_s << bon;
        QTest::newRow("mille loyers après les lignes lues") << u"x.vrn"_s << [&] {
            QList<QByteArray> c = lignes;
            c[24] = Imprime(1000) + '\r';
            // Inserting at the same index 1000 times gives 1000 identical pairs.
            for (int i = 0; i < 1000; ++i)
                c.insert(25, "1000,00\r\n\x80\r");
            return c.join('\n');
        }();
        // A type line of over 10000 bytes must still be recognised by its start.
        QTest::newRow("ligne du type plus longue qu'une lecture") << u"x.vrn"_s << [&] {
            QList<QByteArray> c = lignes;
            c[1] = "TYPE HABITATION" + QByteArray(10000, 'x') + '\r';
            return c.join('\n');
        }();
        QTest::newRow("année de fin, dernière de la liste") << u"x.vrn"_s << [&] {
            QList<QByteArray> c = lignes;
            // PosAnnee(2033), nine years after today's year, is the last accepted end year.
            c[7] = Imprime(PosAnnee(2024 + 9)) + '\r';
            return c.join('\n');
        }();
    }
    void fichiersMontres()
    {
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        BancListe banc;
        banc.ecrire(nom, contenu);
        ListeDossiers liste(banc.dialogues);
        liste.Chargerdossier();
        QCOMPARE(Noms(liste), QStringList(nom));
        // Every case here is the default bail read on 10/03/2024, so its next revision is always
        // 15/03/2024.
        QCOMPARE(liste.grille().texte(1, ColListe::Prochaine), u"15/03/2024"_s);
    }

    // Un dossier n'hérite rien du précédent ; l'ordre est celui des noms, sans
    // égard aux majuscules ; un dossier « .vrn » n'est pas un fichier.
    void listeComplete()
    {
        BancListe banc;
        BailEssai passe;
        BailEssai avenir;
        // Starting in 2025, b.vrn and c.vrn have no past revision, while A.vrn, the default bail,
        // has one.
        avenir.debut = avenir.signature = QDate(2025, 1, 1);
        banc.ecrire(u"b.vrn"_s, avenir);
        banc.ecrire(u"A.vrn"_s, passe);
        banc.ecrire(u"c.vrn"_s, avenir);
        QVERIFY(QDir(banc.dossier).mkdir(u"d.vrn"_s));
        ListeDossiers liste(banc.dialogues);
        liste.Chargerdossier();
        // Names sort without regard to case, so A.vrn precedes b.vrn. The d.vrn directory is not
        // listed.
        QCOMPARE(Noms(liste), QStringList({u"A.vrn"_s, u"b.vrn"_s, u"c.vrn"_s}));
        QCOMPARE(liste.grille().texte(1, ColListe::Precedente), u"15/03/2023"_s);
        // Row 2 shows an empty previous date, so nothing is carried over from row 1 while the rows
        // are filled.
        QCOMPARE(liste.grille().texte(2, ColListe::Precedente), QString());
        QCOMPARE(liste.grille().texte(2, ColListe::ClePrecedente), QString());
        // After loading, the first data row is the current one.
        QCOMPARE(liste.ligneCourante(), 1);

        // Reconstruite, la liste part de zéro.
        QVERIFY(QFile::remove(banc.chemin(u"A.vrn"_s)));
        // Loading again rebuilds the grid from the folder: the removed file's row goes away.
        liste.Chargerdossier();
        QCOMPARE(Noms(liste), QStringList({u"b.vrn"_s, u"c.vrn"_s}));
        QVERIFY(QFile::remove(banc.chemin(u"b.vrn"_s)));
        QVERIFY(QFile::remove(banc.chemin(u"c.vrn"_s)));
        liste.Chargerdossier();
        // With no files only the header row remains, the current row drops to 0 and Charger
        // refuses.
        QCOMPARE(liste.grille().lignes(), 1);
        QCOMPARE(liste.ligneCourante(), 0);
        QVERIFY(!liste.Charger());
    }

    void enTetes()
    {
        BancListe banc;
        ListeDossiers liste(banc.dialogues);
        const Grille &g = liste.grille();
        QCOMPARE(g.ligne(0),
                 QStringList({u"Nom du dossier"_s, u"Précedente révision"_s, u"Prochaine révision"_s,
                              u"Type"_s, u"Périodicité"_s, QString(), QString()}));
        // The last two columns hold the hidden sort keys and have zero width.
        const QList<int> largeurs{3400, 1600, 1600, 1500, 1040, 0, 0};
        for (int c = 0; c < ColListe::Nombre; ++c)
            QCOMPARE(g.largeur(c), largeurs.at(c));
        QCOMPARE(g.alignement(0), Alignement::Gauche);
        for (int c = 1; c <= 4; ++c)
            QCOMPARE(g.alignement(c), Alignement::Centre);
    }

    // Tri par double-clics successifs sur les en-têtes.
    void tri_data()
    {
        // Each number is a column index passed to Trier, one call per double click. The header of
        // the sorted column gains '>' for ascending or '<' for descending.
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<QStringList>("ordre");
        QTest::addColumn<QStringList>("entetes");
        const QString nom = u"Nom du dossier"_s, prec = u"Précedente révision"_s,
                      proch = u"Prochaine révision"_s, type = u"Type"_s, per = u"Périodicité"_s;
        // Sorting uses the hidden yyyyMMdd key. The empty key of clos comes first, then
        // 15/03/2024, 20/06/2024 and 05/01/2025.
        QTest::newRow("prochaine croissante : clos d'abord, puis le calendrier")
            << QList<int>{2} << QStringList{u"clos.vrn"_s, u"mars.vrn"_s, u"juin.vrn"_s, u"janvier.vrn"_s}
            << QStringList{nom, prec, proch + u'>', type, per};
        QTest::newRow("prochaine, deux fois : décroissante")
            << QList<int>{2, 2} << QStringList{u"janvier.vrn"_s, u"juin.vrn"_s, u"mars.vrn"_s, u"clos.vrn"_s}
            << QStringList{nom, prec, proch + u'<', type, per};
        QTest::newRow("prochaine, trois fois : croissante de nouveau")
            << QList<int>{2, 2, 2}
            << QStringList{u"clos.vrn"_s, u"mars.vrn"_s, u"juin.vrn"_s, u"janvier.vrn"_s}
            << QStringList{nom, prec, proch + u'>', type, per};
        // Sorting another column starts it ascending and removes the mark from the previous one.
        QTest::newRow("une autre colonne efface la marque")
            << QList<int>{2, 0} << QStringList{u"clos.vrn"_s, u"janvier.vrn"_s, u"juin.vrn"_s, u"mars.vrn"_s}
            << QStringList{nom + u'>', prec, proch, type, per};
        QTest::newRow("nom décroissant")
            << QList<int>{0, 0} << QStringList{u"mars.vrn"_s, u"juin.vrn"_s, u"janvier.vrn"_s, u"clos.vrn"_s}
            << QStringList{nom + u'<', prec, proch, type, per};
        // Ties in the previous-revision key are broken by the next-revision key.
        QTest::newRow("précédente : sa clé, puis la prochaine")
            << QList<int>{1} << QStringList{u"clos.vrn"_s, u"janvier.vrn"_s, u"mars.vrn"_s, u"juin.vrn"_s}
            << QStringList{nom, prec + u'>', proch, type, per};
        // Periodicity compares as numbers, so 3 precedes 12 although "12" is before "3" as text.
        QTest::newRow("périodicité : en nombres, 3 avant 12")
            << QList<int>{4} << QStringList{u"clos.vrn"_s, u"juin.vrn"_s, u"mars.vrn"_s, u"janvier.vrn"_s}
            << QStringList{nom, prec, proch, type, per + u'>'};
        // Commercial sorts before habitation, and ties fall through to the next columns: mars (3)
        // precedes janvier (12).
        QTest::newRow("type, puis les colonnes suivantes")
            << QList<int>{3} << QStringList{u"mars.vrn"_s, u"janvier.vrn"_s, u"clos.vrn"_s, u"juin.vrn"_s}
            << QStringList{nom, prec, proch, type + u'>', per};
    }
    void tri()
    {
        QFETCH(QList<int>, clics);
        QFETCH(QStringList, ordre);
        QFETCH(QStringList, entetes);
        // Au 10/03/2024 : prochaines le 15/03/2024, le 20/06/2024 et le
        // 05/01/2025 (premier dans l'ordre des textes jj/mm/aaaa), et un bail clos.
        BancListe banc;
        // Three bails differ in their next revision and one is closed, so each sort order differs.
        BailEssai juin;
        juin.debut = juin.signature = QDate(2010, 6, 20);
        BailEssai janvier;
        // Code 11 means twelve-year periods, so a 05/01/2013 start has its first revision on
        // 05/01/2025.
        janvier.type = u"TYPE COMMERCIAL\t11"_s; // tous les 12 ans
        janvier.debut = janvier.signature = QDate(2013, 1, 5);
        BailEssai mars;
        mars.type = u"TYPE COMMERCIAL\t2"_s;
        mars.debut = mars.signature = QDate(2012, 3, 15);
        BailEssai clos;
        clos.fin = QDate(2015, 1, 1);
        banc.ecrire(u"juin.vrn"_s, juin);
        banc.ecrire(u"janvier.vrn"_s, janvier);
        banc.ecrire(u"mars.vrn"_s, mars);
        banc.ecrire(u"clos.vrn"_s, clos);
        ListeDossiers liste(banc.dialogues);
        liste.Chargerdossier();
        QCOMPARE(liste.grille().texte(LigneDe(liste, u"janvier.vrn"_s), ColListe::Prochaine),
                 u"05/01/2025"_s);
        QCOMPARE(liste.grille().texte(LigneDe(liste, u"janvier.vrn"_s), ColListe::Periodicite), u"12"_s);
        // Clicks on the same column toggle the direction. A click on another column resets it to
        // ascending.
        for (int c : clics)
            liste.Trier(c);
        // The row colour moves with its row: after any sort only mars.vrn, revised 15/03/2024, is
        // green.
        QCOMPARE(Noms(liste), ordre);
        QCOMPARE(liste.grille().ligne(0).mid(0, 5), entetes);
        // La couleur suit sa ligne : seul mars (révision le 15/03/2024) est en vert.
        for (int r = 1; r < liste.grille().lignes(); ++r)
            QCOMPARE(liste.grille().couleur(r, 3),
                     liste.grille().texte(r, 0) == u"mars.vrn"_s ? Couleurs::VertClair : Couleurs::Blanc);
    }

    void charger()
    {
        BancListe banc;
        banc.ecrire(u"a.vrn"_s, BailEssai());
        banc.ecrire(u"b.vrn"_s, BailEssai());
        ListeDossiers liste(banc.dialogues);
        liste.Chargerdossier();
        // No file is chosen until Charger succeeds.
        QVERIFY(liste.DossierACharger().isEmpty());
        // setLigneCourante ignores row 0 (the header) and rows past the end (9 with two data
        // rows), so row 2 stays current.
        liste.setLigneCourante(2);
        liste.setLigneCourante(0); // l'en-tête n'est pas une ligne courante
        liste.setLigneCourante(9);
        QCOMPARE(liste.ligneCourante(), 2);
        QVERIFY(liste.Charger());
        QCOMPARE(liste.DossierACharger(), u"b.vrn"_s);
    }

    // Suppression : question, fichier effacé, ligne retirée ; la ligne part
    // aussi quand le fichier n'a pas pu l'être, avec un message.
    void supprimer_data()
    {
        QTest::addColumn<Reponse>("reponse");
        QTest::addColumn<bool>("fichierDejaParti");
        // Number of files written, one data row each, at most three.
        QTest::addColumn<int>("lignes"); // lignes de données au départ
        QTest::newRow("Non : rien ne change") << Reponse::Non << false << 3;
        QTest::newRow("Oui : fichier et ligne supprimés") << Reponse::Oui << false << 3;
        QTest::newRow("Oui, fichier déjà parti : message, ligne retirée") << Reponse::Oui << true << 3;
        QTest::newRow("Oui, seule ligne : l'en-tête reste") << Reponse::Oui << false << 1;
    }
    void supprimer()
    {
        QFETCH(Reponse, reponse);
        QFETCH(bool, fichierDejaParti);
        QFETCH(int, lignes);
        BancListe banc;
        const QStringList noms = QStringList{u"a.vrn"_s, u"b.vrn"_s, u"c.vrn"_s}.mid(0, lignes);
        for (const QString &n : noms)
            banc.ecrire(n, BailEssai());
        ListeDossiers liste(banc.dialogues);
        liste.Chargerdossier();
        // Row 2 is deleted when there are several rows; with a single file, row 1 is.
        const int courante = lignes > 1 ? 2 : 1;
        const QString nom = noms.at(courante - 1);
        liste.setLigneCourante(courante);
        // Removing the file beforehand makes the deletion fail while the user still answers Oui.
        if (fichierDejaParti)
            QVERIFY(QFile::remove(banc.chemin(nom)));
        banc.dialogues.reponses = {reponse};
        // Supprimer reports whether the user agreed, even when the file could not be removed.
        QCOMPARE(liste.Supprimer(), reponse == Reponse::Oui);

        QVERIFY(!banc.dialogues.messages.isEmpty());
        const auto &q = banc.dialogues.messages.first();
        QCOMPARE(q.texte, u"Désirez vous supprimer le dossier "_s + nom + u" ?"_s);
        QCOMPARE(q.titre, u"Suppression d'un dossier"_s);
        QCOMPARE(q.icone, Icone::Erreur);
        QCOMPARE(q.boutons, Boutons::OuiNon);
        QCOMPARE(q.parDefaut, Reponse::Non);
        // A failed removal adds a second message after the question.
        QCOMPARE(banc.dialogues.messages.size(), fichierDejaParti ? 2 : 1);
        if (fichierDejaParti) {
            const auto &m = banc.dialogues.messages.at(1);
            QCOMPARE(m.texte, u"Dossier "_s + nom + u" non supprimé"_s);
            QCOMPARE(m.titre, u"Suppression impossible"_s);
            QCOMPARE(m.icone, Icone::Erreur);
        }
        QStringList reste = noms;
        // On Oui the row leaves the grid whether or not the file removal succeeded.
        if (reponse == Reponse::Oui)
            reste.removeAll(nom);
        QCOMPARE(Noms(liste), reste);
        // The file remains only when the user answered Non.
        QCOMPARE(QFileInfo::exists(banc.chemin(nom)), reponse != Reponse::Oui && !fichierDejaParti);
        // Les autres fichiers restent.
        for (const QString &n : reste)
            QVERIFY(QFileInfo::exists(banc.chemin(n)));
        // A current row remains as long as any data row does.
        QCOMPARE(liste.aLigneCourante(), !reste.isEmpty());
    }

    // La dernière ligne supprimée, la ligne courante remonte d'une ligne.
    void supprimerDerniereLigne()
    {
        BancListe banc;
        banc.ecrire(u"a.vrn"_s, BailEssai());
        banc.ecrire(u"b.vrn"_s, BailEssai());
        ListeDossiers liste(banc.dialogues);
        liste.Chargerdossier();
        liste.setLigneCourante(2);
        banc.dialogues.reponses = {Reponse::Oui};
        // Row 2 was the last row, so after it is removed the current row moves up to row 1.
        QVERIFY(liste.Supprimer());
        QCOMPARE(liste.ligneCourante(), 1);
        QCOMPARE(liste.nomCourant(), u"a.vrn"_s);
    }

    // Duplication : question, dialogue d'enregistrement, copie, liste relue.
    void dupliquer_data()
    {
        QTest::addColumn<Reponse>("reponse");
        // The path named in the save dialog, relative to the program folder.
        QTest::addColumn<QString>("cible"); // nom dans le dossier ; vide : dialogue annulé
        QTest::addColumn<QStringList>("liste");
        QTest::newRow("Non : pas de dialogue, liste non relue")
            << Reponse::Non << u"copie.vrn"_s << QStringList{u"a.vrn"_s, u"b.vrn"_s};
        QTest::newRow("Oui, dialogue annulé : liste relue")
            << Reponse::Oui << QString() << QStringList{u"a.vrn"_s, u"ajout.vrn"_s, u"b.vrn"_s};
        QTest::newRow("Oui, nouveau nom")
            << Reponse::Oui << u"copie.vrn"_s
            << QStringList{u"a.vrn"_s, u"ajout.vrn"_s, u"b.vrn"_s, u"copie.vrn"_s};
        QTest::newRow("Oui, nom sans extension : copié tel quel, non listé")
            << Reponse::Oui << u"copie"_s << QStringList{u"a.vrn"_s, u"ajout.vrn"_s, u"b.vrn"_s};
    }
    void dupliquer()
    {
        QFETCH(Reponse, reponse);
        QFETCH(QString, cible);
        QFETCH(QStringList, liste);
        BancListe banc;
        BailEssai autre;
        autre.signature = QDate(2011, 5, 2);
        banc.ecrire(u"a.vrn"_s, BailEssai());
        banc.ecrire(u"b.vrn"_s, autre);
        ListeDossiers l(banc.dialogues);
        l.Chargerdossier();
        l.setLigneCourante(2);
        // Un fichier apparu depuis la construction : seule une relecture le montre.
        banc.ecrire(u"ajout.vrn"_s, BailEssai());
        // ajout.vrn was written after loading, so it shows only if Dupliquer reloads the list.
        banc.dialogues.reponses = {reponse};
        // An empty path stands for a cancelled save dialog.
        banc.dialogues.fichiersAEnregistrer = {cible.isEmpty() ? QString() : banc.chemin(cible)};
        l.Dupliquer();

        QCOMPARE(banc.dialogues.messages.size(), 1);
        const auto &q = banc.dialogues.messages.first();
        QCOMPARE(q.texte, u"Désirez vous dupliquer le dossier b.vrn ?"_s);
        QCOMPARE(q.titre, u"Duplication de dossier"_s);
        QCOMPARE(q.icone, Icone::Erreur);
        QCOMPARE(q.boutons, Boutons::OuiNon);
        QCOMPARE(q.parDefaut, Reponse::Non);
        // The save dialog, with its .vrn filter, appears only after Oui.
        QCOMPARE(banc.dialogues.filtresVus.size(), reponse == Reponse::Oui ? 1 : 0);
        if (reponse == Reponse::Oui)
            QCOMPARE(banc.dialogues.filtresVus.first().first(), u"Simulation loyer (*.vrn)"_s);
        // The list is reloaded after any Oui, even when the dialog was cancelled or the copy's
        // name lacks .vrn.
        QCOMPARE(Noms(l), liste);
        // The copy must match the source byte for byte. Otherwise, after Non or a cancel, no
        // copie.vrn may exist.
        if (reponse == Reponse::Oui && !cible.isEmpty())
            QCOMPARE(banc.lire(cible), Vrn(autre));
        else
            QVERIFY(!QFileInfo::exists(banc.chemin(u"copie.vrn"_s)));
        // The source file is left untouched in every case.
        QCOMPARE(banc.lire(u"b.vrn"_s), Vrn(autre));
    }

    // Copie sur un fichier existant : une question ; sur lui-même : le dossier
    // n'est pas perdu ; une copie impossible est annoncée.
    void dupliquerSurUnFichier_data()
    {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<Reponse>("remplacer");
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("copie");
        QTest::newRow("autre dossier, Non : gardé") << u"a.vrn"_s << Reponse::Non << true << false;
        QTest::newRow("autre dossier, Oui : remplacé") << u"a.vrn"_s << Reponse::Oui << true << true;
        // Copying b.vrn onto itself asks no replace question and leaves its content intact.
        QTest::newRow("sur lui-même : rien d'effacé") << u"b.vrn"_s << Reponse::Oui << false << true;
    }
    void dupliquerSurUnFichier()
    {
        QFETCH(QString, cible);
        QFETCH(Reponse, remplacer);
        QFETCH(bool, question);
        QFETCH(bool, copie);
        BancListe banc;
        BailEssai autre;
        autre.signature = QDate(2011, 5, 2);
        banc.ecrire(u"a.vrn"_s, BailEssai());
        banc.ecrire(u"b.vrn"_s, autre);
        ListeDossiers l(banc.dialogues);
        l.Chargerdossier();
        l.setLigneCourante(2);
        // The second answer replies to the replace question, when one is asked.
        banc.dialogues.reponses = {Reponse::Oui, remplacer};
        banc.dialogues.fichiersAEnregistrer = {banc.chemin(cible)};
        l.Dupliquer();
        QCOMPARE(banc.dialogues.messages.size(), question ? 2 : 1);
        if (question) {
            const auto &m = banc.dialogues.messages.at(1);
            QCOMPARE(m.texte,
                     u"Le fichier "_s + banc.chemin(cible) + u" existe.\r\nFaut-il le remplacer ?"_s);
            QCOMPARE(m.titre, u"Sauvegarde de "_s + banc.chemin(cible));
            QCOMPARE(m.icone, Icone::Question);
        }
        // Answering Non keeps a.vrn as it was; Oui gives it b.vrn's bytes.
        QCOMPARE(banc.lire(cible), copie ? Vrn(autre) : Vrn(BailEssai()));
        QCOMPARE(banc.lire(u"b.vrn"_s), Vrn(autre));
        QCOMPARE(Noms(l), QStringList({u"a.vrn"_s, u"b.vrn"_s}));
    }

    void dupliquerImpossible()
    {
        BancListe banc;
        banc.ecrire(u"a.vrn"_s, BailEssai());
        ListeDossiers l(banc.dialogues);
        l.Chargerdossier();
        // The target's parent folder does not exist, so the copy cannot be made.
        const QString cible = QDir(banc.racine.path()).filePath(u"absent/copie.vrn"_s);
        banc.dialogues.reponses = {Reponse::Oui};
        banc.dialogues.fichiersAEnregistrer = {cible};
        l.Dupliquer();
        QCOMPARE(banc.dialogues.messages.size(), 2);
        // The failure message names the source and the full target path.
        QCOMPARE(banc.dialogues.messages.at(1).texte, u"Dossier a.vrn non dupliqué vers "_s + cible);
        QCOMPARE(banc.dialogues.messages.at(1).titre, u"Duplication impossible"_s);
        QCOMPARE(banc.dialogues.messages.at(1).icone, Icone::Erreur);
        QVERIFY(!QFileInfo::exists(cible));
        // The list still holds only a.vrn after the failed copy.
        QCOMPARE(Noms(l), QStringList(u"a.vrn"_s));
    }

    // Renommage : la réponse est un nom de fichier seul ; tout le reste est
    // refusé et laisse le fichier à sa place.
    void renommer_data()
    {
        // An empty optional stands for a cancelled input dialog. An empty string is a blank
        // answer.
        QTest::addColumn<std::optional<QString>>("reponse");
        QTest::addColumn<bool>("renomme");
        QTest::newRow("nouveau nom") << std::optional<QString>(u"Durand.vrn"_s) << true;
        QTest::newRow("sans extension : montré jusqu'à la relecture")
            << std::optional<QString>(u"Durand"_s) << true;
        QTest::newRow("accents et espaces") << std::optional<QString>(u"Bail Hélène été.vrn"_s) << true;
        QTest::newRow("annulé") << std::optional<QString>() << false;
        QTest::newRow("réponse vide") << std::optional<QString>(QString()) << false;
        QTest::newRow("même nom") << std::optional<QString>(u"b.vrn"_s) << false;
        QTest::newRow("nom d'un autre dossier") << std::optional<QString>(u"a.vrn"_s) << false;
        QTest::newRow("dossier parent") << std::optional<QString>(u"../x.vrn"_s) << false;
        QTest::newRow("sous-dossier") << std::optional<QString>(u"sous/x.vrn"_s) << false;
        QTest::newRow("sous-dossier, barre inverse") << std::optional<QString>(u"sous\\x.vrn"_s) << false;
        QTest::newRow("chemin absolu") << std::optional<QString>(u"/tmp/x.vrn"_s) << false;
        QTest::newRow("point") << std::optional<QString>(u"."_s) << false;
        QTest::newRow("deux points") << std::optional<QString>(u".."_s) << false;
        QTest::newRow("lecteur") << std::optional<QString>(u"C:x.vrn"_s) << false;
        QTest::newRow("saut de ligne") << std::optional<QString>(u"x\n.vrn"_s) << false;
    }
    void renommer()
    {
        QFETCH(std::optional<QString>, reponse);
        QFETCH(bool, renomme);
        BancListe banc;
        BailEssai autre;
        autre.signature = QDate(2011, 5, 2);
        banc.ecrire(u"a.vrn"_s, BailEssai());
        banc.ecrire(u"b.vrn"_s, autre);
        // A subfolder exists so the test can show that no name moves the file into it.
        QVERIFY(QDir(banc.dossier).mkdir(u"sous"_s));
        ListeDossiers l(banc.dialogues);
        l.Chargerdossier();
        l.setLigneCourante(2);
        // The queued answer is taken as the text the user typed in the rename prompt.
        banc.dialogues.textesSaisis = {reponse};
        QCOMPARE(l.Renommer(), renomme);
        // The prompt shows a label, a title naming the file, and the current name as its default.
        QCOMPARE(banc.dialogues.saisiesVues,
                 QList<QStringList>({{u"Nouveau nom"_s, u"Renommer le dossier b.vrn"_s, u"b.vrn"_s}}));
        // A refused rename shows no message at all.
        QVERIFY(banc.dialogues.messages.isEmpty());
        const QString nouveau = renomme ? *reponse : u"b.vrn"_s;
        QCOMPARE(Noms(l), QStringList({u"a.vrn"_s, nouveau}));
        QCOMPARE(banc.lire(nouveau), Vrn(autre));
        QCOMPARE(banc.lire(u"a.vrn"_s), Vrn(BailEssai()));
        // Rien n'est sorti du dossier du programme.
        QCOMPARE(QDir(banc.racine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList(u"programme"_s));
        // Exactly two files remain in the program folder, and none of them was moved elsewhere.
        QVERIFY(QDir(banc.dossier).entryList({u"*"_s}, QDir::Files).size() == 2);
        QVERIFY(QDir(banc.chemin(u"sous"_s)).isEmpty());
        // Les autres colonnes ne sont pas relues.
        QCOMPARE(l.grille().texte(2, ColListe::Precedente), u"02/05/2023"_s);
        // Only the name cell changes on rename, so the row keeps its previous date 02/05/2023. A
        // new name without .vrn stays visible until the next load drops it.
        if (renomme && !reponse->endsWith(u".vrn"_s)) {
            l.Chargerdossier();
            QCOMPARE(Noms(l), QStringList(u"a.vrn"_s));
        }
    }

    void nomSimple_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("simple");
        QTest::newRow("nom ordinaire") << u"Dupont.vrn"_s << true;
        // A leading ".." is just part of a name. Only "." and ".." alone, separators and a colon
        // make a name not simple.
        QTest::newRow("commence par deux points") << u"..Dupont.vrn"_s << true;
        QTest::newRow("vide") << QString() << false;
        QTest::newRow("point") << u"."_s << false;
        QTest::newRow("deux points") << u".."_s << false;
        QTest::newRow("barre") << u"a/b"_s << false;
        QTest::newRow("barre inverse") << u"a\\b"_s << false;
        QTest::newRow("deux-points") << u"c:b"_s << false;
    }
    void nomSimple()
    {
        QFETCH(QString, nom);
        QFETCH(bool, simple);
        QCOMPARE(EstNomSimple(nom), simple);
    }
};

VARONEL_TEST(TestListeDossiers)
#include "TestListeDossiers.moc"
