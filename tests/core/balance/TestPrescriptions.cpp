/*
 * Checks how prescription is applied when a rent schedule is turned into a balance. It covers the
 * limit dates for sums due and for overpayments by claim date and lease type, the fate of a single
 * schedule line, the total across currencies, the width of the period column, and a recalculation
 * over an already filled balance. Each test builds a schedule with EcheancierVide and
 * AjouterPeriode and prepares the balance grid. It then runs CalculerPrescriptions with a lease
 * from BailEssai and compares the returned EtatSolde and the rows written into the balance. The
 * single-line cases are listed once in CasLignes and fed to ligne through ligne_data.
 */
#include "EcheancierEssai.h"
#include "LanceurTests.h"
#include "balance/Solde.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Une ligne d'échéancier et son sort dans le solde. Le cas commun : juin 2017,
// 100,00 € dus, rien de réglé, instance du 15/06/2020 (habitation) ; chaque
// cas ne dit que ce qui en diffère.
struct CasLigne
{
    // Used as the QTest row name, so each case needs its own text.
    const char *nom = "";
    QString instance = u"15/06/2020"_s;
    bool commercial = false;
    QString debut = u"01/06/2017"_s, fin = u"30/06/2017"_s;
    QString du = u"100,00"_s, monnaieDue = u"€"_s;
    QString regle = u"0,00"_s, monnaieReglee = u"€"_s;
    QString commentaire = {};
    // Display currency passed to CalculerPrescriptions: the expected total is in this currency,
    // while the row's gap stays in the line's due currency.
    QString monnaiedu2 = u"€"_s;
    // Attendu
    bool retenue = false;
    // Expected cells of the kept row; they are only checked when retenue is true.
    QString libelle = {}, ecart = {}, commentaireSolde = {};
    bool dusPrescrits = false, tropVersesPrescrits = false;
    // Expected totalecart text; "0,00" when no line is kept.
    QString total = u"0,00"_s;
};
// Registering the struct lets QTest carry a whole case in one data column.
Q_DECLARE_METATYPE(CasLigne)

