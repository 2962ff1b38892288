/*
 * Checks the text summary that AfficherResume builds from a lease, a balance state, the display
 * currency, index tables and a reference-quarter position. BailResume, EtatResume and TablesResume
 * supply a fixed dwelling lease, a state with fixed limit dates and a two-row index table. Each
 * test then changes only what it checks. One test compares the whole text, one checks that a zero
 * total yields an empty string, and a table-driven test compares a run of lines starting at a
 * given index.
 */
#include "EcheancierEssai.h"
#include "LanceurTests.h"
#include "balance/Solde.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A dwelling lease from 2010 to 2019 with a stated 4th quarter 2009 reference, a 600 € initial
// rent and a claim on 15/06/2020; texteComplet's expected text follows from these values.
DonneesBail BailResume()
{
    DonneesBail b;
    b.TypeDeBail = TypeBail::Habitation;
    b.DateDebut = QDate(2010, 1, 1);
    b.DateFin = QDate(2019, 12, 31);
    b.ReferenceAuBail = true;
    b.TrimestreReference = 4;
    b.AnneeReference = 2009;
    b.DateSignature = QDate(2010, 1, 1);
    b.ClauseRevision = 1;
    b.RevisionDateConvenue = false;
    b.MontantOriginel = 600;
    b.MonnaieOriginelle = Monnaie::Euros;
    b.DateInstance = QDate(2020, 6, 15);
    return b;
}

// The limit dates are fixed so the prescription lines can be checked without computing them; only
// the total and the two flags vary.
EtatSolde EtatResume(const QString &total, bool dus, bool trop)
{
    EtatSolde e;
    e.totalecart = total;
    e.DusPrescrits = dus;
    e.TropVersesPrescrits = trop;
    e.DateLimiteDus = QDate(2017, 6, 15);
    e.DateLimiteTropVerses = QDate(1990, 2, 28);
    return e;
}

// Two tab-separated index rows read by lireTexte. In lignes_data, position 1 resolves to the
// third-quarter 2009 row.
TablesIndices TablesResume()
{
    TablesIndices t;
    t.lireTexte("42009\t15/01/2010\t1507\t15/01/2010\t\t117.47\r\n"
                "32009\t15/10/2009\t1502\t15/10/2009\t\t117.41\r\n");
    return t;
}

} // namespace

class TestResume : public QObject
{
    Q_OBJECT
private slots:
    void texteComplet()
    {
        const QString attendu = u"Bail d'habitation\n"
                                "\n"
                                "Somme due par le locataire : 1520,40 €\n"
                                "\n"
                                "Données :\n"
                                "- Date de début de bail : 01/01/2010\n"
                                "- Date de fin de bail   : 31/12/2019\n"
                                "- Trimestre de référence indiqué au bail : 4ème trimestre 2009\n"
                                "- Le bail ne mentionne pas de clause spécifique de révision (application des "
                                "baisses éventuelles)\n"
                                "- Date de révision non prévue au bail : révision à date anniversaire le 01 janvier\n"
                                "- Montant initial du loyer : 600,00 €\n"
                                "- Loyers dus prescrits au-delà du 15/06/2017\n"_s;
        // Only the dues line appears because the state marks overpayments as not prescribed. The
        // final newline belongs to the expected text.
        QCOMPARE(AfficherResume(BailResume(), EtatResume(u"1520,40"_s, true, false), u"€"_s, TablesResume(), 0),
                 attendu);
    }

    void totalNulSansResume_data()
    {
        QTest::addColumn<QString>("total");
        // Both the formatted zero and a bare "0" must count as a zero total.
        QTest::newRow("zéro formaté") << "0,00";
        QTest::newRow("zéro de départ") << "0";
    }
    void totalNulSansResume()
    {
        QFETCH(QString, total);
        // Même avec des prescriptions, un solde nul ne s'explique pas.
        QCOMPARE(AfficherResume(BailResume(), EtatResume(total, true, true), u"€"_s, TablesResume(), 0), QString());
    }

    // Extrait de lignes consécutives attendu à partir d'une ligne donnée.
    void lignes_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<bool>("annuelle");
        QTest::addColumn<bool>("referenceAuBail");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("clause");
        QTest::addColumn<bool>("convenue");
        QTest::addColumn<bool>("francs");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("monnaie");
        QTest::addColumn<bool>("dus");
        QTest::addColumn<bool>("trop");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QStringList>("extrait");

