// Le second fichier des indices (séries complémentaires) : lignes et champs,
// lecture, données livrées, recherches par trimestre, fusion et mise à jour
// des deux fichiers ensemble.
#include "FichiersEssai.h"
#include "CheminsTests.h"
#include "DialoguesEnregistres.h"
#include "LanceurTests.h"
#include "ReponsesInsee.h"
#include "indices/EmplacementIndices.h"
#include "indices/FusionSeries.h"
#include "indices/LigneIndices.h"
#include "indices/MiseAJourIndices.h"
#include "indices/ReponseInsee.h"
#include "indices/TableSeries.h"
#include "indices/TablesIndices.h"
#include "shell/Environnement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A day in the fourth quarter, so only quarters up to the third are finished.
const QDate Aujourdhui(2026, 12, 14);
// The column names that TableSeries maps by name. Each series has a value column and a date
// column, giving eight data columns after the quarter.
const QByteArray EnTete = "Trimestre\tILC\tILC date JO\tILAT\tILAT date JO\tIRL Corse\tIRL Corse date JO\t"
                          "IRL outre-mer\tIRL outre-mer date JO";

// Second fichier d'essai : un commentaire, l'en-tête, trois trimestres dont un trou d'ILC.
const QByteArray Series = "'Series d'essai\r\n" + EnTete + "\r\n"
                          "32025\t137.09\t\t\t\t141.58\t\t142.97\t\r\n"
                          "22025\t\t\t\t\t\t\t\t\r\n"
                          "12025\t135.87\t\t137.29\t\t141.28\t16/04/2025\t142.67\t16/04/2025\r\n";

// Like the main-file helper, but the id is always given; a refused response gives an empty list.
QList<ObservationIndice> Obs(const QList<ObsEssai> &obs, const QByteArray &idbank)
{
    return LireReponseInsee(ReponseSdmx(idbank, obs), QString::fromLatin1(idbank), Aujourdhui)
        .value_or(QList<ObservationIndice>{});
}

} // namespace

class TestSeriesIndices : public QObject
{
    Q_OBJECT
private slots:
    // Les champs d'une ligne de INDINSEE.TXT, les mêmes pour la lecture et la fusion.
    void decouperUneLigne_data()
    {
        QTest::addColumn<QByteArray>("ligne");
        QTest::addColumn<int>("pris");
        QTest::addColumn<QByteArrayList>("champs");
        QTest::newRow("complète") << QByteArray("42015\t15/01/2016\t1629\t15/01/2016\t\t125.28") << 6
                                  << QByteArrayList{"42015", "15/01/2016", "1629", "15/01/2016", "", "125.28"};
        // Le champ 3 sans tabulation après lui n'est pas pris.
        QTest::newRow("coupée après l'ICC") << QByteArray("12005\t15/07/2005\t1270") << 2
                                            << QByteArrayList{"12005", "15/07/2005", "", "", "", ""};
        // A field counts as taken only when a tab follows it, except the sixth, which takes the
        // rest of the line. With no tab at all, nothing is taken and six empty fields come back.
        QTest::newRow("sans tabulation") << QByteArray("12005") << 0 << QByteArrayList{"", "", "", "", "", ""};
        // Le sixième champ est tout le reste, tabulations comprises.
        QTest::newRow("tabulations en trop") << QByteArray("a\tb\tc\td\te\tf\tg") << 6
                                             << QByteArrayList{"a", "b", "c", "d", "e", "f\tg"};
    }
    void decouperUneLigne()
    {
        QFETCH(QByteArray, ligne);
        QFETCH(int, pris);
        QFETCH(QByteArrayList, champs);
        const LigneIndices::ChampsIndices c = LigneIndices::Decouper(ligne);
        QCOMPARE(c.pris, pris);
        QCOMPARE(QByteArrayList(c.champs.begin(), c.champs.end()), champs);
        // Only a fully taken line can be rebuilt exactly; the row with extra tabs also rebuilds
        // because its sixth field kept them.
        if (pris == 6)
            QCOMPARE(LigneIndices::Assembler(c.champs), ligne);
    }