const QList<CasLigne> &CasLignes()
{
    static const QString F = u"F"_s;
    // Worked examples. In the first case, a 15/06/2020 claim keeps 15 to 30 June, so 100,00 ×
    // 16/30 = 53,33. In "francs dus réglés en euros" the gap stays in francs: 700,00 − 100,00 ×
    // 6,55957 = 44,04 F. In the "égaux au centime" cases, 100 F is 15,2449 € and 100 € is 655,957
    // F, both equal to the amount due at the cent, so no row is kept. The last case keeps 17 to 31
    // January, 15 of 31 days: −30,00 × 15/31 = −14,52.
    static const QList<CasLigne> cas = {
        {.nom = "prescription partielle 53,33",
         .retenue = true, .libelle = u"du 15 au 30 juin 2017"_s, .ecart = u"53,33"_s,
         .commentaireSolde = u"Prescription partielle : 100,00x16/30"_s, .dusPrescrits = true, .total = u"53,33"_s},
        {.nom = "partielle après le commentaire de l'échéancier",
         .commentaire = u"Coeff. IRL :125,28/124,25"_s,
         .retenue = true, .libelle = u"du 15 au 30 juin 2017"_s, .ecart = u"53,33"_s,
         .commentaireSolde = u"Coeff. IRL :125,28/124,25 & Prescription partielle : 100,00x16/30"_s,
         .dusPrescrits = true, .total = u"53,33"_s},
        {.nom = "début sur la date limite : retenue entière", .instance = u"01/06/2020"_s,
         .retenue = true, .libelle = u"juin 2017"_s, .ecart = u"100,00"_s, .total = u"100,00"_s},
        {.nom = "mois avant la date limite : prescrit", .instance = u"01/06/2020"_s,
         .debut = u"01/05/2017"_s, .fin = u"31/05/2017"_s,
         .dusPrescrits = true},
        {.nom = "fin sur la date limite : un jour", .instance = u"30/06/2020"_s,
         .retenue = true, .libelle = u"du 30 au 30 juin 2017"_s, .ecart = u"3,33"_s,
         .commentaireSolde = u"Prescription partielle : 100,00x1/30"_s, .dusPrescrits = true, .total = u"3,33"_s},
        {.nom = "période partielle de l'échéancier coupée", .instance = u"20/06/2020"_s,
         .debut = u"15/06/2017"_s, .regle = u""_s,
         .retenue = true, .libelle = u"du 20 au 30 juin 2017"_s, .ecart = u"68,75"_s,
         .commentaireSolde = u"Prescription partielle : 100,00x11/16"_s, .dusPrescrits = true, .total = u"68,75"_s},
        {.nom = "francs dus réglés en euros", .instance = u"15/01/2002"_s,
         .debut = u"01/12/2001"_s, .fin = u"31/12/2001"_s, .du = u"700,00"_s, .monnaieDue = F,
         .regle = u"100,00"_s, .monnaiedu2 = F,
         .retenue = true, .libelle = u"décembre 2001"_s, .ecart = u"44,04"_s, .total = u"44,04"_s},
        {.nom = "euros dus réglés en francs égaux au centime", .instance = u"01/06/2020"_s,
         .debut = u"01/01/2020"_s, .fin = u"31/01/2020"_s, .du = u"15,24"_s,
         .regle = u"100,00"_s, .monnaieReglee = F},
        {.nom = "francs dus réglés en euros égaux au centime", .instance = u"15/01/2002"_s,
         .debut = u"01/12/2001"_s, .fin = u"31/12/2001"_s, .du = u"655,96"_s, .monnaieDue = F,
         .regle = u"100,00"_s, .monnaiedu2 = F},
        {.nom = "loyer réglé égal au loyer dû", .instance = u"01/06/2020"_s,
         .debut = u"01/01/2020"_s, .fin = u"31/01/2020"_s, .regle = u"100,00"_s},
        {.nom = "trop versé retenu en partie",
         .regle = u"130,00"_s,
         .retenue = true, .libelle = u"du 15 au 30 juin 2017"_s, .ecart = u"-16,00"_s,
         .commentaireSolde = u"Prescription partielle : -30,00x16/30"_s, .tropVersesPrescrits = true,
         .total = u"-16,00"_s},
        {.nom = "trop versé avant 2005 : trente ans en habitation", .instance = u"17/01/2005"_s,
         .debut = u"01/01/1990"_s, .fin = u"31/01/1990"_s, .monnaieDue = F,
         .regle = u"150,00"_s, .monnaieReglee = F, .monnaiedu2 = F,
         .retenue = true, .libelle = u"janvier 1990"_s, .ecart = u"-50,00"_s, .total = u"-50,00"_s},
        {.nom = "dû avant 2005 : cinq ans", .instance = u"17/01/2005"_s,
         .debut = u"01/01/1990"_s, .fin = u"31/01/1990"_s, .du = u"150,00"_s, .monnaieDue = F,
         .regle = u"100,00"_s, .monnaieReglee = F, .monnaiedu2 = F,
         .dusPrescrits = true},
        {.nom = "trop versé avant 2005 : dix ans en commercial", .instance = u"17/01/2005"_s, .commercial = true,
         .debut = u"01/01/1990"_s, .fin = u"31/01/1990"_s, .monnaieDue = F,
         .regle = u"150,00"_s, .monnaieReglee = F, .monnaiedu2 = F,
         .tropVersesPrescrits = true},
        {.nom = "limite de trop versé pour un trop versé", .instance = u"17/01/2005"_s, .commercial = true,
         .debut = u"01/01/1995"_s, .fin = u"31/01/1995"_s, .monnaieDue = F,
         .regle = u"130,00"_s, .monnaieReglee = F, .monnaiedu2 = F,
         .retenue = true, .libelle = u"du 17 au 31 janvier 1995"_s, .ecart = u"-14,52"_s,
         .commentaireSolde = u"Prescription partielle : -30,00x15/31"_s, .tropVersesPrescrits = true,
         .total = u"-14,52"_s},
    };
    // The list is a function-local static built on first call and returned by reference.
    return cas;
}

