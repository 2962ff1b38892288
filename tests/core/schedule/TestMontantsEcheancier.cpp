/*
 * Checks the rent amounts that CalculerTableauTempo produces: index revisions for residential and
 * commercial leases, the change from francs to euros in January 2002, prorated partial months,
 * prescribed revisions, and the due and paid totals. Each data row builds a lease with Bail, which
 * applies modifiers such as Reference, Commercial, Francs or Revision to BailType. It reads its
 * indices from one of the small tab-separated tables, so each expected amount can be traced by
 * hand. The revisions test also checks that the typed lines in the result agree with what the grid
 * shows.
 */
#include "LanceurTests.h"
#include "OutilsEcheancier.h"
#include "shell/Commun.h"

#include <QTest>
#include <functional>

// Lets DonneesBail be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(DonneesBail)

// Révisions, passage à l'euro, proratas et totaux. Les montants attendus sont
// calculés à la main à partir des indices des petites tables ci-dessous.
namespace {

// ICC seul, 1er trimestre 1991 à 4e trimestre 1994, de 10 en 10.
const QByteArray Indices1992 =
    "41994\t\t1100\t\t\t\r\n31994\t\t1090\t\t\t\r\n21994\t\t1080\t\t\t\r\n11994\t\t1070\t\t\t\r\n"
    "41993\t\t1060\t\t\t\r\n31993\t\t1050\t\t\t\r\n21993\t\t1040\t\t\t\r\n11993\t\t1030\t\t\t\r\n"
    "41992\t\t1020\t\t\t\r\n31992\t\t1010\t\t\t\r\n21992\t\t1000\t\t\t\r\n11992\t\t990\t\t\t\r\n"
    "41991\t\t980\t\t\t\r\n31991\t\t970\t\t\t\r\n21991\t\t960\t\t\t\r\n11991\t\t950\t\t\t\r\n";

// Autour de l'IRL de 2005 : ICC (moyennes) et IRL première définition.
const QByteArray Indices2005 =
    "32005\t11/01/2006\t1278\t15/10/2005\t103.07\t\r\n"
    "22005\t12/10/2005\t1276\t15/07/2005\t102.00\t\r\n"
    "12005\t15/07/2005\t1270\t15/04/2005\t101.00\t\r\n"
    "42004\t12/04/2005\t1269\t15/01/2005\t100.80\t\r\n"
    "32004\t11/01/2005\t1272\t15/10/2004\t100.40\t\r\n"
    "22004\t12/10/2004\t1267\t15/07/2004\t100.00\t\r\n"
    "12004\t15/07/2004\t1225\t\t\t\r\n"
    "42003\t\t1214\t\t\t\r\n32003\t\t1202\t\t\t\r\n22003\t\t1189\t\t\t\r\n12003\t\t1183\t\t\t\r\n";

// Autour du 10/02/2008 : IRL dans ses deux définitions.
const QByteArray Indices2008 =
    "12008\t16/07/2008\t1497\t19/04/2008\t109.50\t115.12\r\n"
    "42007\t09/04/2008\t1474\t16/02/2008\t109.00\t114.30\r\n"
    "32007\t15/01/2008\t1443\t15/01/2008\t108.50\t113.68\r\n"
    "22007\t15/10/2007\t1435\t15/10/2007\t108.00\t113.37\r\n"
    "12007\t15/07/2007\t1385\t15/07/2007\t107.00\t112.89\r\n";

// IRL qui baisse au 1er trimestre 2011 puis remonte.
const QByteArray IndicesBaisse =
    "12012\t\t1617\t15/04/2012\t\t105\r\n42011\t\t1638\t15/01/2012\t\t104\r\n"
    "32011\t\t1624\t15/10/2011\t\t103\r\n22011\t\t1593\t15/07/2011\t\t102\r\n"
    "12011\t\t1554\t15/04/2011\t\t100\r\n42010\t\t1533\t15/01/2011\t\t112\r\n"
    "32010\t\t1520\t15/10/2010\t\t111\r\n22010\t\t1517\t15/07/2010\t\t110.5\r\n"
    "12010\t\t1508\t15/04/2010\t\t110\r\n";

// ICC seul, 1er trimestre 1999 à 1er trimestre 2002.
const QByteArray IndicesFrancs =
    "12002\t\t1100\t\t\t\r\n42001\t\t1090\t\t\t\r\n32001\t\t1080\t\t\t\r\n22001\t\t1070\t\t\t\r\n"
    "12001\t\t1050\t\t\t\r\n42000\t\t1040\t\t\t\r\n32000\t\t1030\t\t\t\r\n22000\t\t1025\t\t\t\r\n"
    "12000\t\t1020\t\t\t\r\n41999\t\t1010\t\t\t\r\n31999\t\t1005\t\t\t\r\n21999\t\t1002\t\t\t\r\n"
    "11999\t\t1000\t\t\t\r\n";

// ICC en baisse au 1er trimestre 2002.
const QByteArray IndicesFrancsBaisse =
    "12002\t\t1500\t\t\t\r\n42001\t\t1510\t\t\t\r\n32001\t\t1515\t\t\t\r\n22001\t\t1518\t\t\t\r\n"
    "12001\t\t1520\t\t\t\r\n";

// IRL qui monte au 1er trimestre 2011 puis redescend sans revenir au départ.
const QByteArray IndicesHausseBaisse =
    "12012\t\t\t15/04/2012\t\t105\r\n42011\t\t\t15/01/2012\t\t108\r\n"
    "32011\t\t\t15/10/2011\t\t109\r\n22011\t\t\t15/07/2011\t\t110\r\n"
    "12011\t\t\t15/04/2011\t\t110\r\n42010\t\t\t15/01/2011\t\t104\r\n"
    "32010\t\t\t15/10/2010\t\t103\r\n22010\t\t\t15/07/2010\t\t101\r\n"
    "12010\t\t\t15/04/2010\t\t100\r\n";

// 300 x 110,07 / 120 = 275,175 : une moitié de centime exacte.
const QByteArray IndicesDemiCentime =
    "12011\t\t\t15/04/2011\t\t110.07\r\n42010\t\t\t15/01/2011\t\t119\r\n"
    "32010\t\t\t15/10/2010\t\t119.5\r\n22010\t\t\t15/07/2010\t\t119.8\r\n"
    "12010\t\t\t15/04/2010\t\t120\r\n";

using Modif = std::function<void(DonneesBail &)>;

// Starts from BailType and applies the modifier only when one is given, since an empty
// std::function tests false.
DonneesBail Bail(const QDate &debut, const QDate &fin, const Modif &modif = {})
{
    DonneesBail b = BailType(debut, fin);
    if (modif)
        modif(b);
    return b;
}

// Sets the named reference quarter as a quarter number and a year.
void Reference(DonneesBail &b, int trimestre, int annee)
{
    b.ReferenceAuBail = true;
    b.TrimestreReference = trimestre;
    b.AnneeReference = annee;
}

// Switches to a commercial lease. Whether revisions come yearly or every three years follows p, as
// the triennial and annual rows compare.
void Commercial(DonneesBail &b, Periodicite p)
{
    b.TypeDeBail = TypeBail::Commercial;
    b.PeriodiciteCommerciale = p;
}

// Sets the original rent in francs; rows from January 2002 show it converted to euros.
void Francs(DonneesBail &b, double montant)
{
    b.MonnaieOriginelle = Monnaie::Francs;
    b.MontantOriginel = montant;
}

// Overrides BailType's agreed 1 January revision date with the given day and month.
void Revision(DonneesBail &b, int jour, int mois)
{
    b.RevisionDateConvenue = true;
    b.JourRevision = jour;
    b.MoisRevision = mois;
}

// Bail commercial annuel en francs de 1999 à 2003, révisé chaque 1er juillet.
DonneesBail BailPassageEuro()
{
    // 5000 F from July 1999, revised each 1 July on the ICC from the 1st quarter 1999, so the
    // January 2002 conversion falls between revisions.
    return Bail(QDate(1999, 7, 1), QDate(2003, 6, 30), [](DonneesBail &b) {
        Commercial(b, Periodicite::Annuelle);
        Reference(b, 1, 1999);
        Revision(b, 1, 7);
        Francs(b, 5000);
    });
}

// Bail commercial annuel en francs révisé le 1er janvier 2002.
DonneesBail BailRevision2002()
{
    // There is no Revision call, so BailType's agreed 1 January date stays. The first revision
    // therefore falls on 1 January 2002, the same day as the conversion.
    return Bail(QDate(2001, 1, 1), QDate(2002, 12, 31), [](DonneesBail &b) {
        Commercial(b, Periodicite::Annuelle);
        Reference(b, 1, 2001);
        Francs(b, 5000);
    });
}

} // namespace

