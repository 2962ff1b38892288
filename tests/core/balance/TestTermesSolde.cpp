/*
 * Checks how the legal terms held in TermesLoi change the balance: prescription limits with and
 * without transitional rules, their effect on kept rows and on the full state, and the lines the
 * summary adds for terms that took effect. BailTermes builds a lease from BailEssai with fixed
 * data and the given terms. Termes applies a lambda to a default TermesLoi, and LignesAjoutees
 * keeps the summary lines after the initial-rent line. The tests then compare the results of
 * CalculerLimitesPrescription, CalculerPrescriptions, ConstruireEtatComplet and AfficherResume.
 */
#include "EcheancierEssai.h"
#include "LanceurTests.h"
#include "balance/Solde.h"

#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

// Needed so QTest can hold a TermesLoi in a data column and QFETCH it back.
Q_DECLARE_METATYPE(TermesLoi)

// Le droit en vigueur dans le solde : dispositions transitoires des réformes de
// la prescription, lignes du résumé pour les termes qui ont joué, état complet.
namespace {

// Only the type, claim date and terms vary; the dates, reference quarter, amount and periodicity
// are the same for every lease built here.
DonneesBail BailTermes(TypeBail type, const QString &instance, const TermesLoi &termes)
{
    DonneesBail b = BailEssai(type, instance);
    b.DateDebut = QDate(2020, 1, 1);
    b.DateFin = QDate(2024, 12, 31);
    b.ReferenceAuBail = true;
    b.TrimestreReference = 4;
    b.AnneeReference = 2019;
    b.DateSignature = QDate(2020, 1, 1);
    b.MontantOriginel = 1000;
    b.PeriodiciteCommerciale = Periodicite::Annuelle;
    b.Termes = termes;
    return b;
}

// Lets a data row describe terms as the defaults plus a few assignments.
TermesLoi Termes(const std::function<void(TermesLoi &)> &modif)
{
    TermesLoi t;
    modif(t);
    return t;
}

// Les lignes que le résumé ajoute après ses lignes d'origine.
QStringList LignesAjoutees(const QString &resume)
{
    // Empty lines are dropped, so blank separators never appear in the result.
    const QStringList lignes = resume.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < lignes.size(); ++i)
        if (lignes[i].startsWith(u"- Montant initial du loyer"))
            return lignes.mid(i + 1);
    // Without an initial-rent line, a marker line is returned that matches no expected list, so
    // the comparison fails rather than matching an empty list.
    return {u"(pas de ligne du montant)"_s};
}

} // namespace