// Slots run in declaration order, and each _data slot feeds the slot of the same name.
class TestPrescriptions : public QObject
{
    Q_OBJECT
private slots:
    void limites_data()
    {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<QString>("dus");
        QTest::addColumn<QString>("tropVerses");

        // Each row gives the claim date, the lease type and the expected limits as dd/MM/yyyy. The
        // 26/27 March 2014 rows bracket the five-year and three-year terms for dwelling leases,
        // and the 17/18 January 2005 rows bracket the thirty-year and ten-year overpayment terms.
        QTest::newRow("26/03/2014 habitation : cinq ans") << "26/03/2014" << false << "26/03/2009" << "26/03/2009";
        QTest::newRow("27/03/2014 habitation : trois ans") << "27/03/2014" << false << "27/03/2011" << "27/03/2011";
        QTest::newRow("27/03/2014 commercial : cinq ans") << "27/03/2014" << true << "27/03/2009" << "27/03/2009";
        QTest::newRow("26/03/2014 commercial") << "26/03/2014" << true << "26/03/2009" << "26/03/2009";
        QTest::newRow("18/01/2005 habitation") << "18/01/2005" << false << "18/01/2000" << "18/01/2000";
        QTest::newRow("17/01/2005 habitation : trente ans") << "17/01/2005" << false << "17/01/2000" << "17/01/1975";
        QTest::newRow("17/01/2005 commercial : dix ans") << "17/01/2005" << true << "17/01/2000" << "17/01/1995";
        // 29 February has no counterpart three or five years earlier, and the expected limit is 1
        // March, not 28 February.
        QTest::newRow("29/02/2016 habitation : 1er mars") << "29/02/2016" << false << "01/03/2013" << "01/03/2013";
        QTest::newRow("29/02/2004 habitation : 1er mars") << "29/02/2004" << false << "01/03/1999" << "01/03/1974";
    }
    void limites()
    {
        QFETCH(QString, instance);
        QFETCH(bool, commercial);
        QFETCH(QString, dus);
        QFETCH(QString, tropVerses);

        // CalculerLimitesPrescription takes only the lease type and the claim date, so the limits
        // are checked without any schedule.
        const DonneesBail bail = BailEssai(commercial ? TypeBail::Commercial : TypeBail::Habitation, instance);
        const LimitesPrescription l = CalculerLimitesPrescription(bail.TypeDeBail, bail.DateInstance);
        QCOMPARE(TexteDate(l.DateLimiteDus), dus);
        QCOMPARE(TexteDate(l.DateLimiteTropVerses), tropVerses);

        // Le solde retient les mêmes dates.
        Grille solde;
        // Even an empty schedule makes CalculerPrescriptions report limit dates, and they must
        // equal the direct computation.
        const Grille tempo = EcheancierVide();
        const EtatSolde etat = CalculerPrescriptions(bail, Lignes(tempo), tempo.largeur(0), QStringLiteral("€"), solde);
        QCOMPARE(etat.DateLimiteDus, l.DateLimiteDus);
        QCOMPARE(etat.DateLimiteTropVerses, l.DateLimiteTropVerses);
    }

    // Une ligne d'échéancier, son sort dans le solde.
    void ligne_data()
    {
        QTest::addColumn<CasLigne>("cas");
        for (const CasLigne &c : CasLignes())
            QTest::newRow(c.nom) << c;
    }
    void ligne()
    {
        QFETCH(CasLigne, cas);

        Grille tempo = EcheancierVide();
        // One period with the case's dates, amounts, currencies and schedule comment.
        AjouterPeriode(tempo, cas.debut, cas.fin, cas.du, cas.monnaieDue, cas.regle, cas.monnaieReglee,
                       cas.commentaire);
        Grille solde;
        // Row 0 of the prepared grid is the header, so the kept line lands in row 1.
        PreparerGrilleSolde(solde);
        const DonneesBail bail =
            BailEssai(cas.commercial ? TypeBail::Commercial : TypeBail::Habitation, cas.instance);
        // tempo.largeur(0) is the schedule's period column width, which the balance follows unless
        // a rebuilt label needs more.
        const EtatSolde etat = CalculerPrescriptions(bail, Lignes(tempo), tempo.largeur(0), cas.monnaiedu2, solde);

        QCOMPARE(etat.DusPrescrits, cas.dusPrescrits);
        QCOMPARE(etat.TropVersesPrescrits, cas.tropVersesPrescrits);
        QCOMPARE(etat.totalecart, cas.total);
        // A kept line adds exactly one data row; a prescribed or settled line adds none.
        QCOMPARE(solde.lignesDonnees(), cas.retenue ? 1 : 0);
        if (!cas.retenue)
            return;
        // Expected row: label, due amount and currency, paid amount and currency, gap, gap
        // currency (the due currency again), and the balance comment. The amounts come straight
        // from the inputs, so an empty paid amount stays empty.
        const QStringList attendu = {cas.libelle, cas.du,   cas.monnaieDue,      cas.regle,
                                     cas.monnaieReglee, cas.ecart, cas.monnaieDue, cas.commentaireSolde};
        QCOMPARE(solde.ligne(1), attendu);
    }

