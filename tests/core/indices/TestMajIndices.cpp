/*
 * Checks the update of the main index file from INSEE series responses. Responses built by
 * ReponseSdmx are parsed by LireReponseInsee against the expected series id and a fixed current
 * day, which decides which quarters are finished. The observations, grouped by Serie, are merged
 * into the existing text by FusionnerIndices. MettreAJourFichierIndices chains the download
 * through a TelechargeurPrepare, the parsing, the merge and the write, and MajIndicesDue decides
 * when a whole new file is owed. Refusals are checked by a fragment of the reason text, not its
 * full wording.
 */
#include "FichiersEssai.h"
#include "DialoguesEnregistres.h"
#include "LanceurTests.h"
#include "ReponsesInsee.h"
#include "indices/FusionIndices.h"
#include "indices/MiseAJourIndices.h"
#include "indices/ReponseInsee.h"
#include "indices/TablesIndices.h"
#include "shell/Fichiers.h"
#include "shell/Telechargeur.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A day in the fourth quarter, so that quarter counts as unfinished and the third is the newest
// one accepted.
const QDate Aujourdhui(2026, 12, 14);

const QByteArray &Fichier = FichierEssai;

// Returns an empty list when the response is refused, so a fixture mistake shows up as missing
// changes rather than a crash. The default id is the one these tests pair with Serie::Irl2008.
QList<ObservationIndice> Obs(const QList<ObsEssai> &obs, const QByteArray &idbank = "001515333")
{
    const auto lues = LireReponseInsee(ReponseSdmx(idbank, obs), QString::fromLatin1(idbank), Aujourdhui);
    return lues.value_or(QList<ObservationIndice>{});
}

} // namespace

class TestMajIndices : public QObject
{
    Q_OBJECT
private slots:
    void reponseAcceptee_data()
    {
        QTest::addColumn<QByteArray>("reponse");
        QTest::newRow("préfixe message:") << ReponseSdmx("001515333", {{"2026-Q2", "148.37", "2026-07-12"}, {"2026-Q3", "149.10", "2026-10-15"}});
        // An empty prefix gives elements without a namespace prefix, and here the observations
        // come newest first.
        QTest::newRow("sans préfixe") << ReponseSdmx("001515333", {{"2026-Q3", "149.10", "2026-10-15"}, {"2026-Q2", "148.37", "2026-07-12"}}, "");
        // "m:" is bound to the same namespace as "message:" in ReponseSdmx. Acceptance shows the
        // parser goes by namespace and attribute name, not by prefix text or attribute position.
        QTest::newRow("autre préfixe, attributs retournés")
            << ReponseSdmx("001515333", {{"2026-Q2", "148.37", "2026-07-12"}, {"2026-Q3", "149.10", "2026-10-15"}}, "m:", true);
    }
    void reponseAcceptee()
    {
        QFETCH(QByteArray, reponse);
        QString raison;
        const auto obs = LireReponseInsee(reponse, u"001515333", Aujourdhui, &raison);
        QVERIFY2(obs, qPrintable(raison));
        QCOMPARE(obs->size(), 2);
        // Du plus récent au plus ancien, quel que soit l'ordre de la réponse.
        QCOMPARE(obs->at(0).cle, QStringLiteral("32026"));
        QCOMPARE(obs->at(0).valeur, QStringLiteral("149.10"));
        QCOMPARE(obs->at(0).nombre, 149.10);
        QCOMPARE(obs->at(0).dateJo, QDate(2026, 10, 15));
        QCOMPARE(obs->at(1).cle, QStringLiteral("22026"));
    }