        // Line indices follow texteComplet: 0 lease type, 1 blank, 2 amount owed, 7 reference
        // quarter, 8 clause, 9 revision date, 10 initial rent, 11 prescriptions. A negative total
        // is shown as a positive sum owed by the landlord.
        QTest::newRow("dû au bailleur") << false << false << true << 0 << 1 << false << false << "-12,50" << "€"
                                        << false << false << 1
                                        << QStringList{u""_s, u"Somme due par le bailleur : 12,50 €"_s, u""_s};
        QTest::newRow("total en francs") << false << false << true << 0 << 1 << false << false << "44,04" << "F"
                                         << false << false << 2
                                         << QStringList{u"Somme due par le locataire : 44,04 F"_s};
        QTest::newRow("commercial triennal")
            << true << false << true << 0 << 1 << false << false << "10,00" << "€" << false << false << 0
            << QStringList{u"Bail commercial"_s, u"Période de révision : triennale"_s, u""_s,
                           u"Somme due par le locataire : 10,00 €"_s};
        QTest::newRow("commercial annuel")
            << true << true << true << 0 << 1 << false << false << "10,00" << "€" << false << false << 0
            << QStringList{u"Bail commercial"_s, u"Période de révision : annuelle"_s, u""_s};
        // Clause 0 gives the "augmenté" wording, 1 (the BailResume default) no specific clause,
        // and 2 the "révisé" wording.
        QTest::newRow("clause augmenté")
            << false << false << true << 0 << 0 << false << false << "10,00" << "€" << false << false << 8
            << QStringList{u"- Le bail mentionne que le montant du loyer sera \"augmenté\"... (pas d'application "
                           "des baisses éventuelles)"_s};
        QTest::newRow("clause révisé")
            << false << false << true << 0 << 2 << false << false << "10,00" << "€" << false << false << 8
            << QStringList{u"- Le bail mentionne que le loyer sera \"révisé\", \"réévalué\", ... (application des "
                           "baisses éventuelles)"_s};
        // With the date agreed, the line uses the JourRevision and MoisRevision set in lignes, 5
        // and 3, shown as "05 mars".
        QTest::newRow("date de révision convenue")
            << false << false << true << 0 << 1 << true << false << "10,00" << "€" << false << false << 9
            << QStringList{u"- Date de révision prévue au bail le 05 mars"_s};
        QTest::newRow("loyer initial en francs")
            << false << false << true << 0 << 1 << false << true << "10,00" << "€" << false << false << 10
            << QStringList{u"- Montant initial du loyer : 1234,50 F"_s};
        // Without a stated reference, position selects the index row: 1 names the 3rd quarter
        // 2009, and 2 finds nothing, giving an unknown quarter.
        QTest::newRow("référence d'après la signature")
            << false << false << false << 1 << 1 << false << false << "10,00" << "€" << false << false << 7
            << QStringList{u"- Trimestre de référence  non indiqué au bail. Utilisation de l'indice du 3éme "
                           "trimestre 2009"_s};
        QTest::newRow("référence absente des tables")
            << false << false << false << 2 << 1 << false << false << "10,00" << "€" << false << false << 7
            << QStringList{u"- Trimestre de référence  non indiqué au bail. Utilisation de l'indice du "
                           "trimestre inconnu"_s};
        // With both flags the dues line comes first, then the overpayments line, then a blank
        // line.
        QTest::newRow("deux prescriptions, les dus d'abord")
            << false << false << true << 0 << 1 << false << false << "10,00" << "€" << true << true << 11
            << QStringList{u"- Loyers dus prescrits au-delà du 15/06/2017"_s,
                           u"- Loyers trop versés prescrits au-delà du 28/02/1990"_s, u""_s};
        QTest::newRow("trop versés seuls")
            << false << false << true << 0 << 1 << false << false << "-10,00" << "€" << false << true << 11
            << QStringList{u"- Loyers trop versés prescrits au-delà du 28/02/1990"_s, u""_s};
    }
    void lignes()
    {
        QFETCH(bool, commercial);
        QFETCH(bool, annuelle);
        QFETCH(bool, referenceAuBail);
        QFETCH(int, position);
        QFETCH(int, clause);
        QFETCH(bool, convenue);
        QFETCH(bool, francs);
        QFETCH(QString, total);
        QFETCH(QString, monnaie);
        QFETCH(bool, dus);
        QFETCH(bool, trop);
        QFETCH(int, ligne);
        QFETCH(QStringList, extrait);

        DonneesBail b = BailResume();
        b.TypeDeBail = commercial ? TypeBail::Commercial : TypeBail::Habitation;
        // Every row sets the periodicity, but only the commercial rows show it.
        b.PeriodiciteCommerciale = annuelle ? Periodicite::Annuelle : Periodicite::Triennale;
        b.ReferenceAuBail = referenceAuBail;
        b.ClauseRevision = clause;
        b.RevisionDateConvenue = convenue;
        b.JourRevision = 5;
        b.MoisRevision = 3;
        if (francs) {
            b.MontantOriginel = 1234.5;
            b.MonnaieOriginelle = Monnaie::Francs;
        }
        const QString texte = AfficherResume(b, EtatResume(total, dus, trop), monnaie, TablesResume(), position);
        QVERIFY(texte.endsWith(u'\n'));
        // La dernière ligne, vide, suit le saut de ligne final.
        const QStringList l = texte.split(u'\n');
        // Guards against mid returning fewer lines than expected; on failure the whole text is
        // printed.
        QVERIFY2(ligne + extrait.size() <= l.size(), qPrintable(texte));
        QCOMPARE(l.mid(ligne, extrait.size()), extrait);
    }
};

VARONEL_TEST(TestResume)
#include "TestResume.moc"