    // Le total se tient dans la monnaie d'affichage, sans arrondi entre les lignes ;
    // chaque écart reste dans la monnaie de sa ligne.
    void total_data()
    {
        QTest::addColumn<QStringList>("dus");          // montant et monnaie, un mois chacun
        QTest::addColumn<QString>("monnaiedu2");
        QTest::addColumn<QStringList>("ecarts");
        QTest::addColumn<QString>("total");

        // Three gaps of 1,00 F total 3 / 6,55957 = 0,457, which rounds to 0,46 €. Rounding each
        // line first would give 3 × 0,15 = 0,45, so the lines are summed before rounding.
        QTest::newRow("affichage en euros, lignes en francs")
            << QStringList{u"1,00"_s, u"F"_s, u"1,00"_s, u"F"_s, u"1,00"_s, u"F"_s} << u"€"_s
            << QStringList{u"1,00"_s, u"1,00"_s, u"1,00"_s} << u"0,46"_s;
        // 10,00 € × 6,55957 = 65,5957, which gives 65,60 F.
        QTest::newRow("affichage en francs, ligne en euros")
            << QStringList{u"10,00"_s, u"€"_s} << u"F"_s << QStringList{u"10,00"_s} << u"65,60"_s;
        // 100 F is 15,2449 €; adding 10,00 € gives 25,24 €.
        QTest::newRow("francs et euros, affichage en euros")
            << QStringList{u"100,00"_s, u"F"_s, u"10,00"_s, u"€"_s} << u"€"_s
            << QStringList{u"100,00"_s, u"10,00"_s} << u"25,24"_s;
        // A sum due and an overpayment add with their signs: 100 − 30 = 70.
        QTest::newRow("dû et trop versé se compensent")
            << QStringList{u"100,00"_s, u"€"_s, u"-30,00"_s, u"€"_s} << u"€"_s
            << QStringList{u"100,00"_s, u"-30,00"_s} << u"70,00"_s;
    }
    void total()
    {
        QFETCH(QStringList, dus);
        QFETCH(QString, monnaiedu2);
        QFETCH(QStringList, ecarts);
        QFETCH(QString, total);

        Grille tempo = EcheancierVide();
        // dus holds amount/currency pairs. i steps by two, and i + 1 < size drops an unpaired
        // trailing amount. Pair k becomes month k + 1 of 2019, from the 1st to the day before the
        // next month's 1st, with 0,00 paid in the same currency, so each gap equals the amount
        // due.
        for (int i = 0; i + 1 < dus.size(); i += 2) {
            const QDate d(2019, 1 + i / 2, 1);
            AjouterPeriode(tempo, TexteDate(d), TexteDate(d.addMonths(1).addDays(-1)), dus[i], dus[i + 1],
                           u"0,00"_s, dus[i + 1]);
        }
        Grille solde;
        PreparerGrilleSolde(solde);
        const EtatSolde etat =
            CalculerPrescriptions(BailEssai(TypeBail::Habitation, u"01/06/2020"_s), Lignes(tempo), tempo.largeur(0), monnaiedu2, solde);
        QCOMPARE(etat.totalecart, total);
        QCOMPARE(solde.lignesDonnees(), ecarts.size());
        // Data row r matches pair r − 1. Its gap currency must be the line's own currency, not the
        // display one.
        for (int r = 1; r < solde.lignes(); ++r) {
            QCOMPARE(solde.texte(r, ColonnesSolde::Ecart), ecarts[r - 1]);
            QCOMPARE(solde.texte(r, ColonnesSolde::MonnaieEcart), dus[2 * (r - 1) + 1]);
        }
    }