    // Tout ce qui n'est pas une réponse complète et bien formée pour la série demandée est refusé.
    void reponseRefusee_data()
    {
        QTest::addColumn<QByteArray>("reponse");
        QTest::addColumn<QString>("motif");
        const QByteArray bonne = ReponseSdmx("001515333", {{"2026-Q3", "149.10", "2026-10-15"}});
        QTest::newRow("vide") << QByteArray() << QStringLiteral("vide");
        QTest::newRow("portail captif")
            << QByteArray("<!DOCTYPE html><html><head><title>Connexion</title></head><body><form>Wi-Fi</form></body></html>")
            << QStringLiteral("pas une série");
        // Dropping the last 60 bytes cuts into the closing tags, so the document ends before it is
        // complete.
        QTest::newRow("XML tronqué") << bonne.left(bonne.size() - 60) << QStringLiteral("incomplète");
        QTest::newRow("autre série") << ReponseSdmx("000008630", {{"2026-Q3", "2200", ""}}) << QStringLiteral("autre série");
        // A second Series element is refused even when it carries the same id, with the same
        // reason as a foreign series.
        QTest::newRow("deux séries")
            << QByteArray(bonne).replace("</Series>", "</Series><Series IDBANK=\"001515333\"><Obs TIME_PERIOD=\"2026-Q1\" OBS_VALUE=\"1\"/></Series>")
            << QStringLiteral("autre série");
        QTest::newRow("aucune observation") << ReponseSdmx("001515333", {}) << QStringLiteral("aucune observation");
        QTest::newRow("valeur nulle") << ReponseSdmx("001515333", {{"2026-Q3", "0", ""}}) << QStringLiteral("nombre positif");
        QTest::newRow("valeur négative") << ReponseSdmx("001515333", {{"2026-Q3", "-149.10", ""}}) << QStringLiteral("nombre positif");
        // "NaN" est une observation absente : une série qui n'a qu'elle n'a aucune observation.
        QTest::newRow("seule valeur NaN") << ReponseSdmx("001515333", {{"2026-Q3", "NaN", ""}}) << QStringLiteral("aucune observation");
        // 149100 is positive but outside the accepted range.
        QTest::newRow("valeur invraisemblable") << ReponseSdmx("001515333", {{"2026-Q3", "149100", ""}}) << QStringLiteral("plausible");
        QTest::newRow("virgule décimale") << ReponseSdmx("001515333", {{"2026-Q3", "149,10", ""}}) << QStringLiteral("nombre positif");
        QTest::newRow("valeur absente")
            << QByteArray(bonne).replace("OBS_VALUE=\"149.10\"", "") << QStringLiteral("nombre positif");
        QTest::newRow("période mensuelle") << ReponseSdmx("001515333", {{"2026-09", "149.10", ""}}) << QStringLiteral("pas un trimestre");
        QTest::newRow("trimestre 5") << ReponseSdmx("001515333", {{"2026-Q5", "149.10", ""}}) << QStringLiteral("pas un trimestre");
        // The current day lies inside this quarter, so it is not finished; a quarter in a later
        // year is refused for the same reason.
        QTest::newRow("trimestre en cours") << ReponseSdmx("001515333", {{"2026-Q4", "150", ""}}) << QStringLiteral("pas encore achevé");
        QTest::newRow("trimestre à venir") << ReponseSdmx("001515333", {{"2031-Q1", "150", ""}}) << QStringLiteral("pas encore achevé");
        QTest::newRow("trimestre répété")
            << ReponseSdmx("001515333", {{"2026-Q3", "149.10", ""}, {"2026-Q3", "149.20", ""}}) << QStringLiteral("deux fois");
        // DATE_JO must be in ISO form; the day/month/year form used inside the index file is
        // refused here.
        QTest::newRow("date JO illisible") << ReponseSdmx("001515333", {{"2026-Q3", "149.10", "15/10/2026"}}) << QStringLiteral("date de parution");
    }
    void reponseRefusee()
    {
        QFETCH(QByteArray, reponse);
        QFETCH(QString, motif);
        QString raison;
        QVERIFY(!LireReponseInsee(reponse, u"001515333", Aujourdhui, &raison));
        // Matching a fragment keeps these rows valid if the rest of the reason wording changes.
        QVERIFY2(raison.contains(motif), qPrintable(raison));
    }

