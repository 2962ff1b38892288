/*
 * Checks the letters built from a computed rent schedule: revision, freeze and balance letters,
 * the refusal messages, the French text helpers, line wrapping and printed layout. Each test makes
 * a Dossier, which runs a real Calcul on a lease and fills the DonneesCourrier that the letter
 * functions read with a row index. Dossier::ligne gives zero-based row indices, while the refusal
 * messages number rows from one. Printing goes to ImprimanteEnregistreuse, which records each text
 * with its page and coordinates so that margins, alignment and page numbering can be asserted.
 */
#include "../schedule/OutilsEcheancier.h"
#include "ImprimanteEnregistreuse.h"
#include "LanceurTests.h"
#include "output/Courriers.h"
#include "shell/Commun.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Les courriers se bâtissent sur un échéancier calculé pour de bon : bail
// d'habitation de 500 € du 01/01/2010, trimestre de référence 1T2010 (IRL
// 117,81), révisé chaque 1er janvier.
//   01/01/2011 : 500 × 119,69 / 117,81 = 507,977… → 507,98
//   01/01/2012 : 507,98 × 122,37 / 119,69 = 519,354… → 519,35
namespace
{

// A non-breaking space sits between amounts and their currency, after "Objet" and after "n°", so
// expected strings must build it in rather than use a plain space.
const QChar Nbsp(0x00A0);

// d.tables points at this object's own tables member, so a copy of a Dossier would still point
// into the original's tables.
struct Dossier
{
    TablesIndices tables = Tables(Indices2010);
    Calcul calcul;
    DonneesCourrier d;

    explicit Dossier(DonneesBail bail)
    {
        // The calculation must run before its rows are copied into d, because the letters read
        // only d.lignes.
        calcul.calculer(bail, tables);
        d.bail = bail;
        d.tables = &tables;
        d.lignes = calcul.res.lignes;
        // A fixed letter date makes every lieuEtDate come out as "le 14 décembre 2026".
        d.date = QDate(2026, 12, 14);
    }
    // The default lease runs from 01/01/2010 to 31/12/2012, which gives exactly two revisions:
    // January 2011 and January 2012.
    Dossier() : Dossier(BailType(QDate(2010, 1, 1), QDate(2012, 12, 31))) {}

    // Subtracts one so the result indexes d.lignes directly. Row 0 is the first period and is
    // never a revision in these leases, so the tests treat a result of 0 or less as a label not
    // found.
    int ligne(const QString &libelle) const { return calcul.ligne(libelle) - 1; }
};

// Valeur de la ligne de chiffre dont le libellé commence ainsi ; vide sinon.
QString Valeur(const Courrier &c, const QString &debut)
{
    // Only figure elements are scanned, in body order, and the first label with this prefix wins.
    // A missing label and an empty value both return an empty string.
    for (const ElementCourrier &e : c.corps)
        if (e.estChiffre() && e.texte.startsWith(debut))
            return e.valeur;
    return {};
}

// Flattens the body to one line per element, writing figures as "label = value". A single
// contains() can then match a label together with its value, such as "Nouvel indice, 1er trimestre
// 2011 = 119,69".
QString Corps(const Courrier &c)
{
    QStringList t;
    for (const ElementCourrier &e : c.corps)
        t << e.texte + (e.estChiffre() ? u" = "_s + e.valeur : QString());
    return t.join(u'\n');
}

} // namespace