class TestMontantsEcheancier : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the index table, the lease, and the rows to check as "label|max
    // rent|currency|comment".
    void revisions_data()
    {
        QTest::addColumn<QByteArray>("indices");
        QTest::addColumn<DonneesBail>("bail");
        // "libellé|loyer max.|monnaie|commentaire" des lignes à vérifier
        QTest::addColumn<QStringList>("attendues");

        // January 2011: 500 × 119,69 / 117,81 = 507,98. January 2012 starts from that amount:
        // 507,98 × 122,37 / 119,69 = 519,35.
        QTest::newRow("IRL 1er trimestre 2010, révisions enchaînées")
            << Indices2010 << Bail(QDate(2010, 1, 1), QDate(2012, 12, 31))
            << QStringList{QStringLiteral("janvier 2010|500,00|€|"),
                           QStringLiteral("janvier 2011|507,98|€|Coeff. IRL :119,69/117,81"),
                           QStringLiteral("février 2011|507,98|€|"),
                           QStringLiteral("janvier 2012|519,35|€|Coeff. IRL :122,37/119,69"),
                           QStringLiteral("décembre 2012|519,35|€|")};
        // The reference is 124,25. January 2014: 500 × 125 / 124,25 = 503,02. The tables end
        // before the 1st quarter 2015, so January 2015 takes a coefficient of 1 and the rent
        // stays.
        QTest::newRow("trimestre plus récent que les tables")
            << Indices2010 << Bail(QDate(2013, 1, 1), QDate(2015, 12, 31), [](DonneesBail &b) { Reference(b, 1, 2013); })
            << QStringList{QStringLiteral("janvier 2014|503,02|€|Coeff. IRL :125/124,25"),
                           QStringLiteral("janvier 2015|503,02|€|Coeff. IRL : 1 (indice inconnu)")};
        // En simple précision, 275,175 vaut 275,17498… et donnerait 275,17.
        QTest::newRow("moitié de centime : vers le haut, en double précision")
            << IndicesDemiCentime << Bail(QDate(2010, 1, 1), QDate(2011, 1, 31), [](DonneesBail &b) {
                   // The reference stays on BailType's 1st quarter 2010, which is 120 in this
                   // table.
                   b.MontantOriginel = 300;
               })
            << QStringList{QStringLiteral("janvier 2011|275,18|€|Coeff. IRL :110,07/120")};
        // The 4th quarter 2013 has no IRL in Indices2010, so the January 2014 revision keeps
        // 500,00 with a coefficient of 1.
        QTest::newRow("IRL pas encore publié pour le trimestre")
            << Indices2010 << Bail(QDate(2013, 1, 1), QDate(2014, 12, 31), [](DonneesBail &b) { Reference(b, 4, 2012); })
            << QStringList{QStringLiteral("janvier 2014|500,00|€|Coeff. IRL : 1 (indice inconnu)")};
        // Une clé vide n'appelle pas l'IRL : moyenne ICC, (1648+1615+1612+1637)/4
        // sur (1646+1639+1648+1666)/4.
        QTest::newRow("clé de trimestre vide : pas d'IRL")
            << QByteArray(Indices2010).replace("12014\t", "\t")
            << Bail(QDate(2013, 1, 1), QDate(2014, 12, 31), [](DonneesBail &b) { Reference(b, 1, 2013); })
            << QStringList{QStringLiteral("janvier 2014|493,41|€|Coeff. MII :1628/1649,75")};
        // La moyenne du 2e trimestre 1991 manque (trois dernières positions).
        QTest::newRow("indice manquant au trimestre précédent")
            << Indices1992 << Bail(QDate(1994, 4, 1), QDate(1995, 12, 31), [](DonneesBail &b) {
                   // 1995 is before the conversion, so the rent and currency stay 1000 F, and the
                   // April row has no comment.
                   Reference(b, 2, 1991);
                   Revision(b, 1, 3);
                   Francs(b, 1000);
               })
            << QStringList{QStringLiteral("mars 1995|1000,00|F|Coeff. MII : 1 (indice inconnu)"),
                           QStringLiteral("avril 1995|1000,00|F|")};
        // There is one revision in four years, in January 2013, comparing the 1st quarter 2013
        // with the 1st quarter 2010: 1000 × 1646 / 1508 = 1091,51.
        QTest::newRow("commercial triennal : 12 trimestres par révision")
            << Indices2010 << Bail(QDate(2010, 1, 1), QDate(2013, 12, 31), [](DonneesBail &b) {
                   Commercial(b, Periodicite::Triennale);
                   b.MontantOriginel = 1000;
               })
            << QStringList{QStringLiteral("janvier 2011|1000,00|€|"), QStringLiteral("janvier 2012|1000,00|€|"),
                           QStringLiteral("janvier 2013|1091,51|€|Coeff. II :1646/1508")};
        // Chained yearly ratios: 1000 × 1554/1508 = 1030,50, then × 1617/1554 = 1072,28, then ×
        // 1646/1617 = 1091,51, the same end amount as the triennial row.
        QTest::newRow("commercial annuel : ICC chaque année")
            << Indices2010 << Bail(QDate(2010, 1, 1), QDate(2013, 12, 31), [](DonneesBail &b) {
                   Commercial(b, Periodicite::Annuelle);
                   b.MontantOriginel = 1000;
               })
            << QStringList{QStringLiteral("janvier 2011|1030,50|€|Coeff. II :1554/1508"),
                           QStringLiteral("janvier 2012|1072,28|€|Coeff. II :1617/1554"),
                           QStringLiteral("janvier 2013|1091,51|€|Coeff. II :1646/1617")};
        // March 1994 uses the 4th quarter 1993 over the 4th quarter 1992: 1000 × 1060/1020 =
        // 1039,22. March 1995 uses four-quarter averages, (1070+1080+1090+1100)/4 = 1085 over
        // (1030+1040+1050+1060)/4 = 1045, giving 1039,22 × 1085/1045 = 1079,00.
        QTest::newRow("habitation : ICC en mars 1994, moyenne en mars 1995")
            << Indices1992 << Bail(QDate(1993, 4, 1), QDate(1995, 12, 31), [](DonneesBail &b) {
                   Reference(b, 4, 1992);
                   Revision(b, 1, 3);
                   Francs(b, 1000);
               })
            << QStringList{QStringLiteral("mars 1994|1039,22|F|Coeff. II :1060/1020"),
                           QStringLiteral("mars 1995|1079,00|F|Coeff. MII :1085/1045")};
        // The lease starts in February 1994, so January 1995 is its first revision, and it already
        // uses the averages: 1000 × 1085/1045 = 1038,28.
        QTest::newRow("habitation : moyenne ICC dès janvier 1995")
            << Indices1992 << Bail(QDate(1994, 2, 1), QDate(1995, 12, 31), [](DonneesBail &b) {
                   Reference(b, 4, 1993);
                   Revision(b, 1, 1);
                   Francs(b, 1000);
               })
            << QStringList{QStringLiteral("décembre 1994|1000,00|F|"),
                           QStringLiteral("janvier 1995|1038,28|F|Coeff. MII :1085/1045")};
        // Same reference quarter with two different revision months. In April the first IRL
        // definition gives 600 × 102/100 = 612,00.
        QTest::newRow("2005 T2, révision en avril : IRL")
            << Indices2005 << Bail(QDate(2005, 1, 1), QDate(2005, 12, 31), [](DonneesBail &b) {
                   Reference(b, 2, 2004);
                   Revision(b, 1, 4);
                   b.MontantOriginel = 600;
               })
            << QStringList{QStringLiteral("avril 2005|612,00|€|Coeff. IRLA :102/100")};
        // In May the averages of the four quarters up to each 2nd quarter apply:
        // (1272+1269+1270+1276)/4 = 1271,75 over (1202+1214+1225+1267)/4 = 1227, and 600 ×
        // 1271,75/1227 = 621,88.
        QTest::newRow("2005 T2, révision en mai : moyenne ICC")
            << Indices2005 << Bail(QDate(2005, 1, 1), QDate(2005, 12, 31), [](DonneesBail &b) {
                   Reference(b, 2, 2004);
                   Revision(b, 1, 5);
                   b.MontantOriginel = 600;
               })
            << QStringList{QStringLiteral("mai 2005|621,88|€|Coeff. MII :1271,75/1227")};
        // (1267+1272+1269+1270)/4 = 1269,5 over (1189+1202+1214+1225)/4 = 1207,5, and 600 ×
        // 1269,5/1207,5 = 630,81.
        QTest::newRow("2005 T1, révision en avril : moyenne ICC")
            << Indices2005 << Bail(QDate(2005, 1, 1), QDate(2005, 12, 31), [](DonneesBail &b) {
                   Reference(b, 1, 2004);
                   Revision(b, 1, 4);
                   b.MontantOriginel = 600;
               })
            << QStringList{QStringLiteral("avril 2005|630,81|€|Coeff. MII :1269,5/1207,5")};
        // For a 3rd-quarter reference, May takes the first IRL definition: 600 × 103,07/100,4 =
        // 615,96.
        QTest::newRow("2005 T3, révision en mai : IRL")
            << Indices2005 << Bail(QDate(2005, 1, 1), QDate(2005, 12, 31), [](DonneesBail &b) {
                   Reference(b, 3, 2004);
                   Revision(b, 1, 5);
                   b.MontantOriginel = 600;
               })
            << QStringList{QStringLiteral("mai 2005|615,96|€|Coeff. IRLA :103,07/100,4")};
        // Lease from March 2007 with the revision on the given February day, so February 2008 is
        // cut at that day.
        const auto bail2008 = [](int jour) {
            return Bail(QDate(2007, 3, 1), QDate(2008, 3, 31), [jour](DonneesBail &b) {
                Reference(b, 1, 2007);
                Revision(b, jour, 2);
                b.MontantOriginel = 700;
            });
        };
        // With a revision on the 9th: 700 × 109,5/107 = 716,36. February has 29 days and is
        // prorated: 8/29 × 700 = 193,10 before the revision and 21/29 × 716,36 = 518,74 after it.
        QTest::newRow("révision le 09/02/2008 : IRL première définition")
            << Indices2008 << bail2008(9)
            << QStringList{QStringLiteral("jusqu'au 8 février 2008|193,10|€|Calcul partiel : 8/29x700,00"),
                           QStringLiteral("du 9 au 29 février 2008|518,74|€|Coeff. IRLA :109,5/107 & Calcul partiel : 21/29x716,36"),
                           QStringLiteral("mars 2008|716,36|€|")};
        // From the 10th the IRL 2008 column is used: 700 × 115,12/112,89 = 713,83, and 20/29 ×
        // 713,83 = 492,30.
        QTest::newRow("révision le 10/02/2008 : IRL de 2008")
            << Indices2008 << bail2008(10)
            << QStringList{QStringLiteral("du 10 au 29 février 2008|492,30|€|Coeff. IRL :115,12/112,89 & Calcul partiel : 20/29x713,83"),
                           QStringLiteral("mars 2008|713,83|€|")};
        // 15/29 × 713,83 = 369,22.
        QTest::newRow("révision le 15/02/2008, mois commencé avant le 10")
            << Indices2008 << bail2008(15)
            << QStringList{QStringLiteral("du 15 au 29 février 2008|369,22|€|Coeff. IRL :115,12/112,89 & Calcul partiel : 15/29x713,83")};
        // Clause 0: January 2011 would give 500 × 100/110 = 454,55, so the rent stays 500,00 and
        // the clause is mentioned. January 2012 then applies 105/100 to 500, giving 525,00.
        QTest::newRow("clause \"augmenté\" : le loyer ne baisse pas")
            << IndicesBaisse << Bail(QDate(2010, 1, 1), QDate(2012, 12, 31), [](DonneesBail &b) { b.ClauseRevision = 0; })
            << QStringList{QStringLiteral("janvier 2011|500,00|€|Coeff. IRL :100/110 & Clause d'augmentation"),
                           QStringLiteral("janvier 2012|525,00|€|Coeff. IRL :105/100")};
        // The 2012 drop is held against the 550,00 of the 2011 revision, not the original 500: 550
        // × 105/110 = 525 is above 500 but below 550.
        QTest::newRow("clause \"augmenté\" : comparée au loyer de la révision précédente")
            << IndicesHausseBaisse << Bail(QDate(2010, 1, 1), QDate(2012, 12, 31), [](DonneesBail &b) { b.ClauseRevision = 0; })
            << QStringList{QStringLiteral("janvier 2011|550,00|€|Coeff. IRL :110/100"),
                           QStringLiteral("janvier 2012|550,00|€|Coeff. IRL :105/110 & Clause d'augmentation")};
        // With a coefficient of 1 the rent neither drops nor rises, so the clause is not named.
        QTest::newRow("clause \"augmenté\" : loyer inchangé, pas de mention")
            << Indices2010 << Bail(QDate(2013, 1, 1), QDate(2015, 12, 31), [](DonneesBail &b) {
                   Reference(b, 1, 2013);
                   b.ClauseRevision = 0;
               })
            << QStringList{QStringLiteral("janvier 2014|503,02|€|Coeff. IRL :125/124,25"),
                           QStringLiteral("janvier 2015|503,02|€|Coeff. IRL : 1 (indice inconnu)")};
        // Clause 2 lets the drop through, giving 454,55. Then 454,55 × 105/100 = 477,2775, shown
        // as 477,28, so the next revision starts from the rounded amount.
        QTest::newRow("clause \"révisé\" : le loyer baisse")
            << IndicesBaisse << Bail(QDate(2010, 1, 1), QDate(2012, 12, 31), [](DonneesBail &b) { b.ClauseRevision = 2; })
            << QStringList{QStringLiteral("janvier 2011|454,55|€|Coeff. IRL :100/110"),
                           QStringLiteral("janvier 2012|477,28|€|Coeff. IRL :105/100")};
        // July 2000: 5000 × 1020/1000 = 5100. July 2001: × 1050/1020 = 5250. January 2002: 5250 /
        // 6,55957 = 800,36 €. July 2002: × 1100/1050 = 838,47 €.
        QTest::newRow("passage à l'euro hors révision, bail de 1999 à 2003")
            << IndicesFrancs << BailPassageEuro()
            << QStringList{QStringLiteral("juillet 1999|5000,00|F|"),
                           QStringLiteral("juillet 2000|5100,00|F|Coeff. II :1020/1000"),
                           QStringLiteral("juillet 2001|5250,00|F|Coeff. II :1050/1020"),
                           QStringLiteral("décembre 2001|5250,00|F|"),
                           QStringLiteral("janvier 2002|800,36|€|Passage à l'euro"),
                           QStringLiteral("février 2002|800,36|€|"),
                           QStringLiteral("juillet 2002|838,47|€|Coeff. II :1100/1050"),
                           QStringLiteral("juin 2003|838,47|€|")};
        // Le loyer en vigueur est converti avec le loyer : la clause compare des euros.
        QTest::newRow("clause \"augmenté\" après le passage à l'euro")
            << IndicesFrancs << [] {
                   // 838,47 is above 800,36, so the clause does not hold July 2002 back.
                   DonneesBail b = BailPassageEuro();
                   b.ClauseRevision = 0;
                   return b;
               }()
            << QStringList{QStringLiteral("janvier 2002|800,36|€|Passage à l'euro"),
                           QStringLiteral("juillet 2002|838,47|€|Coeff. II :1100/1050")};
        // 17/31 x 4000 F = 2193,548… F, soit 334,404… € ; 17/31 x 609,80 € donnerait 334,41.
        QTest::newRow("passage à l'euro d'une ligne partielle")
            << QByteArray() << Bail(QDate(2002, 1, 15), QDate(2002, 2, 28), [](DonneesBail &b) { Francs(b, 4000); })
            << QStringList{QStringLiteral("du 15 au 31 janvier 2002|334,40|€|Calcul partiel : 17/31x4000,00 & Passage à l'euro"),
                           QStringLiteral("février 2002|609,80|€|")};
        // The revision and the conversion fall on the same day: 5000 × 1100/1050 = 5238,10 F, then
        // / 6,55957 = 798,54 €, with both mentions in that order.
        QTest::newRow("révision au 1er janvier 2002 en francs")
            << IndicesFrancs << BailRevision2002()
            << QStringList{QStringLiteral("décembre 2001|5000,00|F|"),
                           QStringLiteral("janvier 2002|798,54|€|Coeff. II :1100/1050 & Passage à l'euro"),
                           QStringLiteral("février 2002|798,54|€|")};
        // A lease in euros before 2002 has no conversion: January 2002 gives 800 × 1100/1050 =
        // 838,10.
        QTest::newRow("bail en euros avant 2002")
            << IndicesFrancs << Bail(QDate(2001, 7, 1), QDate(2002, 3, 31), [](DonneesBail &b) {
                   Commercial(b, Periodicite::Annuelle);
                   Reference(b, 1, 2001);
                   b.MontantOriginel = 800;
               })
            << QStringList{QStringLiteral("juillet 2001|800,00|€|"), QStringLiteral("décembre 2001|800,00|€|"),
                           QStringLiteral("janvier 2002|838,10|€|Coeff. II :1100/1050")};
        // 1500 × 1500/1520 would lower the rent, so the clause keeps 1500 F. That is converted to
        // 228,67 €, and 14/31 × 228,67 = 103,27 for the cut month.
        QTest::newRow("révision, clause, passage à l'euro et prorata sur une ligne")
            << IndicesFrancsBaisse << Bail(QDate(2001, 1, 1), QDate(2002, 1, 14), [](DonneesBail &b) {
                   Commercial(b, Periodicite::Annuelle);
                   Reference(b, 1, 2001);
                   Francs(b, 1500);
                   b.ClauseRevision = 0;
               })
            << QStringList{QStringLiteral("jusqu'au 14 janvier 2002|103,27|€|Coeff. II :1500/1520 & Clause d'augmentation & Passage à l'euro & Calcul partiel : 14/31x228,67")};
        // 17/31 × 500 = 274,19 and 16/31 × 500 = 258,06; February is whole.
        QTest::newRow("première ligne partielle")
            << QByteArray() << Bail(QDate(2005, 1, 15), QDate(2005, 3, 16))
            << QStringList{QStringLiteral("du 15 au 31 janvier 2005|274,19|€|Calcul partiel : 17/31x500,00"),
                           QStringLiteral("février 2005|500,00|€|"),
                           QStringLiteral("jusqu'au 16 mars 2005|258,06|€|Calcul partiel : 16/31x500,00")};
    }

    // Checks each listed row, then checks each typed line in the result against its grid row.
    void revisions()
    {
        QFETCH(QByteArray, indices);
        QFETCH(DonneesBail, bail);
        QFETCH(QStringList, attendues);
        Calcul c;
        c.calculer(bail, Tables(indices));
        for (const QString &a : attendues) {
            const QStringList champs = a.split(u'|');
            const int r = c.ligne(champs[0]);
            QVERIFY2(r > 0, qPrintable(champs[0]));
            QCOMPARE(c.tempo.texte(r, ColTempo::LoyerDu), champs[1]);
            QCOMPARE(c.tempo.texte(r, ColTempo::MonnaieDu), champs[2]);
            // The paid currency column shows the same currency as the due rent.
            QCOMPARE(c.tempo.texte(r, ColTempo::MonnaieRegle), champs[2]);
            QCOMPARE(c.tempo.texte(r, ColTempo::Commentaire), champs[3]);
            // Full months show "0" partial days; any other count turns the paid-rent cell green
            // instead of light green.
            const bool partielle = c.tempo.texte(r, ColTempo::JoursPartiels) != u'0';
            QCOMPARE(c.tempo.couleur(r, ColTempo::LoyerRegle), partielle ? Couleurs::Vert : Couleurs::VertClair);
        }
        // Les lignes typées portent ce que la table montre : le loyer du
        // texte au centime près, la monnaie, les marques de révision et de
        // période partielle, un coefficient connu là où le commentaire le cite.
        const LignesEcheancier &lignes = c.res.lignes;
        // There is one typed line per data row; line r−1 matches grid row r, since row 0 is the
        // header.
        QCOMPARE(lignes.size(), c.tempo.lignesDonnees());
        for (int r = 1; r < c.tempo.lignes(); ++r) {
            const LigneEcheancier &l = lignes[r - 1];
            const QString commentaire = c.tempo.texte(r, ColTempo::Commentaire);
            QCOMPARE(l.loyerDu, ValeurNombre(c.tempo.texte(r, ColTempo::LoyerDu)));
            QCOMPARE(Monnaies::Symbole(l.monnaieDu), c.tempo.texte(r, ColTempo::MonnaieDu));
            QCOMPARE(l.debutRevision, c.tempo.couleur(r, ColTempo::Periode) == Couleurs::OrangeClair);
            QCOMPARE(l.partielle(), c.tempo.couleur(r, ColTempo::LoyerRegle) == Couleurs::Vert);
            QCOMPARE(l.coefficientPresent && l.coefficient.connu(),
                     commentaire.contains(u"Coeff.") && !commentaire.contains(u"indice inconnu"));
            QCOMPARE(l.revisionPrescrite, commentaire.contains(u"Révision prescrite"));
            QCOMPARE(l.passageEuro, commentaire.contains(u"Passage à l'euro"));
        }
    }

    // Le coefficient d'une révision, en parties : série, trimestres et valeurs.
    void coefficientDeRevision()
    {
        // A 2010–2011 lease on Indices2010; its January 2011 revision is read in parts.
        Calcul c;
        c.calculer(BailType(QDate(2010, 1, 1), QDate(2011, 12, 31)), Tables(Indices2010));
        const int r = c.ligne(QStringLiteral("janvier 2011"));
        QVERIFY(r > 0);
        const LigneEcheancier &l = c.res.lignes[r - 1];
        QVERIFY(l.debutRevision);
        // Revision 2, since the start of the lease counts as revision 1.
        QCOMPARE(l.revision, 2);
        QVERIFY(l.coefficientPresent);
        // The coefficient names the IRL 2008 column and the keys of the two quarters it compares.
        QCOMPARE(l.coefficient.indice, IndiceRevision::Irl2008);
        QCOMPARE(l.coefficient.cleNouvelle, QStringLiteral("12011"));
        QCOMPARE(l.coefficient.clePrecedente, QStringLiteral("12010"));
        QCOMPARE(l.coefficient.valeurNouvelle, 119.69);
        QCOMPARE(l.coefficient.valeurPrecedente, 117.81);
        // The quarter positions map back to the same keys through textind.
        QCOMPARE(Tables(Indices2010).textind(l.coefficient.trimestreNouveau), QStringLiteral("12011"));
        QCOMPARE(Tables(Indices2010).textind(l.coefficient.trimestrePrecedent), QStringLiteral("12010"));
        QCOMPARE(l.loyerDu, 507.98);
        // December 2010, the row before, carries no revision mark and no coefficient.
        QVERIFY(!c.res.lignes[r - 2].debutRevision);
        QVERIFY(!c.res.lignes[r - 2].coefficientPresent);
    }

    // Trimestre de référence introuvable : aucune révision ne lit les tables,
    // chacune garde le loyer avec le texte de sa règle.
    void referenceInconnue_data()
    {
        // Each row either names a quarter absent from Indices2010 or signs before its first
        // publication, and gives the comment that every revision then shows: IRL for a recent
        // missing quarter, the ICC average for an old one or an early signature, and ICC for the
        // commercial lease.
        QTest::addColumn<DonneesBail>("bail");
        QTest::addColumn<QString>("commentaire");
        QTest::newRow("trimestre nommé absent, récent : IRL")
            << Bail(QDate(2011, 1, 1), QDate(2013, 12, 31), [](DonneesBail &b) { Reference(b, 1, 2016); })
            << QStringLiteral("Coeff. IRL : 1 (indice inconnu)");
        QTest::newRow("trimestre nommé absent, ancien : moyenne ICC")
            << Bail(QDate(2011, 1, 1), QDate(2013, 12, 31), [](DonneesBail &b) { Reference(b, 1, 1990); })
            << QStringLiteral("Coeff. MII : 1 (indice inconnu)");
        QTest::newRow("signature avant toute publication")
            << Bail(QDate(2011, 1, 1), QDate(2013, 12, 31), [](DonneesBail &b) {
                   b.ReferenceAuBail = false;
                   b.DateSignature = QDate(2000, 1, 1);
               })
            << QStringLiteral("Coeff. MII : 1 (indice inconnu)");
        QTest::newRow("commercial, trimestre nommé absent")
            << Bail(QDate(2011, 1, 1), QDate(2013, 12, 31), [](DonneesBail &b) {
                   Commercial(b, Periodicite::Annuelle);
                   Reference(b, 1, 2016);
               })
            << QStringLiteral("Coeff. II : 1 (indice inconnu)");
    }

    void referenceInconnue()
    {
        QFETCH(DonneesBail, bail);
        QFETCH(QString, commentaire);
        const TablesIndices tables = Tables(Indices2010);
        Calcul c;
        c.calculer(bail, tables);
        // A reference that is not found is reported as the position equal to NombreIndices, one
        // past the last, with ReferenceConnue false. Every row then keeps 500,00.
        QCOMPARE(c.res.PositionTrimestreReference, tables.NombreIndices());
        QVERIFY(!c.res.ReferenceConnue);
        for (const QString &mois : {QStringLiteral("janvier 2012"), QStringLiteral("janvier 2013")})
            QCOMPARE(c.texte(mois, ColTempo::Commentaire), commentaire);
        for (int r = 1; r < c.tempo.lignes(); ++r)
            QCOMPARE(c.tempo.texte(r, ColTempo::LoyerDu), QStringLiteral("500,00"));
    }

    // Sans trimestre nommé, la référence est le dernier indice publié avant la
    // signature : l'IRL pour l'habitation, l'ICC pour le commercial.
    void referenceParSignature_data()
    {
        // The rows named residential use type 0, and the commercial one uses type 1.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("commentaire");
        // Positions count from the newest quarter of Indices2010 at 0. Position 14 is the 3rd
        // quarter 2010, whose IRL came out on 15/10/2010, and 15 is the 2nd quarter 2010, whose
        // ICC came out on 10/10/2010, both before the 20/10/2010 signature. The ICC of the 3rd
        // quarter appeared only in January 2011.
        QTest::newRow("habitation : IRL du 3e trimestre 2010") << 0 << 14 << QStringLiteral("Coeff. IRL :120,95/118,7");
        QTest::newRow("commercial : ICC du 2e trimestre 2010") << 1 << 15 << QStringLiteral("Coeff. II :1593/1517");
    }

    void referenceParSignature()
    {
        QFETCH(int, type);
        QFETCH(int, position);
        QFETCH(QString, commentaire);
        // With no named quarter and no agreed date, the reference comes from the signature date
        // and the revision falls on its anniversary, 20 October, which cuts October 2011.
        const DonneesBail b = Bail(QDate(2010, 11, 1), QDate(2011, 12, 31), [type](DonneesBail &b) {
            b.ReferenceAuBail = false;
            b.DateSignature = QDate(2010, 10, 20);
            b.RevisionDateConvenue = false;
            b.TypeDeBail = static_cast<TypeBail>(type);
            b.PeriodiciteCommerciale = Periodicite::Annuelle;
        });
        Calcul c;
        c.calculer(b, Tables(Indices2010));
        QCOMPARE(c.res.PositionTrimestreReference, position);
        QVERIFY(c.res.ReferenceConnue);
        QCOMPARE(c.texte(QStringLiteral("jusqu'au 19 octobre 2011"), ColTempo::Commentaire),
                 QStringLiteral("Calcul partiel : 19/31x500,00"));
        // The revision row also carries the prorata, so only the part before the first '&' is
        // compared.
        QCOMPARE(c.texte(QStringLiteral("du 20 au 31 octobre 2011"), ColTempo::Commentaire).section(u'&', 0, 0).trimmed(),
                 commentaire);
    }

    // Each row gives the lease type, the date of instance, whether revisions were carried out, the
    // expected DateLimiteRevision, and the January 2012–2014 amounts.
    void limiteRevision_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QDate>("instance");
        QTest::addColumn<bool>("effectuees");
        QTest::addColumn<QDate>("limite");
        // "loyer max.|commentaire" de janvier 2012, 2013 et 2014
        QTest::addColumn<QStringList>("attendues");
        const QStringList toutes{QStringLiteral("507,98|Coeff. IRL :119,69/117,81"),
                                 QStringLiteral("519,35|Coeff. IRL :122,37/119,69"),
                                 QStringLiteral("527,33|Coeff. IRL :124,25/122,37")};
        const QString prescrite = QStringLiteral("500,00|Révision prescrite");
        // With a date of instance of 26 March 2014 nothing is prescribed, and the test expects 1
        // January 1900 as the limit.
        QTest::newRow("26/03/2014, non révisés : rien de prescrit")
            << 0 << QDate(2014, 3, 26) << false << QDate(1900, 1, 1) << toutes;
        // One day later the limit is 27/03/2013. The January 2012 and 2013 revisions stay at
        // 500,00, and January 2014 applies only its own ratio: 500 × 124,25/122,37 = 507,68.
        QTest::newRow("27/03/2014, non révisés : un an en arrière")
            << 0 << QDate(2014, 3, 27) << false << QDate(2013, 3, 27)
            << QStringList{prescrite, prescrite, QStringLiteral("507,68|Coeff. IRL :124,25/122,37")};
        // With revisions marked as carried out, no limit is set at this date.
        QTest::newRow("27/03/2014, révisés : rien de prescrit")
            << 0 << QDate(2014, 3, 27) << true << QDate(1900, 1, 1) << toutes;
        // The limit falls exactly on 1 January 2014, and that day's revision is still applied.
        QTest::newRow("01/01/2015 : la révision du jour limite s'applique")
            << 0 << QDate(2015, 1, 1) << false << QDate(2014, 1, 1)
            << QStringList{prescrite, prescrite, QStringLiteral("507,68|Coeff. IRL :124,25/122,37")};
        // One year back from 29 February 2016 lands on 1 March 2015, so all three January
        // revisions fall before the limit.
        QTest::newRow("29/02/2016 : limite au 01/03/2015")
            << 0 << QDate(2016, 2, 29) << false << QDate(2015, 3, 1)
            << QStringList{prescrite, prescrite, prescrite};
        // The commercial annual lease gets the same limit; January 2014 then gives 500 × 1646/1617
        // = 508,97.
        QTest::newRow("bail commercial : la réponse compte aussi")
            << 1 << QDate(2014, 3, 27) << false << QDate(2013, 3, 27)
            << QStringList{prescrite, prescrite, QStringLiteral("508,97|Coeff. II :1646/1617")};
    }

    void limiteRevision()
    {
        QFETCH(int, type);
        QFETCH(QDate, instance);
        QFETCH(bool, effectuees);
        QFETCH(QDate, limite);
        QFETCH(QStringList, attendues);
        // Four-year lease revised each 1 January; only the type, the date of instance and the
        // revisions flag vary.
        const DonneesBail b = Bail(QDate(2011, 1, 1), QDate(2014, 12, 31), [&](DonneesBail &b) {
            b.TypeDeBail = static_cast<TypeBail>(type);
            b.PeriodiciteCommerciale = Periodicite::Annuelle;
            b.DateInstance = instance;
            b.RevisionsEffectuees = effectuees;
        });
        Calcul c;
        c.calculer(b, Tables(Indices2010));
        QCOMPARE(c.res.DateLimiteRevision, limite);
        const QStringList mois{QStringLiteral("janvier 2012"), QStringLiteral("janvier 2013"),
                               QStringLiteral("janvier 2014")};
        for (int i = 0; i < mois.size(); ++i) {
            const QStringList champs = attendues[i].split(u'|');
            QCOMPARE(c.texte(mois[i], ColTempo::LoyerDu), champs[0]);
            QCOMPARE(c.texte(mois[i], ColTempo::Commentaire), champs[1]);
        }
    }

    // Each row gives the expected due total, its currency, and whether partial rows exist.
    void totalDu_data()
    {
        QTest::addColumn<QByteArray>("indices");
        QTest::addColumn<DonneesBail>("bail");
        QTest::addColumn<QString>("totaldu");
        QTest::addColumn<QString>("monnaie");
        QTest::addColumn<bool>("partiel");
        // 12 × 500 + 12 × 507,98 + 12 × 519,35 = 18327,96.
        QTest::newRow("euros : somme prise au centime")
            << Indices2010 << Bail(QDate(2010, 1, 1), QDate(2012, 12, 31)) << QStringLiteral("18327,96")
            << QStringLiteral("€") << false;
        // 274,1935… + 500 + 258,0645… = 1032,258… : 1032,26 et non 1032,25.
        QTest::newRow("euros : les proratas entrent non arrondis")
            << QByteArray() << Bail(QDate(2005, 1, 15), QDate(2005, 3, 16)) << QStringLiteral("1032,26")
            << QStringLiteral("€") << true;
        // Before 2002 a total in francs is shown unrounded: 17/31 × 500 + 500 + 16/31 × 500 =
        // 1032,258064516129.
        QTest::newRow("francs avant 2002 : somme telle quelle")
            << QByteArray() << Bail(QDate(2000, 1, 15), QDate(2000, 3, 16), [](DonneesBail &b) { Francs(b, 500); })
            << QStringLiteral("1032,258064516129") << QStringLiteral("F") << true;
        // The total is in euros because the lease ends after the conversion.
        QTest::newRow("passage à l'euro : francs convertis en une fois")
            << IndicesFrancs << BailPassageEuro() << QStringLiteral("38142,76") << QStringLiteral("€") << false;
        // 12 × 5000 F = 60000 F, / 6,55957 = 9146,94, plus 12 × 798,54 = 9582,48, gives 18729,42.
        QTest::newRow("révision au 1er janvier 2002")
            << IndicesFrancs << BailRevision2002() << QStringLiteral("18729,42") << QStringLiteral("€") << false;
    }

    // The due, second due and paid currency labels all take the total's currency. With an empty
    // save grid, the paid total stays empty.
    void totalDu()
    {
        QFETCH(QByteArray, indices);
        QFETCH(DonneesBail, bail);
        QFETCH(QString, totaldu);
        QFETCH(QString, monnaie);
        QFETCH(bool, partiel);
        Calcul c;
        c.calculer(bail, Tables(indices));
        const LibellesEcheancier &l = c.res.libelles;
        QCOMPARE(l.Totaldu, totaldu);
        QCOMPARE(l.MonnaieDu, monnaie);
        QCOMPARE(l.monnaiedu2, monnaie);
        QCOMPARE(l.MonnaieReglee, monnaie);
        QCOMPARE(l.partielVisible, partiel);
        QCOMPARE(l.Totalregle, QString());
    }

    // Loyers réglés remis depuis grillesauve, dans les deux monnaies.
    void totalRegle_data()
    {
        // Saved rows are written as "amount;currency;start;end", matching the save grid's four
        // columns.
        QTest::addColumn<QByteArray>("indices");
        QTest::addColumn<DonneesBail>("bail");
        QTest::addColumn<QStringList>("regles");   // "montant;monnaie;début;fin"
        QTest::addColumn<QString>("totalregle");
        // Both rows match periods of the lease: 1000 / 6,55957 = 152,45, plus 100, gives 252,45.
        QTest::newRow("total en euros : francs divisés avant l'arrondi")
            << IndicesFrancs << BailPassageEuro()
            << QStringList{QStringLiteral("1000,00;F;01/07/1999;31/07/1999"),
                           QStringLiteral("100,00;€;01/01/2003;31/01/2003")}
            << QStringLiteral("252,45");
        // Before 2002 the total is in francs: 1000 + 100 × 6,55957 = 1655,957, shown as 1655,96.
        QTest::newRow("total en francs : euros multipliés")
            << QByteArray() << Bail(QDate(2000, 1, 1), QDate(2000, 12, 31), [](DonneesBail &b) { Francs(b, 500); })
            << QStringList{QStringLiteral("1000,00;F;01/01/2000;31/01/2000"),
                           QStringLiteral("100,00;€;01/02/2000;29/02/2000")}
            << QStringLiteral("1655,96");
        // 1000,5 + 2,25 + 7 + 0,1 + 0,2 = 1010,05, so a space, a dot and a currency sign in the
        // text are all accepted.
        QTest::newRow("textes saisis lus comme ValeurNombre")
            << QByteArray() << Bail(QDate(2005, 1, 1), QDate(2005, 12, 31))
            << QStringList{QStringLiteral("1 000,5;€;01/01/2005;31/01/2005"),
                           QStringLiteral("2.25;€;01/02/2005;28/02/2005"),
                           QStringLiteral("7 €;€;01/03/2005;31/03/2005"),
                           QStringLiteral("0,1;€;01/04/2005;30/04/2005"),
                           QStringLiteral("0,2;€;01/05/2005;31/05/2005")}
            << QStringLiteral("1010,05");
        // 10 / 6,55957 + 100,004 = 101,5285 : arrondir les francs d'abord donnerait 101,52.
        QTest::newRow("total en euros pris au centime une seule fois")
            << QByteArray() << Bail(QDate(2005, 1, 1), QDate(2005, 12, 31))
            << QStringList{QStringLiteral("10,00;F;01/01/2005;31/01/2005"),
                           QStringLiteral("100,004;€;01/02/2005;28/02/2005")}
            << QStringLiteral("101,53");
        // 100,0052 + 6,55957 = 106,5648 : arrondir les euros convertis d'abord donnerait 106,57.
        QTest::newRow("total en francs pris au centime une seule fois")
            << QByteArray() << Bail(QDate(2000, 1, 1), QDate(2000, 12, 31), [](DonneesBail &b) { Francs(b, 500); })
            << QStringList{QStringLiteral("100,0052;F;01/01/2000;31/01/2000"),
                           QStringLiteral("1,00;€;01/02/2000;29/02/2000")}
            << QStringLiteral("106,56");
        // 0 and "abc" add nothing, and a zero total gives an empty label.
        QTest::newRow("total nul : libellé vide")
            << QByteArray() << Bail(QDate(2005, 1, 1), QDate(2005, 12, 31))
            << QStringList{QStringLiteral("0,00;€;01/01/2005;31/01/2005"),
                           QStringLiteral("abc;€;01/02/2005;28/02/2005")}
            << QString();
    }

    // Loads the saved rows straight into the save grid; one calculation then puts back those that
    // match a period and totals them.
    void totalRegle()
    {
        QFETCH(QByteArray, indices);
        QFETCH(DonneesBail, bail);
        QFETCH(QStringList, regles);
        QFETCH(QString, totalregle);
        Calcul c;
        for (const QString &r : regles)
            c.sauve.ajouterLigne(r.split(u';'));
        c.calculer(bail, Tables(indices));
        QCOMPARE(c.res.libelles.Totalregle, totalregle);
    }
};

VARONEL_TEST(TestMontantsEcheancier)
#include "TestMontantsEcheancier.moc"