    void fusion()
    {
        QMap<Serie, QList<ObservationIndice>> series;
        series[Serie::Irl2008] = Obs({{"2026-Q3", "149.10", "2026-10-15"},
                                      {"2026-Q2", "148.37", "2026-07-12"},
                                      {"2025-Q2", "146.68", "2025-07-13"},
                                      {"2007-Q4", "111.11", "2008-01-20"}, // la date est aussi celle de l'IRL 2005
                                      {"1990-Q1", "90", ""}});            // plus ancien que le fichier : ignoré
        series[Serie::Icc] = Obs({{"2025-Q2", "2180", ""}, {"2025-Q1", "2147", "2025-06-27"}}, "000008630");
        // The IRL 2008 values equal to the file (the 2026 Q2 and 2025 Q2 rows) produce no change
        // entry. The ICC hole for 2025 Q2 is filled without touching its empty date. The
        // republished ICC for 2025 Q1 replaces both value and date. The old 2007 Q4 row gains an
        // IRL 2008 value but keeps its date and IRL 2005 value, because that date column is
        // shared. The 1990 observation has no row to go into and is dropped.
        const ResultatFusion r = FusionnerIndices(Fichier, series);
        QVERIFY2(r.reussi, qPrintable(r.raison));
        const QByteArray attendu = "'Indices d'essai\r\n"
                                   "'Colonnes : trimestre / date ICC / ICC / date IRL / IRL 2005 / IRL 2008\r\n"
                                   "32026\t\t\t15/10/2026\t\t149.10\r\n"
                                   "22026\t\t\t12/07/2026\t\t148.37\r\n"
                                   "12026\t\t\t16/04/2026\t\t146.60\r\n"
                                   "42025\t\t\t16/01/2026\t\t145.78\r\n"
                                   "32025\t\t\t16/10/2025\t\t145.77\r\n"
                                   "22025\t\t2180\t13/07/2025\t\t146.68\r\n"
                                   "12025\t27/06/2025\t2147\t16/04/2025\t\t145.47\r\n"
                                   "'Trimestres de la loi de 2005\r\n"
                                   "42007\t10/04/2008\t1445\t15/01/2008\t109.01\t111.11\r\n";
        QCOMPARE(r.contenu, attendu);
        // Change texts run newest first and show decimals with a comma, while the file keeps the
        // point.
        QCOMPARE(r.changements,
                 QStringList({QStringLiteral("3è tr. 2026 ajouté : IRL 2008 149,10, parution 15/10/2026"),
                              QStringLiteral("2è tr. 2025 modifié : ICC 2180"),
                              QStringLiteral("1er tr. 2025 modifié : ICC 2147 au lieu de 2146, parution 27/06/2025 au lieu de 28/06/2025"),
                              QStringLiteral("4è tr. 2007 modifié : IRL 2008 111,11")}));
    }

    void fusionSansNouveaute()
    {
        QMap<Serie, QList<ObservationIndice>> series;
        // "148.370" and "146.6" equal the file's 148.37 and 146.60 as numbers, so nothing changes.
        // An observation without a date does not blank the date already in the file.
        series[Serie::Irl2008] = Obs({{"2026-Q2", "148.370", "2026-07-12"}, {"2026-Q1", "146.6", ""}});
        const ResultatFusion r = FusionnerIndices(Fichier, series);
        QVERIFY(r.reussi);
        QVERIFY(r.changements.isEmpty());
        // With no change, the content comes back byte for byte.
        QCOMPARE(r.contenu, Fichier);
    }