class TestCourriers : public QObject
{
    Q_OBJECT
private slots:
    // Les chiffres de la lettre sont ceux de la ligne typée : trimestres, valeurs
    // des deux indices, loyers avant et après, date d'effet.
    void revision_data()
    {
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("ancien");
        QTest::addColumn<QString>("nouveau");
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("apres");
        QTest::addColumn<QString>("date");
        QTest::newRow("2011") << u"janvier 2011"_s << u"1er trimestre 2010 = 117,81"_s
                              << u"1er trimestre 2011 = 119,69"_s << u"500,00"_s << u"507,98"_s << u"01/01/2011"_s;
        // The rows chain together: the 2011 revised rent of 507,98 becomes the rent before the
        // 2012 revision.
        QTest::newRow("2012") << u"janvier 2012"_s << u"1er trimestre 2011 = 119,69"_s
                              << u"1er trimestre 2012 = 122,37"_s << u"507,98"_s << u"519,35"_s << u"01/01/2012"_s;
    }
    void revision()
    {
        QFETCH(QString, periode);
        QFETCH(QString, ancien);
        QFETCH(QString, nouveau);
        QFETCH(QString, avant);
        QFETCH(QString, apres);
        QFETCH(QString, date);
        Dossier dossier;
        const int i = dossier.ligne(periode);
        QVERIFY(i > 0);
        QString erreur;
        // On refusal the optional is empty and erreur holds the reason, which QVERIFY2 prints.
        const std::optional<Courrier> c = CourrierRevision(dossier.d, i, &erreur);
        QVERIFY2(c, qPrintable(erreur));
        const QString corps = Corps(*c);
        QVERIFY2(corps.contains(u"Indice précédent, "_s + ancien), qPrintable(corps));
        QVERIFY2(corps.contains(u"Nouvel indice, "_s + nouveau), qPrintable(corps));
        QCOMPARE(Valeur(*c, u"Loyer mensuel avant révision"_s), avant + Nbsp + u"€"_s);
        QCOMPARE(Valeur(*c, u"Loyer mensuel révisé, à compter du "_s + date), apres + Nbsp + u"€"_s);
        // La formule redonne le loyer de la ligne.
        QCOMPARE(Valeur(*c, avant + u" × "_s), u"="_s + Nbsp + apres + Nbsp + u"€"_s);
        QCOMPARE(c->objet, u"Objet"_s + Nbsp + u": Révision du loyer"_s);
        QVERIFY(corps.contains(u"l'indice de référence des loyers (IRL)"_s));
        QVERIFY(corps.contains(u"article 17-1 de la loi n°"_s + Nbsp + u"89-462 du 6 juillet 1989"_s));
        QVERIFY(corps.contains(u"Date de révision prévue au bail le 01 janvier"_s));
        QVERIFY(corps.contains(u"Le bail ne mentionne pas de clause spécifique de révision"_s));
        // No lieuRedaction is set, so the place is a dotted blank to fill in by hand.
        QCOMPARE(c->lieuEtDate, u"...................., le 14 décembre 2026"_s);
    }

    // Une révision au 15 mars tombe sur une période partielle : la lettre donne
    // le loyer du mois entier, non la part due sur la période.
    void revisionSurPeriodePartielle()
    {
        DonneesBail bail = BailType(QDate(2010, 1, 1), QDate(2011, 12, 31));
        bail.JourRevision = 15;
        bail.MoisRevision = 3;
        Dossier dossier(bail);
        // A revision day of 15 March splits March 2011, so the revision falls on the partial
        // period from the 15th to the 31st.
        const int i = dossier.ligne(u"du 15 au 31 mars 2011"_s);
        QVERIFY(i > 0);
        QVERIFY(dossier.d.lignes[i].partielle());
        const std::optional<Courrier> c = CourrierRevision(dossier.d, i);
        QVERIFY(c);
        // Expected rents are read from the computed schedule rather than hard-coded. April is the
        // first full month at the revised rent, and February the last full month before it.
        const QString avril = dossier.calcul.texte(u"avril 2011"_s, ColTempo::LoyerDu);
        QCOMPARE(Valeur(*c, u"Loyer mensuel révisé, à compter du 15/03/2011"_s), avril + Nbsp + u"€"_s);
        const QString fevrier = dossier.calcul.texte(u"février 2011"_s, ColTempo::LoyerDu);
        QCOMPARE(Valeur(*c, u"Loyer mensuel avant révision"_s), fevrier + Nbsp + u"€"_s);
    }

    // La lettre par défaut : la dernière révision commencée à la date d'instance.
    void revisionParDefaut_data()
    {
        QTest::addColumn<QDate>("instance");
        QTest::addColumn<QString>("attendue");
        QTest::newRow("mi-2012") << QDate(2012, 6, 15) << u"janvier 2012"_s;
        QTest::newRow("le jour même") << QDate(2011, 1, 1) << u"janvier 2011"_s;
        // On 31/12/2010 no revision has started yet, so none is expected and the result is -1.
        QTest::newRow("la veille") << QDate(2010, 12, 31) << QString();
        // With an invalid date, the latest revision in the schedule, January 2012, is expected.
        QTest::newRow("sans date") << QDate() << u"janvier 2012"_s;
    }
    void revisionParDefaut()
    {
        QFETCH(QDate, instance);
        QFETCH(QString, attendue);
        Dossier dossier;
        QCOMPARE(RevisionParDefaut(dossier.d.lignes, instance), attendue.isEmpty() ? -1 : dossier.ligne(attendue));
    }