    // La colonne des périodes suit l'échéancier et s'élargit pour un libellé refait.
    void largeurPeriode_data()
    {
        QTest::addColumn<int>("largeurTempo");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<int>("largeur");

        // 100 twips par caractère : "du 15 au 30 juin 2017" fait 2100, plus 120.
        QTest::newRow("libellé refait plus large") << 2000 << "15/06/2020" << 2220;
        // A schedule column wider than the rebuilt label keeps its width.
        QTest::newRow("libellé refait plus étroit") << 4000 << "15/06/2020" << 4000;
        // On 01/06/2020 the June 2017 line is whole and its label is not rebuilt. The width then
        // follows the schedule, not the 5000 left in the balance.
        QTest::newRow("sans prescription partielle") << 1500 << "01/06/2020" << 1500;
    }
    void largeurPeriode()
    {
        QFETCH(int, largeurTempo);
        QFETCH(QString, instance);
        QFETCH(int, largeur);

        // The argument sets the schedule's period column width.
        Grille tempo = EcheancierVide(largeurTempo);
        // Libellé long de l'échéancier : seuls les libellés refaits se mesurent ici.
        AjouterPeriode(tempo, u"01/06/2017"_s, u"30/06/2017"_s, u"100,00"_s, u"€"_s, u"0,00"_s, u"€"_s);
        Grille solde;
        PreparerGrilleSolde(solde);
        // The earlier width must not carry over: every expected value comes from the schedule or
        // from the measured label.
        RecadrerSolde(solde, 5000); // largeur d'un calcul précédent
        // Injected measure of 100 per character, so expected widths follow from label length
        // alone.
        const auto mesure = [](const QString &t) { return 100 * static_cast<int>(t.size()); };
        const EtatSolde etat =
            CalculerPrescriptions(BailEssai(TypeBail::Habitation, instance), Lignes(tempo), tempo.largeur(0), u"€"_s, solde, mesure);
        QCOMPARE(etat.largeurPeriode, largeur);
        QCOMPARE(solde.largeur(ColonnesSolde::Periode), largeur);
    }

    // A balance already holding an old row and a "Recalcul" tag is recomputed. Only the new
    // schedule's rows remain, and the tag is cleared.
    void recalculRepartDeZero()
    {
        Grille solde;
        PreparerGrilleSolde(solde);
        solde.ajouterLigne({u"ancienne"_s});
        solde.setTag(u"Recalcul"_s);

        Grille tempo = EcheancierVide();
        // January is fully paid and yields no row.
        AjouterPeriode(tempo, u"01/01/2020"_s, u"31/01/2020"_s, u"100,00"_s, u"€"_s, u"100,00"_s, u"€"_s);
        // February leaves 100,00 − 90,00 = 10,00 due, and its schedule comment is carried into the
        // balance.
        AjouterPeriode(tempo, u"01/02/2020"_s, u"29/02/2020"_s, u"100,00"_s, u"€"_s, u"90,00"_s, u"€"_s,
                       u"Coeff. IRL :130,57/129,99"_s);
        const EtatSolde etat =
            CalculerPrescriptions(BailEssai(TypeBail::Habitation, u"01/06/2020"_s), Lignes(tempo), tempo.largeur(0), u"€"_s, solde);

        QVERIFY(solde.tag().isEmpty());
        QCOMPARE(solde.lignesDonnees(), 1);
        // The header row survives the reset.
        QCOMPARE(solde.texte(0, ColonnesSolde::Ecart), u"Ecart"_s);
        QCOMPARE(solde.texte(1, ColonnesSolde::Periode), u"février 2020"_s);
        QCOMPARE(solde.texte(1, ColonnesSolde::Commentaires), u"Coeff. IRL :130,57/129,99"_s);
        QCOMPARE(etat.totalecart, u"10,00"_s);
        // Only the two gap cells of the kept row are light yellow; every other column is white.
        for (int c = 0; c < ColonnesSolde::Nombre; ++c) {
            const bool jaune = c == ColonnesSolde::Ecart || c == ColonnesSolde::MonnaieEcart;
            QCOMPARE(solde.couleur(1, c), jaune ? Couleurs::JauneClair : Couleurs::Blanc);
        }
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp file.
VARONEL_TEST(TestPrescriptions)
#include "TestPrescriptions.moc"