class TestTermesSolde : public QObject
{
    Q_OBJECT
private slots:
    // Délais réduits par une réforme : le nouveau court de son entrée en
    // vigueur sans dépasser l'ancien. Sans les transitions, les dates fixes.
    void transitions_data()
    {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<bool>("transitions");
        QTest::addColumn<QString>("dus");
        QTest::addColumn<QString>("tropVerses");
        QTest::addColumn<bool>("transitoires");

        struct Cas
        {
            const char *nom;
            const char *instance;
            bool commercial;
            const char *sansDus, *sansTrop, *avecDus, *avecTrop;
        };
        // Each case gives the limits without and with transitions. For example, 27/03/2014
        // dwelling gives 27/03/2011 without them and 27/03/2009 with them.
        const Cas cas[] = {
            {"26/03/2014 habitation", "26/03/2014", false, "26/03/2009", "26/03/2009", "26/03/2009", "26/03/2009"},
            {"27/03/2014 habitation", "27/03/2014", false, "27/03/2011", "27/03/2011", "27/03/2009", "27/03/2009"},
            {"26/03/2017 habitation", "26/03/2017", false, "26/03/2014", "26/03/2014", "26/03/2012", "26/03/2012"},
            {"27/03/2017 habitation", "27/03/2017", false, "27/03/2014", "27/03/2014", "27/03/2014", "27/03/2014"},
            {"19/01/2010 habitation", "19/01/2010", false, "19/01/2005", "19/01/2005", "19/01/2005", "19/01/1980"},
            {"20/01/2010 habitation", "20/01/2010", false, "20/01/2005", "20/01/2005", "20/01/2005", "20/01/2005"},
            {"19/01/2010 commercial", "19/01/2010", true, "19/01/2005", "19/01/2005", "19/01/2005", "19/01/2000"},
            {"27/03/2014 commercial", "27/03/2014", true, "27/03/2009", "27/03/2009", "27/03/2009", "27/03/2009"},
            {"18/01/2005 habitation", "18/01/2005", false, "18/01/2000", "18/01/2000", "18/01/2000", "18/01/1975"},
            {"17/01/2005 habitation", "17/01/2005", false, "17/01/2000", "17/01/1975", "17/01/2000", "17/01/1975"},
        };
        for (const Cas &c : cas) {
            const QString sansDus = QString::fromUtf8(c.sansDus), sansTrop = QString::fromUtf8(c.sansTrop);
            const QString avecDus = QString::fromUtf8(c.avecDus), avecTrop = QString::fromUtf8(c.avecTrop);
            // The transitional flag is expected only on the "with transitions" row, and only when
            // a limit moves. 27/03/2017 and 17/01/2005 give the same dates both ways, so the flag
            // stays false.
            const bool change = sansDus != avecDus || sansTrop != avecTrop;
            QTest::addRow("%s, sans transitions", c.nom)
                << QString::fromUtf8(c.instance) << c.commercial << false << sansDus << sansTrop << false;
            QTest::addRow("%s, avec transitions", c.nom)
                << QString::fromUtf8(c.instance) << c.commercial << true << avecDus << avecTrop << change;
        }
    }

    void transitions()
    {
        QFETCH(QString, instance);
        QFETCH(bool, commercial);
        QFETCH(bool, transitions);
        QFETCH(QString, dus);
        QFETCH(QString, tropVerses);
        QFETCH(bool, transitoires);

        TermesLoi t;
        t.transitions = transitions;
        const DonneesBail bail = BailTermes(commercial ? TypeBail::Commercial : TypeBail::Habitation, instance, t);
        // This overload reads the type, claim date and terms from the lease itself.
        const LimitesPrescription l = CalculerLimitesPrescription(bail);
        QCOMPARE(TexteDate(l.DateLimiteDus), dus);
        QCOMPARE(TexteDate(l.DateLimiteTropVerses), tropVerses);
        QCOMPARE(l.transitoires, transitoires);

        Grille solde;
        const Grille tempo = EcheancierVide();
        // The state built from an empty schedule must carry the same limits and the same
        // transitional flag.
        const EtatSolde etat = CalculerPrescriptions(bail, Lignes(tempo), tempo.largeur(0), u"€"_s, solde);
        QCOMPARE(etat.DateLimiteDus, l.DateLimiteDus);
        QCOMPARE(etat.DateLimiteTropVerses, l.DateLimiteTropVerses);
        QCOMPARE(etat.LimitesTransitoires, transitoires);
    }