    // Les lignes qui ne donnent pas de lettre, et pourquoi.
    void refus()
    {
        // Les indices s'arrêtent au 1T2014 : la révision de 2015 n'a pas d'indice.
        DonneesBail bail = BailType(QDate(2010, 1, 1), QDate(2015, 6, 30));
        Dossier inconnu(bail);
        const int r2015 = inconnu.ligne(u"janvier 2015"_s);
        // Messages carry the one-based row number. Row 0 and an ordinary month are not revisions,
        // and the out-of-range indices -1 and 9999 are also reported as PasUneRevision with index
        // + 1, giving 0 and 10000.
        QCOMPARE(RefusRevision(inconnu.d.lignes, r2015), TextesCourriers::IndiceInconnu(r2015 + 1));
        QCOMPARE(RefusRevision(inconnu.d.lignes, 0), TextesCourriers::PasUneRevision(1));
        QCOMPARE(RefusRevision(inconnu.d.lignes, inconnu.ligne(u"février 2011"_s)),
                 TextesCourriers::PasUneRevision(inconnu.ligne(u"février 2011"_s) + 1));
        QCOMPARE(RefusRevision(inconnu.d.lignes, -1), TextesCourriers::PasUneRevision(0));
        QCOMPARE(RefusRevision(inconnu.d.lignes, 9999), TextesCourriers::PasUneRevision(10000));
        QString erreur;
        // CourrierRevision refuses with the same message that RefusRevision gives.
        QVERIFY(!CourrierRevision(inconnu.d, r2015, &erreur));
        QCOMPARE(erreur, TextesCourriers::IndiceInconnu(r2015 + 1));

        // Révisions non faites, instance du 15/06/2014 : celles d'avant le 15/06/2013 sont prescrites.
        bail = BailType(QDate(2010, 1, 1), QDate(2014, 12, 31));
        bail.RevisionsEffectuees = false;
        bail.DateInstance = QDate(2014, 6, 15);
        Dossier prescrit(bail);
        const int r2013 = prescrit.ligne(u"janvier 2013"_s);
        QVERIFY(prescrit.d.lignes[r2013].revisionPrescrite);
        QCOMPARE(RefusRevision(prescrit.d.lignes, r2013), TextesCourriers::RevisionPrescrite(r2013 + 1));
        // January 2014 is within the year before the instance date, so it is not prescribed and
        // the refusal is empty.
        QCOMPARE(RefusRevision(prescrit.d.lignes, prescrit.ligne(u"janvier 2014"_s)), QString());
    }

    // Une ligne gelée (logement classé G, contrat conclu le 01/09/2022) donne la
    // lettre qui annonce que le loyer n'est pas révisé, avec le loyer en vigueur.
    void gel()
    {
        DonneesBail bail = BailType(QDate(2022, 9, 1), QDate(2024, 12, 31));
        // A G rating on a lease signed on 01/09/2022 freezes the January 2023 revision.
        bail.Termes.dpe = u'G';
        Dossier dossier(bail);
        const int i = dossier.ligne(u"janvier 2023"_s);
        QVERIFY(i > 0);
        QVERIFY(dossier.d.lignes[i].gel);
        // A freeze is not a refusal: the letter is still produced, with its own subject line.
        QCOMPARE(RefusRevision(dossier.d.lignes, i), QString());
        const std::optional<Courrier> c = CourrierRevision(dossier.d, i);
        QVERIFY(c);
        QCOMPARE(c->objet, u"Objet"_s + Nbsp + u": Loyer non révisé"_s);
        const QString corps = Corps(*c);
        QVERIFY2(corps.contains(u"classé G au diagnostic de performance énergétique"_s), qPrintable(corps));
        // Both amounts are 500,00 because a frozen revision leaves the rent unchanged.
        QCOMPARE(Valeur(*c, u"Loyer mensuel en vigueur"_s), u"500,00"_s + Nbsp + u"€"_s);
        QCOMPARE(Valeur(*c, u"Loyer mensuel à compter du 01/01/2023"_s), u"500,00"_s + Nbsp + u"€"_s);
        QVERIFY(!corps.contains(u"Nouvel indice"_s));
    }

