#include "EcheancierEssai.h"
#include "LanceurTests.h"
#include "balance/Solde.h"

#include <QTest>

using namespace Qt::StringLiterals;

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

        QTest::newRow("26/03/2014 habitation : cinq ans") << "26/03/2014" << false << "26/03/2009" << "26/03/2009";
        QTest::newRow("27/03/2014 habitation : trois ans") << "27/03/2014" << false << "27/03/2011" << "27/03/2011";
        QTest::newRow("27/03/2014 commercial : cinq ans") << "27/03/2014" << true << "27/03/2009" << "27/03/2009";
        QTest::newRow("26/03/2014 commercial") << "26/03/2014" << true << "26/03/2009" << "26/03/2009";
        QTest::newRow("18/01/2005 habitation") << "18/01/2005" << false << "18/01/2000" << "18/01/2000";
        QTest::newRow("17/01/2005 habitation : trente ans") << "17/01/2005" << false << "17/01/2000" << "17/01/1975";
        QTest::newRow("17/01/2005 commercial : dix ans") << "17/01/2005" << true << "17/01/2000" << "17/01/1995";
        QTest::newRow("29/02/2016 habitation : 1er mars") << "29/02/2016" << false << "01/03/2013" << "01/03/2013";
        QTest::newRow("29/02/2004 habitation : 1er mars") << "29/02/2004" << false << "01/03/1999" << "01/03/1974";
    }
    void limites()
    {
        QFETCH(QString, instance);
        QFETCH(bool, commercial);
        QFETCH(QString, dus);
        QFETCH(QString, tropVerses);

        const DonneesBail bail = BailEssai(commercial ? TypeBail::Commercial : TypeBail::Habitation, instance);
        const LimitesPrescription l = CalculerLimitesPrescription(bail.TypeDeBail, bail.DateInstance);
        QCOMPARE(TexteDate(l.DateLimiteDus), dus);
        QCOMPARE(TexteDate(l.DateLimiteTropVerses), tropVerses);

        // Le solde retient les mêmes dates.
        Grille solde;
        const Grille tempo = EcheancierVide();
        const EtatSolde etat = CalculerPrescriptions(bail, tempo, QStringLiteral("€"), solde);
        QCOMPARE(etat.DateLimiteDus, l.DateLimiteDus);
        QCOMPARE(etat.DateLimiteTropVerses, l.DateLimiteTropVerses);
    }

    // Une ligne d'échéancier, son sort dans le solde.
    void ligne_data()
    {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("du");
        QTest::addColumn<QString>("monnaieDue");
        QTest::addColumn<QString>("regle");
        QTest::addColumn<QString>("monnaieReglee");
        QTest::addColumn<QString>("commentaire");
        QTest::addColumn<QString>("monnaiedu2");
        QTest::addColumn<bool>("retenue");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<QString>("ecart");
        QTest::addColumn<QString>("commentaireSolde");
        QTest::addColumn<bool>("dusPrescrits");
        QTest::addColumn<bool>("tropVersesPrescrits");
        QTest::addColumn<QString>("total");

        const QString e = QStringLiteral("€"), f = QStringLiteral("F");
        QTest::newRow("prescription partielle 53,33")
            << "15/06/2020" << false << "01/06/2017" << "30/06/2017" << "100,00" << e << "0,00" << e << ""
            << e << true << "du 15 au 30 juin 2017" << "53,33" << "Prescription partielle : 100,00x16/30"
            << true << false << "53,33";
        QTest::newRow("partielle après le commentaire de l'échéancier")
            << "15/06/2020" << false << "01/06/2017" << "30/06/2017" << "100,00" << e << "0,00" << e
            << "Coeff. IRL :125,28/124,25" << e << true << "du 15 au 30 juin 2017" << "53,33"
            << "Coeff. IRL :125,28/124,25 & Prescription partielle : 100,00x16/30" << true << false << "53,33";
        QTest::newRow("début sur la date limite : retenue entière")
            << "01/06/2020" << false << "01/06/2017" << "30/06/2017" << "100,00" << e << "0,00" << e << ""
            << e << true << "juin 2017" << "100,00" << "" << false << false << "100,00";
        QTest::newRow("mois avant la date limite : prescrit")
            << "01/06/2020" << false << "01/05/2017" << "31/05/2017" << "100,00" << e << "0,00" << e << ""
            << e << false << "" << "" << "" << true << false << "0,00";
        QTest::newRow("fin sur la date limite : un jour")
            << "30/06/2020" << false << "01/06/2017" << "30/06/2017" << "100,00" << e << "0,00" << e << ""
            << e << true << "du 30 au 30 juin 2017" << "3,33" << "Prescription partielle : 100,00x1/30"
            << true << false << "3,33";
        QTest::newRow("période partielle de l'échéancier coupée")
            << "20/06/2020" << false << "15/06/2017" << "30/06/2017" << "100,00" << e << "" << e << ""
            << e << true << "du 20 au 30 juin 2017" << "68,75" << "Prescription partielle : 100,00x11/16"
            << true << false << "68,75";
        QTest::newRow("francs dus réglés en euros")
            << "15/01/2002" << false << "01/12/2001" << "31/12/2001" << "700,00" << f << "100,00" << e << ""
            << f << true << "décembre 2001" << "44,04" << "" << false << false << "44,04";
        QTest::newRow("euros dus réglés en francs égaux au centime")
            << "01/06/2020" << false << "01/01/2020" << "31/01/2020" << "15,24" << e << "100,00" << f << ""
            << e << false << "" << "" << "" << false << false << "0,00";
        QTest::newRow("francs dus réglés en euros égaux au centime")
            << "15/01/2002" << false << "01/12/2001" << "31/12/2001" << "655,96" << f << "100,00" << e << ""
            << f << false << "" << "" << "" << false << false << "0,00";
        QTest::newRow("loyer réglé égal au loyer dû")
            << "01/06/2020" << false << "01/01/2020" << "31/01/2020" << "100,00" << e << "100,00" << e << ""
            << e << false << "" << "" << "" << false << false << "0,00";
        QTest::newRow("trop versé retenu en partie")
            << "15/06/2020" << false << "01/06/2017" << "30/06/2017" << "100,00" << e << "130,00" << e << ""
            << e << true << "du 15 au 30 juin 2017" << "-16,00" << "Prescription partielle : -30,00x16/30"
            << false << true << "-16,00";
        QTest::newRow("trop versé avant 2005 : trente ans en habitation")
            << "17/01/2005" << false << "01/01/1990" << "31/01/1990" << "100,00" << f << "150,00" << f << ""
            << f << true << "janvier 1990" << "-50,00" << "" << false << false << "-50,00";
        QTest::newRow("dû avant 2005 : cinq ans")
            << "17/01/2005" << false << "01/01/1990" << "31/01/1990" << "150,00" << f << "100,00" << f << ""
            << f << false << "" << "" << "" << true << false << "0,00";
        QTest::newRow("trop versé avant 2005 : dix ans en commercial")
            << "17/01/2005" << true << "01/01/1990" << "31/01/1990" << "100,00" << f << "150,00" << f << ""
            << f << false << "" << "" << "" << false << true << "0,00";
        QTest::newRow("limite de trop versé pour un trop versé")
            << "17/01/2005" << true << "01/01/1995" << "31/01/1995" << "100,00" << f << "130,00" << f << ""
            << f << true << "du 17 au 31 janvier 1995" << "-14,52" << "Prescription partielle : -30,00x15/31"
            << false << true << "-14,52";
    }
    void ligne()
    {
        QFETCH(QString, instance);
        QFETCH(bool, commercial);
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        QFETCH(QString, du);
        QFETCH(QString, monnaieDue);
        QFETCH(QString, regle);
        QFETCH(QString, monnaieReglee);
        QFETCH(QString, commentaire);
        QFETCH(QString, monnaiedu2);
        QFETCH(bool, retenue);
        QFETCH(QString, libelle);
        QFETCH(QString, ecart);
        QFETCH(QString, commentaireSolde);
        QFETCH(bool, dusPrescrits);
        QFETCH(bool, tropVersesPrescrits);
        QFETCH(QString, total);

        Grille tempo = EcheancierVide();
        AjouterPeriode(tempo, debut, fin, du, monnaieDue, regle, monnaieReglee, commentaire);
        Grille solde;
        PreparerGrilleSolde(solde);
        const DonneesBail bail = BailEssai(commercial ? TypeBail::Commercial : TypeBail::Habitation, instance);
        const EtatSolde etat = CalculerPrescriptions(bail, tempo, monnaiedu2, solde);

        QCOMPARE(etat.DusPrescrits, dusPrescrits);
        QCOMPARE(etat.TropVersesPrescrits, tropVersesPrescrits);
        QCOMPARE(etat.totalecart, total);
        QCOMPARE(solde.lignesDonnees(), retenue ? 1 : 0);
        if (!retenue)
            return;
        const QStringList attendu = {libelle, du, monnaieDue, regle, monnaieReglee, ecart, monnaieDue, commentaireSolde};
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

        QTest::newRow("affichage en euros, lignes en francs")
            << QStringList{u"1,00"_s, u"F"_s, u"1,00"_s, u"F"_s, u"1,00"_s, u"F"_s} << u"€"_s
            << QStringList{u"1,00"_s, u"1,00"_s, u"1,00"_s} << u"0,46"_s;
        QTest::newRow("affichage en francs, ligne en euros")
            << QStringList{u"10,00"_s, u"€"_s} << u"F"_s << QStringList{u"10,00"_s} << u"65,60"_s;
        QTest::newRow("francs et euros, affichage en euros")
            << QStringList{u"100,00"_s, u"F"_s, u"10,00"_s, u"€"_s} << u"€"_s
            << QStringList{u"100,00"_s, u"10,00"_s} << u"25,24"_s;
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
        for (int i = 0; i + 1 < dus.size(); i += 2) {
            const QDate d(2019, 1 + i / 2, 1);
            AjouterPeriode(tempo, TexteDate(d), TexteDate(d.addMonths(1).addDays(-1)), dus[i], dus[i + 1],
                           u"0,00"_s, dus[i + 1]);
        }
        Grille solde;
        PreparerGrilleSolde(solde);
        const EtatSolde etat =
            CalculerPrescriptions(BailEssai(TypeBail::Habitation, u"01/06/2020"_s), tempo, monnaiedu2, solde);
        QCOMPARE(etat.totalecart, total);
        QCOMPARE(solde.lignesDonnees(), ecarts.size());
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
        QTest::newRow("libellé refait plus étroit") << 4000 << "15/06/2020" << 4000;
        QTest::newRow("sans prescription partielle") << 1500 << "01/06/2020" << 1500;
    }
    void largeurPeriode()
    {
        QFETCH(int, largeurTempo);
        QFETCH(QString, instance);
        QFETCH(int, largeur);

        Grille tempo = EcheancierVide(largeurTempo);
        // Libellé long de l'échéancier : seuls les libellés refaits se mesurent ici.
        AjouterPeriode(tempo, u"01/06/2017"_s, u"30/06/2017"_s, u"100,00"_s, u"€"_s, u"0,00"_s, u"€"_s);
        Grille solde;
        PreparerGrilleSolde(solde);
        RecadrerSolde(solde, 5000); // largeur d'un calcul précédent
        const auto mesure = [](const QString &t) { return 100 * static_cast<int>(t.size()); };
        const EtatSolde etat =
            CalculerPrescriptions(BailEssai(TypeBail::Habitation, instance), tempo, u"€"_s, solde, mesure);
        QCOMPARE(etat.largeurPeriode, largeur);
        QCOMPARE(solde.largeur(ColonnesSolde::Periode), largeur);
    }

    void recalculRepartDeZero()
    {
        Grille solde;
        PreparerGrilleSolde(solde);
        solde.ajouterLigne({u"ancienne"_s});
        solde.setTag(u"Recalcul"_s);

        Grille tempo = EcheancierVide();
        AjouterPeriode(tempo, u"01/01/2020"_s, u"31/01/2020"_s, u"100,00"_s, u"€"_s, u"100,00"_s, u"€"_s);
        AjouterPeriode(tempo, u"01/02/2020"_s, u"29/02/2020"_s, u"100,00"_s, u"€"_s, u"90,00"_s, u"€"_s,
                       u"Coeff. IRL :130,57/129,99"_s);
        const EtatSolde etat =
            CalculerPrescriptions(BailEssai(TypeBail::Habitation, u"01/06/2020"_s), tempo, u"€"_s, solde);

        QVERIFY(solde.tag().isEmpty());
        QCOMPARE(solde.lignesDonnees(), 1);
        QCOMPARE(solde.texte(0, ColonnesSolde::Ecart), u"Ecart"_s);
        QCOMPARE(solde.texte(1, ColonnesSolde::Periode), u"février 2020"_s);
        QCOMPARE(solde.texte(1, ColonnesSolde::Commentaires), u"Coeff. IRL :130,57/129,99"_s);
        QCOMPARE(etat.totalecart, u"10,00"_s);
        for (int c = 0; c < ColonnesSolde::Nombre; ++c) {
            const bool jaune = c == ColonnesSolde::Ecart || c == ColonnesSolde::MonnaieEcart;
            QCOMPARE(solde.couleur(1, c), jaune ? Couleurs::JauneClair : Couleurs::Blanc);
        }
    }
};

VARONEL_TEST(TestPrescriptions)
#include "TestPrescriptions.moc"