    // Un fichier sans trimestre reçoit toute l'histoire publiée.
    void fusionDansUnFichierVide()
    {
        // Builds every quarter from 1990 Q1 to 2026 Q3, which is 36*4+3 = 147 periods. ICC is
        // 900+(year-1990)+quarter, so 2026 Q3 gives 939. IRL starts in 2003 as (100+year-2003)
        // followed by ".5" and the quarter, so 2026 Q3 gives 123.53.
        QList<ObsEssai> icc, irl;
        for (int annee = 1990; annee <= 2026; ++annee)
            for (int t = 1; t <= 4; ++t)
                if (annee < 2026 || t <= 3) {
                    const QByteArray periode = QByteArray::number(annee) + "-Q" + QByteArray::number(t);
                    icc.append({periode, QByteArray::number(900 + annee - 1990 + t), ""});
                    if (annee >= 2003)
                        irl.append({periode, QByteArray::number(100 + annee - 2003) + ".5" + QByteArray::number(t), ""});
                }
        QMap<Serie, QList<ObservationIndice>> series;
        series[Serie::Icc] = Obs(icc, "000008630");
        series[Serie::Irl2008] = Obs(irl);
        // A file holding only a comment has no quarter to anchor to, so every observation is
        // written after the comment, newest first.
        const ResultatFusion r = FusionnerIndices("'Fichier vide\r\n", series);
        QVERIFY2(r.reussi, qPrintable(r.raison));
        TablesIndices t;
        QVERIFY(t.lireTexte(r.contenu).illisibles.isEmpty());
        QVERIFY(r.contenu.startsWith("'Fichier vide\r\n32026\t"));
        QCOMPARE(t.NombreIndices(), 36 * 4 + 3);
        // The oldest quarter comes last, at index 146.
        QCOMPARE(t.textind(t.NombreIndices() - 1), QStringLiteral("11990"));
        QCOMPARE(t.indice(0), 900.0 + 36 + 3);
        QCOMPARE(t.irl(0), 123.53);
        // 2002 Q4 predates the IRL observations, so its IRL column stays empty and reads as 0.
        QCOMPARE(t.irl(t.PositionTrimestre(QStringLiteral("42002"))), 0.0);
    }