    void enregistrements()
    {
        // Marque d'ordre, CR LF, LF et CR seuls ; la virgule ne coupe que sur demande.
        const QByteArray texte = "\xEF\xBB\xBF" "a,b\r\nc\nd\re";
        QList<QByteArray> lus;
        QList<int> lignes;
        // True splits at commas as well, so "a" and "b" come out as two records on the same line.
        for (const LigneIndices::Enregistrement &e : LigneIndices::Enregistrements(texte, true)) {
            if (e.texte.isEmpty())
                continue; // entre CR et LF : les lecteurs le sautent
            lus << e.texte.toByteArray();
            lignes << e.ligne;
        }
        QCOMPARE(lus, (QList<QByteArray>{"a", "b", "c", "d", "e"}));
        // Line numbers count physical lines: CR LF counts once, and a lone LF or a lone CR each
        // end a line.
        QCOMPARE(lignes, (QList<int>{1, 1, 2, 3, 4}));
        // Without comma splitting, the first record keeps "a,b", with the byte order mark already
        // removed.
        QCOMPARE(LigneIndices::Enregistrements(texte, false).first().texte.toByteArray(), QByteArray("a,b"));
        // Physical lines drop the byte order mark, never split at commas, and yield no empty
        // record between CR and LF.
        QCOMPARE(LigneIndices::LignesPhysiques(texte), (QList<QByteArray>{"a,b", "c", "d", "e"}));
    }

    // Le fichier livré se lit sans faute et donne les valeurs publiées.
    void fichierLivre()
    {
        TableSeries t;
        // VARONEL_DONNEES is the build-time path of the shipped data folder.
        const ResultatLecture r = t.lireFichier(QStringLiteral(VARONEL_DONNEES "/INDSERIES.TXT"));
        QVERIFY(r.lisible);
        QVERIFY(r.illisibles.isEmpty());
        // 71 is every quarter from 2008 Q1 through 2025 Q3: 17*4+3.
        QCOMPARE(t.nombre(), 71);
        QCOMPARE(t.cles().first(), QStringLiteral("32025"));
        QCOMPARE(t.cles().last(), QStringLiteral("12008"));
        QCOMPARE(t.valeur(SerieComplementaire::Ilc, QStringLiteral("32025")).texte, QStringLiteral("137.09"));
        QCOMPARE(t.valeur(SerieComplementaire::Ilat, QStringLiteral("42011")).texte, QStringLiteral("104.60"));
        // texte keeps the published "104.60" while nombre holds 104.6.
        QCOMPARE(t.valeur(SerieComplementaire::Ilat, QStringLiteral("42011")).nombre, 104.6);
        QCOMPARE(t.valeur(SerieComplementaire::IrlCorse, QStringLiteral("42024")).nombre, 140.48);
        // A value without a date gives a null QDate.
        QCOMPARE(t.valeur(SerieComplementaire::IrlCorse, QStringLiteral("42024")).dateJo, QDate());
        QCOMPARE(t.valeur(SerieComplementaire::IrlOutreMer, QStringLiteral("12024")).nombre, 140.70);
        QCOMPARE(t.valeur(SerieComplementaire::IrlOutreMer, QStringLiteral("12024")).dateJo, QDate(2024, 6, 1));
        // Les trous de la source restent des trous.
        QCOMPARE(t.valeur(SerieComplementaire::Ilc, QStringLiteral("22008")).nombre, 0.0);
        QCOMPARE(t.valeur(SerieComplementaire::IrlCorse, QStringLiteral("22025")).nombre, 0.0);
        // plusRecent is the newest quarter that has a value for that series, so it can be older
        // than the newest key in the file.
        QCOMPARE(t.plusRecent(SerieComplementaire::Ilat), QStringLiteral("12025"));
        QCOMPARE(t.plusRecent(SerieComplementaire::IrlOutreMer), QStringLiteral("32025"));
    }