    // Parties : un champ vide laisse une ligne à remplir, une adresse de trois
    // lignes en donne trois ; le solde va du débiteur au créancier.
    void soldeEtParties_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("expediteur");
        QTest::addColumn<QString>("somme");
        QTest::newRow("dû par le locataire") << u"1520,40"_s << u"M. Bailleur"_s << u"Somme due par le locataire"_s;
        // A negative total means the landlord owes the tenant, so the tenant becomes the sender.
        // With no tenant name or address set, that side has three ARemplir lines.
        QTest::newRow("dû par le bailleur") << u"-95,88"_s << TextesCourriers::ARemplir
                                            << u"Somme due par le bailleur"_s;
    }
    void soldeEtParties()
    {
        QFETCH(QString, total);
        QFETCH(QString, expediteur);
        QFETCH(QString, somme);
        Dossier dossier;
        dossier.d.totalEcart = total;
        dossier.d.monnaieTotal = u"€"_s;
        dossier.d.parties.bailleurNom = u"M. Bailleur"_s;
        dossier.d.parties.bailleurAdresse = u"3 rue de l'Église\nBâtiment B\n69001 Lyon"_s;
        dossier.d.parties.lieuRedaction = u"Lyon"_s;
        dossier.d.solde.DateLimiteDus = QDate(2012, 6, 15);
        dossier.d.solde.DusPrescrits = true;
        const std::optional<Courrier> c = CourrierSolde(dossier.d);
        QVERIFY(c);
        QCOMPARE(c->expediteur.first(), expediteur);
        // The landlord's name comes first, then his address split at each line break, giving four
        // lines.
        const QStringList bailleur{u"M. Bailleur"_s, u"3 rue de l'Église"_s, u"Bâtiment B"_s, u"69001 Lyon"_s};
        const QStringList locataire{TextesCourriers::ARemplir, TextesCourriers::ARemplir, TextesCourriers::ARemplir};
        QCOMPARE(c->expediteur, expediteur == u"M. Bailleur"_s ? bailleur : locataire);
        QCOMPARE(c->destinataire, expediteur == u"M. Bailleur"_s ? locataire : bailleur);
        // The sign is dropped from the printed amount: "-95,88" becomes "95,88 €", and the label
        // says who owes it.
        QCOMPARE(Valeur(*c, somme), QString(total).remove(u'-') + Nbsp + u"€"_s);
        QCOMPARE(Valeur(*c, u"Période couverte"_s), u"du 01/01/2010 au 31/12/2012"_s);
        QCOMPARE(Valeur(*c, u"Loyers dus prescrits avant le"_s), u"15/06/2012"_s);
        QCOMPARE(Valeur(*c, u"Loyers trop versés"_s), QString());
        QCOMPARE(c->lieuEtDate, u"Lyon, le 14 décembre 2026"_s);
        // adresseLocal is left unset, so the leased premises line is the fill-in placeholder.
        QCOMPARE(c->references.first(), u"Local loué"_s + Nbsp + u": "_s + TextesCourriers::ARemplir);

        // A zero balance gives no letter and reports SoldeNul.
        dossier.d.totalEcart = u"0,00"_s;
        QString erreur;
        QVERIFY(!CourrierSolde(dossier.d, &erreur));
        QCOMPARE(erreur, TextesCourriers::SoldeNul());
    }

    void textes_data()
    {
        QTest::addColumn<QString>("obtenu");
        QTest::addColumn<QString>("attendu");
        // The code is the quarter digit followed by the year: "32021" gives the 3e trimestre 2021.
        QTest::newRow("1er trimestre") << TextesCourriers::Trimestre(u"12020"_s) << u"1er trimestre 2020"_s;
        QTest::newRow("3e trimestre") << TextesCourriers::Trimestre(u"32021"_s) << u"3e trimestre 2021"_s;
        QTest::newRow("premier du mois") << TextesCourriers::DateLongue(QDate(2026, 3, 1)) << u"1er mars 2026"_s;
        // Francs get two decimals and no thousands separator.
        QTest::newRow("francs") << TextesCourriers::Montant(1234.5, Monnaie::Francs) << u"1234,50"_s + Nbsp + u"F"_s;
    }
    void textes()
    {
        QFETCH(QString, obtenu);
        QFETCH(QString, attendu);
        QCOMPARE(obtenu, attendu);
    }

    // Coupe aux blancs ordinaires, jamais dans un mot ni à un insécable ; un mot
    // plus large que la ligne est coupé à la largeur.
    void couperLignes()
    {
        ImprimanteEnregistreuse p;
        p.police(u"Arial"_s, 10); // 100 twips par caractère
        // "aaa bbb" is 7 characters, 700 twips, so it fits exactly; adding " ccc" would pass the
        // width.
        QCOMPARE(CouperLignes(p, u"aaa bbb ccc"_s, 700), (QStringList{u"aaa bbb"_s, u"ccc"_s}));
        // The non-breaking space binds "bbb" to "€". "aaa bbb €" would be 9 characters, so the
        // break comes after "aaa", and "bbb € c" then fills 7 characters.
        QCOMPARE(CouperLignes(p, u"aaa bbb"_s + Nbsp + u"€ c"_s, 700),
                 (QStringList{u"aaa"_s, u"bbb"_s + Nbsp + u"€ c"_s}));
        // 400 twips holds 4 characters, so the 10-letter word is cut into pieces of 4, 4 and 2.
        QCOMPARE(CouperLignes(p, u"abcdefghij"_s, 400), (QStringList{u"abcd"_s, u"efgh"_s, u"ij"_s}));
        // Empty text yields one empty line, not an empty list.
        QCOMPARE(CouperLignes(p, QString(), 400), QStringList{QString()});
    }

    // La lettre tient dans ses marges, sur une page, et sa date et son objet y sont.
    void miseEnPage()
    {
        Dossier dossier;
        dossier.d.parties.adresseLocal = u"12 avenue des Lilas, appartement 4, 2e étage, 69003 Lyon"_s;
        const std::optional<Courrier> c = CourrierRevision(dossier.d, dossier.ligne(u"janvier 2012"_s));
        QVERIFY(c);
        ImprimanteEnregistreuse p;
        ImprimerLettre(p, *c, {});
        QCOMPARE(p.fins, 1);
        QCOMPARE(p.page, 1);
        for (const auto &t : p.textes) {
            const double largeur = t.texte.size() * t.taille * 10;
            // The width is recomputed with the recorder's own formula. On the default 12000-twip
            // page, x must lie between 600 and 11400, with 1 twip of tolerance on the right.
            QVERIFY2(t.x >= 0.05 * p.largeur && t.x + largeur <= 0.95 * p.largeur + 1, qPrintable(t.texte));
            // On the 16000-twip page, the lowest text allowed is at 15520.
            QVERIFY2(t.y >= 0 && t.y <= 0.97 * p.hauteur, qPrintable(t.texte));
        }
        QVERIFY(p.chercher(c->objet));
        QVERIFY(p.chercher(u"page 1 / 1"_s));
        // Le montant révisé, à droite de son libellé, sur la même ligne.
        const auto *libelle = p.chercher(u"Loyer mensuel révisé, à compter du 01/01/2012"_s);
        const auto *valeur = p.chercher(u"519,35"_s + Nbsp + u"€"_s);
        QVERIFY(libelle && valeur);
        // Label and value share a printed line, so their y values are compared exactly.
        QCOMPARE(valeur->y, libelle->y);
        QVERIFY(valeur->x > libelle->x);
    }

    // La lettre du solde, puis l'état complet sur les pages suivantes, numérotées.
    void lettreDuSoldeEtEtatComplet()
    {
        Dossier dossier;
        dossier.d.totalEcart = u"120,00"_s;
        dossier.d.monnaieTotal = u"€"_s;
        Grille solde;
        PreparerGrilleSolde(solde);
        const std::optional<Courrier> c = CourrierSolde(dossier.d);
        QVERIFY(c);
        ImprimanteEnregistreuse p;
        // The summary text is printed with the full statement after the letter, so it lands on
        // page 2, not in the letter.
        ImprimerLettreSolde(p, *c, dossier.d, solde, u"Bail d'habitation\n"_s, {});
        QCOMPARE(p.fins, 1);
        QVERIFY(p.page >= 2);
        const auto *periode = p.chercher(u"Période"_s);
        QVERIFY(periode);
        QCOMPARE(periode->page, 2);
        QCOMPARE(p.chercher(u"Bail d'habitation"_s)->page, 2);
        // Every page, the letter's included, carries "page n / total" with the final page count.
        for (int page = 1; page <= p.page; ++page)
            QVERIFY(p.chercher(u"page %1 / %2"_s.arg(page).arg(p.page)));
        const auto *total = p.chercher(u"Total retenu"_s);
        QVERIFY(total);
        QCOMPARE(total->page, p.page);
        // Here the amount uses an ordinary space, unlike the letter's figures, which use the
        // non-breaking one.
        QVERIFY(p.chercher(u"120,00 €"_s));
    }
};

VARONEL_TEST(TestCourriers)
#include "TestCourriers.moc"