    void fusionRefusee_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("motif");
        QTest::newRow("ligne corrompue") << QByteArray("22026\t\t\t12/07/2026\t\t148.37\r\nsans tabulation\r\n")
                                         << QStringLiteral("illisibles");
        // A decimal comma in the last field splits the record and leaves a fragment that cannot be
        // read.
        QTest::newRow("virgule décimale coupant la ligne") << QByteArray("22026\t\t\t12/07/2026\t\t148,37\r\n") << QStringLiteral("illisibles");
        // Coupée en deux enregistrements lisibles : la relecture changerait de sens.
        QTest::newRow("virgule sans ligne illisible") << QByteArray("22026\t\t1,5\t12/07/2026\t\t148.37\r\n") << QStringLiteral("virgule");
        QTest::newRow("trimestre illisible") << QByteArray("T2026\t\t\t12/07/2026\t\t148.37\r\n") << QStringLiteral("trimestre illisible");
        QByteArray plein;
        // Fills the table to Capacite lines with keys going back one quarter each step: i=0 gives
        // "42025", i=3 gives "12025", i=4 gives "42024". Adding the new quarter would then
        // overflow.
        for (int i = 0; i < TablesIndices::Capacite; ++i)
            plein += QByteArray::number(4 - i % 4) + QByteArray::number(2025 - i / 4) + "\t\t\t\t\t\r\n";
        QTest::newRow("capacité dépassée") << plein << QStringLiteral("dépasserait");
    }
    void fusionRefusee()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QString, motif);
        QMap<Serie, QList<ObservationIndice>> series;
        // The same observations are used in every row, so only the file content decides the
        // refusal.
        series[Serie::Irl2008] = Obs({{"2026-Q3", "149.10", "2026-10-15"}, {"2026-Q2", "148.37", ""}});
        const ResultatFusion r = FusionnerIndices(fichier, series);
        QVERIFY(!r.reussi);
        QVERIFY2(r.raison.contains(motif), qPrintable(r.raison));
        // A refused merge returns no content, so a caller has nothing partial it could write.
        QVERIFY(r.contenu.isEmpty());
    }

    // Tout ou rien : la seconde série manque, le fichier ne change pas.
    void miseAJourToutOuRien()
    {
        QTemporaryDir d;
        const QString chemin = d.filePath(QStringLiteral("INDINSEE.TXT"));
        QVERIFY(EcrireFichierAtomique(chemin, Fichier));
        TelechargeurPrepare t;
        const QString base = QStringLiteral("http://127.0.0.1:9/SERIES_BDM/");
        // Only one of the two ids is served; the other gets the 404 from TelechargeurPrepare.
        t.reponses.insert(base + QStringLiteral("000008630"), ReponseSdmx("000008630", {{"2025-Q2", "2180", ""}}));
        // The same path is both the file read and the file written.
        ResultatMajIndices r = MettreAJourFichierIndices(t, base, chemin, chemin, Aujourdhui);
        QCOMPARE(r.etat, ResultatMajIndices::Echec);
        QCOMPARE(Lire(chemin), Fichier);
        // Both series are requested in a fixed order. The missing second response fails the whole
        // run, and the file keeps its original bytes.
        QCOMPARE(t.demandes, QStringList({base + QStringLiteral("000008630"), base + QStringLiteral("001515333")}));

        t.reponses.insert(base + QStringLiteral("001515333"), ReponseSdmx("001515333", {{"2026-Q3", "149.10", "2026-10-15"}}));
        r = MettreAJourFichierIndices(t, base, chemin, chemin, Aujourdhui);
        QCOMPARE(r.etat, ResultatMajIndices::Ecrit);
        // Two changes: 2026 Q3 added from the IRL response, and the ICC hole of 2025 Q2 filled.
        QCOMPARE(r.changements.size(), 2);
        QVERIFY(Lire(chemin).contains("\r\n32026\t\t\t15/10/2026\t\t149.10\r\n22026\t"));

        // Une seconde fois : rien de nouveau, rien d'écrit.
        const QByteArray apres = Lire(chemin);
        r = MettreAJourFichierIndices(t, base, chemin, chemin, Aujourdhui);
        // Nothing new gives AJour, and the file is not rewritten.
        QCOMPARE(r.etat, ResultatMajIndices::AJour);
        QCOMPARE(Lire(chemin), apres);

        // Une adresse vide ne demande rien.
        t.demandes.clear();
        // An empty base address gives Desactive before any download.
        QCOMPARE(MettreAJourFichierIndices(t, QString(), chemin, chemin, Aujourdhui).etat, ResultatMajIndices::Desactive);
        QVERIFY(t.demandes.isEmpty());
    }

    // Le délai passé, plus aucune demande n'est faite.
    void delaiEcoule()
    {
        QTemporaryDir d;
        const QString chemin = d.filePath(QStringLiteral("INDINSEE.TXT"));
        QVERIFY(EcrireFichierAtomique(chemin, Fichier));
        TelechargeurPrepare t;
        // A zero deadline has already expired, so the run reports Echec before making its first
        // request.
        const ResultatMajIndices r = MettreAJourFichierIndices(t, QStringLiteral("http://127.0.0.1:9/"), chemin, chemin,
                                                               Aujourdhui, QDeadlineTimer(0));
        QCOMPARE(r.etat, ResultatMajIndices::Echec);
        QVERIFY(t.demandes.isEmpty());
        QCOMPARE(Lire(chemin), Fichier);
    }

    void fichierComplet_data()
    {
        QTest::addColumn<QByteArray>("recu");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("fichier à jour") << QByteArray("'Republié\r\n32026\t\t\t15/10/2026\t\t149.10\r\n22026\t\t\t12/07/2026\t\t148.37\r\n") << true;
        QTest::newRow("page Not Found") << QByteArray("<html><body><h1>Not Found</h1></body></html>") << false;
        // A single unreadable line refuses the whole download.
        QTest::newRow("ligne corrompue") << QByteArray("32026\t\t\t15/10/2026\t\t149.10\r\n<html>\r\n") << false;
        // The fourth quarter is still unfinished relative to the fixed day, so a file that
        // contains it is refused.
        QTest::newRow("trimestre en cours") << QByteArray("42026\t\t\t15/01/2027\t\t150\r\n") << false;
        QTest::newRow("sans trimestre") << QByteArray("'rien\r\n") << false;
    }
    void fichierComplet()
    {
        QFETCH(QByteArray, recu);
        QFETCH(bool, accepte);
        QTemporaryDir d;
        const QString chemin = d.filePath(QStringLiteral("INDINSEE.TXT"));
        QVERIFY(EcrireFichierAtomique(chemin, Fichier));
        TelechargeurPrepare t;
        const QString adresse = QStringLiteral("http://127.0.0.1:9/telechar/INDINSEE.TXT");
        // An address naming a whole file is fetched once, in place of one request per series.
        QVERIFY(AdresseFichierComplet(adresse));
        t.reponses.insert(adresse, recu);
        const ResultatMajIndices r = MettreAJourFichierIndices(t, adresse, chemin, chemin, Aujourdhui);
        QCOMPARE(t.demandes, QStringList{adresse});
        QCOMPARE(r.etat, accepte ? ResultatMajIndices::Ecrit : ResultatMajIndices::Echec);
        if (accepte)
            QVERIFY(Lire(chemin).contains("'Colonnes : trimestre / date ICC / ICC / date IRL / IRL 2005 / IRL 2008\r\n32026\t"));
        else
            QCOMPARE(Lire(chemin), Fichier);
    }

    // Un nouveau fichier est dû un an après la parution de l'entrée de position 3.
    void miseAJourDue_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QDate>("jour");
        QTest::addColumn<bool>("due");
        // Positions count from zero, so position 3 is the fourth line, "32014", the only one with
        // a date. The update is due from the anniversary of that date onward.
        const QByteArray quatre = "22015\t\t\t\t\t\r\n12015\t\t\t\t\t\r\n42014\t\t\t\t\t\r\n"
                                  "32014\t15/04/2015\t1627\t\t\t\r\n";
        QTest::newRow("la veille") << quatre << QDate(2016, 4, 14) << false;
        QTest::newRow("le jour même") << quatre << QDate(2016, 4, 15) << true;
        QTest::newRow("après") << quatre << QDate(2017, 1, 1) << true;
        const QByteArray irl = "22015\t\t\t\t\t\r\n12015\t\t\t\t\t\r\n42014\t\t\t\t\t\r\n"
                               "32014\t\t\t15/04/2015\t\t125.24\r\n";
        // The IRL publication date alone is enough when the ICC date is empty.
        QTest::newRow("date de l'IRL seule : la veille") << irl << QDate(2016, 4, 14) << false;
        QTest::newRow("date de l'IRL seule : le jour même") << irl << QDate(2016, 4, 15) << true;
        const QByteArray bissextile = "22016\t\t\t\t\t\r\n12016\t\t\t\t\t\r\n42015\t\t\t\t\t\r\n"
                                      "32015\t29/02/2016\t1600\t\t\t\r\n";
        // For a 29 February date, the anniversary in a non-leap year falls on 1 March, so 28
        // February is still too early.
        QTest::newRow("29 février : le 28") << bissextile << QDate(2017, 2, 28) << false;
        QTest::newRow("29 février : le 1er mars") << bissextile << QDate(2017, 3, 1) << true;
        // With only three lines there is no position 3, so no day is ever due.
        QTest::newRow("trois trimestres : jamais")
            << QByteArray("22015\t15/04/2015\t1\t15/04/2015\t\t1\r\n12015\t15/04/2015\t1\t\t\t\r\n42014\t15/01/2015\t1\t\t\t\r\n")
            << QDate(2030, 1, 1) << false;
        // An undated line at position 3 never makes the update due.
        QTest::newRow("position 3 sans date") << QByteArray("22015\t\t\t\t\t\r\n12015\t\t\t\t\t\r\n42014\t\t\t\t\t\r\n32014\t\t\t\t\t\r\n")
                                              << QDate(2030, 1, 1) << false;
    }
    void miseAJourDue()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QDate, jour);
        QFETCH(bool, due);
        TablesIndices t;
        t.lireTexte(fichier);
        QCOMPARE(MajIndicesDue(t, jour), due);
    }
};

VARONEL_TEST(TestMajIndices)
#include "TestMajIndices.moc"