    // Une ligne par genre de faute : elle est comptée et montrée, les autres sont lues.
    void ligneIllisible_data()
    {
        QTest::addColumn<QByteArray>("ligne");
        QTest::addColumn<double>("ilc32025"); // ce qui reste lu de la ligne fautive
        QTest::newRow("trimestre illisible") << QByteArray("T2025\t137.09") << 0.0;
        // 12025 already appears earlier, so this second line is refused and the earlier value
        // stays.
        QTest::newRow("trimestre répété") << QByteArray("12025\t1") << 0.0;
        QTest::newRow("virgule décimale") << QByteArray("32025\t137,09") << 0.0;
        QTest::newRow("valeur en lettres") << QByteArray("32025\tcent") << 0.0;
        QTest::newRow("valeur négative") << QByteArray("32025\t-137.09") << 0.0;
        QTest::newRow("valeur invraisemblable") << QByteArray("32025\t137090") << 0.0;
        // The date fails the line, but the ILC value before it is still kept.
        QTest::newRow("date illisible") << QByteArray("32025\t137.09\t31/13/2025") << 137.09;
        // Ten fields, one more than the quarter plus eight data columns.
        QTest::newRow("champs en trop") << QByteArray("32025\t137.09\t\t\t\t\t\t\t\tx") << 0.0;
        QTest::newRow("ligne trop longue") << QByteArray("32025\t137.09\t" + QByteArray(1000, ' ')) << 0.0;
    }
    void ligneIllisible()
    {
        QFETCH(QByteArray, ligne);
        QFETCH(double, ilc32025);
        TableSeries t;
        const ResultatLecture r = t.lireTexte(EnTete + "\r\n12025\t135.87\r\n'commentaire\r\n" + ligne + "\r\n");
        QCOMPARE(r.lignesCorrompues, 1);
        QCOMPARE(r.illisibles.size(), 1);
        QCOMPARE(r.illisibles[0].numero, 4);
        // The other lines are read as usual.
        QCOMPARE(t.valeur(SerieComplementaire::Ilc, QStringLiteral("12025")).nombre, 135.87);
        QCOMPARE(t.valeur(SerieComplementaire::Ilc, QStringLiteral("32025")).nombre, ilc32025);
    }

    // Sans en-tête lisible, aucune colonne n'a de sens : rien n'est lu.
    void enTeteIllisible_data()
    {
        QTest::addColumn<QByteArray>("entete");
        QTest::newRow("absente") << QByteArray("32025\t137.09");
        QTest::newRow("colonne répétée") << QByteArray("Trimestre\tILC\tILC");
    }
    void enTeteIllisible()
    {
        QFETCH(QByteArray, entete);
        TableSeries t;
        const ResultatLecture r = t.lireTexte(entete + "\r\n12025\t135.87\r\n");
        QCOMPARE(r.illisibles.size(), 1);
        QCOMPARE(r.illisibles[0].numero, 1);
        QCOMPARE(t.nombre(), 0);
    }

    // Les colonnes se lisent par leur nom : dans un autre ordre, ou inconnues (ignorées).
    void colonnesParLeurNom()
    {
        TableSeries t;
        // The outre-mer value is found in second place and AUTRE is skipped. ILAT is present but
        // empty, and ILC is absent from the header; both read 0.
        const ResultatLecture r = t.lireTexte("Trimestre\tIRL outre-mer\tAUTRE\tILAT\r\n32025\t142.97\tx\t\r\n");
        QVERIFY(r.illisibles.isEmpty());
        QCOMPARE(t.valeur(SerieComplementaire::IrlOutreMer, QStringLiteral("32025")).nombre, 142.97);
        QCOMPARE(t.valeur(SerieComplementaire::Ilc, QStringLiteral("32025")).nombre, 0.0);
    }

