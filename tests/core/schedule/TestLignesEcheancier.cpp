/*
 * Checks the monthly rows that CalculerTableauTempo writes into the display grid: where a lease is
 * cut around its revision date, the revision number and light orange marking of each row, cell
 * colours and column widths, and how paid rents held in the save grid come back after a
 * recalculation. Each test builds a lease with BailType, runs it through a Calcul that owns both
 * grids, and reads rows back by their period label, row 0 being the header. The tests on paid
 * rents call sauvegarderlesdonnees before calculer, because a calculation only puts back what the
 * save grid holds, and it removes reused rows as consommationSauvegarde shows.
 */
#include "LanceurTests.h"
#include "OutilsEcheancier.h"
#include "shell/Commun.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Découpage des périodes, numéros de révision, couleurs et remise des loyers réglés.
class TestLignesEcheancier : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the lease window, the revision settings and the count of data rows expected,
    // then a few rows to check as "label;partial days;revision;orange", where orange is 1 or 0.
    // The type and periodicite integers are cast to TypeBail and Periodicite in decoupage; the
    // rows named as commercial use type 1.
    void decoupage_data()
    {
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<bool>("convenue");
        QTest::addColumn<int>("jour");
        QTest::addColumn<int>("mois");
        QTest::addColumn<QDate>("signature");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("periodicite");
        // Expected lignesDonnees: one row per calendar month, plus one for each month that the
        // revision date cuts in two.
        QTest::addColumn<int>("nombre");
        // "libellé;jours;révision;orange" des lignes à vérifier
        QTest::addColumn<QStringList>("attendues");

        // Signature date earlier than every lease in this table, used by the rows whose revision
        // date is agreed.
        const QDate sansSignature(2000, 7, 1);
        // With no agreed date the cut falls on the signature anniversary, 15 January. The lease
        // ends on 14 January 2006, the day before the first anniversary, so every row keeps
        // revision 1 and none is orange. 13 rows: 15–31 January 2005, eleven full months, then
        // 1–14 January 2006.
        QTest::newRow("anniversaire de la signature, pas de révision avant la fin")
            << QDate(2005, 1, 15) << QDate(2006, 1, 14) << false << 1 << 7 << QDate(2005, 1, 15) << 0 << 0
            << 13
            << QStringList{QStringLiteral("du 15 au 31 janvier 2005;17;1;0"), QStringLiteral("février 2005;0;1;0"),
                           QStringLiteral("juillet 2005;0;1;0"), QStringLiteral("décembre 2005;0;1;0"),
                           QStringLiteral("jusqu'au 14 janvier 2006;14;1;0")};
        // Three years give 36 months, and each March is cut at the 15th, adding three rows: 39.
        // The part from the 15th is orange and raises the revision to 2, 3 and 4 in turn; full
        // months show 0 partial days.
        QTest::newRow("15 mars coupe chaque mois de mars")
            << QDate(2005, 1, 1) << QDate(2007, 12, 31) << true << 15 << 3 << sansSignature << 0 << 0 << 39
            << QStringList{QStringLiteral("janvier 2005;0;1;0"), QStringLiteral("jusqu'au 14 mars 2005;14;1;0"),
                           QStringLiteral("du 15 au 31 mars 2005;17;2;1"), QStringLiteral("avril 2005;0;2;0"),
                           QStringLiteral("jusqu'au 14 mars 2006;14;2;0"), QStringLiteral("du 15 au 31 mars 2006;17;3;1"),
                           QStringLiteral("du 15 au 31 mars 2007;17;4;1"), QStringLiteral("décembre 2007;0;4;0")};
        // The lease starts on the revision day: its first row, 15–31 March 2005, keeps revision 1
        // and is not orange, and the first raise comes in March 2006. 34 months plus the cuts of
        // March 2006 and March 2007 give 36 rows.
        QTest::newRow("première période jamais révisée")
            << QDate(2005, 3, 15) << QDate(2007, 12, 31) << true << 15 << 3 << sansSignature << 0 << 0 << 36
            << QStringList{QStringLiteral("du 15 au 31 mars 2005;17;1;0"), QStringLiteral("avril 2005;0;1;0"),
                           QStringLiteral("jusqu'au 14 mars 2006;14;1;0"), QStringLiteral("du 15 au 31 mars 2006;17;2;1")};
        // A revision on the 1st never cuts a month: the whole July row carries the raise and the
        // orange marking, with 0 partial days.
        QTest::newRow("révision au 1er juillet, mois entiers")
            << QDate(2005, 1, 1) << QDate(2007, 12, 31) << true << 1 << 7 << sansSignature << 0 << 0 << 36
            << QStringList{QStringLiteral("juin 2005;0;1;0"), QStringLiteral("juillet 2005;0;2;1"),
                           QStringLiteral("août 2005;0;2;0"), QStringLiteral("juillet 2006;0;3;1"),
                           QStringLiteral("juillet 2007;0;4;1")};
        // The lease starts on the revision day, so July 2005 is not a revision; July 2006 is, and
        // it raises the count to 2.
        QTest::newRow("premier jour du bail un 1er juillet de révision")
            << QDate(2005, 7, 1) << QDate(2006, 7, 31) << true << 1 << 7 << sansSignature << 0 << 0 << 13
            << QStringList{QStringLiteral("juillet 2005;0;1;0"), QStringLiteral("juillet 2006;0;2;1")};
        // April has no 31st, so the revision moves to 1 May: no month is cut and the May rows are
        // orange, giving 24 rows for two years.
        QTest::newRow("31/04 prend effet le 1er mai")
            << QDate(2005, 1, 1) << QDate(2006, 12, 31) << true << 31 << 4 << sansSignature << 0 << 0 << 24
            << QStringList{QStringLiteral("avril 2005;0;1;0"), QStringLiteral("mai 2005;0;2;1"),
                           QStringLiteral("avril 2006;0;2;0"), QStringLiteral("mai 2006;0;3;1")};
        // In 2007 a 29 February revision falls on 1 March with no cut. In 2008, a leap year,
        // February splits into 1–28 and 29–29, so 24 months give 25 rows.
        QTest::newRow("29/02 : 1er mars en année commune, 29 février en année bissextile")
            << QDate(2007, 1, 1) << QDate(2008, 12, 31) << true << 29 << 2 << sansSignature << 0 << 0 << 25
            << QStringList{QStringLiteral("février 2007;0;1;0"), QStringLiteral("mars 2007;0;2;1"),
                           QStringLiteral("jusqu'au 28 février 2008;28;2;0"),
                           QStringLiteral("du 29 au 29 février 2008;1;3;1"), QStringLiteral("mars 2008;0;3;0")};
        // With no agreed date the 15 January signature anniversary cuts the Januaries, but on this
        // three-year commercial lease only January 2008 and January 2011 raise the revision and
        // turn orange. The cut rows of 2006, 2007 and 2010 stay unmarked at their current
        // revision. 84 months plus six extra rows give 90.
        QTest::newRow("commercial triennal : 3e et 6e anniversaires")
            << QDate(2005, 1, 1) << QDate(2011, 12, 31) << false << 1 << 7 << QDate(2004, 1, 15) << 1 << 1
            << 90
            << QStringList{QStringLiteral("jusqu'au 14 janvier 2006;14;1;0"),
                           QStringLiteral("du 15 au 31 janvier 2006;17;1;0"),
                           QStringLiteral("du 15 au 31 janvier 2007;17;1;0"),
                           QStringLiteral("jusqu'au 14 janvier 2008;14;1;0"),
                           QStringLiteral("du 15 au 31 janvier 2008;17;2;1"), QStringLiteral("février 2008;0;2;0"),
                           QStringLiteral("du 15 au 31 janvier 2010;17;2;0"),
                           QStringLiteral("du 15 au 31 janvier 2011;17;3;1")};
        // The annual commercial lease raises the revision at every anniversary. 48 months plus the
        // cut Januaries of 2006, 2007 and 2008 give 51 rows, and each part from the 15th is orange
        // with revision 2, 3 and 4 in turn.
        QTest::newRow("commercial annuel : chaque anniversaire")
            << QDate(2005, 1, 1) << QDate(2008, 12, 31) << false << 1 << 7 << QDate(2004, 1, 15) << 1 << 0
            << 51
            << QStringList{QStringLiteral("du 15 au 31 janvier 2006;17;2;1"),
                           QStringLiteral("du 15 au 31 janvier 2007;17;3;1"),
                           QStringLiteral("du 15 au 31 janvier 2008;17;4;1")};
        // A one-day lease yields a single row of 1 partial day, labelled with both ends of the
        // day.
        QTest::newRow("bail d'un jour au 15")
            << QDate(2005, 1, 15) << QDate(2005, 1, 15) << true << 15 << 1 << sansSignature << 0 << 0 << 1
            << QStringList{QStringLiteral("du 15 au 15 janvier 2005;1;1;0")};
        // The same one-day lease on the 1st takes the "jusqu'au" label form instead.
        QTest::newRow("bail d'un jour au 1er")
            << QDate(2005, 1, 1) << QDate(2005, 1, 1) << true << 1 << 1 << sansSignature << 0 << 0 << 1
            << QStringList{QStringLiteral("jusqu'au 1 janvier 2005;1;1;0")};
        // An end date before the start gives no row at all, and decoupage then skips its end-date
        // check.
        QTest::newRow("fin avant le début : aucune ligne")
            << QDate(2006, 1, 1) << QDate(2005, 1, 1) << true << 1 << 1 << sansSignature << 0 << 0 << 0
            << QStringList{};
    }

    // Runs each row through a full calculation with empty index tables, since only cutting,
    // numbering and marking are checked here. It then verifies the listed rows and the continuity
    // of all periods.
    void decoupage()
    {
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(bool, convenue);
        QFETCH(int, jour);
        QFETCH(int, mois);
        QFETCH(QDate, signature);
        QFETCH(int, type);
        QFETCH(int, periodicite);
        QFETCH(int, nombre);
        QFETCH(QStringList, attendues);

        // Only the fields that the data row varies are overridden; the rest keeps BailType's
        // values.
        DonneesBail b = BailType(debut, fin);
        b.RevisionDateConvenue = convenue;
        b.JourRevision = jour;
        b.MoisRevision = mois;
        b.DateSignature = signature;
        b.TypeDeBail = static_cast<TypeBail>(type);
        b.PeriodiciteCommerciale = static_cast<Periodicite>(periodicite);
        Calcul c;
        c.calculer(b, TablesIndices());

        QCOMPARE(c.tempo.lignesDonnees(), nombre);
        for (const QString &a : attendues) {
            const QStringList champs = a.split(u';');
            // ligne returns -1 for an unknown label, and its search starts after header row 0, so
            // any match is above 0.
            const int r = c.ligne(champs[0]);
            QVERIFY2(r > 0, qPrintable(champs[0]));
            QCOMPARE(c.tempo.texte(r, ColTempo::JoursPartiels), champs[1]);
            QCOMPARE(c.tempo.texte(r, ColTempo::Revision), champs[2]);
            // Orange is read on the period column only; a '1' in the data means that cell must be
            // light orange.
            const bool orange = c.tempo.couleur(r, ColTempo::Periode) == Couleurs::OrangeClair;
            QVERIFY2(orange == (champs[3] == u'1'), qPrintable(champs[0]));
        }
        // Les périodes se suivent sans trou du premier au dernier jour du bail.
        QDate attendu = debut;
        // Each period must start the day after the previous one ended, stay inside one calendar
        // month, and carry that month's length and first day. The first period must start on the
        // lease start.
        for (int r = 1; r < c.tempo.lignes(); ++r) {
            const QDate p = LireDate(c.tempo.texte(r, ColTempo::DebutPeriode));
            const QDate q = LireDate(c.tempo.texte(r, ColTempo::FinPeriode));
            QCOMPARE(p, attendu);
            QVERIFY(q >= p && q.month() == p.month() && q.year() == p.year());
            QCOMPARE(c.tempo.texte(r, ColTempo::JoursMois), QString::number(p.daysInMonth()));
            QCOMPARE(c.tempo.texte(r, ColTempo::DebutMois), TexteDate(QDate(p.year(), p.month(), 1)));
            attendu = q.addDays(1);
        }
        // With no row the expected date stays on the start, so the comparison with the day after
        // the end cannot hold for the reversed lease and is skipped.
        if (nombre > 0)
            QCOMPARE(attendu, fin.addDays(1));
    }

    // Cellules et couleurs d'une ligne de révision coupée, et de ses voisines.
    void cellulesEtCouleurs()
    {
        // One-year lease with the revision on 15 March: March 2005 is cut, and its second part is
        // the revision row checked below.
        DonneesBail b = BailType(QDate(2005, 1, 1), QDate(2005, 12, 31));
        b.JourRevision = 15;
        b.MoisRevision = 3;
        Calcul c;
        c.calculer(b, TablesIndices());

        const int r = c.ligne(QStringLiteral("du 15 au 31 mars 2005"));
        // The first five cells of that row: the label, 17 partial days, 31 days in March, revision
        // 2, and the first of the month.
        QCOMPARE(c.tempo.ligne(r).mid(0, 5), (QStringList{QStringLiteral("du 15 au 31 mars 2005"),
                                                         QStringLiteral("17"), QStringLiteral("31"),
                                                         QStringLiteral("2"), QStringLiteral("01/03/2005")}));
        QCOMPARE(c.tempo.texte(r, ColTempo::DebutPeriode), QStringLiteral("15/03/2005"));
        QCOMPARE(c.tempo.texte(r, ColTempo::FinPeriode), QStringLiteral("31/03/2005"));
        // The listed column numbers turn light orange on the revision row, while the due and paid
        // rent columns keep their own colours.
        for (int col : {0, 1, 2, 3, 4, 9, 10, 11})
            QCOMPARE(c.tempo.couleur(r, col), Couleurs::OrangeClair);
        QCOMPARE(c.tempo.couleur(r, ColTempo::LoyerDu), Couleurs::JauneClair);
        QCOMPARE(c.tempo.couleur(r, ColTempo::MonnaieDu), Couleurs::JauneClair);
        QCOMPARE(c.tempo.couleur(r, ColTempo::LoyerRegle), Couleurs::Vert);   // période partielle
        QCOMPARE(c.tempo.couleur(r, ColTempo::MonnaieRegle), Couleurs::VertClair);

        // The first half of the cut month sits right above the revision row and stays white.
        const int avant = c.ligne(QStringLiteral("jusqu'au 14 mars 2005"));
        QCOMPARE(avant, r - 1);
        QCOMPARE(c.tempo.couleur(avant, ColTempo::Periode), Couleurs::Blanc);
        QCOMPARE(c.tempo.texte(avant, ColTempo::FinPeriode), QStringLiteral("14/03/2005"));

        // A full month has a white period cell and a light green instead of green paid-rent cell,
        // since it has no partial days.
        const int avril = c.ligne(QStringLiteral("avril 2005"));
        QCOMPARE(c.tempo.couleur(avril, ColTempo::Periode), Couleurs::Blanc);
        QCOMPARE(c.tempo.couleur(avril, ColTempo::LoyerRegle), Couleurs::VertClair);
        QCOMPARE(c.tempo.couleur(avril, ColTempo::LoyerDu), Couleurs::JauneClair);

        // The result hands back the revision day and month that were used, here those set on the
        // lease.
        QCOMPARE(c.res.JourRevision, 15);
        QCOMPARE(c.res.MoisRevision, 3);
        // Libellé le plus large (21 caractères à 100 twips) + 120.
        QCOMPARE(c.res.largeurPeriode, 2220);
    }

    // The lease ends before it starts, so there is no row. The width is 0, the due total reads
    // "0", and the paid total and currency labels stay empty.
    void largeurSansLigne()
    {
        Calcul c;
        c.calculer(BailType(QDate(2006, 1, 1), QDate(2005, 1, 1)), TablesIndices());
        QCOMPARE(c.res.largeurPeriode, 0);
        QCOMPARE(c.res.libelles.Totaldu, QStringLiteral("0"));
        QCOMPARE(c.res.libelles.Totalregle, QString());
        QCOMPARE(c.res.libelles.MonnaieDu, QString());
    }

    // La mesure gardée rend la même largeur et ne mesure chaque libellé qu'une fois.
    void largeurMemorisee()
    {
        // Counts calls to the inner measure. LargeurTexteMemorisee wraps it so that a label
        // already measured is not measured again.
        int mesures = 0;
        const LargeurTexte largeur = LargeurTexteMemorisee([&mesures](const QString &t) {
            ++mesures;
            return static_cast<int>(t.size()) * 100;
        });
        const DonneesBail b = BailType(QDate(2005, 1, 15), QDate(2006, 1, 14));
        Grille tempo, sauve;
        PreparerGrilleTempo(tempo);
        PreparerGrilleSauve(sauve);
        // The widest label has 24 characters, e.g. "jusqu'au 14 janvier 2006": 24 × 100 + 120 =
        // 2520. The 13 rows have 13 distinct labels, hence 13 measures.
        QCOMPARE(CalculerTableauTempo(b, TablesIndices(), tempo, sauve, largeur).largeurPeriode, 2520);
        QCOMPARE(mesures, 13);
        // A second calculation through the same wrapper finds every label already stored, so the
        // count stays at 13.
        QCOMPARE(CalculerTableauTempo(b, TablesIndices(), tempo, sauve, largeur).largeurPeriode, 2520);
        QCOMPARE(mesures, 13);
    }

    // A freshly prepared display grid holds only its header row, 12 columns with set widths, and
    // "Noncalculé" as its tag. The save grid has 4 columns and one fixed header row.
    void preparation()
    {
        Grille t;
        PreparerGrilleTempo(t);
        QCOMPARE(t.colonnes(), 12);
        QCOMPARE(t.lignes(), 1);
        QCOMPARE(t.tag(), QStringLiteral("Noncalculé"));
        QCOMPARE(t.texte(0, ColTempo::Periode), QStringLiteral("Période"));
        QCOMPARE(t.texte(0, ColTempo::LoyerDu), QStringLiteral("Loyer max."));
        QCOMPARE(t.texte(0, ColTempo::LoyerRegle), QStringLiteral("Loyer réglé"));
        QCOMPARE(t.texte(0, ColTempo::Commentaire), QStringLiteral("Commentaires"));
        const int largeurs[] = {3000, 0, 0, 0, 0, 1000, 200, 1000, 200, 5000, 0, 0};
        for (int col = 0; col < 12; ++col)
            QCOMPARE(t.largeur(col), largeurs[col]);
        QCOMPARE(t.alignement(5), Alignement::Droite);
        QCOMPARE(t.alignement(7), Alignement::Droite);
        Grille s;
        PreparerGrilleSauve(s);
        QCOMPARE(s.colonnes(), 4);
        QCOMPARE(s.lignes(), 1);
        QCOMPARE(s.lignesFixes(), 1);
    }

    // recherche returns the save-grid row whose start and end both equal the given dates, counted
    // from 1 after the header, or -1 when no row matches.
    void recherche_data()
    {
        QTest::addColumn<QStringList>("periodes");   // "début;fin" par ligne de grillesauve
        QTest::addColumn<QDate>("d1");
        QTest::addColumn<QDate>("d2");
        QTest::addColumn<int>("attendu");
        const QStringList deux{QStringLiteral("01/01/2005;31/01/2005"), QStringLiteral("01/02/2005;28/02/2005")};
        QTest::newRow("deuxième ligne") << deux << QDate(2005, 2, 1) << QDate(2005, 2, 28) << 2;
        QTest::newRow("début seul égal") << deux << QDate(2005, 2, 1) << QDate(2005, 2, 27) << -1;
        QTest::newRow("fin seule égale") << deux << QDate(2005, 1, 2) << QDate(2005, 1, 31) << -1;
        QTest::newRow("table vide") << QStringList{} << QDate(2005, 1, 1) << QDate(2005, 1, 31) << -1;
        // The cells are parsed as dates, so "1/2/2005" matches 1 February 2005 although it is
        // written without zeros.
        QTest::newRow("dates lues comme dates") << QStringList{QStringLiteral("1/2/2005;28/2/2005")}
                                                 << QDate(2005, 2, 1) << QDate(2005, 2, 28) << 1;
        // An empty row does not match null dates.
        QTest::newRow("cellules vides et dates nulles")
            << QStringList{QStringLiteral(";")} << QDate() << QDate() << -1;
        // When two rows are equal, the first one is returned.
        QTest::newRow("la première des deux")
            << QStringList{QStringLiteral("01/03/2005;31/03/2005"), QStringLiteral("01/03/2005;31/03/2005")}
            << QDate(2005, 3, 1) << QDate(2005, 3, 31) << 1;
    }

    void recherche()
    {
        QFETCH(QStringList, periodes);
        QFETCH(QDate, d1);
        QFETCH(QDate, d2);
        QFETCH(int, attendu);
        Grille s;
        PreparerGrilleSauve(s);
        for (const QString &p : periodes) {
            const QStringList d = p.split(u';');
            // Only the two date cells matter to the search; the first two cells are the rent and
            // currency columns, as sauvegarde also shows.
            s.ajouterLigne({QStringLiteral("100,00"), QStringLiteral("€"), d[0], d[1]});
        }
        QCOMPARE(::recherche(s, d1, d2), attendu);
    }

    // The lease from 15 January to 31 March 2005 gives three rows. Rows 1 and 3 get a paid amount;
    // row 2 gets none.
    void sauvegarde()
    {
        Calcul c;
        c.calculer(BailType(QDate(2005, 1, 15), QDate(2005, 3, 31)), TablesIndices());
        c.tempo.setTexte(1, ColTempo::LoyerRegle, QStringLiteral("200,00"));
        c.tempo.setTexte(1, ColTempo::MonnaieRegle, QStringLiteral("F"));
        c.tempo.setTexte(3, ColTempo::LoyerRegle, QStringLiteral("500,00"));
        // An extra row is put into the save grid first. After saving, only the two paid rows are
        // left, so saving replaces the grid's earlier content.
        c.sauve.ajouterLigne({QStringLiteral("reste"), QString(), QString(), QString()});
        sauvegarderlesdonnees(c.tempo, c.sauve);
        QCOMPARE(c.sauve.lignesDonnees(), 2);
        QCOMPARE(c.sauve.ligne(1), (QStringList{QStringLiteral("200,00"), QStringLiteral("F"),
                                                QStringLiteral("15/01/2005"), QStringLiteral("31/01/2005")}));
        // Row 3 never had its currency set, so it is saved with the "€" that the calculation
        // wrote.
        QCOMPARE(c.sauve.ligne(2), (QStringList{QStringLiteral("500,00"), QStringLiteral("€"),
                                                QStringLiteral("01/03/2005"), QStringLiteral("31/03/2005")}));
    }

    // Un loyer réglé survit exactement quand sa période existe encore.
    void loyersRegleesApresRecalcul()
    {
        // Two-year lease. January and February 2005 get paid amounts, February in francs, and then
        // the lease is changed three times with a save before each recalculation.
        DonneesBail b = BailType(QDate(2005, 1, 1), QDate(2006, 12, 31));
        Calcul c;
        c.calculer(b, TablesIndices());
        const int jan = c.ligne(QStringLiteral("janvier 2005"));
        const int fev = c.ligne(QStringLiteral("février 2005"));
        c.tempo.setTexte(jan, ColTempo::LoyerRegle, QStringLiteral("400,00"));
        c.tempo.setTexte(fev, ColTempo::LoyerRegle, QStringLiteral("3000,00"));
        c.tempo.setTexte(fev, ColTempo::MonnaieRegle, QStringLiteral("F"));

        // Fin du bail avancée : janvier et février gardent leurs loyers,
        // février garde sa monnaie propre.
        sauvegarderlesdonnees(c.tempo, c.sauve);
        // Moving the end leaves the January and February periods unchanged, so both amounts come
        // back. March, which was never paid, shows the lease currency.
        b.DateFin = QDate(2006, 6, 30);
        c.calculer(b, TablesIndices());
        QCOMPARE(c.texte(QStringLiteral("janvier 2005"), ColTempo::LoyerRegle), QStringLiteral("400,00"));
        QCOMPARE(c.texte(QStringLiteral("février 2005"), ColTempo::LoyerRegle), QStringLiteral("3000,00"));
        QCOMPARE(c.texte(QStringLiteral("février 2005"), ColTempo::MonnaieRegle), QStringLiteral("F"));
        QCOMPARE(c.texte(QStringLiteral("mars 2005"), ColTempo::MonnaieRegle), QStringLiteral("€"));
        // Les lignes remises sont consommées, une ligne reste toujours.
        QCOMPARE(c.sauve.lignesDonnees(), 1);
        QCOMPARE(c.sauve.texte(1, ColSauve::DebutPeriode), QStringLiteral("01/02/2005"));
        QCOMPARE(c.res.libelles.Totalregle, QStringLiteral("857,35"));   // 400 + 3000 / 6,55957 = 857,347

        // Début au 15 janvier : février reste, le loyer de janvier disparaît.
        sauvegarderlesdonnees(c.tempo, c.sauve);
        // From 15 January the January period becomes 15–31 January, which no saved row matches.
        // Its 400,00 is dropped, and the row shows the lease currency with no amount.
        b.DateDebut = QDate(2005, 1, 15);
        c.calculer(b, TablesIndices());
        QCOMPARE(c.texte(QStringLiteral("février 2005"), ColTempo::LoyerRegle), QStringLiteral("3000,00"));
        QCOMPARE(c.ligne(QStringLiteral("janvier 2005")), -1);
        QCOMPARE(c.texte(QStringLiteral("du 15 au 31 janvier 2005"), ColTempo::LoyerRegle), QString());
        QCOMPARE(c.texte(QStringLiteral("du 15 au 31 janvier 2005"), ColTempo::MonnaieRegle), QStringLiteral("€"));
        for (int r = 1; r < c.tempo.lignes(); ++r) {
            if (r != c.ligne(QStringLiteral("février 2005")))
                QCOMPARE(c.tempo.texte(r, ColTempo::LoyerRegle), QString());
        }
        // Only February's 3000 F remain: 3000 / 6,55957 = 457,347, shown as 457,35.
        QCOMPARE(c.res.libelles.Totalregle, QStringLiteral("457,35"));

        // Fin au 14 février : la période de février a le même début mais plus
        // la même fin, son loyer disparaît.
        sauvegarderlesdonnees(c.tempo, c.sauve);
        // The February period becomes 1–14 February. Its start still matches the saved row but its
        // end does not, so nothing is put back, and the paid total is empty rather than 0.
        b.DateFin = QDate(2005, 2, 14);
        c.calculer(b, TablesIndices());
        QCOMPARE(c.texte(QStringLiteral("jusqu'au 14 février 2005"), ColTempo::LoyerRegle), QString());
        QCOMPARE(c.texte(QStringLiteral("jusqu'au 14 février 2005"), ColTempo::MonnaieRegle), QStringLiteral("€"));
        QCOMPARE(c.res.libelles.Totalregle, QString());
    }

    // Chaque ligne reprise quitte grillesauve, sauf la dernière qui y reste ;
    // les lignes sans période dans le nouvel échéancier y restent, dans l'ordre.
    void consommationSauvegarde_data()
    {
        // Each saved row covers a whole month with 10,00. The data lists the start dates left
        // afterwards and how many display rows received the amount.
        QTest::addColumn<QStringList>("debuts");      // débuts des périodes sauvegardées
        QTest::addColumn<QStringList>("restantes");   // débuts restant après le calcul
        QTest::addColumn<int>("reprises");
        const QString jan = QStringLiteral("01/01/2005"), fev = QStringLiteral("01/02/2005"),
                      mar = QStringLiteral("01/03/2005"), hors = QStringLiteral("01/01/2004");
        // When every saved row is reused, the one matched by the latest period, March, stays.
        QTest::newRow("toutes reprises : la dernière reste") << QStringList{jan, fev, mar} << QStringList{mar} << 3;
        QTest::newRow("une seule ligne : elle reste") << QStringList{fev} << QStringList{fev} << 1;
        // The 2004 rows match no period of the 2005 lease, so they stay, in their order, while the
        // reused January and February rows are removed.
        QTest::newRow("lignes hors échéancier gardées")
            << QStringList{hors, jan, QStringLiteral("01/06/2004"), fev} << QStringList{hors, QStringLiteral("01/06/2004")}
            << 2;
        QTest::newRow("hors échéancier en dernier") << QStringList{jan, fev, hors} << QStringList{hors} << 2;
        // The order in the grid does not matter: March comes first but, as the latest period, it
        // is the one kept.
        QTest::newRow("dans le désordre : la dernière reprise reste") << QStringList{mar, jan, fev} << QStringList{mar} << 3;
        // A start written without zeros still matches February, and the row that stays keeps its
        // text as written.
        QTest::newRow("date lue sans zéros") << QStringList{QStringLiteral("1/2/2005"), jan}
                                             << QStringList{QStringLiteral("1/2/2005")} << 2;
    }

    // Fills the save grid directly, without sauvegarderlesdonnees. It then checks what one
    // calculation leaves in that grid and how many display rows received the 10,00.
    void consommationSauvegarde()
    {
        QFETCH(QStringList, debuts);
        QFETCH(QStringList, restantes);
        QFETCH(int, reprises);
        Calcul c;
        // The end date is the last day of the start's month, so each saved row covers one full
        // month.
        for (const QString &d : debuts) {
            const QDate p = LireDate(d);
            c.sauve.ajouterLigne({QStringLiteral("10,00"), QStringLiteral("€"), d,
                                  TexteDate(QDate(p.year(), p.month(), p.daysInMonth()))});
        }
        c.calculer(BailType(QDate(2005, 1, 1), QDate(2005, 12, 31)), TablesIndices());
        QStringList reste;
        for (int r = 1; r < c.sauve.lignes(); ++r) {
            reste << c.sauve.texte(r, ColSauve::DebutPeriode);
            // Une ligne restée garde son loyer réglé.
            QCOMPARE(c.sauve.texte(r, ColSauve::LoyerRegle), QStringLiteral("10,00"));
        }
        QCOMPARE(reste, restantes);
        int remis = 0;
        for (int r = 1; r < c.tempo.lignes(); ++r)
            remis += c.tempo.texte(r, ColTempo::LoyerRegle) == QStringLiteral("10,00");
        QCOMPARE(remis, reprises);
    }

    // Une période sauvegardée aux dates impossibles n'est reprise nulle part
    // et reste dans grillesauve.
    void sauvegardeDatesImpossibles()
    {
        // Four rows carry a day 0, a day 32, a month 13 and 31 February; only the last row is a
        // valid January.
        const QStringList periodes = {u"00/01/2005;31/01/2005"_s, u"01/01/2005;32/01/2005"_s,
                                      u"01/13/2005;31/01/2005"_s, u"01/02/2005;31/02/2005"_s,
                                      u"01/01/2005;31/01/2005"_s};
        Calcul c;
        for (const QString &p : periodes)
            c.sauve.ajouterLigne({u"10,00"_s, u"€"_s, p.section(u';', 0, 0), p.section(u';', 1, 1)});
        c.calculer(BailType(QDate(2005, 1, 1), QDate(2005, 3, 31)), TablesIndices());
        // February gets nothing, because its only candidate row ends on 31/02/2005, which is not a
        // date.
        QCOMPARE(c.texte(u"janvier 2005"_s, ColTempo::LoyerRegle), u"10,00"_s);
        QCOMPARE(c.texte(u"février 2005"_s, ColTempo::LoyerRegle), QString());
        // The valid January row was reused and removed; the four others remain unchanged and in
        // their first order.
        QCOMPARE(c.sauve.lignesDonnees(), 4);
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(c.sauve.texte(r, ColSauve::DebutPeriode) + u';' + c.sauve.texte(r, ColSauve::FinPeriode),
                     periodes[r - 1]);
    }

    // Les loyers réglés ne sont repris que de grillesauve : un recalcul sans
    // sauvegarde préalable repart d'une table vide.
    void recalculSansSauvegarde()
    {
        // Six-month lease. An amount is typed into row 2, then a second calculation runs with no
        // save in between.
        const DonneesBail b = BailType(QDate(2005, 1, 1), QDate(2005, 6, 30));
        Calcul c;
        c.calculer(b, TablesIndices());
        c.tempo.setTexte(2, ColTempo::LoyerRegle, QStringLiteral("500,00"));
        c.calculer(b, TablesIndices());
        QCOMPARE(c.tempo.lignesDonnees(), 6);
        // The amount is gone, because the display grid is rebuilt and the save grid held nothing.
        QCOMPARE(c.tempo.texte(2, ColTempo::LoyerRegle), QString());
    }
};

VARONEL_TEST(TestLignesEcheancier)
#include "TestLignesEcheancier.moc"
