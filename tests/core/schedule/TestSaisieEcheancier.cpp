/*
 * Exercises SaisieEcheancier, which edits the paid amount (column 7) and paid currency (column 8)
 * of a grid filled the way the schedule calculation writes it. The tests check the running total
 * text, the change callback, and copies made from the handle menu or by dragging the handle. Each
 * test builds its own Banc, whose grid, total and display currency are given to the editor at
 * construction. It then fills rows with ajouter or ajouterMois, sets the total by hand to match
 * what it pre-filled, and drives the editor through cliquer, texteSaisie and ArreterSaisie or the
 * copy calls. Amounts use a comma as decimal separator, and the worked numbers convert between F
 * and € with 6,55957.
 */
#include "LanceurTests.h"
#include "schedule/SaisieEcheancier.h"
#include "shell/Commun.h"

#include <QTest>

namespace {
// Ajoute une ligne d'échéancier [p, q] comme le calcul l'écrit (colonnes 0 à 11).
void ajouter(Grille &g, QDate p, QDate q, const QString &monnaieDue = QStringLiteral("€"),
             const QString &regle = {}, const QString &monnaieReglee = {})
{
    // m is the length of p's month. A period from the 1st to the last day counts as whole and
    // stores 0 days; otherwise it stores the inclusive day count, so 15 to 31 March 2005 gives 31
    // - 15 + 1 = 17.
    const int m = JoursDuMois(p.month(), p.year());
    const bool entier = p.day() == 1 && q.day() == m;
    const int jours = entier ? 0 : q.day() - p.day() + 1;
    // Columns in order: month label with year, days (0 when whole), days in the month, 1, first of
    // the month, amount due 500,00, currency due, paid amount (empty unless regle is given), paid
    // currency (falls back to the currency due), an empty column, then the period start and end.
    g.ajouterLigne({NomDuMois(p.month()) + u' ' + QString::number(p.year()), QString::number(jours),
                    QString::number(m), QStringLiteral("1"), TexteDate(QDate(p.year(), p.month(), 1)),
                    QStringLiteral("500,00"), monnaieDue, regle,
                    monnaieReglee.isEmpty() ? monnaieDue : monnaieReglee, QString(), TexteDate(p),
                    TexteDate(q)});
}

// Mois entiers de debut (1er du mois) à fin (compris).
void ajouterMois(Grille &g, QDate debut, QDate fin, const QString &monnaie = QStringLiteral("€"))
{
    // debut must be the 1st of a month and fin the 1st of the last month wanted, since every month
    // start up to fin is included: (2006-01-01, 2006-03-01) adds January to March, three rows each
    // ending the day before the next month. The tests address the first row added as row 1.
    for (QDate d = debut; d <= fin; d = d.addMonths(1))
        ajouter(g, d, d.addMonths(1).addDays(-1), monnaie);
}

// Fresh fixture per test: a 12-column grid, the total text and display currency handed to the
// editor, and marques counting calls of the callback the editor receives.
struct Banc
{
    Grille tempo{12};
    QString total;
    QString monnaie = QStringLiteral("€");
    int marques = 0;
    // Declared after tempo, total, monnaie and marques, so those members are constructed before
    // saisie is built from them.
    SaisieEcheancier saisie{tempo, total, monnaie, [this] { ++marques; }};

    // Tape un texte dans la colonne 7 de la ligne et valide comme Entrée.
    void taper(int ligne, const QString &texte, int jusqua = -1)
    {
        // The other end defaults to the same row, selecting one cell. QVERIFY inside this helper
        // only returns from taper on failure, but the failure is still recorded against the
        // running test.
        QVERIFY(saisie.cliquer(ligne, 7, jusqua < 0 ? ligne : jusqua));
        saisie.texteSaisie = texte;
        saisie.ArreterSaisie();
    }
};
}

