/*
 * Checks the full statement that ConstruireEtatComplet builds from a hand-written schedule and a
 * prepared balance grid: every row's text, the string of greyed row numbers, the two prescription
 * flags and the limit date. The lease's instance date decides which periods are prescribed; the
 * statement also takes its column widths and some rows from the balance grid, which the tests
 * compare.
 */
#include "EcheancierEssai.h"
#include "LanceurTests.h"
#include "balance/Solde.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestEtatComplet : public QObject
{
    Q_OBJECT
private slots:
    void toutesLesPeriodes()
    {
        const QString e = u"€"_s;
        // April and May are left out, so the schedule has six periods and the statement six data
        // rows.
        Grille tempo = EcheancierVide();
        AjouterPeriode(tempo, u"01/01/2017"_s, u"31/01/2017"_s, u"100,00"_s, e, u"100,00"_s, e,
                       u"Coeff. IRL :125,28/124,25"_s);
        AjouterPeriode(tempo, u"01/02/2017"_s, u"28/02/2017"_s, u"100,00"_s, e, u"90,00"_s, e,
                       u"Clause d'augmentation"_s);
        AjouterPeriode(tempo, u"01/03/2017"_s, u"31/03/2017"_s, u"100,00"_s, e, u""_s, e);
        AjouterPeriode(tempo, u"01/06/2017"_s, u"30/06/2017"_s, u"100,00"_s, e, u"0,00"_s, e);
        AjouterPeriode(tempo, u"01/07/2017"_s, u"31/07/2017"_s, u"100,00"_s, e, u"130,00"_s, e);
        AjouterPeriode(tempo, u"01/08/2017"_s, u"31/08/2017"_s, u"100,00"_s, e, u"100,00"_s, e);

        // With instance on 15/06/2020 the limit date checked below is 15/06/2017, which falls
        // inside the June period.
        const DonneesBail bail = BailEssai(TypeBail::Habitation, u"15/06/2020"_s);
        Grille solde;
        // The balance grid is prepared and given its width before CalculerPrescriptions fills it;
        // ConstruireEtatComplet then reads it.
        PreparerGrilleSolde(solde);
        RecadrerSolde(solde, 2600);
        const EtatSolde etatSolde = CalculerPrescriptions(bail, Lignes(tempo), tempo.largeur(0), e, solde);
        const EtatComplet etat = ConstruireEtatComplet(bail, Lignes(tempo), solde);
        const Grille &g = etat.GrilleComplet;

        // June is cut at the limit into "du 15 au 30" and its due is prorated over the 16 days out
        // of 30: 100,00 × 16 / 30 = 53,33, nothing paid so a gap of 53,33. July paid 130,00
        // against 100,00 gives -30,00. February keeps its comment after "Prescrit & ".
        const QList<QStringList> attendu = {
            {u"Période"_s, u"Loyer max."_s, u""_s, u"Loyer réglé"_s, u""_s, u"Ecart"_s, u""_s, u"Commentaires"_s},
            {u"janvier 2017"_s, u"100,00"_s, e, u"100,00"_s, e, u"0,00"_s, e, u"Coeff. IRL :125,28/124,25"_s},
            {u"février 2017"_s, u"100,00"_s, e, u"90,00"_s, e, u"10,00"_s, e, u"Prescrit & Clause d'augmentation"_s},
            {u"mars 2017"_s, u"100,00"_s, e, u""_s, e, u"100,00"_s, e, u"Prescrit"_s},
            {u"du 15 au 30 juin 2017"_s, u"100,00"_s, e, u"0,00"_s, e, u"53,33"_s, e,
             u"Prescription partielle : 100,00x16/30"_s},
            {u"juillet 2017"_s, u"100,00"_s, e, u"130,00"_s, e, u"-30,00"_s, e, u""_s},
            {u"août 2017"_s, u"100,00"_s, e, u"100,00"_s, e, u"0,00"_s, e, u""_s},
        };
        QCOMPARE(g.lignes(), attendu.size());
        for (int r = 0; r < g.lignes(); ++r)
            QCOMPARE(g.ligne(r), attendu[r]);
        // Each row number sits in a three-character field: the header 000, then rows 4 and 5, June
        // and July.
        QCOMPARE(etat.lignesGrisees, u" 000  004 005 "_s);
        QVERIFY(etat.DusPrescrits);
        QVERIFY(!etat.TropVersesPrescrits);
        QCOMPARE(etat.DateLimiteDus, QDate(2017, 6, 15));

        // Les largeurs sont celles du solde ; les lignes grisées sont celles du solde.
        for (int c = 0; c < ColonnesSolde::Nombre; ++c)
            QCOMPARE(g.largeur(c), solde.largeur(c));
        QCOMPARE(etatSolde.DusPrescrits, etat.DusPrescrits);
        // The balance holds just two data rows, identical to the statement's June and July rows.
        QCOMPARE(solde.lignesDonnees(), 2);
        QCOMPARE(solde.ligne(1), g.ligne(4));
        QCOMPARE(solde.ligne(2), g.ligne(5));
    }

    // Each case pays the same amount in both months, so May and June both have a gap or both have
    // none.
    void lignesGrisees_data()
    {
        QTest::addColumn<QString>("regle");
        QTest::addColumn<QString>("grisees");
        QTest::addColumn<QString>("commentaire");
        QTest::addColumn<bool>("dus");
        QTest::addColumn<bool>("trop");

        // Deux mois : mai 2017 (avant la limite du 15/06/2017) puis juin 2017.
        QTest::newRow("tout réglé : seul l'en-tête") << "100,00" << " 000  " << "" << false << false;
        // Paying 0,00 leaves a due: May gets "Prescrit" and row 2, June, is greyed, as when 150,00
        // is overpaid.
        QTest::newRow("dû : juin en partie") << "0,00" << " 000  002 " << "Prescrit" << true << false;
        QTest::newRow("trop versé : juin en partie") << "150,00" << " 000  002 " << "Prescrit" << false << true;
    }
    void lignesGrisees()
    {
        QFETCH(QString, regle);
        QFETCH(QString, grisees);
        QFETCH(QString, commentaire);
        QFETCH(bool, dus);
        QFETCH(bool, trop);

        const QString e = u"€"_s;
        Grille tempo = EcheancierVide();
        AjouterPeriode(tempo, u"01/05/2017"_s, u"31/05/2017"_s, u"100,00"_s, e, regle, e);
        AjouterPeriode(tempo, u"01/06/2017"_s, u"30/06/2017"_s, u"100,00"_s, e, regle, e);
        Grille solde;
        PreparerGrilleSolde(solde);
        const EtatComplet etat =
            ConstruireEtatComplet(BailEssai(TypeBail::Habitation, u"15/06/2020"_s), Lignes(tempo), solde);
        QCOMPARE(etat.lignesGrisees, grisees);
        QCOMPARE(etat.GrilleComplet.lignesDonnees(), 2);
        // Row 1 is May, the month wholly before the limit.
        QCOMPARE(etat.GrilleComplet.texte(1, ColonnesSolde::Commentaires), commentaire);
        QCOMPARE(etat.DusPrescrits, dus);
        QCOMPARE(etat.TropVersesPrescrits, trop);
    }

    // Au-delà de 999 lignes, le numéro garde tous ses chiffres.
    void numerosAuDelaDeMille()
    {
        const QString e = u"€"_s;
        Grille tempo = EcheancierVide();
        QDate d(1930, 1, 1);
        // Each period runs from the 1st to the day before the next month's 1st, so every row is a
        // whole month, from January 1930 for 1001 months.
        for (int i = 0; i < 1001; ++i, d = d.addMonths(1))
            AjouterPeriode(tempo, TexteDate(d), TexteDate(d.addMonths(1).addDays(-1)), u"10,00"_s, e, u"0,00"_s, e);
        Grille solde;
        PreparerGrilleSolde(solde);
        // Instance au 01/01/2004 : les dus sont retenus à partir de janvier 1999, ligne 829.
        const EtatComplet etat = ConstruireEtatComplet(BailEssai(TypeBail::Habitation, u"01/01/2004"_s), Lignes(tempo), solde);
        // Row 829 is 828 months after January 1930, that is 69 years, January 1999.
        QVERIFY(etat.lignesGrisees.startsWith(u" 000  829 830 "_s));
        // Rows 1000 and 1001 take four characters, so the three-character padding no longer
        // applies to them.
        QVERIFY(etat.lignesGrisees.endsWith(u" 999 1000 1001 "_s));
    }
};

// The static registration adds this class to the list that the shared main runs.
VARONEL_TEST(TestEtatComplet)
#include "TestEtatComplet.moc"