    // Un trop versé de 1985 réclamé le 19/01/2010 : trente ans avec les
    // transitions (retenu, grisé), cinq ans sans (prescrit).
    void transitionsDansLeSoldeEtLEtat()
    {
        const QString f = u"F"_s;
        Grille tempo = EcheancierVide();
        // The 1985 line leaves −200 F. The 2009 line is fully paid, so at most one row is kept.
        AjouterPeriode(tempo, u"01/01/1985"_s, u"31/01/1985"_s, u"1000,00"_s, f, u"1200,00"_s, f);
        AjouterPeriode(tempo, u"01/01/2009"_s, u"31/01/2009"_s, u"300,00"_s, u"€"_s, u"300,00"_s, u"€"_s,
                       u"Gel du loyer : logement classé G"_s);
        // The same schedule runs twice; only the transitions flag changes between passes.
        for (const bool transitions : {false, true}) {
            TermesLoi t;
            t.transitions = transitions;
            const DonneesBail bail = BailTermes(TypeBail::Habitation, u"19/01/2010"_s, t);
            Grille solde;
            PreparerGrilleSolde(solde);
            const EtatSolde etat = CalculerPrescriptions(bail, Lignes(tempo), tempo.largeur(0), u"€"_s, solde);
            // The full grid lists every schedule line, not just the kept ones: row 1 is the 1985
            // line and row 2 the 2009 line.
            const EtatComplet complet = ConstruireEtatComplet(bail, Lignes(tempo), solde);
            // -200 F / 6,55957 = -30,49 €
            QCOMPARE(etat.totalecart, transitions ? u"-30,49"_s : u"0,00"_s);
            QCOMPARE(solde.lignesDonnees(), transitions ? 1 : 0);
            QCOMPARE(etat.TropVersesPrescrits, !transitions);
            QCOMPARE(complet.TropVersesPrescrits, !transitions);
            QCOMPARE(complet.lignesGrisees, transitions ? u" 000  001 "_s : u" 000  "_s);
            // A prescribed line is labelled "Prescrit" in the full grid; a kept line has an empty
            // comment.
            QCOMPARE(complet.GrilleComplet.texte(1, ColonnesSolde::Commentaires), transitions ? u""_s : u"Prescrit"_s);
            // Le commentaire de l'échéancier passe tel quel.
            QCOMPARE(complet.GrilleComplet.texte(2, ColonnesSolde::Commentaires), u"Gel du loyer : logement classé G"_s);
        }
    }

    // Une ligne par terme qui a joué, après la dernière ligne d'origine, dans
    // l'ordre du formulaire ; rien pour un terme resté sans effet.
    void lignesDuResume_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<int>("clause");
        QTest::addColumn<TermesLoi>("termes");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QDate>("premierGel");
        QTest::addColumn<QStringList>("attendues");

        const QString ilc = u"- Indice de révision : ILC (articles L145-34 et L145-38 du code de commerce)"_s;
        const QString pme = u"- Locataire PME : variation annuelle de l'ILC plafonnée à 3,5 % du 2e trimestre 2022 "
                            "au 1er trimestre 2024 (loi du 16 août 2022, loi du 7 juillet 2023)"_s;
        const QString baisses = u"- Clause excluant les baisses réputée non écrite : le loyer suit l'indice à la "
                                "hausse comme à la baisse (articles L145-15 et L145-39 du code de commerce)"_s;
        const QString transitoires = u"- Prescription : dispositions transitoires appliquées (article 2222 du code civil)"_s;
        const QString k = u"15/06/2020"_s;