// Each slot builds its own Banc, so no state passes between tests; each *_data slot feeds its
// matching test one row at a time.
class TestSaisieEcheancier : public QObject
{
    Q_OBJECT
private slots:
    void formatNombre_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("attendu");
        // In these rows FormatNombre reads a dot or a comma, writes a comma with the requested
        // decimals, and returns empty text for zero or letters.
        QTest::newRow("deux décimales") << QStringLiteral("1234.5") << 2 << QStringLiteral("1234,50");
        QTest::newRow("virgule sans décimale") << QStringLiteral("12,3") << 0 << QStringLiteral("12");
        QTest::newRow("zéro") << QStringLiteral("0") << 2 << QString();
        QTest::newRow("lettres") << QStringLiteral("abc") << 2 << QString();
    }
    void formatNombre()
    {
        QFETCH(QString, valeur);
        QFETCH(int, decimales);
        QFETCH(QString, attendu);
        QCOMPARE(FormatNombre(valeur, decimales), attendu);
    }

    // Montant tapé sur une ligne en francs alors que le total est en euros.
    void montantLigneEnFrancsTotalEnEuros()
    {
        Banc b;
        // Rows 1 to 3 are February to April 2001 with all currencies in F, while the display
        // currency stays €.
        ajouterMois(b.tempo, QDate(2001, 2, 1), QDate(2001, 4, 1), QStringLiteral("F"));
        b.total = QStringLiteral("0");
        b.taper(2, QStringLiteral("500"));
        QCOMPARE(b.tempo.texte(2, ColTempo::LoyerRegle), QStringLiteral("500,00"));
        QVERIFY(!b.saisie.SaisieEnCours);
        QVERIFY(!b.saisie.zoneTexteVisible);
        QCOMPARE(b.total, QStringLiteral("76,22")); // 500 / 6,55957 = 76,2245...
        QCOMPARE(b.marques, 1);
        // After the commit the edit row has moved to the row below, here 3.
        QCOMPARE(b.saisie.LigneSaisie, 3);
    }

    void effacerUneCellule_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::newRow("zéro") << QStringLiteral("0");
        QTest::newRow("vide") << QString();
        QTest::newRow("lettres") << QStringLiteral("abc");
    }
    void effacerUneCellule()
    {
        QFETCH(QString, tape);
        Banc b;
        ajouterMois(b.tempo, QDate(2006, 1, 1), QDate(2006, 3, 1));
        // Each typed value in the data clears the cell, and the 300,00 it held is taken off the
        // total, leaving 0,00.
        b.tempo.setTexte(2, 7, QStringLiteral("300,00"));
        b.total = QStringLiteral("300,00");
        b.taper(2, tape);
        QCOMPARE(b.tempo.texte(2, ColTempo::LoyerRegle), QString());
        QCOMPARE(b.total, QStringLiteral("0,00"));
    }

    // La cellule est arrondie en simple précision, le total bouge de la valeur tapée.
    void montantAuCentimeSimplePrecision()
    {
        Banc b;
        ajouterMois(b.tempo, QDate(2006, 1, 1), QDate(2006, 3, 1));
        b.total = QStringLiteral("1224,56");
        b.taper(1, QStringLiteral("10,005"));
        QCOMPARE(b.tempo.texte(1, ColTempo::LoyerRegle), QStringLiteral("10,01"));
        // 1224,56 + 10,005 = 1234,565, juste au-dessous en simple précision : 1234,56,
        // et non 1234,57 qu'aurait donné le montant de la cellule.
        QCOMPARE(b.total, QStringLiteral("1234,56"));
    }

    void memeMontantNeMarqueRien()
    {
        Banc b;
        ajouterMois(b.tempo, QDate(2006, 1, 1), QDate(2006, 3, 1));
        b.tempo.setTexte(1, 7, QStringLiteral("450,00"));
        b.total = QStringLiteral("450,00");
        // 450 typed over 450,00 is the same amount, so neither the callback nor the total moves.
        b.taper(1, QStringLiteral("450"));
        QCOMPARE(b.marques, 0);
        QCOMPARE(b.total, QStringLiteral("450,00"));
    }

    // Sélection des lignes 3 à 8 tirée vers le haut, puis 450 : six lignes écrites.
    void plageDeSixLignes()
    {
        Banc b;
        ajouterMois(b.tempo, QDate(2006, 1, 1), QDate(2006, 12, 1));
        b.tempo.setTexte(4, 7, QStringLiteral("400,00"));
        b.tempo.setTexte(9, 7, QStringLiteral("100,00"));
        b.total = QStringLiteral("500,00");
        // Clicking row 8 with the other end at 3 selects rows 3 to 8 from the bottom. Row 4's
        // 400,00 is replaced, so 500 - 400 + 6 × 450 = 2800.
        b.taper(8, QStringLiteral("450"), 3);
        for (int r = 3; r <= 8; ++r)
            QCOMPARE(b.tempo.texte(r, ColTempo::LoyerRegle), QStringLiteral("450,00"));
        QCOMPARE(b.tempo.texte(2, ColTempo::LoyerRegle), QString());
        QCOMPARE(b.tempo.texte(9, ColTempo::LoyerRegle), QStringLiteral("100,00"));
        QCOMPARE(b.total, QStringLiteral("2800,00")); // 500 + 5 × 450 + 50
        // The edit row ends on 9, the row after the range.
        QCOMPARE(b.saisie.LigneSaisie, 9);
    }

    void plageHorsTableRognee()
    {
        Banc b;
        ajouterMois(b.tempo, QDate(2006, 1, 1), QDate(2006, 3, 1));
        b.total = QStringLiteral("0");
        // The range 2 to 40 is cut to rows 2 and 3, the only rows present, so 2 × 10 reaches the
        // total.
        b.taper(2, QStringLiteral("10"), 40);
        QCOMPARE(b.tempo.texte(3, ColTempo::LoyerRegle), QStringLiteral("10,00"));
        QCOMPARE(b.total, QStringLiteral("20,00"));
    }

    void changementDeMonnaie_data()
    {
        QTest::addColumn<QString>("affichage");
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("apres");
        QTest::addColumn<QString>("totalAttendu");
        // 655,96 F payés ; total initial 100,00 dans la monnaie affichée.
        QTest::newRow("F vers € affiché en €") << QStringLiteral("€") << QStringLiteral("F") << QStringLiteral("€")
                                               << QStringLiteral("655,96"); // 100 - 100,00 + 655,96
        QTest::newRow("F vers € affiché en F") << QStringLiteral("F") << QStringLiteral("F") << QStringLiteral("€")
                                               << QStringLiteral("3746,86"); // 100 - 655,96 + 4302,8156
        QTest::newRow("€ vers F affiché en €") << QStringLiteral("€") << QStringLiteral("€") << QStringLiteral("F")
                                               << QStringLiteral("-455,96"); // 100 - 655,96 + 100,0003
        QTest::newRow("€ vers F affiché en F") << QStringLiteral("F") << QStringLiteral("€") << QStringLiteral("F")
                                               << QStringLiteral("-3546,86"); // 100 - 4302,8156 + 655,96
        QTest::newRow("même monnaie") << QStringLiteral("€") << QStringLiteral("€") << QStringLiteral("€")
                                      << QStringLiteral("100,00");
    }
    void changementDeMonnaie()
    {
        QFETCH(QString, affichage);
        QFETCH(QString, avant);
        QFETCH(QString, apres);
        QFETCH(QString, totalAttendu);
        Banc b;
        b.monnaie = affichage;
        ajouterMois(b.tempo, QDate(2001, 1, 1), QDate(2001, 2, 1), avant);
        b.tempo.setTexte(1, 7, QStringLiteral("655,96"));
        b.total = QStringLiteral("100,00");
        // Clicking column 8 presets the currency list to the row's paid currency. Setting
        // monnaieListe and committing writes it back and replaces the row's old value in the total
        // by its new value, both in the display currency.
        QVERIFY(b.saisie.cliquer(1, 8, 1));
        QCOMPARE(b.saisie.monnaieListe, avant);
        b.saisie.monnaieListe = apres;
        b.saisie.ArreterSaisie();
        QCOMPARE(b.tempo.texte(1, ColTempo::MonnaieRegle), apres);
        QCOMPARE(b.total, totalAttendu);
        // Only a real change of currency calls the callback.
        QCOMPARE(b.marques, avant == apres ? 0 : 1);
    }

    void deplacementsAuClavier()
    {
        Banc b;
        ajouterMois(b.tempo, QDate(2006, 1, 1), QDate(2006, 3, 1));
        b.total = QStringLiteral("0");
        // Bas sur la dernière ligne : validée, éditeur fermé.
        QVERIFY(b.saisie.cliquer(3, 7, 3));
        b.saisie.texteSaisie = QStringLiteral("5");
        QVERIFY(!b.saisie.pb());
        QVERIFY(!b.saisie.SaisieEnCours);
        // The 5 set before the call is committed on row 3 as 5,00.
        QCOMPARE(b.tempo.texte(3, ColTempo::LoyerRegle), QStringLiteral("5,00"));
        // Haut sur la ligne 1 : de même.
        QVERIFY(b.saisie.cliquer(1, 7, 1));
        QVERIFY(!b.saisie.ph());
        QVERIFY(!b.saisie.SaisieEnCours);
        // Droite en colonne 8 de la dernière ligne : rouvre la même cellule.
        QVERIFY(b.saisie.cliquer(3, 8, 3));
        QVERIFY(b.saisie.pd());
        QCOMPARE(b.saisie.LigneSaisie, 3);
        QCOMPARE(b.saisie.ColonneSaisie, 8);
        QVERIFY(b.saisie.listeVisible);
        // Gauche en colonne 7 de la ligne 2 : colonne 8 de la ligne 1.
        QVERIFY(b.saisie.cliquer(2, 7, 2));
        QVERIFY(b.saisie.pg());
        QCOMPARE(b.saisie.LigneSaisie, 1);
        QCOMPARE(b.saisie.ColonneSaisie, 8);
        // Une colonne non saisissable n'ouvre rien mais valide l'édition ouverte.
        b.saisie.monnaieListe = QStringLiteral("F");
        QVERIFY(!b.saisie.cliquer(1, 5, 1));
        QVERIFY(!b.saisie.SaisieEnCours);
        QCOMPARE(b.tempo.texte(1, ColTempo::MonnaieRegle), QStringLiteral("F"));
    }

    // Une année de loyers au clavier seul : taper, Bas, taper, Bas...
    void uneAnneeAuClavier()
    {
        Banc b;
        ajouterMois(b.tempo, QDate(2006, 1, 1), QDate(2006, 12, 1));
        b.total = QStringLiteral("0");
        QVERIFY(b.saisie.cliquer(1, 7, 1));
        // Twelve rounds of 500 on rows 1 to 12 give 12 × 500 = 6000,00, and after the last row no
        // edit stays open.
        for (int i = 0; i < 12; ++i) {
            b.saisie.texteSaisie = QStringLiteral("500");
            b.saisie.pb();
        }
        QCOMPARE(b.total, QStringLiteral("6000,00"));
        QVERIFY(!b.saisie.SaisieEnCours);
    }

    // Copie sur 12 mois avec un mois coupé par une révision : proratisé.
    void copieDouzeMoisAvecMoisCoupe()
    {
        Banc b;
        // Rows: 1 January, 2 February, 3 and 4 the halves of March 2005 (14 and 17 days), 5 to 13
        // April to December 2005, 14 to 16 January to March 2006.
        ajouterMois(b.tempo, QDate(2005, 1, 1), QDate(2005, 2, 1));
        ajouter(b.tempo, QDate(2005, 3, 1), QDate(2005, 3, 14));
        ajouter(b.tempo, QDate(2005, 3, 15), QDate(2005, 3, 31));
        ajouterMois(b.tempo, QDate(2005, 4, 1), QDate(2006, 3, 1));
        b.total = QStringLiteral("0");
        b.taper(1, QStringLiteral("500"));
        // The menu is opened for row 1 even though the commit moved the edit row down. It returns
        // 1, and because that is the first row only the downward copy is offered.
        QCOMPARE(b.saisie.ouvrirMenuPoignee(), 1);
        QVERIFY(!b.saisie.copierVersLeHautPossible());
        QVERIFY(b.saisie.copierVersLeBasPossible());
        // Copier(0) fills twelve months from the source, January to December 2005, giving each
        // split March row its day share: 500 × 11 + 225,81 + 274,19 = 6000,00.
        b.saisie.Copier(0);
        QCOMPARE(b.tempo.texte(2, ColTempo::LoyerRegle), QStringLiteral("500,00"));
        QCOMPARE(b.tempo.texte(3, ColTempo::LoyerRegle), QStringLiteral("225,81")); // 14 × 500 / 31
        QCOMPARE(b.tempo.texte(4, ColTempo::LoyerRegle), QStringLiteral("274,19")); // 17 × 500 / 31
        QCOMPARE(b.tempo.texte(13, ColTempo::LoyerRegle), QStringLiteral("500,00")); // décembre 2005
        QCOMPARE(b.tempo.texte(14, ColTempo::LoyerRegle), QString());                // janvier 2006 : hors des 12 mois
        QCOMPARE(b.total, QStringLiteral("6000,00"));
    }

    // Décembre 2001 en francs recopié sur 2002 : les francs restent des francs.
    void copieFrancsVers2002()
    {
        Banc b;
        ajouterMois(b.tempo, QDate(2001, 12, 1), QDate(2001, 12, 1), QStringLiteral("F"));
        ajouterMois(b.tempo, QDate(2002, 1, 1), QDate(2002, 12, 1), QStringLiteral("€"));
        b.total = QStringLiteral("0");
        // Rows: 1 December 2001 in F, 2 to 13 January to December 2002 in €. The 3000 is left in
        // texteSaisie without a commit before the menu opens, and the copy still uses it.
        QVERIFY(b.saisie.cliquer(1, 7, 1));
        b.saisie.texteSaisie = QStringLiteral("3000");
        b.saisie.ouvrirMenuPoignee();
        b.saisie.Copier(0);
        // Twelve months run December 2001 to November 2002, rows 1 to 12, so row 13 stays empty.
        // The copied rows take the source currency F instead of their own €.
        for (int r = 2; r <= 12; ++r) {
            QCOMPARE(b.tempo.texte(r, ColTempo::LoyerRegle), QStringLiteral("3000,00"));
            QCOMPARE(b.tempo.texte(r, ColTempo::MonnaieRegle), QStringLiteral("F"));
        }
        QCOMPARE(b.tempo.texte(13, ColTempo::LoyerRegle), QString());
        // 12 × Arrondi(3000 / 6,55957) = 12 × 457,35
        QCOMPARE(b.total, QStringLiteral("5488,20"));
    }

    // La monnaie se copie sur douze lignes, quelles que soient leurs périodes.
    void copieMonnaieDouzeLignes()
    {
        Banc b;
        ajouterMois(b.tempo, QDate(2006, 7, 1), QDate(2006, 8, 1), QStringLiteral("F"));
        ajouter(b.tempo, QDate(2006, 9, 1), QDate(2006, 9, 14), QStringLiteral("F"));
        ajouter(b.tempo, QDate(2006, 9, 15), QDate(2006, 9, 30), QStringLiteral("F"));
        ajouterMois(b.tempo, QDate(2006, 10, 1), QDate(2007, 8, 1), QStringLiteral("F"));
        b.total = QStringLiteral("0");
        // Rows: 1 July, 2 August, 3 and 4 the halves of September 2006, 5 to 15 October 2006 to
        // August 2007. Twelve months from July would reach June 2007, row 13, but the currency
        // copy stops at row 12, counting rows rather than months.
        QVERIFY(b.saisie.cliquer(1, 8, 1));
        b.saisie.monnaieListe = QStringLiteral("€");
        b.saisie.ouvrirMenuPoignee();
        b.saisie.Copier(0);
        for (int r = 1; r <= 12; ++r)
            QCOMPARE(b.tempo.texte(r, ColTempo::MonnaieRegle), QStringLiteral("€"));
        QCOMPARE(b.tempo.texte(13, ColTempo::MonnaieRegle), QStringLiteral("F"));
    }

    // Vers le bas depuis une première ligne partielle : seules les lignes suivantes changent.
    void copieVersLeBasDepuisLignePartielle()
    {
        Banc b;
        // Row 1 covers only 15 to 31 January. Its 274,19 is copied unchanged to the full months
        // below rather than scaled up, and Copier(1) leaves the source row as typed.
        ajouter(b.tempo, QDate(2005, 1, 15), QDate(2005, 1, 31));
        ajouterMois(b.tempo, QDate(2005, 2, 1), QDate(2005, 4, 1));
        b.total = QStringLiteral("0");
        b.taper(1, QStringLiteral("274,19"));
        b.saisie.ouvrirMenuPoignee();
        b.saisie.Copier(1);
        QCOMPARE(b.tempo.texte(1, ColTempo::LoyerRegle), QStringLiteral("274,19"));
        QCOMPARE(b.tempo.texte(2, ColTempo::LoyerRegle), QStringLiteral("274,19"));
        QCOMPARE(b.tempo.texte(4, ColTempo::LoyerRegle), QStringLiteral("274,19"));
    }

    void copieVersLeHautDepuisLaLigneCinq()
    {
        Banc b;
        ajouter(b.tempo, QDate(2005, 1, 15), QDate(2005, 1, 31));
        ajouterMois(b.tempo, QDate(2005, 2, 1), QDate(2005, 6, 1));
        b.total = QStringLiteral("0");
        // Rows: 1 (15 to 31 January) and 2 to 6 February to June. The 620 is typed on row 5, May.
        b.taper(5, QStringLiteral("620"));
        b.saisie.ouvrirMenuPoignee();
        QVERIFY(b.saisie.copierVersLeHautPossible());
        // Copier(2) fills rows 4 to 1 upward, with row 1 prorated: 17 × 620 / 31 = 340,00. June
        // stays empty, so the total is 4 × 620 + 340 = 2820,00.
        b.saisie.Copier(2);
        QCOMPARE(b.tempo.texte(4, ColTempo::LoyerRegle), QStringLiteral("620,00"));
        QCOMPARE(b.tempo.texte(2, ColTempo::LoyerRegle), QStringLiteral("620,00"));
        QCOMPARE(b.tempo.texte(1, ColTempo::LoyerRegle), QStringLiteral("340,00")); // 17 × 620 / 31
        QCOMPARE(b.tempo.texte(6, ColTempo::LoyerRegle), QString());
        QCOMPARE(b.total, QStringLiteral("2820,00"));
    }

    // Total refait après une copie : chaque ligne dans sa monnaie, l'autre convertie par Arrondi.
    void totalApresCopieMonnaiesMelees()
    {
        Banc b;
        ajouterMois(b.tempo, QDate(2001, 11, 1), QDate(2002, 2, 1));
        // Rows 1 and 2, November and December 2001, hold 1000,00 F set straight in the grid while
        // the total is set to 0. Rows 3 and 4 are 2002 in €.
        b.tempo.setTexte(1, 7, QStringLiteral("1000,00"));
        b.tempo.setTexte(1, 8, QStringLiteral("F"));
        b.tempo.setTexte(2, 7, QStringLiteral("1000,00"));
        b.tempo.setTexte(2, 8, QStringLiteral("F"));
        b.total = QStringLiteral("0");
        b.taper(3, QStringLiteral("150"));
        b.saisie.ouvrirMenuPoignee();
        // The expected total includes the F rows that were never typed, so the copy rebuilds the
        // total from every row rather than adding the copied amount.
        b.saisie.Copier(1);
        // 2 × Arrondi(1000 / 6,55957) + 150 + 150 = 2 × 152,45 + 300
        QCOMPARE(b.total, QStringLiteral("604,90"));
    }

    // Plage de validation rognée aux lignes de données, et menu de la poignée
    // selon la ligne source qui en résulte.
    void plageRogneeEtMenu_data()
    {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<int>("autreBout");
        QTest::addColumn<int>("premiere");
        QTest::addColumn<int>("derniere");
        QTest::addColumn<bool>("haut");
        QTest::addColumn<bool>("bas");
        // With three rows, a range reaching 99 is cut to 2 to 3, and one reaching 0 is cut to 1 to
        // 2. The source row is the bottom of the cut range: the copy up is offered unless it is
        // row 1, the copy down unless it is row 3.
        QTest::newRow("au-delà du bas") << 2 << 99 << 2 << 3 << true << false;
        QTest::newRow("au-delà du haut") << 2 << 0 << 1 << 2 << true << true;
        QTest::newRow("première ligne seule") << 1 << 1 << 1 << 1 << false << true;
    }
    void plageRogneeEtMenu()
    {
        QFETCH(int, ligne);
        QFETCH(int, autreBout);
        QFETCH(int, premiere);
        QFETCH(int, derniere);
        QFETCH(bool, haut);
        QFETCH(bool, bas);
        Banc b;
        ajouterMois(b.tempo, QDate(2006, 1, 1), QDate(2006, 3, 1));
        b.total = QStringLiteral("0");
        b.taper(ligne, QStringLiteral("100"), autreBout);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(b.tempo.texte(r, ColTempo::LoyerRegle), r >= premiere && r <= derniere ? QStringLiteral("100,00") : QString());
        // Two rows of 100, for example, give 200,00.
        QCOMPARE(b.total, TexteMontant(100.0 * (derniere - premiere + 1)));
        QCOMPARE(b.saisie.ligneSource(), derniere);
        QCOMPARE(b.saisie.copierVersLeHautPossible(), haut);
        QCOMPARE(b.saisie.copierVersLeBasPossible(), bas);
    }
    void poigneeTiree_data()
    {
        QTest::addColumn<double>("hauteur");
        QTest::addColumn<bool>("versLeBas");
        QTest::addColumn<int>("premiere");
        QTest::addColumn<int>("derniere");
        // Heights are multiples of 240, the value passed as the second argument to tirerPoignee.
        // From row 4, 480 down reaches row 6, 30 down reaches row 5, 10 down stays on row 4, and
        // 600 up reaches row 2.
        QTest::newRow("deux lignes vers le bas") << 2.0 * 240 << true << 4 << 6;
        QTest::newRow("un peu plus d'un dixième") << 30.0 << true << 4 << 5;
        QTest::newRow("moins d'un dixième") << 10.0 << true << 4 << 4;
        QTest::newRow("vers le haut") << 2.5 * 240 << false << 2 << 4;
    }
    void poigneeTiree()
    {
        QFETCH(double, hauteur);
        QFETCH(bool, versLeBas);
        QFETCH(int, premiere);
        QFETCH(int, derniere);
        Banc b;
        ajouterMois(b.tempo, QDate(2006, 1, 1), QDate(2006, 12, 1));
        b.total = QStringLiteral("0");
        QVERIFY(b.saisie.cliquer(4, 7, 4));
        // The 100 stays pending in texteSaisie; the drag is what writes it to row 4 and to the
        // rows covered.
        b.saisie.texteSaisie = QStringLiteral("100");
        b.saisie.tirerPoignee(hauteur, 240, versLeBas);
        for (int r = 1; r <= 12; ++r)
            QCOMPARE(b.tempo.texte(r, ColTempo::LoyerRegle).isEmpty(), r < premiere || r > derniere);
    }
};

VARONEL_TEST(TestSaisieEcheancier)
#include "TestSaisieEcheancier.moc"