    // Fichier absent : pas une faute, les séries sont inconnues ; un dossier à sa place est dit.
    void chargement()
    {
        QTemporaryDir d;
        TablesIndices t;
        DialoguesEnregistres dialogues;
        // A missing file is not a failure: the result is true, no message, and an empty series
        // table.
        QVERIFY(ChargerSeries(t, d.filePath(QStringLiteral("INDSERIES.TXT")), dialogues));
        QVERIFY(dialogues.messages.isEmpty());
        QCOMPARE(t.series().nombre(), 0);

        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("dossier")));
        // A folder at the path fails with one message.
        QVERIFY(!ChargerSeries(t, d.filePath(QStringLiteral("dossier")), dialogues));
        QCOMPARE(dialogues.messages.size(), 1);

        dialogues.messages.clear();
        QVERIFY(Ecrire(d.filePath(QStringLiteral("INDSERIES.TXT")), Series + "32025\t1\r\n"));
        QVERIFY(ChargerSeries(t, d.filePath(QStringLiteral("INDSERIES.TXT")), dialogues));
        QCOMPARE(dialogues.messages.size(), 1);
        QVERIFY2(dialogues.messages[0].texte.startsWith(TextesIndices::SeriesCorrompu)
                     && dialogues.messages[0].texte.contains(QStringLiteral("ligne 6")),
                 qPrintable(dialogues.messages[0].texte));
        // Le reste du fichier est lu, et le rechargement de INDINSEE.TXT le garde.
        QCOMPARE(t.series().nombre(), 3);
        // Reloading the main file's text does not clear the series table.
        t.lireTexte("32025\t\t\t16/10/2025\t\t145.77\r\n");
        QCOMPARE(t.series().nombre(), 3);
    }

    // Les IRL régionaux : le national jusqu'au 2e trimestre 2022, le leur ensuite, jamais le national à sa place.
    void rechercheParTrimestre_data()
    {
        QTest::addColumn<int>("serie");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<double>("valeur");
        QTest::addColumn<QDate>("date");
        const int corse = static_cast<int>(SerieComplementaire::IrlCorse);
        const int ilc = static_cast<int>(SerieComplementaire::Ilc);
        // Up to 2022 Q2, the national IRL value and date from the main file are used.
        QTest::newRow("IRL Corse, 2e tr. 2022 : national") << corse << QStringLiteral("22022") << 133.93
                                                           << QDate(2022, 7, 14);
        QTest::newRow("IRL Corse, 3e tr. 2022 : le sien") << corse << QStringLiteral("32022") << 134.30
                                                          << QDate(2022, 10, 15);
        // 42022 has a national value but no regional one, so the result is 0 with no date.
        QTest::newRow("IRL Corse, 4e tr. 2022 : absent, pas le national") << corse << QStringLiteral("42022") << 0.0
                                                                         << QDate();
        QTest::newRow("IRL Corse, avant les tables") << corse << QStringLiteral("11990") << 0.0 << QDate();
        QTest::newRow("ILC, valeur sans date") << ilc << QStringLiteral("32022") << 126.13 << QDate();
        QTest::newRow("ILC, trimestre absent") << ilc << QStringLiteral("22022") << 0.0 << QDate();
        // An unreadable key gives 0 and no date rather than failing.
        QTest::newRow("clé illisible") << ilc << QStringLiteral("x") << 0.0 << QDate();
    }
    void rechercheParTrimestre()
    {
        QFETCH(int, serie);
        QFETCH(QString, cle);
        QFETCH(double, valeur);
        QFETCH(QDate, date);
        TablesIndices t;
        t.lireTexte("42022\t\t\t20/01/2023\t\t136.27\r\n"
                    "32022\t\t\t14/10/2022\t\t136.27\r\n"
                    "22022\t\t\t14/07/2022\t\t133.93\r\n");
        // Only 32022 is in the series: ILC without a date, and IRL Corse with one.
        t.series().lireTexte(EnTete + "\r\n32022\t126.13\t\t\t\t134.30\t15/10/2022\r\n");
        const auto s = static_cast<SerieComplementaire>(serie);
        QCOMPARE(t.valeurTrimestre(s, cle), valeur);
        QCOMPARE(t.datePublicationTrimestre(s, cle), date);
    }

    void texteDesSeries()
    {
        TableSeries t;
        t.lireTexte(Series);
        // Keys become readable quarter labels, lines end with LF rather than CR LF, and empty
        // fields stay as tabs.
        QCOMPARE(TexteSeries(t), QString::fromUtf8(EnTete + "\n"
                                                     "3è tr. 2025\t137.09\t\t\t\t141.58\t\t142.97\t\n"
                                                     "2è tr. 2025\t\t\t\t\t\t\t\t\n"
                                                     "1er tr. 2025\t135.87\t\t137.29\t\t141.28\t16/04/2025\t142.67\t16/04/2025\n"));
    }

    // La fusion garde tout : nouveaux trimestres à leur place, trou comblé,
    // valeur republiée, commentaire et colonne inconnue intacts, colonne ajoutée.
    void fusion()
    {
        // The file has an unknown AUTRE column and an ILC date column, but no ILAT columns, so
        // merging must add them.
        const QByteArray fichier = "'Essai\r\n"
                                   "Trimestre\tILC\tAUTRE\tILC date JO\r\n"
                                   "32025\t137.09\tx\t\r\n"
                                   "'Un commentaire au milieu\r\n"
                                   "12025\t135.87\ty\t\r\n";
        QMap<SerieComplementaire, QList<ObservationIndice>> series;
        // Against the file, this gives one new quarter, one equal value, one hole to fill and one
        // republished value.
        series[SerieComplementaire::Ilc] = Obs({{"2026-Q1", "138.20", "2026-06-20"},
                                               {"2025-Q3", "137.09", ""},
                                               {"2025-Q2", "136.81", ""},
                                               {"2025-Q1", "135.88", ""}},
                                              "001532540");
        series[SerieComplementaire::Ilat] = Obs({{"2025-Q2", "137.60", ""}}, "001617112");
        const ResultatFusion r = FusionnerSeries(fichier, series);
        QVERIFY2(r.reussi, qPrintable(r.raison));
        // ILAT and its date are appended to the header. New rows get an empty AUTRE and go in
        // quarter order after the comment. The unchanged 32025 row stays byte for byte, short
        // field count included, while the modified 12025 row is padded to the new column count.
        QCOMPARE(r.contenu, QByteArray("'Essai\r\n"
                                       "Trimestre\tILC\tAUTRE\tILC date JO\tILAT\tILAT date JO\r\n"
                                       "12026\t138.20\t\t20/06/2026\t\t\r\n"
                                       "32025\t137.09\tx\t\r\n"
                                       "'Un commentaire au milieu\r\n"
                                       "22025\t136.81\t\t\t137.60\t\r\n"
                                       "12025\t135.88\ty\t\t\t\r\n"));
        // Values keep their decimal point here, unlike the comma used in the main file's change
        // texts.
        QCOMPARE(r.changements, QStringList({QStringLiteral("1er tr. 2026 ajouté : ILC 138.20, ILC parution 20/06/2026"),
                                             QStringLiteral("2è tr. 2025 ajouté : ILC 136.81, ILAT 137.60"),
                                             QStringLiteral("1er tr. 2025 modifié : ILC 135.88 au lieu de 135.87")}));
        // Fusionner encore les mêmes valeurs ne change plus rien.
        const ResultatFusion encore = FusionnerSeries(r.contenu, series);
        QVERIFY(encore.reussi);
        QVERIFY(encore.changements.isEmpty());
        QCOMPARE(encore.contenu, r.contenu);
    }

    void fusionDansUnFichierNeuf()
    {
        QMap<SerieComplementaire, QList<ObservationIndice>> series;
        series[SerieComplementaire::Ilat] = Obs({{"2025-Q2", "137.60", "2025-09-20"}}, "001617112");
        // Empty content gets the standard header, and the ILAT value and date land in their own
        // slots among the eight columns.
        const ResultatFusion r = FusionnerSeries({}, series);
        QVERIFY2(r.reussi, qPrintable(r.raison));
        QCOMPARE(r.contenu, EnTete + "\r\n22025\t\t\t137.60\t20/09/2025\t\t\t\t\r\n");
    }

    void fusionRefusee()
    {
        QMap<SerieComplementaire, QList<ObservationIndice>> series;
        series[SerieComplementaire::Ilc] = Obs({{"2025-Q3", "137.09", ""}}, "001532540");
        // A comma line makes the file unreadable, so the merge is refused rather than applied.
        const ResultatFusion r = FusionnerSeries(Series + "42025\t1,5\r\n", series);
        QVERIFY(!r.reussi);
        QVERIFY2(r.raison.contains(QStringLiteral("illisibles")), qPrintable(r.raison));
    }

    // "NaN", en toute casse, est une observation absente ; une valeur invraisemblable refuse la réponse.
    void valeursManquantesEtInvraisemblables()
    {
        QString raison;
        // "NaN" and "nan" are both skipped, leaving only 32025.
        const auto obs = LireReponseInsee(ReponseSdmx("001532540", {{"2025-Q3", "137.09", ""},
                                                                    {"2025-Q2", "NaN", ""},
                                                                    {"2025-Q1", "nan", ""}}),
                                          u"001532540", Aujourdhui, &raison);
        QVERIFY2(obs, qPrintable(raison));
        QCOMPARE(obs->size(), 1);
        QCOMPARE(obs->first().cle, QStringLiteral("32025"));
        // 100000.01 is refused while 100000 is accepted, so the upper bound is inclusive.
        QVERIFY(!LireReponseInsee(ReponseSdmx("001532540", {{"2025-Q3", "100000.01", ""}}), u"001532540", Aujourdhui,
                                  &raison));
        QVERIFY2(raison.contains(QStringLiteral("plausible")), qPrintable(raison));
        QVERIFY(LireReponseInsee(ReponseSdmx("001532540", {{"2025-Q3", "100000", ""}}), u"001532540", Aujourdhui));
    }

    // Les deux fichiers ensemble : chaque série dans le sien, et un identifiant vide jamais demandé.
    void miseAJourDesDeuxFichiers()
    {
        QTemporaryDir d;
        const QString indices = d.filePath(QStringLiteral("INDINSEE.TXT"));
        const QString series = d.filePath(QStringLiteral("INDSERIES.TXT"));
        QVERIFY(Ecrire(indices, FichierEssai));
        QVERIFY(Ecrire(series, Series));
        const QString base = QStringLiteral("http://127.0.0.1:9/SERIES_BDM/");
        TelechargeurPrepare reseau;
        reseau.reponses[base + QStringLiteral("001515333")] =
            ReponseSdmx("001515333", {{"2026-Q3", "149.10", "2026-10-15"}});
        reseau.reponses[base + QStringLiteral("000008630")] = ReponseSdmx("000008630", {{"2025-Q1", "2146", ""}});
        reseau.reponses[base + QStringLiteral("001532540")] = ReponseSdmx("001532540", {{"2025-Q2", "136.81", ""}});
        reseau.reponses[base + QStringLiteral("001617112")] = ReponseSdmx("001617112", {{"2025-Q1", "137.29", ""}});
        reseau.reponses[base + QStringLiteral("999")] = ReponseSdmx("999", {{"2025-Q2", "141.90", "2025-07-20"}});
        // The default ids leave IRL Corse empty, so it is never requested; outre-mer is pointed at
        // "999".
        IdentifiantsSeries ids = IdentifiantsParDefaut();
        QVERIFY(ids[static_cast<std::size_t>(SerieComplementaire::IrlCorse)].isEmpty());
        ids[static_cast<std::size_t>(SerieComplementaire::IrlOutreMer)] = QStringLiteral("999");
        const ResultatMajIndices r =
            MettreAJourIndices(reseau, base, {indices, indices, series, series}, ids, Aujourdhui);
        QVERIFY2(r.etat == ResultatMajIndices::Ecrit, qPrintable(r.raison));
        QVERIFY(r.principalEcrit && r.seriesEcrit);
        // The main file's two series are requested first, then the complementary ids in order, and
        // the empty id not at all.
        QCOMPARE(reseau.demandes, QStringList({base + QStringLiteral("000008630"), base + QStringLiteral("001515333"),
                                               base + QStringLiteral("001532540"), base + QStringLiteral("001617112"),
                                               base + QStringLiteral("999")}));
        QVERIFY(Lire(indices).contains("\r\n32026\t\t\t15/10/2026\t\t149.10\r\n"));
        // The ILC value fills the 22025 hole, and the outre-mer value and date land in their own
        // columns.
        QVERIFY(Lire(series).contains("\r\n22025\t136.81\t\t\t\t\t\t141.90\t20/07/2025\r\n"));
        // Five responses, but only two changes: the ICC 2146 and the ILAT 137.29 match what the
        // files already hold.
        QCOMPARE(r.changements.size(), 2);
    }

    // Un identifiant réglé qui n'en est pas un : rien n'est demandé ni écrit.
    void identifiantIllisible()
    {
        QTemporaryDir d;
        const QString indices = d.filePath(QStringLiteral("INDINSEE.TXT"));
        QVERIFY(Ecrire(indices, FichierEssai));
        TelechargeurPrepare reseau;
        reseau.reponses[QStringLiteral("b/001515333")] = ReponseSdmx("001515333", {{"2026-Q3", "149.10", ""}});
        reseau.reponses[QStringLiteral("b/000008630")] = ReponseSdmx("000008630", {{"2025-Q1", "2146", ""}});
        IdentifiantsSeries ids;
        // An id containing path and query characters makes the run fail, with a reason naming the
        // series. The main file is left unchanged and no series file is created.
        ids[static_cast<std::size_t>(SerieComplementaire::IrlCorse)] = QStringLiteral("../autre?x=1");
        const QString series = d.filePath(QStringLiteral("INDSERIES.TXT"));
        const ResultatMajIndices r =
            MettreAJourIndices(reseau, QStringLiteral("b/"), {indices, indices, series, series}, ids, Aujourdhui);
        QCOMPARE(r.etat, ResultatMajIndices::Echec);
        QVERIFY2(r.raison.contains(QStringLiteral("IRL Corse")), qPrintable(r.raison));
        QCOMPARE(Lire(indices), FichierEssai);
        QVERIFY(!QFile::exists(series));
    }

    // INDINSEE.TXT écrit, puis le second fichier qui ne peut pas l'être : le premier est défait.
    void secondeEcritureManquee_data()
    {
        QTest::addColumn<bool>("copieExistait");
        QTest::newRow("copie remise") << true;
        QTest::newRow("copie retirée") << false;
    }
    void secondeEcritureManquee()
    {
        QFETCH(bool, copieExistait);
        QTemporaryDir d;
        const QString indices = d.filePath(QStringLiteral("INDINSEE.TXT"));
        const QString copie = d.filePath(QStringLiteral("copie.txt"));
        const QString series = d.filePath(QStringLiteral("INDSERIES.TXT"));
        QVERIFY(Ecrire(indices, FichierEssai));
        QVERIFY(Ecrire(series, Series));
        if (copieExistait)
            QVERIFY(Ecrire(copie, "ancienne copie"));
        // "bloque" is a plain file, so no path beneath it can be created. The series write
        // therefore fails after the main write has succeeded.
        QVERIFY(Ecrire(d.filePath(QStringLiteral("bloque")), "un fichier"));
        TelechargeurPrepare reseau;
        reseau.reponses[QStringLiteral("b/001515333")] = ReponseSdmx("001515333", {{"2026-Q3", "149.10", ""}});
        reseau.reponses[QStringLiteral("b/000008630")] = ReponseSdmx("000008630", {{"2025-Q1", "2146", ""}});
        reseau.reponses[QStringLiteral("b/001532540")] = ReponseSdmx("001532540", {{"2025-Q2", "136.81", ""}});
        reseau.reponses[QStringLiteral("b/001617112")] = ReponseSdmx("001617112", {{"2025-Q1", "137.29", ""}});
        // The main file is written to copie and the series file under the blocked path, while both
        // sources are only read.
        const ResultatMajIndices r =
            MettreAJourIndices(reseau, QStringLiteral("b/"),
                               {indices, copie, series, d.filePath(QStringLiteral("bloque/INDSERIES.TXT"))},
                               IdentifiantsParDefaut(), Aujourdhui);
        QCOMPARE(r.etat, ResultatMajIndices::Echec);
        QVERIFY2(r.raison.contains(QStringLiteral("bloque/INDSERIES.TXT")), qPrintable(r.raison));
        QCOMPARE(Lire(indices), FichierEssai);
        QCOMPARE(Lire(series), Series);
        // The rollback puts back the earlier copy, or removes the copy when none existed before.
        QCOMPARE(QFile::exists(copie), copieExistait);
        if (copieExistait)
            QCOMPARE(Lire(copie), QByteArray("ancienne copie"));
    }

    // Le second fichier se choisit comme le premier, de son côté : la copie de
    // l'utilisateur quand elle n'est pas plus ancienne que le fichier livré.
    void secondFichierEnService_data()
    {
        QTest::addColumn<QByteArray>("copie");
        QTest::addColumn<bool>("copieEnService");
        // These are compared with the shipped file's newest quarter, 32025: 42025 is newer, 32025
        // equal, 22025 older, and the last copy has no quarter.
        QTest::newRow("copie plus récente") << QByteArray("42025\t140") << true;
        QTest::newRow("copie aussi récente") << QByteArray("32025\t137.09") << true;
        QTest::newRow("copie plus ancienne") << QByteArray("22025\t136.81") << false;
        QTest::newRow("copie sans trimestre") << QByteArray() << false;
    }
    void secondFichierEnService()
    {
        QFETCH(QByteArray, copie);
        QFETCH(bool, copieEnService);
        QTemporaryDir d;
        EnvironnementMemoire env;
        env.installe = true;
        env.dossier = d.filePath(QStringLiteral("bin"));
        env.ressources = d.filePath(QStringLiteral("livre"));
        env.donnees = d.filePath(QStringLiteral("donnees"));
        QVERIFY(QDir(d.path()).mkpath(QStringLiteral("livre")) && QDir(d.path()).mkpath(QStringLiteral("donnees")));
        QVERIFY(Ecrire(d.filePath(QStringLiteral("livre/INDSERIES.TXT")), Series));
        QVERIFY(Ecrire(d.filePath(QStringLiteral("donnees/INDSERIES.TXT")), EnTete + "\r\n" + copie + "\r\n"));
        DefinirEnvironnement(&env);
        const QString enService = CheminSeriesEnService();
        DefinirEnvironnement(nullptr);
        QCOMPARE(enService, d.filePath(copieEnService ? QStringLiteral("donnees/INDSERIES.TXT")
                                                      : QStringLiteral("livre/INDSERIES.TXT")));
        // The folder of the given file is kept, and only the file name is replaced.
        QCOMPARE(CheminSeriesACote(QStringLiteral("/un/dossier/mes-indices.txt")),
                 QStringLiteral("/un/dossier/INDSERIES.TXT"));
    }

    // Une adresse de second fichier complet : lu dans notre format, fusionné dans le second seul.
    void secondFichierComplet_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("reussie");
        QTest::newRow("page Not Found") << QByteArray("<html>Not Found</html>") << false;
        QTest::newRow("ligne illisible") << QByteArray(EnTete + "\r\n32025\t1,5\r\n") << false;
        QTest::newRow("trimestre en cours") << QByteArray(EnTete + "\r\n42026\t140\r\n") << false;
        QTest::newRow("fichier des séries") << QByteArray(EnTete + "\r\n12026\t138.20\r\n") << true;
    }
    void secondFichierComplet()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, reussie);
        QTemporaryDir d;
        const QString indices = d.filePath(QStringLiteral("INDINSEE.TXT"));
        const QString series = d.filePath(QStringLiteral("INDSERIES.TXT"));
        QVERIFY(Ecrire(indices, FichierEssai));
        QVERIFY(Ecrire(series, Series));
        const QString adresse = QStringLiteral("http://127.0.0.1:9/telechar/INDSERIES.TXT");
        TelechargeurPrepare reseau;
        reseau.reponses[adresse] = page;
        // The ids are empty and the address names a whole file, so only that file is requested and
        // the main file is left alone.
        const ResultatMajIndices r =
            MettreAJourIndices(reseau, adresse, {indices, indices, series, series}, {}, Aujourdhui);
        QCOMPARE(reseau.demandes, QStringList{adresse});
        QCOMPARE(Lire(indices), FichierEssai);
        QCOMPARE(r.etat, reussie ? ResultatMajIndices::Ecrit : ResultatMajIndices::Echec);
        if (reussie)
            QVERIFY(Lire(series).contains(EnTete + "\r\n12026\t138.20\t\t\t\t\t\t\t\r\n32025\t"));
        else
            QCOMPARE(Lire(series), Series);
    }
};

VARONEL_TEST(TestSeriesIndices)
#include "TestSeriesIndices.moc"