        // Default terms and a new file's terms both add no line.
        QTest::newRow("termes par défaut") << false << 1 << TermesLoi() << k << QDate() << QStringList();
        QTest::newRow("dossier neuf, rien n'a joué") << false << 0 << TermesLoi::NouveauDossier() << k << QDate()
                                                    << QStringList();
        // With the ILC index, the PME flag and clause 0, all three lines appear, in this order.
        QTest::newRow("commercial : ILC, PME, baisses")
            << true << 0 << Termes([](TermesLoi &t) {
                   t.indice = IndiceCommercial::Ilc;
                   t.pme = true;
                   t.baisses = true;
               })
            << k << QDate() << QStringList{ilc, pme, baisses};
        QTest::newRow("commercial : ILAT")
            << true << 1 << Termes([](TermesLoi &t) { t.indice = IndiceCommercial::Ilat; }) << k << QDate()
            << QStringList{u"- Indice de révision : ILAT (articles L145-34 et L145-38 du code de commerce)"_s};
        // With clause 2 and no ILC index, the PME and reductions flags add nothing.
        QTest::newRow("PME sans l'ILC, baisses sans la clause « augmenté »")
            << true << 2 << Termes([](TermesLoi &t) {
                   t.pme = true;
                   t.baisses = true;
               })
            << k << QDate() << QStringList();
        // Commercial terms on a dwelling lease add nothing.
        QTest::newRow("habitation : termes commerciaux sans effet")
            << false << 0 << Termes([](TermesLoi &t) {
                   t.indice = IndiceCommercial::Ilc;
                   t.pme = true;
                   t.baisses = true;
               })
            << k << QDate() << QStringList();
        // On 27/03/2014 the transitions move the limits, so the transitional line follows the zone
        // and freeze lines. The cited freeze date is the start of the first frozen line.
        QTest::newRow("Corse, classe G gelée, transitions")
            << false << 1 << Termes([](TermesLoi &t) {
                   t.zone = ZoneLogement::Corse;
                   t.dpe = u'G';
                   t.transitions = true;
               })
            << u"27/03/2014"_s << QDate(2023, 1, 1)
            << QStringList{u"- Logement situé en Corse : IRL de Corse (loi du 16 août 2022, article 12)"_s,
                           u"- Logement classé G : révisions gelées à compter du 01/01/2023 (article 17-1 de la "
                           "loi du 6 juillet 1989)"_s,
                           transitoires};
        // Class F gives no frozen revision here, so only the zone line appears.
        QTest::newRow("outre-mer, classe F sans révision gelée")
            << false << 1 << Termes([](TermesLoi &t) {
                   t.zone = ZoneLogement::OutreMer;
                   t.dpe = u'F';
               })
            << k << QDate()
            << QStringList{u"- Logement situé en outre-mer : IRL d'outre-mer (loi du 16 août 2022, article 12)"_s};
        QTest::newRow("zone d'un bail commercial : sans effet")
            << true << 1 << Termes([](TermesLoi &t) { t.zone = ZoneLogement::Corse; }) << k << QDate() << QStringList();
        // On 27/03/2017 the limits are the same both ways, so no transitional line is added.
        QTest::newRow("transitions sans changement de limite")
            << false << 1 << Termes([](TermesLoi &t) { t.transitions = true; }) << u"27/03/2017"_s << QDate()
            << QStringList();
        // On 19/01/2010 commercial, transitions move the overpayment limit from 19/01/2005 to
        // 19/01/2000, which adds the transitional line.
        QTest::newRow("transitions commerciales : dix ans de trop versés")
            << true << 1 << Termes([](TermesLoi &t) { t.transitions = true; }) << u"19/01/2010"_s << QDate()
            << QStringList{transitoires};
    }

    void lignesDuResume()
    {
        QFETCH(bool, commercial);
        QFETCH(int, clause);
        QFETCH(TermesLoi, termes);
        QFETCH(QString, instance);
        QFETCH(QDate, premierGel);
        QFETCH(QStringList, attendues);

        DonneesBail bail = BailTermes(commercial ? TypeBail::Commercial : TypeBail::Habitation, instance, termes);
        bail.ClauseRevision = clause;
        // Un mois dû, première révision gelée quand il y en a une ; une ligne
        // gelée plus loin ne change pas la date citée.
        const QString e = u"€"_s;
        // Without a freeze date the first line starts 01/02/2023. The second line always starts
        // one year after the first.
        const QDate debut = premierGel.isValid() ? premierGel : QDate(2023, 2, 1);
        Grille tempo = EcheancierVide();
        AjouterPeriode(tempo, TexteDate(debut), TexteDate(debut.addMonths(1).addDays(-1)), u"100,00"_s, e, u"0,00"_s, e);
        AjouterPeriode(tempo, TexteDate(debut.addYears(1)), TexteDate(debut.addYears(1).addMonths(1).addDays(-1)),
                       u"100,00"_s, e, u"0,00"_s, e);
        LignesEcheancier lignes = Lignes(tempo);
        // gel is set on the computed lines, marking both lines frozen or neither; PremierGel must
        // name the first one.
        lignes[0].gel = premierGel.isValid();
        lignes[1].gel = premierGel.isValid();

        Grille solde;
        const EtatSolde etat = CalculerPrescriptions(bail, lignes, tempo.largeur(0), e, solde);
        QCOMPARE(etat.PremierGel, premierGel);
        // Empty index tables are enough, since only the lines after the initial-rent line are
        // compared.
        const TablesIndices tables;
        QCOMPARE(LignesAjoutees(AfficherResume(bail, etat, e, tables, 0)), attendues);
    }
};

VARONEL_TEST(TestTermesSolde)
#include "TestTermesSolde.moc"
