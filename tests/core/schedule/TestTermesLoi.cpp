/*
 * Data-driven Qt tests check that the rent schedule follows the revision rules in force: ILC or
 * ILAT instead of the default ICC for commercial leases, the capped ILC of PME tenants, rent
 * decreases despite an increase-only clause, the Corsican and overseas IRL, and the freeze for
 * dwellings classed F or G. Each _data slot builds leases through Bail, adjusted by Modif lambdas
 * such as Ilc, Zone or Dpe. The matching slot runs Calcul on either the shipped index tables,
 * loaded once by Publiees, or a small inline table. It then compares the expected label, rent and
 * comment of each row, and checks that the typed row flags agree with the comments. Smaller slots
 * check coefficient metadata, the capped ILC chain, the frozen-lease summary, the revision time
 * limit and the freeze start date, after initTestCase has confirmed the shipped files are present.
 */
#include "CheminsTests.h"
#include "LanceurTests.h"
#include "OutilsEcheancier.h"
#include "balance/Solde.h"
#include "shell/Commun.h"

#include <QTest>
#include <functional>

// Without this declaration DonneesBail could not be used as a QTest::addColumn type or read back
// with QFETCH.
Q_DECLARE_METATYPE(DonneesBail)

// Le droit en vigueur dans l'échéancier : ILC ou ILAT d'un bail commercial,
// plafond de l'ILC d'un locataire PME, baisses malgré la clause « augmenté »,
// IRL de la Corse et d'outre-mer, gel des logements classés F ou G. Les
// montants sont faits à la main avec les indices publiés des fichiers livrés
// (data/INDINSEE.TXT et data/INDSERIES.TXT), cités dans chaque cas.
namespace {

// Every test that passes an empty indices column, and every non-data slot, shares this single
// const instance, so the two files are parsed once per run.
const TablesIndices &Publiees()
{
    // An immediately invoked lambda lets the static stay const while still being built by two
    // successive file reads.
    static const TablesIndices tables = [] {
        TablesIndices t;
        t.lireFichier(QStringLiteral(VARONEL_DONNEES "/INDINSEE.TXT"));
        // The second file fills the complementary series, where initTestCase looks up the ILC
        // value; without it every ILC, ILAT or regional IRL row would report an unknown index.
        t.series().lireFichier(QStringLiteral(VARONEL_DONNEES "/INDSERIES.TXT"));
        return t;
    }();
    return tables;
}

using Modif = std::function<void(DonneesBail &)>;

// Bail en euros révisé chaque année au jour et au mois donnés, trimestre de
// référence nommé au bail ; l'instance à la fin du bail.
DonneesBail Bail(TypeBail type, const QDate &debut, const QDate &fin, int trimestre, int annee, double montant,
                 const Modif &modif = {})
{
    // BailType supplies the base lease from the start and end dates; the fields set below then
    // override what the tests rely on.
    DonneesBail b = BailType(debut, fin);
    b.TypeDeBail = type;
    b.PeriodiciteCommerciale = Periodicite::Annuelle;
    b.TrimestreReference = trimestre;
    b.AnneeReference = annee;
    // Revision day and month are copied from the start date, so a lease starting on 1 July is
    // revised each July and its rows are labelled "juillet YYYY".
    b.JourRevision = debut.day();
    b.MoisRevision = debut.month();
    b.MontantOriginel = montant;
    // The modifier runs last so it can override any field set above, as TriennalIlc does for the
    // periodicity; an empty std::function is skipped because calling it would throw
    // bad_function_call.
    if (modif)
        modif(b);
    return b;
}

// The pme flag only changes the result when the index is ILC, as the "PME avec l'ICC" row shows.
Modif Ilc(bool pme = false)
{
    // pme is captured by value because the returned lambda runs later, inside Bail.
    return [pme](DonneesBail &b) {
        b.Termes.indice = IndiceCommercial::Ilc;
        b.Termes.pme = pme;
    };
}

Modif Zone(ZoneLogement z)
{
    // Zone only sets the zone; for habitation rows it chooses between the national, Corsican and
    // overseas IRL series.
    return [z](DonneesBail &b) { b.Termes.zone = z; };
}

// A null conclusion date makes the freeze start at the lease start, as dateDuGel shows. The zone
// is always overwritten, so combining Dpe with Zone only works if Zone is applied afterwards.
Modif Dpe(char16_t classe, const QDate &conclusion = {}, ZoneLogement z = ZoneLogement::Metropole)
{
    // Captures classe, conclusion and z by copy with [=], so the defaults evaluated at the call
    // stay valid when the lambda is applied.
    return [=](DonneesBail &b) {
        b.Termes.dpe = QChar(classe);
        b.Termes.conclusion = conclusion;
        b.Termes.zone = z;
    };
}

// Bail commercial triennal de 2015 à 2024, révisé chaque 1er janvier,
// référence 3e trimestre 2014, 1000 €.
DonneesBail TriennalIlc(const Modif &modif)
{
    // modif is captured by reference but called inside Bail before TriennalIlc returns. It is
    // called unconditionally, which is why the ICC row passes a no-op lambda instead of an empty
    // Modif.
    return Bail(TypeBail::Commercial, QDate(2015, 1, 1), QDate(2024, 12, 31), 3, 2014, 1000, [&](DonneesBail &b) {
        // Set before modif, so a modifier could still change the periodicity back.
        b.PeriodiciteCommerciale = Periodicite::Triennale;
        modif(b);
    });
}

// ICC qui baisse au 1er trimestre 2011, IRL de même.
const QByteArray IndicesBaisse = "12011\t\t1554\t15/04/2011\t\t100\r\n42010\t\t1533\t15/01/2011\t\t112\r\n"
                                 "32010\t\t1520\t15/10/2010\t\t111\r\n22010\t\t1517\t15/07/2010\t\t110.5\r\n"
                                 "12010\t\t1600\t15/04/2010\t\t110\r\n";

} // namespace

// Slots run in declaration order after initTestCase, and every _data slot feeds the slot of the
// same name without the suffix.
class TestTermesLoi : public QObject
{
    Q_OBJECT
private slots:
    // Acts as a guard: if the shipped files are missing or unreadable, the run fails here instead
    // of in dozens of rows with confusing "indice inconnu" comments.
    void initTestCase()
    {
        // Les cas ci-dessous lisent les indices livrés : ils doivent être là.
        QVERIFY(Publiees().NombreIndices() > 100);
        // Reading a known ILC quarter proves the series file was parsed, not just the main one;
        // QCOMPARE on doubles uses a fuzzy comparison.
        QCOMPARE(Publiees().valeurTrimestre(SerieComplementaire::Ilc, QStringLiteral("22022")), 123.65);
    }

    // Each expected entry is one string split on '|' into label, expected rent as displayed (comma
    // decimal), and exact comment; an empty third field asserts the row has no comment.
    void revisions_data()
    {
        // A non-empty value is raw index-file text, turned into tables with Tables for that row
        // only.
        QTest::addColumn<QByteArray>("indices"); // vide : les indices livrés
        QTest::addColumn<DonneesBail>("bail");
        // "libellé|loyer max.|commentaire" des lignes à vérifier
        QTest::addColumn<QStringList>("attendues");

        // ICC : 1000 x 1670/1627 = 1026,43. ILC : 1000 x 110,78/108,52 = 1020,83 ;
        // x 115,70/110,78 = 1066,17 ; x 133,66/115,70 = 1231,67.
        QTest::newRow("commercial triennal, ICC par défaut")
            << QByteArray() << TriennalIlc([](DonneesBail &) {})
            << QStringList{QStringLiteral("janvier 2018|1026,43|Coeff. II :1670/1627")};
        // The "décembre 2017" entry checks that the rent stays at 1000,00 with no comment until
        // the first triennial revision.
        QTest::newRow("commercial triennal, ILC de 2015 à 2024")
            << QByteArray() << TriennalIlc(Ilc())
            << QStringList{QStringLiteral("décembre 2017|1000,00|"),
                           QStringLiteral("janvier 2018|1020,83|Coeff. ILC :110,78/108,52"),
                           QStringLiteral("janvier 2021|1066,17|Coeff. ILC :115,7/110,78"),
                           QStringLiteral("janvier 2024|1231,67|Coeff. ILC :133,66/115,7")};
        // Seule la révision de 2024 touche la fenêtre du plafond. Chaîne :
        // C(3T2022) = 119,70 x min(126,13/119,70 = 1,0537 ; 1,035) = 123,8895 ;
        // C(3T2023) = 123,8895 x min(133,66/126,13 = 1,0597 ; 1,035) = 128,2256325 ;
        // 1066,17 x 128,2256325/115,70 = 1181,59.
        QTest::newRow("commercial triennal, ILC d'un locataire PME")
            << QByteArray() << TriennalIlc(Ilc(true))
            << QStringList{QStringLiteral("janvier 2018|1020,83|Coeff. ILC :110,78/108,52"),
                           QStringLiteral("janvier 2021|1066,17|Coeff. ILC :115,7/110,78"),
                           QStringLiteral("janvier 2024|1181,59|Coeff. ILC plafonné :128,23/115,70")};
        // 12000 x 123,65/118,41 = 12531,04 ; puis x 131,81/123,65 = 13358,00 ;
        // x 136,72/131,81 = 13855,59 ; x 136,81/136,72 = 13864,71.
        QTest::newRow("commercial annuel, ILC autour du plafond")
            << QByteArray()
            << Bail(TypeBail::Commercial, QDate(2021, 7, 1), QDate(2025, 12, 31), 2, 2021, 12000, Ilc())
            << QStringList{QStringLiteral("juillet 2022|12531,04|Coeff. ILC :123,65/118,41"),
                           QStringLiteral("juillet 2023|13358,00|Coeff. ILC :131,81/123,65"),
                           QStringLiteral("juillet 2024|13855,59|Coeff. ILC :136,72/131,81"),
                           QStringLiteral("juillet 2025|13864,71|Coeff. ILC :136,81/136,72")};
        // C(2T2022) = 118,41 x 1,035 = 122,55435 : 12000 x 1,035 = 12420,00.
        // C(2T2023) = 122,55435 x 1,035 (131,81/123,65 = 1,066) : 12854,70.
        // C(2T2024) = 126,84375 x 136,72/131,81, hors plafond : 13333,55.
        // 2025 ne touche plus la fenêtre : l'ILC publié, 13333,55 x 136,81/136,72
        // = 13342,33, la perte reste acquise.
        QTest::newRow("commercial annuel, ILC plafonné d'un locataire PME")
            << QByteArray()
            << Bail(TypeBail::Commercial, QDate(2021, 7, 1), QDate(2025, 12, 31), 2, 2021, 12000, Ilc(true))
            << QStringList{QStringLiteral("juillet 2022|12420,00|Coeff. ILC plafonné :122,55/118,41"),
                           QStringLiteral("juillet 2023|12854,70|Coeff. ILC plafonné :126,84/122,55"),
                           QStringLiteral("juillet 2024|13333,55|Coeff. ILC plafonné :131,57/126,84"),
                           QStringLiteral("juillet 2025|13342,33|Coeff. ILC :136,81/136,72")};
        // Révision de 2023 : 3T2020 → 3T2023, dans la fenêtre ; celle de 2026
        // (4T2023 → 3T2026) la touche encore mais 3T2026 n'est pas publié.
        QTest::newRow("PME : trimestre nouveau hors des tables")
            << QByteArray()
            << Bail(TypeBail::Commercial, QDate(2020, 10, 1), QDate(2026, 12, 31), 3, 2020, 1000, [](DonneesBail &b) {
                   // Ilc(true) returns a Modif that is applied at once to the same lease, so the
                   // helpers can be composed inside one lambda.
                   Ilc(true)(b);
                   // Triennial periodicity puts the two revisions three years apart, so the second
                   // needs a quarter that is missing from the tables.
                   b.PeriodiciteCommerciale = Periodicite::Triennale;
               })
            << QStringList{QStringLiteral("octobre 2023|1108,26|Coeff. ILC plafonné :128,23/115,70"),
                           QStringLiteral("octobre 2026|1108,26|Coeff. ILC plafonné : 1 (indice inconnu)")};
        // Le plafond ne vaut que pour l'ILC.
        QTest::newRow("PME avec l'ICC : sans effet")
            << QByteArray()
            << Bail(TypeBail::Commercial, QDate(2021, 7, 1), QDate(2022, 12, 31), 2, 2021, 12000,
                    [](DonneesBail &b) { b.Termes.pme = true; })
            << QStringList{QStringLiteral("juillet 2022|12955,52|Coeff. II :1966/1821")};
        // 1000 x 133,69/126,66 = 1055,50. L'ILAT du 2e trimestre 2025 manque au fichier.
        QTest::newRow("commercial annuel, ILAT")
            << QByteArray()
            << Bail(TypeBail::Commercial, QDate(2023, 1, 1), QDate(2025, 12, 31), 4, 2022, 1000,
                    [](DonneesBail &b) { b.Termes.indice = IndiceCommercial::Ilat; })
            << QStringList{QStringLiteral("janvier 2024|1055,50|Coeff. ILAT :133,69/126,66")};
        // When the new quarter is not published, the coefficient falls back to 1 with "(indice
        // inconnu)" and the rent is kept.
        QTest::newRow("ILAT pas encore publié")
            << QByteArray()
            << Bail(TypeBail::Commercial, QDate(2024, 7, 1), QDate(2025, 12, 31), 2, 2024, 1000,
                    [](DonneesBail &b) { b.Termes.indice = IndiceCommercial::Ilat; })
            << QStringList{QStringLiteral("juillet 2025|1000,00|Coeff. ILAT : 1 (indice inconnu)")};
        // L'ILC manque aux 2e, 3e et 4e trimestres 2009 et au 4e 2008.
        QTest::newRow("ILC absent du fichier")
            << QByteArray() << Bail(TypeBail::Commercial, QDate(2009, 1, 1), QDate(2010, 12, 31), 4, 2008, 1000, Ilc())
            << QStringList{QStringLiteral("janvier 2010|1000,00|Coeff. ILC : 1 (indice inconnu)")};
        // A habitation lease ignores both the commercial index choice and the PME flag and is
        // revised with the IRL.
        QTest::newRow("habitation : l'indice commercial ne joue pas")
            << QByteArray() << Bail(TypeBail::Habitation, QDate(2022, 1, 1), QDate(2023, 12, 31), 4, 2021, 1000, Ilc(true))
            << QStringList{QStringLiteral("janvier 2023|1034,99|Coeff. IRL :137,26/132,62")};

        // Référence 4e trimestre 2021 (IRL 132,62, le même partout), première
        // révision avec le 4e trimestre 2022 : 1000 x 137,26/132,62 = 1034,99 en
        // métropole, x 135,27/132,62 = 1019,98 en Corse, x 135,93/132,62 =
        // 1024,96 outre-mer. Puis le 4e trimestre 2023 : 1034,99 x 142,06/137,26
        // = 1071,18 ; 1019,98 x 137,97/135,27 = 1040,34 ; 1024,96 x 139,32/135,93 = 1050,52.
        QTest::newRow("IRL métropole")
            << QByteArray() << Bail(TypeBail::Habitation, QDate(2022, 1, 1), QDate(2024, 12, 31), 4, 2021, 1000)
            << QStringList{QStringLiteral("janvier 2023|1034,99|Coeff. IRL :137,26/132,62"),
                           QStringLiteral("janvier 2024|1071,18|Coeff. IRL :142,06/137,26")};
        // Same lease as the metropolitan row; only the zone changes, and with it the series named
        // in the comment.
        QTest::newRow("IRL de la Corse")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2022, 1, 1), QDate(2024, 12, 31), 4, 2021, 1000, Zone(ZoneLogement::Corse))
            << QStringList{QStringLiteral("janvier 2023|1019,98|Coeff. IRL Corse :135,27/132,62"),
                           QStringLiteral("janvier 2024|1040,34|Coeff. IRL Corse :137,97/135,27")};
        // The overseas series gets its own comment label "IRL outre-mer", checked against nomSerie
        // in revisions().
        QTest::newRow("IRL d'outre-mer")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2022, 1, 1), QDate(2024, 12, 31), 4, 2021, 1000,
                    Zone(ZoneLogement::OutreMer))
            << QStringList{QStringLiteral("janvier 2023|1024,96|Coeff. IRL outre-mer :135,93/132,62"),
                           QStringLiteral("janvier 2024|1050,52|Coeff. IRL outre-mer :139,32/135,93")};
        // Jusqu'au 2e trimestre 2022, l'IRL de la Corse est le national :
        // 1000 x 132,62/130,52 = 1016,09.
        QTest::newRow("Corse avant le 3e trimestre 2022 : valeurs nationales")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2021, 1, 1), QDate(2022, 12, 31), 4, 2020, 1000, Zone(ZoneLogement::Corse))
            << QStringList{QStringLiteral("janvier 2022|1016,09|Coeff. IRL Corse :132,62/130,52")};
        // L'IRL national du 2e trimestre 2025 est publié, pas celui de la Corse.
        QTest::newRow("IRL de la Corse inconnu : jamais le national")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2024, 7, 1), QDate(2025, 12, 31), 2, 2024, 1000, Zone(ZoneLogement::Corse))
            << QStringList{QStringLiteral("juillet 2025|1000,00|Coeff. IRL Corse : 1 (indice inconnu)")};
        // Sans second fichier, les trimestres d'avant le 3e de 2022 se lisent
        // dans l'IRL national : 500 x 119,69/117,81 = 507,98.
        QTest::newRow("Corse, petite table sans séries complémentaires")
            << QByteArray(Indices2010)
            << Bail(TypeBail::Habitation, QDate(2010, 1, 1), QDate(2011, 12, 31), 1, 2010, 500, Zone(ZoneLogement::Corse))
            << QStringList{QStringLiteral("janvier 2011|507,98|Coeff. IRL Corse :119,69/117,81")};
        // La zone ne change que l'IRL de 2008. Moyennes de l'ICC : (1127 + 1093 +
        // 1089 + 1083)/4 = 1098 et (1065 + 1080 + 1074 + 1071)/4 = 1072,5 ;
        // 1000 x 1098/1072,5 = 1023,78.
        QTest::newRow("Corse, révision à la moyenne de l'ICC")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2000, 1, 1), QDate(2001, 12, 31), 4, 1999, 1000, Zone(ZoneLogement::Corse))
            << QStringList{QStringLiteral("janvier 2001|1023,78|Coeff. MII :1098/1072,5")};

        // Bail du 01/09/2022 : conclu après le gel, gelé dès sa première révision.
        QTest::newRow("classe G, bail du 01/09/2022")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2022, 9, 1), QDate(2024, 12, 31), 2, 2022, 1000, Dpe(u'G'))
            << QStringList{QStringLiteral("septembre 2023|1000,00|Gel du loyer : logement classé G"),
                           QStringLiteral("septembre 2024|1000,00|Gel du loyer : logement classé G")};
        // Conclu en 2020, renouvelé le 01/01/2023 : 1000 x 130,52/130,26 = 1002,00 ;
        // x 132,62/130,52 = 1018,12 ; gelé à partir de 2023.
        QTest::newRow("classe G, renouvelé le 01/01/2023")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2020, 1, 1), QDate(2024, 12, 31), 4, 2019, 1000,
                    Dpe(u'G', QDate(2023, 1, 1)))
            << QStringList{QStringLiteral("janvier 2021|1002,00|Coeff. IRL :130,52/130,26"),
                           QStringLiteral("janvier 2022|1018,12|Coeff. IRL :132,62/130,52"),
                           QStringLiteral("janvier 2023|1018,12|Gel du loyer : logement classé G"),
                           QStringLiteral("janvier 2024|1018,12|Gel du loyer : logement classé G")};
        // Conclu le 01/03/2021, jamais renouvelé : 1000 x 132,62/130,52 = 1016,09 ;
        // x 137,26/132,62 = 1051,64 ; x 142,06/137,26 = 1088,42.
        QTest::newRow("classe G, conclu le 01/03/2021 sans renouvellement")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2021, 3, 1), QDate(2024, 12, 31), 4, 2020, 1000, Dpe(u'G'))
            << QStringList{QStringLiteral("mars 2022|1016,09|Coeff. IRL :132,62/130,52"),
                           QStringLiteral("mars 2023|1051,64|Coeff. IRL :137,26/132,62"),
                           QStringLiteral("mars 2024|1088,42|Coeff. IRL :142,06/137,26")};
        // The freeze date itself counts as frozen, while dateDuGel shows that a lease concluded
        // the day before is not frozen.
        QTest::newRow("classe F, renouvelé le 24/08/2022 : le jour du gel")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2021, 9, 1), QDate(2023, 12, 31), 2, 2021, 1000,
                    Dpe(u'F', QDate(2022, 8, 24)))
            << QStringList{QStringLiteral("septembre 2022|1000,00|Gel du loyer : logement classé F")};
        // Only classes F and G freeze rents; class E is revised normally with the national IRL.
        QTest::newRow("classe E : pas de gel")
            << QByteArray() << Bail(TypeBail::Habitation, QDate(2022, 9, 1), QDate(2023, 12, 31), 2, 2022, 1000, Dpe(u'E'))
            << QStringList{QStringLiteral("septembre 2023|1034,97|Coeff. IRL :140,59/135,84")};
        // Outre-mer, le gel vaut pour les contrats du 01/07/2024 et après :
        // 1000 x 139,23/135,84 = 1024,96 (IRL d'outre-mer du 2e trimestre 2023).
        QTest::newRow("classe F outre-mer, conclu le 01/09/2022 : pas de gel")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2022, 9, 1), QDate(2023, 12, 31), 2, 2022, 1000,
                    Dpe(u'F', {}, ZoneLogement::OutreMer))
            << QStringList{QStringLiteral("septembre 2023|1024,96|Coeff. IRL outre-mer :139,23/135,84")};
        // Concluded on the overseas cut-off date, so the first revision is already frozen.
        QTest::newRow("classe F outre-mer, conclu le 01/07/2024")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2024, 7, 1), QDate(2025, 12, 31), 2, 2024, 1000,
                    Dpe(u'F', {}, ZoneLogement::OutreMer))
            << QStringList{QStringLiteral("juillet 2025|1000,00|Gel du loyer : logement classé F")};
        // Révisions non faites, instance le 01/06/2025 : la révision de 2023
        // reste prescrite, celle de 2024 est gelée.
        QTest::newRow("classe G : une révision prescrite le reste")
            << QByteArray()
            << Bail(TypeBail::Habitation, QDate(2022, 9, 1), QDate(2025, 5, 31), 2, 2022, 1000, [](DonneesBail &b) {
                   // Applies the class G modifier first, then turns the lease into one whose
                   // revisions were never applied.
                   Dpe(u'G')(b);
                   // With revisions not applied and the instance date set below, the time limit on
                   // unclaimed revisions comes into play; the expected rows show it takes
                   // precedence over the freeze for the first year.
                   b.RevisionsEffectuees = false;
                   b.DateInstance = QDate(2025, 6, 1);
               })
            << QStringList{QStringLiteral("septembre 2023|1000,00|Révision prescrite"),
                           QStringLiteral("septembre 2024|1000,00|Gel du loyer : logement classé G")};
        // The freeze applies only to habitation leases; with no Ilc modifier, the commercial lease
        // is revised with the ICC.
        QTest::newRow("classe G d'un bail commercial : pas de gel")
            << QByteArray()
            << Bail(TypeBail::Commercial, QDate(2022, 9, 1), QDate(2023, 12, 31), 2, 2022, 1000, Dpe(u'G'))
            << QStringList{QStringLiteral("septembre 2023|1079,86|Coeff. II :2123/1966")};

        // Référence ICC du 1er trimestre 2024, 2227 ; 2e révision avec 2146 :
        // 1000 x 2146/2227 = 963,63.
        const auto augmente = [](bool baisses) {
            // Both "augmenté" rows share one lease, where the ICC falls between the reference
            // quarter and the first revision, so only the baisses flag differs.
            return Bail(TypeBail::Commercial, QDate(2024, 4, 1), QDate(2025, 12, 31), 1, 2024, 1000, [baisses](DonneesBail &b) {
                b.ClauseRevision = 0;
                // baisses decides whether a falling index may still lower a rent whose clause only
                // allows increases.
                b.Termes.baisses = baisses;
            });
        };
        // With decreases applied, the rent follows the ratio below 1 and the comment carries no
        // clause marker.
        QTest::newRow("clause \"augmenté\", baisses appliquées")
            << QByteArray() << augmente(true) << QStringList{QStringLiteral("avril 2025|963,63|Coeff. II :2146/2227")};
        // With decreases refused, the rent is kept and " & Clause d'augmentation" is appended,
        // which revisions() checks against the row's clauseAugmentation flag.
        QTest::newRow("clause \"augmenté\", baisses non appliquées")
            << QByteArray() << augmente(false)
            << QStringList{QStringLiteral("avril 2025|1000,00|Coeff. II :2146/2227 & Clause d'augmentation")};
        // 500 x 1554/1600 = 485,63 ; l'habitation garde la clause.
        QTest::newRow("baisses appliquées, petite table")
            << IndicesBaisse
            << Bail(TypeBail::Commercial, QDate(2010, 1, 1), QDate(2011, 12, 31), 1, 2010, 500, [](DonneesBail &b) {
                   // Same clause settings as the "augmenté" rows, on a small inline table whose
                   // ICC falls.
                   b.ClauseRevision = 0;
                   b.Termes.baisses = true;
               })
            << QStringList{QStringLiteral("janvier 2011|485,63|Coeff. II :1554/1600")};
        // The same settings on a habitation lease: baisses has no effect there, so the IRL
        // decrease is blocked by the clause.
        QTest::newRow("habitation : la clause reste")
            << IndicesBaisse
            << Bail(TypeBail::Habitation, QDate(2010, 1, 1), QDate(2011, 12, 31), 1, 2010, 500, [](DonneesBail &b) {
                   b.ClauseRevision = 0;
                   b.Termes.baisses = true;
               })
            << QStringList{QStringLiteral("janvier 2011|500,00|Coeff. IRL :100/110 & Clause d'augmentation")};
        QTest::newRow("ILC et baisses")
            << QByteArray()
            << Bail(TypeBail::Commercial, QDate(2024, 10, 1), QDate(2025, 12, 31), 3, 2024, 1000, [](DonneesBail &b) {
                   // Combines Ilc() with the decrease settings to show that decreases also pass
                   // through the ILC: 1000 x 137,09/137,71 = 995,50.
                   Ilc()(b);
                   b.ClauseRevision = 0;
                   b.Termes.baisses = true;
               })
            << QStringList{QStringLiteral("octobre 2025|995,50|Coeff. ILC :137,09/137,71")};
    }

    // Runs the schedule once per row, then checks the expected rows and every row's typed flags.
    void revisions()
    {
        QFETCH(QByteArray, indices);
        QFETCH(DonneesBail, bail);
        QFETCH(QStringList, attendues);
        Calcul c;
        // An empty indices column selects the shared shipped tables; otherwise a table is built
        // from the row's raw text.
        c.calculer(bail, indices.isEmpty() ? Publiees() : Tables(indices));
        for (const QString &a : attendues) {
            const QStringList champs = a.split(u'|');
            // A result of 0 or less means no row has that label; the label is printed as the
            // failure message.
            const int r = c.ligne(champs[0]);
            QVERIFY2(r > 0, qPrintable(champs[0]));
            // Compared as displayed text, so rounding and the comma decimal separator are part of
            // what is checked.
            QCOMPARE(c.tempo.texte(r, ColTempo::LoyerDu), champs[1]);
            QCOMPARE(c.tempo.texte(r, ColTempo::Commentaire), champs[2]);
        }
        // Les lignes typées portent les mêmes marques que les commentaires.
        for (int r = 1; r < c.tempo.lignes(); ++r) {
            // Data rows of tempo start at 1 and line up with res.lignes shifted by one; this loop
            // relies on that correspondence.
            const LigneEcheancier &l = c.res.lignes[r - 1];
            const QString commentaire = c.tempo.texte(r, ColTempo::Commentaire);
            // A row is flagged gel exactly when its comment starts with "Gel du loyer".
            QCOMPARE(l.gel, commentaire.startsWith(u"Gel du loyer"));
            // A coefficient counts as known only if present and connu(); an "indice inconnu"
            // comment must match an unknown coefficient.
            QCOMPARE(l.coefficientPresent && l.coefficient.connu(),
                     commentaire.contains(u"Coeff.") && !commentaire.contains(u"indice inconnu"));
            // The clause flag and the " & Clause d'augmentation" suffix must always go together.
            QCOMPARE(l.clauseAugmentation, commentaire.contains(u"Clause d'augmentation"));
            // The prefix check is skipped for indices ordered at or before Irl2005; this lets ICC
            // rows pass, since their comment reads "Coeff. II" while nomSerie() gives "ICC".
            if (l.coefficientPresent)
                QVERIFY2(commentaire.startsWith(QStringLiteral("Coeff. ") + l.coefficient.nomSerie() + QStringLiteral(" :"))
                             || l.coefficient.indice <= IndiceRevision::Irl2005,
                         qPrintable(commentaire));
        }
    }

    // Ce que la ligne dit de son indice : de quoi écrire « série, trimestre et
    // valeur, ancienne et nouvelle » sans relire le commentaire.
    void coefficientDeLaLigne_data()
    {
        // Each row names one schedule row by its label and lists the metadata expected on that
        // row's coefficient.
        QTest::addColumn<DonneesBail>("bail");
        QTest::addColumn<QString>("libelle");
        // The IndiceRevision enum is carried as an int, so it needs no metatype declaration; it is
        // cast back when compared.
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("nom");
        // Expected "new/previous" quarter keys, each a quarter digit followed by the year, e.g.
        // "22022" for the 2nd quarter of 2022.
        QTest::addColumn<QString>("cles");
        QTest::addColumn<double>("nouvelle");
        QTest::addColumn<double>("precedente");
        // For the capped ILC, the new value is the chained capped value 118,41 x 1,035, not a
        // published index, while the previous one is the real ILC.
        QTest::newRow("ILC plafonné")
            << Bail(TypeBail::Commercial, QDate(2021, 7, 1), QDate(2022, 12, 31), 2, 2021, 12000, Ilc(true))
            << QStringLiteral("juillet 2022") << static_cast<int>(IndiceRevision::IlcPlafonne)
            << QStringLiteral("ILC plafonné") << QStringLiteral("22022/22021") << 118.41 * 1.035 << 118.41;
        QTest::newRow("IRL outre-mer")
            << Bail(TypeBail::Habitation, QDate(2022, 1, 1), QDate(2023, 12, 31), 4, 2021, 1000,
                    Zone(ZoneLogement::OutreMer))
            << QStringLiteral("janvier 2023") << static_cast<int>(IndiceRevision::IrlOutreMer)
            << QStringLiteral("IRL outre-mer") << QStringLiteral("42022/42021") << 135.93 << 132.62;
        // Matches the "augmenté" lease: the ICC falls from 2227 to 2146, and the coefficient
        // records both values whatever the clause does.
        QTest::newRow("ICC")
            << Bail(TypeBail::Commercial, QDate(2024, 4, 1), QDate(2025, 12, 31), 1, 2024, 1000)
            << QStringLiteral("avril 2025") << static_cast<int>(IndiceRevision::Icc) << QStringLiteral("ICC")
            << QStringLiteral("12025/12024") << 2146.0 << 2227.0;
    }

    // Computes the schedule on the shipped tables and inspects the typed coefficient of a single
    // row.
    void coefficientDeLaLigne()
    {
        QFETCH(DonneesBail, bail);
        QFETCH(QString, libelle);
        QFETCH(int, indice);
        QFETCH(QString, nom);
        QFETCH(QString, cles);
        QFETCH(double, nouvelle);
        QFETCH(double, precedente);
        Calcul c;
        c.calculer(bail, Publiees());
        const int r = c.ligne(libelle);
        QVERIFY(r > 0);
        // Reference into c.res.lignes, valid as long as the Calcul object lives.
        const CoefficientRevision &k = c.res.lignes[r - 1].coefficient;
        // Checked before the field comparisons; an absent coefficient would make the following
        // comparisons meaningless.
        QVERIFY(c.res.lignes[r - 1].coefficientPresent);
        QCOMPARE(static_cast<int>(k.indice), indice);
        QCOMPARE(k.nomSerie(), nom);
        // Only non-emptiness is checked; the exact long series name is not fixed by these tests.
        QVERIFY(!k.libelleSerie().isEmpty());
        QCOMPARE(k.cleNouvelle + u'/' + k.clePrecedente, cles);
        // The numeric quarter position and the textual key must agree when converted with the same
        // tables.
        QCOMPARE(Publiees().textind(k.trimestreNouveau), k.cleNouvelle);
        // QCOMPARE on doubles is fuzzy, so the product computed in the data slot matches the
        // engine's chained value.
        QCOMPARE(k.valeurNouvelle, nouvelle);
        QCOMPARE(k.valeurPrecedente, precedente);
    }

    // La chaîne plafonnée, trimestre par trimestre, sur une petite table :
    // inconnue dès qu'une valeur qu'elle demande manque.
    void chaineIlcPlafonne_data()
    {
        // Quarter key to look up, and the expected chain value; 0 stands for unknown.
        QTest::addColumn<QString>("cle");
        QTest::addColumn<double>("attendue");
        // The first quarter of 2022 is before the cap window, so the chain equals the ILC itself.
        QTest::newRow("avant la fenêtre : l'ILC") << QStringLiteral("12022") << 110.0;
        // 100 x min(110/100 ; 1,035)
        QTest::newRow("2e trimestre 2022 plafonné") << QStringLiteral("22022") << 103.5;
        // 103,5 x min(102/110 ; 1,035) : une baisse passe entière.
        QTest::newRow("baisse dans la fenêtre") << QStringLiteral("22023") << 103.5 * (102.0 / 110.0);
        // C(1T2023) = 110 x min(140/110 ; 1,035), puis x min(130/140 ; 1,035).
        QTest::newRow("1er trimestre 2024, dernier plafonné") << QStringLiteral("12024") << 110.0 * 1.035 * (130.0 / 140.0);
        // 2e trimestre 2024 : 103,5 x 102/110 x 120/102, sans plafond.
        QTest::newRow("après la fenêtre : la variation entière")
            << QStringLiteral("22024") << 103.5 * (102.0 / 110.0) * (120.0 / 102.0);
        // The chain needs the value a year earlier, and the third quarter of 2021 is empty in the
        // table, so the result is unknown.
        QTest::newRow("valeur d'un an avant absente") << QStringLiteral("32022") << 0.0;
        // The third quarter of 2023 chains through the third quarter of 2022, which is already
        // unknown, so the gap propagates.
        QTest::newRow("trou plus loin dans la chaîne") << QStringLiteral("32023") << 0.0;
        // No row for this quarter exists at all.
        QTest::newRow("trimestre absent") << QStringLiteral("42024") << 0.0;
        // A key that cannot be read as a quarter also yields 0 and causes no failure.
        QTest::newRow("clé illisible") << QStringLiteral("x") << 0.0;
    }

    // Builds a table containing only the ILC series, so IlcPlafonne is tested without the engine.
    void chaineIlcPlafonne()
    {
        QFETCH(QString, cle);
        QFETCH(double, attendue);
        TablesIndices t;
        // Rows go from newest to oldest, and the third quarter of 2021 has an empty value to
        // create a gap.
        t.series().lireTexte("Trimestre\tILC\r\n"
                             "22024\t120\r\n12024\t130\r\n32023\t125\r\n22023\t102\r\n12023\t140\r\n"
                             "32022\t111\r\n22022\t110\r\n12022\t110\r\n32021\t\r\n22021\t100\r\n12021\t100\r\n");
        // Exact double equality is not required: QCOMPARE compares doubles fuzzily.
        QCOMPARE(IlcPlafonne(t, cle), attendue);
    }

    // Du calcul au résumé : la première révision gelée est datée, le solde
    // suit les loyers de l'échéancier. Rien de réglé, instance au 31/12/2024 :
    // dus depuis le 31/12/2021, 1002 x 1/31 + 36 x 1018,12 = 36684,64.
    void resumeDUnBailGele()
    {
        // Same lease as the "renouvelé" class G row in revisions(), reused to follow the results
        // into the balance and summary code.
        const DonneesBail b = Bail(TypeBail::Habitation, QDate(2020, 1, 1), QDate(2024, 12, 31), 4, 2019, 1000,
                                   Dpe(u'G', QDate(2023, 1, 1)));
        Calcul c;
        c.calculer(b, Publiees());
        Grille solde;
        // CalculerPrescriptions fills the solde grid and returns the state whose first freeze date
        // and total are checked below.
        const EtatSolde etat =
            CalculerPrescriptions(b, c.res.lignes, c.res.largeurPeriode, c.res.libelles.monnaiedu2, solde);
        // The first frozen revision is the renewal date given to Dpe.
        QCOMPARE(etat.PremierGel, QDate(2023, 1, 1));
        // The total is compared as formatted text, with a comma decimal and two digits.
        QCOMPARE(etat.totalecart, QStringLiteral("36684,64"));
        const QString resume = AfficherResume(b, etat, c.res.libelles.monnaiedu2, Publiees(),
                                              c.res.PositionTrimestreReference);
        // Only the end is checked: the freeze line must be the last line of the summary and
        // include the first freeze date.
        QVERIFY(resume.endsWith(QStringLiteral("- Logement classé G : révisions gelées à compter du 01/01/2023 "
                                               "(article 17-1 de la loi du 6 juillet 1989)\n")));
    }

    // Les transitions des prescriptions ne touchent pas la limite d'un an des
    // révisions non réclamées.
    void limiteRevisionSansTransition()
    {
        // The lease ends 27/03/2014; Bail places the instance at the end of the lease.
        DonneesBail b = Bail(TypeBail::Habitation, QDate(2010, 1, 1), QDate(2014, 3, 27), 1, 2010, 500);
        b.RevisionsEffectuees = false;
        // With transitions enabled, the one-year limit on unclaimed revisions must still be
        // counted from the instance.
        b.Termes.transitions = true;
        Calcul c;
        c.calculer(b, Tables(Indices2010));
        // One year before the instance: 27/03/2014 gives 27/03/2013.
        QCOMPARE(c.res.DateLimiteRevision, QDate(2013, 3, 27));
        // The January 2013 revision falls before that limit, so it is prescribed instead of
        // applied.
        QCOMPARE(c.texte(QStringLiteral("janvier 2013"), ColTempo::Commentaire), QStringLiteral("Révision prescrite"));
    }

    // All rows share one habitation lease starting 01/09/2022; only the Dpe settings change.
    void dateDuGel_data()
    {
        QTest::addColumn<DonneesBail>("bail");
        QTest::addColumn<QDate>("gel");
        const auto habitation = [](const Modif &m) {
            return Bail(TypeBail::Habitation, QDate(2022, 9, 1), QDate(2025, 12, 31), 2, 2022, 1000, m);
        };
        // Without a class, no freeze date is computed and the result is a null QDate.
        QTest::newRow("non renseignée") << habitation({}) << QDate();
        // Class G with no conclusion date: the freeze starts at the lease start.
        QTest::newRow("G, date de début") << habitation(Dpe(u'G')) << QDate(2022, 9, 1);
        // The renewal date given as conclusion becomes the freeze start.
        QTest::newRow("F, renouvellement") << habitation(Dpe(u'F', QDate(2023, 1, 1))) << QDate(2023, 1, 1);
        // Concluded the day before the freeze date, the lease is outside the freeze, unlike the
        // row concluded on the freeze date itself in revisions().
        QTest::newRow("G, conclu la veille du gel") << habitation(Dpe(u'G', QDate(2022, 8, 23))) << QDate();
        // Overseas leases are frozen only if concluded from 01/07/2024, so one concluded the day
        // before is not.
        QTest::newRow("G, outre-mer avant le 01/07/2024")
            << habitation(Dpe(u'G', QDate(2024, 6, 30), ZoneLogement::OutreMer)) << QDate();
        // Corsica follows the metropolitan rule, not the overseas one.
        QTest::newRow("G, Corse : la date de métropole")
            << habitation(Dpe(u'G', {}, ZoneLogement::Corse)) << QDate(2022, 9, 1);
    }

    void dateDuGel()
    {
        QFETCH(DonneesBail, bail);
        QFETCH(QDate, gel);
        // A null expected date means DateGelLoyers must report that the lease is never frozen.
        QCOMPARE(DateGelLoyers(bail), gel);
    }
};

// The class declares Q_OBJECT inside this .cpp, so the moc output included on the next line is
// required for its slots to be found.
VARONEL_TEST(TestTermesLoi)
#include "TestTermesLoi.moc"
