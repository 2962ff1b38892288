/*
 * Tests the lease form state (FormulaireBail) with data-driven Qt Test slots, against an in-memory
 * environment that supplies today's date and the settings. Tests build a Banc, which hooks the
 * form's two callbacks to counters, and run the creation sequence. They then drive the form with a
 * small text language (appliquer) and compare the result with expectations written in a second
 * language (ecarts), which gathers every mismatch into one failure message. init installs the
 * environment before every slot and cleanup removes it afterwards.
 */
#include "LanceurTests.h"
#include "shell/Commun.h"
#include "shell/Environnement.h"
#include "etat/FormulaireBail.h"

#include <QSignalSpy>
#include <QTest>

using Liste = FormulaireBail::Liste;
using Groupe = FormulaireBail::Groupe;

namespace {

// Le formulaire avec ce qu'il envoie à la fenêtre : marquages et passage à l'étape 2.
struct Banc
{
    // Only this form is driven; the counters below see only what it reports through the two
    // callbacks set in the constructor.
    FormulaireBail f;
    // Number of calls to the common marking callback. Tests reset it to 0 after creer() so that
    // only the marks caused by their own actions are counted.
    int marquages = 0;
    int passages = 0;
    // Last state reported for step 0. The callback only records step 0, and tests read it as "step
    // 2 may be opened".
    bool etape2 = false;

    // The callbacks capture this, so a Banc must stay where it is built while the form may still
    // call them.
    Banc()
    {
        f.setMarquageCommun([this] { ++marquages; });
        f.setGererPasserEtape([this](int noetape, bool etat) {
            if (noetape == 0) {
                ++passages;
                etape2 = etat;
            }
        });
    }
    // Runs the same sequence for a first creation and for "clear all" (see secondeCreation). The
    // form is put in loading mode before defaults are applied, and the lease type is read from the
    // settings last.
    void creer()
    {
        f.setChargement(true);
        f.ValeursParDefaut();
        f.AppliquerTypeReglage();
    }
};

// First year of each year list: index 5 starts at 1956 and the others at 1957, as valeursParDefaut
// checks. A year becomes a position by subtracting this, so A5=1990 gives position 34 and A0=2004
// gives position 47.
int premiereAnnee(int index)
{
    return index == 5 ? 1956 : 1957;
}

// Petit langage des cas : "J0=31" choisit le jour 31 de l'index 0, "M1=4",
// "A5=1990", "T=2" (trimestre), "Monnaie=Francs", "Montant=0",
// "O1=0"/"O2=2"/"O3=1"/"Type=1" (options), "Cal1=31/07/2030" (calendrier),
// "Date0=31/04/2005" (date entière comme la pose le chargement d'un dossier),
// "Relever" (l'instance relevée avant un recalcul de l'échéancier).
void appliquer(FormulaireBail &f, const QString &actions)
{
    // Tokens are applied left to right, each as its own user action, so "A1=2030 A1=2020" replays
    // two successive choices.
    for (const QString &a : actions.split(u' ', Qt::SkipEmptyParts)) {
        const QString cle = a.section(u'=', 0, 0);
        // Everything after the first '=' is kept, so a value such as "31/07/2030" passes through
        // whole.
        const QString val = a.section(u'=', 1);
        if (cle == QStringLiteral("Relever")) {
            f.releverDateInstance();
        } else if (cle.startsWith(QStringLiteral("Cal"))) {
            f.Selcal(cle.mid(3).toInt(), val);
        } else if (cle.startsWith(QStringLiteral("Date"))) {
            const QStringList p = val.split(u'/');
            const int i = cle.mid(4).toInt();
            // Day and month become zero-based positions and the year is made relative to the list
            // start. Date0=31/04/2005 gives choisirDate(0, 30, 3, 48). Date4=31/02/0 gives a year
            // position of -1957 for index 4, which has no year list.
            f.choisirDate(i, p[0].toInt() - 1, p[1].toInt() - 1, p[2].toInt() - premiereAnnee(i));
        } else if (cle == QStringLiteral("Montant")) {
            // Montant and Monnaie must be tested before the final branch, which would otherwise
            // read their leading M as a month key.
            f.saisirMontant(val);
        } else if (cle == QStringLiteral("Monnaie")) {
            // Francs is position 0 and Euros position 1. Any value other than "Euros" selects
            // Francs.
            f.choisir(Liste::Monnaie, 0, val == QStringLiteral("Euros") ? 1 : 0);
        } else if (cle == QStringLiteral("T")) {
            // Quarters are 1-based in the language: T=3 selects position 2, the third quarter.
            f.choisir(Liste::Trimestre, 0, val.toInt() - 1);
        } else if (cle == QStringLiteral("Type")) {
            f.choisirOption(Groupe::TypeBail, val.toInt());
        } else if (cle.startsWith(u'O')) {
            // O0 would address the lease type itself, and O1 to O3 address the three option
            // groups. The digit is not bounds-checked, so only 0 to 3 are valid.
            const Groupe g[] = {Groupe::TypeBail, Groupe::Option1, Groupe::Option2, Groupe::Option3};
            f.choisirOption(g[cle.mid(1).toInt()], val.toInt());
        } else {
            const int i = cle.mid(1).toInt();
            const Liste k = cle[0] == u'J' ? Liste::Jour : cle[0] == u'M' ? Liste::Mois : Liste::Annee;
            // Day and month lists start at 1, so J0=31 is position 30 and M0=4 is position 3.
            const int base = k == Liste::Annee ? premiereAnnee(i) : 1;
            f.choisir(k, i, val.toInt() - base);
        }
    }
}

// Écarts entre le formulaire et l'attendu : "D0=30/04/2001" (date d'un index),
// "J4=30", "M4=4", "A5=2000", "Monnaie=Euros", "MonnaieModifiee=0",
// "Etape2=oui", "JM2=0"/"MM2=0"/"AM5=1" (marques).
QString ecarts(const Banc &b, const QString &attendu)
{
    const FormulaireBail &f = b.f;
    QString e;
    // Every expectation is checked, even after a mismatch, so one failing row reports all of its
    // differences at once.
    for (const QString &a : attendu.split(u' ', Qt::SkipEmptyParts)) {
        const QString cle = a.section(u'=', 0, 0);
        const QString val = a.section(u'=', 1);
        QString lu;
        // Keys starting with D read the full date text of an index, for example "30/04/2001". An
        // empty text is what an incomplete date gives (see positionsDuDossier).
        if (cle.startsWith(u'D'))
            lu = f.DateCalendrier(cle.mid(1).toInt());
        else if (cle == QStringLiteral("Monnaie"))
            lu = f.texte(Liste::Monnaie);
        else if (cle == QStringLiteral("MonnaieModifiee"))
            lu = f.MonnaieModifiee() ? QStringLiteral("1") : QStringLiteral("0");
        else if (cle == QStringLiteral("Etape2"))
            lu = b.etape2 ? QStringLiteral("oui") : QStringLiteral("non");
        else if (cle.size() == 3 && cle[1] == u'M') {
            // Three-letter keys whose middle letter is M read the "modified by the user" marks:
            // JM2 is the signature day and AM5 the reference year.
            const int i = cle.mid(2).toInt();
            const bool m = cle[0] == u'J' ? f.JourModifie(i) : cle[0] == u'M' ? f.MoisModifie(i) : f.AnneeModifiee(i);
            lu = m ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            const int i = cle.mid(1).toInt();
            const Liste k = cle[0] == u'J' ? Liste::Jour : cle[0] == u'M' ? Liste::Mois : Liste::Annee;
            // The text goes through toInt and back, so the padded "01" shown by the list compares
            // equal to an expected "1".
            lu = QString::number(f.texte(k, i).toInt());
        }
        // Each mismatch adds one line, for example "A5 : attendu 2002, lu 2000". An empty result
        // means every expectation held.
        if (lu != val)
            e += QStringLiteral("%1 : attendu %2, lu %3\n").arg(cle, val, lu);
    }
    return e;
}

} // namespace

class TestFormulaireBail : public QObject
{
    Q_OBJECT

    EnvironnementMemoire env;

private slots:
    // Settings are cleared and the date is reset before each slot, so a setting written by one
    // row, such as GENERAL/TYPE, cannot leak into the next.
    void init()
    {
        env.reglages.clear();
        env.date = QDate(2026, 6, 15);
        DefinirEnvironnement(&env);
    }
    void cleanup() { DefinirEnvironnement(nullptr); }

    void valeursParDefaut_data()
    {
        QTest::addColumn<QDate>("aujourdhui");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("juin") << QDate(2026, 6, 15)
                              << "D0=01/01/2001 D1=01/01/2029 D2=01/01/2001 D3=15/06/2026 A5=2000 J4=1 M4=1 "
                                 "Monnaie=Euros MonnaieModifiee=0 Etape2=oui AM2=0 AM5=0";
        // En janvier la fin tombe un an plus tôt : l'année de départ est celle d'avant.
        QTest::newRow("janvier") << QDate(2026, 1, 10)
                                 << "D0=01/01/2001 D1=01/01/2028 D2=01/01/2001 D3=10/01/2026 A5=2000";
    }
    // The date is set before the Banc is built, so creation computes its defaults from that day.
    void valeursParDefaut()
    {
        QFETCH(QDate, aujourdhui);
        QFETCH(QString, attendu);
        env.date = aujourdhui;
        Banc b;
        b.creer();
        const QString e = ecarts(b, attendu);
        QVERIFY2(e.isEmpty(), qPrintable(e));

        const FormulaireBail &f = b.f;
        QCOMPARE(f.Montant(), QStringLiteral("100"));
        QCOMPARE(f.texte(Liste::Trimestre), QStringLiteral("1er trimestre"));
        QCOMPARE(f.elements(Liste::Trimestre).at(2), QStringLiteral("3éme trimestre"));
        QCOMPARE(f.elements(Liste::Jour, 4).first(), QStringLiteral("01"));
        QCOMPARE(f.elements(Liste::Jour, 4).size(), 31);
        QCOMPARE(f.elements(Liste::Mois, 2).size(), 12);
        // The last year offered is the current year plus 9, which is 2035 for 2026. The index 3
        // list (instance) and the index 5 list (reference) both end there.
        const int dernier = aujourdhui.year() + 9;
        QCOMPARE(f.elements(Liste::Annee, 0).first(), QStringLiteral("1957"));
        QCOMPARE(f.elements(Liste::Annee, 3).last(), QString::number(dernier));
        QCOMPARE(f.elements(Liste::Annee, 5).first(), QStringLiteral("1956"));
        QCOMPARE(f.elements(Liste::Annee, 5).last(), QString::number(dernier));
        // Index 4 (revision) has only day and month lists, so no year list exists there.
        QVERIFY(!f.existe(Liste::Annee, 4));
        // creer() sets loading mode, and the form is expected to have left it by the time creation
        // ends.
        QVERIFY(!f.Chargement());

        // Sans réglage : bail d'habitation, et le réglage l'enregistre.
        QCOMPARE(f.option(Groupe::TypeBail), 0);
        // With no setting present, creation writes the type it chose back to GENERAL/TYPE.
        QCOMPARE(env.reglages.value(QStringLiteral("GENERAL/TYPE")), QStringLiteral("0"));
        QCOMPARE(f.option(Groupe::Option1), 1);
        QCOMPARE(f.option(Groupe::Option2), 1);
        QCOMPARE(f.option(Groupe::Option3), 0);
        QCOMPARE(f.option(Groupe::OptionBailHabitation), 0);
        QVERIFY(!f.optionActive(Groupe::OptionBailCommercial));
        QVERIFY(f.optionActive(Groupe::OptionBailHabitation));
    }

    // Réactions des listes de dates, de la monnaie et du montant, à partir des
    // valeurs par défaut (début et signature 01/01/2001, fin 01/01/2029,
    // instance 15/06/2026, référence 2000, Euros).
    void reactions_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("attendu");

        // Position 30 in April cannot stand, so the day becomes 30. The signature date, which is
        // not marked, follows the start, and the revision day and month follow the signature
        // without being marked.
        QTest::newRow("31 en avril donne 30, la signature et la révision suivent")
            << "M0=4 J0=31" << "D0=30/04/2001 D2=30/04/2001 J4=30 M4=4 JM2=0 MM2=0 JM4=0";
        QTest::newRow("février d'une année commune après un 31")
            << "J0=31 M0=2" << "D0=28/02/2001 D2=28/02/2001";
        QTest::newRow("février d'une année bissextile après un 31")
            << "A0=2004 J0=31 M0=2" << "D0=29/02/2004 D2=29/02/2004";
        // 29/02/2004 becomes 28/02/2005 once the year changes. The reference year stays one below
        // the start, at 2004.
        QTest::newRow("29 février puis une année commune")
            << "A0=2004 M0=2 J0=29 A0=2005" << "D0=28/02/2005 D2=28/02/2005 A5=2004";
        // Choosing a signature day marks it (JM2=1), so the later start corrections no longer
        // reach it. Only its month follows.
        QTest::newRow("jour de signature choisi : ne suit plus")
            << "J2=10 M0=4 J0=31" << "D0=30/04/2001 D2=10/04/2001 J4=10 JM2=1";
        QTest::newRow("31 de signature corrigé par le mois suivi")
            << "J2=31 M0=4" << "D2=30/04/2001 M4=4 J4=30";
        QTest::newRow("mois de révision suit le mois de signature")
            << "M2=7" << "M4=7 MM4=0 D0=01/01/2001";
        QTest::newRow("mois de révision choisi : ne suit plus")
            << "M4=3 M2=7" << "M4=3 D2=01/07/2001";
        // The reference year follows the start year minus one, and the following does not mark it.
        QTest::newRow("référence : année de début moins un")
            << "A0=2003" << "A5=2002 A2=2003 AM5=0";
        QTest::newRow("référence choisie : ne suit plus")
            << "A5=1990 A0=2004" << "A5=1990 A2=2004";
        QTest::newRow("année de signature choisie : ne suit plus")
            << "A2=1999 A0=2005" << "A2=1999 A5=2004";

        // Start years 1998 and 1999 give Francs, while 2001 and 2003 give Euros. The deduced
        // currency is never marked as modified.
        QTest::newRow("début en 1998 : Francs")
            << "A0=1998" << "Monnaie=Francs MonnaieModifiee=0";
        QTest::newRow("début en 2003 puis 1998")
            << "A0=2003 A0=1998" << "Monnaie=Francs";
        QTest::newRow("début en 1998 puis 2003")
            << "A0=1998 A0=2003" << "Monnaie=Euros MonnaieModifiee=0";
        QTest::newRow("année de signature en 1999 : Francs")
            << "A2=1999" << "Monnaie=Francs";
        // A currency picked by hand is marked and no longer follows the start year.
        QTest::newRow("monnaie choisie : ne suit plus l'année")
            << "Monnaie=Francs A0=2003" << "Monnaie=Francs MonnaieModifiee=1";
        QTest::newRow("l'année de fin ne décide pas de la monnaie")
            << "A0=1998 A1=2010" << "Monnaie=Francs";

        // An end year before the start swaps the two dates. Here 1999 becomes the start and 2001
        // the end, and the swap leaves step 2 open.
        QTest::newRow("fin avant le début : dates échangées")
            << "A1=1999" << "D0=01/01/1999 D1=01/01/2001 D3=15/06/2026 Etape2=oui";
        QTest::newRow("fin avant le début, montant nul")
            << "Montant=0 A1=1999" << "D0=01/01/1999 D1=01/01/2001 Etape2=non";
        QTest::newRow("dates égales : étape 2 fermée")
            << "A1=2001" << "D0=01/01/2001 D1=01/01/2001 Etape2=non";
        QTest::newRow("montant nul : étape 2 fermée") << "Montant=0" << "Etape2=non";
        // A refused text leaves the previous amount of 100 in place, so the step stays open. A
        // lone "-" replaces it with something that is not a usable amount.
        QTest::newRow("montant illisible refusé : étape 2 reste ouverte") << "Montant=abc" << "Etape2=oui";
        QTest::newRow("signe seul : étape 2 fermée") << "Montant=-" << "Etape2=non";
        // Only a zero amount closes the step: -5 reopens it.
        QTest::newRow("montant négatif : étape 2 ouverte") << "Montant=0 Montant=-5" << "Etape2=oui";

        // The instance date rises to the end date when the end moves past it.
        QTest::newRow("fin après l'instance : l'instance suit")
            << "A1=2030 M1=5" << "D3=01/05/2030";
        // L'instance est en juin (30 jours) : prise jour par jour, le 31 serait raccourci.
        QTest::newRow("fin au 31 : l'instance prend le 31")
            << "J1=31" << "D1=31/01/2029 D3=31/01/2029";
        QTest::newRow("fin avant l'instance : l'instance reste")
            << "A1=2020" << "D1=01/01/2020 D3=15/06/2026";
        // L'instance est la plus tardive de la date choisie et de la fin : une
        // fin reculée ramène le relèvement, rien ne reste d'une année traversée.
        QTest::newRow("fin reculée après un relèvement : l'instance la suit")
            << "A1=2030 A1=2027" << "D1=01/01/2027 D3=01/01/2027";
        QTest::newRow("fin reculée avant l'instance choisie : celle-ci revient")
            << "A1=2030 A1=2020" << "D1=01/01/2020 D3=15/06/2026";
        QTest::newRow("année tapée au clavier en passant par 2030 et 2020")
            << "A1=2030 A1=2020 A1=2025" << "D1=01/01/2025 D3=15/06/2026";
        QTest::newRow("instance choisie sur un relèvement : elle reste quand la fin recule")
            << "A1=2030 J3=10 A1=2027" << "D3=10/01/2030";
        // A hand-set instance before the end stays until the end changes again. It is then raised
        // to the new end, 2027.
        QTest::newRow("instance choisie avant la fin : relevée au changement suivant de la fin")
            << "Date3=01/03/2020 A1=2027" << "D3=01/01/2027";
        QTest::newRow("instance choisie avant la fin : elle reste jusqu'au recalcul")
            << "Date3=01/03/2020" << "D3=01/03/2020";
        // Relever, the step taken before the schedule is recomputed, raises an instance that lies
        // before the end up to the end.
        QTest::newRow("recalcul : l'instance relevée à la fin")
            << "Date3=01/03/2020 Relever" << "D3=01/01/2029";
        QTest::newRow("recalcul : l'instance choisie après la fin reste")
            << "Date3=01/03/2031 Relever" << "D3=01/03/2031";
        QTest::newRow("calendrier : instance choisie, fin reculée")
            << "Cal3=20/02/2027 Cal1=31/07/2030 Cal1=31/07/2026" << "D3=20/02/2027";
        // Chargement d'un dossier : début, fin, puis l'instance du fichier.
        QTest::newRow("dossier : instance postérieure à la fin, gardée au recalcul")
            << "Date0=01/01/2010 Date1=31/12/2012 Date3=15/03/2020 Relever" << "D3=15/03/2020";
        // Loading a dossier places the end and then the instance. The instance is read as is until
        // a recompute raises it.
        QTest::newRow("dossier : instance antérieure à la fin, lue telle quelle")
            << "Date0=01/01/2010 Date1=31/12/2030 Date3=15/03/2020" << "D3=15/03/2020";
        QTest::newRow("dossier : instance antérieure à la fin, relevée au recalcul")
            << "Date0=01/01/2010 Date1=31/12/2030 Date3=15/03/2020 Relever" << "D3=31/12/2030";

        QTest::newRow("calendrier : 31 pris alors que février est affiché")
            << "M0=2 Cal0=31/03/2005" << "D0=31/03/2005 D2=31/03/2005 J4=31 M4=3 A5=2004 JM2=0 MM2=0 AM2=0";
        QTest::newRow("calendrier : fin au 31 juillet, l'instance suit entière")
            << "Cal1=31/07/2030" << "D1=31/07/2030 D3=31/07/2030";
        // 1900 lies outside every year list, so the calendar pick changes neither the start nor
        // the signature.
        QTest::newRow("calendrier : année hors des listes, rien ne change")
            << "Cal0=15/03/1900" << "D0=01/01/2001 D2=01/01/2001";
        QTest::newRow("calendrier : la signature choisie ne suit plus")
            << "A2=1995 Cal0=31/03/2005" << "D2=31/03/1995 AM2=1";
        QTest::newRow("dossier : 31 pris alors que février est affiché")
            << "M0=2 Date0=31/03/2005" << "D0=31/03/2005 D2=31/03/2005";
        QTest::newRow("dossier : un 31 avril enregistré devient le 30")
            << "Date0=31/04/2005" << "D0=30/04/2005 D2=30/04/2005";
        // With index 4, which has no year list, a 31 of February is kept as is: no day correction
        // applies to the revision date.
        QTest::newRow("dossier : jour de révision du 31")
            << "Date4=31/02/0" << "J4=31 M4=2";
    }
    void reactions()
    {
        QFETCH(QString, actions);
        QFETCH(QString, attendu);
        Banc b;
        b.creer();
        // Every row starts from the defaults listed in the comment above reactions_data.
        appliquer(b.f, actions);
        const QString e = ecarts(b, attendu);
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }

    // Toute modification du bail marque l'échéancier à recalculer, sauf pendant le remplissage.
    void marquageCommun_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<bool>("chargement");
        QTest::addColumn<bool>("marque");
        QTest::newRow("jour") << "J0=5" << false << true;
        QTest::newRow("année de référence") << "A5=1990" << false << true;
        QTest::newRow("trimestre") << "T=3" << false << true;
        QTest::newRow("option") << "O3=1" << false << true;
        QTest::newRow("type de bail") << "Type=1" << false << true;
        QTest::newRow("monnaie") << "Monnaie=Francs" << false << true;
        QTest::newRow("montant") << "Montant=250" << false << true;
        // Typing the current amount again changes nothing and so marks nothing.
        QTest::newRow("même montant") << "Montant=100" << false << false;
        // This row runs in loading mode: an April 31 is left uncorrected and nothing is marked.
        QTest::newRow("jour pendant le chargement") << "M0=4 J0=31" << true << false;
    }
    void marquageCommun()
    {
        QFETCH(QString, actions);
        QFETCH(bool, chargement);
        QFETCH(bool, marque);
        Banc b;
        b.creer();
        // Creation itself may mark, so the counter is cleared to measure only the actions of the
        // row.
        b.marquages = 0;
        // Loading mode is switched on only after creation, so the defaults have already been
        // applied normally.
        b.f.setChargement(chargement);
        appliquer(b.f, actions);
        QCOMPARE(b.marquages > 0, marque);
        if (chargement) // aucune correction du jour pendant le remplissage des listes
            QCOMPARE(b.f.texte(Liste::Jour, 0), QStringLiteral("31"));
    }

    // Touche après touche, comme dans la zone : ce qui ne fait pas un montant
    // n'y entre pas, le reste du texte tapé y reste.
    void montant_data()
    {
        QTest::addColumn<QString>("touches");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("apresSortie");
        QTest::addColumn<double>("valeur");
        // Each key is checked alone by ToucheMontantAcceptee and then as part of the whole text by
        // saisirMontant. "1e3" loses the e and keeps "13", which becomes "13,00" on leaving the
        // field.
        QTest::newRow("exposant refusé") << "1e3" << "13" << "13,00" << 13.0;
        QTest::newRow("E majuscule refusé") << "2E" << "2" << "2,00" << 2.0;
        QTest::newRow("virgule") << "1250,5" << "1250,5" << "1250,50" << 1250.5;
        QTest::newRow("point") << "1250.5" << "1250.5" << "1250,50" << 1250.5;
        QTest::newRow("blancs") << "1 250,5" << "1 250,5" << "1250,50" << 1250.5;
        QTest::newRow("lettres seules : le montant d'avant reste") << "abc" << "100" << "100,00" << 100.0;
        QTest::newRow("lettres au milieu") << "4x5y0" << "450" << "450,00" << 450.0;
        // After "12,5", the '.' would be a second separator and is refused. The following 3 is
        // accepted, which gives "12,53".
        QTest::newRow("second séparateur refusé") << "12,5.3" << "12,53" << "12,53" << 12.53;
        QTest::newRow("négatif") << "-3,5" << "-3,5" << "-3,50" << -3.5;
        QTest::newRow("signe seul") << "-" << "-" << "0,00" << 0.0;
        QTest::newRow("exposant D refusé") << "1D999" << "1999" << "1999,00" << 1999.0;
        QTest::newRow("hexadécimal refusé") << "&H10" << "10" << "10,00" << 10.0;
        // Only the first 30 keys are kept. On leaving, this text stays as typed, without the ",00"
        // the shorter amounts receive.
        QTest::newRow("plus de 30 caractères") << QString(35, u'1') << QString(30, u'1')
                                               << QString(30, u'1') << 111111111111111111111111111111.0;
    }
    void montant()
    {
        QFETCH(QString, touches);
        QFETCH(QString, tape);
        QFETCH(QString, apresSortie);
        QFETCH(double, valeur);
        Banc b;
        b.creer();
        QString texte;
        // texte only grows when the form accepts the new text, just as an input field would keep
        // its previous content after a refused key.
        for (const QChar c : touches) {
            if (FormulaireBail::ToucheMontantAcceptee(c) && b.f.saisirMontant(texte + c))
                texte += c;
        }
        QCOMPARE(b.f.Montant(), tape);
        // Leaving the field rewrites the amount with a comma and two decimals. A lone "-" becomes
        // "0,00".
        b.f.quitterMontant();
        QCOMPARE(b.f.Montant(), apresSortie);
        // The number stored in the lease data is the value after leaving the field, not the raw
        // typed text.
        QCOMPARE(b.f.donnees().MontantOriginel, valeur);
    }

    void typeDeBail_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("periodicite");
        QTest::addColumn<int>("revisions");
        // A value of -1 means the matching option group must be inactive for that lease type.
        // Other values give the position that choosing the type must restore.
        QTest::newRow("commercial : Triennale, Oui/Non fermés") << 1 << 1 << -1;
        QTest::newRow("habitation : Oui, Annuelle/Triennale fermés") << 0 << -1 << 0;
    }
    void typeDeBail()
    {
        QFETCH(int, type);
        QFETCH(int, periodicite);
        QFETCH(int, revisions);
        Banc b;
        b.creer();
        // Choix contraires d'abord : le clic sur le type doit les remettre.
        b.f.choisirOption(Groupe::TypeBail, 1);
        // The commercial option and then the habitation option are set to positions opposite to
        // those expected, so the test can show that choosing the type resets them.
        b.f.choisirOption(Groupe::OptionBailCommercial, 0);
        b.f.choisirOption(Groupe::TypeBail, 0);
        b.f.choisirOption(Groupe::OptionBailHabitation, 1);
        // Marks from the setup clicks are discarded, so the check below counts only the final type
        // choice.
        b.marquages = 0;

        b.f.choisirOption(Groupe::TypeBail, type);
        QCOMPARE(b.f.option(Groupe::TypeBail), type);
        QCOMPARE(env.reglages.value(QStringLiteral("GENERAL/TYPE")), QString::number(type));
        QVERIFY(b.marquages > 0);
        // Exactly one of the two lease-specific groups is active, depending on the type.
        QCOMPARE(b.f.optionActive(Groupe::OptionBailCommercial), periodicite >= 0);
        QCOMPARE(b.f.optionActive(Groupe::OptionBailHabitation), revisions >= 0);
        if (periodicite >= 0)
            QCOMPARE(b.f.option(Groupe::OptionBailCommercial), periodicite);
        if (revisions >= 0)
            QCOMPARE(b.f.option(Groupe::OptionBailHabitation), revisions);
    }

    void typeDuReglage_data()
    {
        QTest::addColumn<QString>("reglage");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("reecrit");
        QTest::newRow("commercial") << "1" << 1 << "1";
        QTest::newRow("habitation") << "0" << 0 << "0";
        // An unreadable setting or a number outside the types falls back to residential (0), and
        // the corrected value is written back.
        QTest::newRow("illisible") << "x" << 0 << "0";
        QTest::newRow("hors des types") << "7" << 0 << "0";
    }
    void typeDuReglage()
    {
        QFETCH(QString, reglage);
        QFETCH(int, type);
        QFETCH(QString, reecrit);
        // The setting is inserted before creation, because AppliquerTypeReglage reads it during
        // creer().
        env.reglages.insert(QStringLiteral("GENERAL/TYPE"), reglage);
        Banc b;
        b.creer();
        QCOMPARE(b.f.option(Groupe::TypeBail), type);
        QCOMPARE(b.f.donnees().TypeDeBail, type == 1 ? TypeBail::Commercial : TypeBail::Habitation);
        QCOMPARE(env.reglages.value(QStringLiteral("GENERAL/TYPE")), reecrit);
    }

    // « Effacer tout » refait les valeurs par défaut : les options et les
    // marques restent, les listes ne sont pas remplies deux fois.
    void secondeCreation()
    {
        Banc b;
        b.creer();
        // The signature year, the signature day, the reference year and the currency are set by
        // hand here, so they are marked before the second creation.
        appliquer(b.f, QStringLiteral("O1=0 O2=2 O3=1 A2=1995 J2=10 A5=1980 Monnaie=Francs Montant=500 T=3"));
        // A second creation on the same form, as "clear all" does.
        b.creer();

        QCOMPARE(b.f.option(Groupe::Option1), 0);
        QCOMPARE(b.f.option(Groupe::Option2), 2);
        QCOMPARE(b.f.option(Groupe::Option3), 1);
        QCOMPARE(b.f.elements(Liste::Jour, 0).size(), 31);
        // 79 years, from 1957 to 2035 for the 2026 date set by init: the lists were not refilled
        // on top of themselves.
        QCOMPARE(b.f.elements(Liste::Annee, 0).size(), 2035 - 1957 + 1);
        QCOMPARE(b.f.Montant(), QStringLiteral("100"));
        QCOMPARE(b.f.texte(Liste::Trimestre), QStringLiteral("1er trimestre"));
        // L'année de référence marquée garde celle de la première étape : année courante + 8.
        QString e = ecarts(b, QStringLiteral("D0=01/01/2001 D1=01/01/2029 D2=01/01/1995 A5=2034 "
                                             "Monnaie=Euros MonnaieModifiee=0 AM2=1 JM2=1 AM5=1"));
        QVERIFY2(e.isEmpty(), qPrintable(e));

        // Le jour de signature marqué ne suit plus le début.
        appliquer(b.f, QStringLiteral("J0=15"));
        // The start day is 15, yet the marked signature day stays at 1.
        e = ecarts(b, QStringLiteral("J0=15 J2=1"));
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }

    void donneesBail()
    {
        Banc b;
        b.creer();
        appliquer(b.f, QStringLiteral("Type=1 O1=0 T=3 A5=2004 O2=2 O3=1 J4=15 M4=3 Montant=1250,50 "
                                      "Monnaie=Francs Cal0=15/03/2005 Cal1=14/03/2014 J2=20 M2=2 A2=2005"));
        // This choice comes after the lease type is set to commercial, so it applies to the active
        // group. Position 0 is read back below as an annual period.
        b.f.choisirOption(Groupe::OptionBailCommercial, 0);
        const DonneesBail d = b.f.donnees();
        QCOMPARE(d.TypeDeBail, TypeBail::Commercial);
        QCOMPARE(d.PeriodiciteCommerciale, Periodicite::Annuelle);
        QCOMPARE(d.DateDebut, QDate(2005, 3, 15));
        QCOMPARE(d.DateFin, QDate(2014, 3, 14));
        // O1=0 gives ReferenceAuBail true, O2=2 gives ClauseRevision 2, and O3=1 gives
        // RevisionDateConvenue true.
        QCOMPARE(d.ReferenceAuBail, true);
        QCOMPARE(d.TrimestreReference, 3);
        QCOMPARE(d.AnneeReference, 2004);
        QCOMPARE(d.DateSignature, QDate(2005, 2, 20));
        QCOMPARE(d.ClauseRevision, 2);
        QCOMPARE(d.RevisionDateConvenue, true);
        QCOMPARE(d.JourRevision, 15);
        QCOMPARE(d.MoisRevision, 3);
        QCOMPARE(d.MontantOriginel, 1250.5);
        QCOMPARE(d.MonnaieOriginelle, Monnaie::Francs);
        // The end, in 2014, lies before the environment date, so the instance keeps 15/06/2026.
        QCOMPARE(d.DateInstance, QDate(2026, 6, 15));
    }

    // Le chargement d'un dossier pose des positions : hors de la liste rien ne change, -1 vide la liste.
    void positionsDuDossier()
    {
        Banc b;
        b.creer();
        // The quarter list holds positions 0 to 3, so 4 is refused and the text stays "1er
        // trimestre".
        QVERIFY(!b.f.choisir(Liste::Trimestre, 0, 4));
        QVERIFY(!b.f.choisir(Liste::Annee, 4, 0));
        QVERIFY(!b.f.choisirOption(Groupe::Option2, 3));
        // Day 15 is a valid position, while month 40 and year 200 are outside their lists. Only
        // the day changes, giving 15/01/2001.
        QVERIFY(b.f.choisirDate(0, 14, 40, 200)); // mois et année hors des listes : seul le jour est pris
        QCOMPARE(b.f.DateCalendrier(0), QStringLiteral("15/01/2001"));
        // Position -1 empties the list, and the date of that index then becomes invalid with an
        // empty text.
        QVERIFY(b.f.choisir(Liste::Annee, 2, -1));
        QCOMPARE(b.f.position(Liste::Annee, 2), -1);
        QVERIFY(!b.f.date(2).isValid());
        QCOMPARE(b.f.DateCalendrier(2), QString());
        // An empty start day makes the start date incomplete, which closes step 2.
        QVERIFY(b.f.choisir(Liste::Jour, 1, -1));
        QVERIFY(!b.etape2); // une date incomplète ne laisse pas passer
    }

    // Une cascade de réactions ne prévient la vue qu'une fois.
    void unSeulChangementParChoix()
    {
        Banc b;
        b.creer();
        // April is set first, so choosing position 30 (31) below sets off the day correction and
        // the following dates.
        appliquer(b.f, QStringLiteral("M0=4"));
        QSignalSpy spy(&b.f, &FormulaireBail::changement);
        // Correcting to the 30th and updating the signature and revision dates still emit a single
        // changement.
        b.f.choisir(Liste::Jour, 0, 30);
        QCOMPARE(spy.count(), 1);
        b.f.Selcal(0, QStringLiteral("31/03/2005"));
        QCOMPARE(spy.count(), 2);
        // A calendar pick that changes no value emits nothing.
        b.f.Selcal(0, QStringLiteral("31/03/2005")); // même date : rien
        QCOMPARE(spy.count(), 2);
    }

    // Chaque terme ne vaut que pour son type de bail, le PME qu'avec l'ILC ;
    // « particulier » : il s'écarte de ce que donne un dossier qui n'en dit rien.
    void termesActifsEtParticuliers()
    {
        using T = FormulaireBail::Terme;
        // Lists are built in this fixed order, so the comparisons below also check the order of
        // the terms.
        const QList<T> tous{T::Indice, T::Pme, T::Baisses, T::Zone, T::Dpe, T::Conclusion, T::Transitions};
        const auto actifs = [&](const FormulaireBail &f) {
            QList<T> a;
            for (T t : tous)
                if (f.termeActif(t))
                    a << t;
            return a;
        };
        const auto particuliers = [&](const FormulaireBail &f) {
            QList<T> p;
            for (T t : tous)
                if (f.termeParticulier(t))
                    p << t;
            return p;
        };
        Banc b;
        b.creer();
        FormulaireBail &f = b.f;
        // A fresh residential lease: the four residential terms are active and the index terms are
        // not.
        QCOMPARE(actifs(f), (QList<T>{T::Zone, T::Dpe, T::Conclusion, T::Transitions}));
        // Un dossier neuf : le loyer suit l'indice à la baisse, transitions appliquées.
        QCOMPARE(particuliers(f), (QList<T>{T::Baisses, T::Transitions}));
        // Switching to commercial replaces the active terms, keeping Baisses and Transitions.
        f.choisirOption(Groupe::TypeBail, 1);
        QCOMPARE(actifs(f), (QList<T>{T::Indice, T::Baisses, T::Transitions}));
        TermesLoi t = f.termes();
        t.indice = IndiceCommercial::Ilc;
        // The mark count is taken before definirTermes, to show that one change adds exactly one
        // mark.
        const int avant = b.marquages;
        QVERIFY(f.definirTermes(t));
        QCOMPARE(b.marquages, avant + 1);
        QCOMPARE(actifs(f), (QList<T>{T::Indice, T::Pme, T::Baisses, T::Transitions}));
        // Pme is active only with Ilc: setting pme to true under Ilat does not bring it back.
        t.indice = IndiceCommercial::Ilat;
        t.pme = true;
        QVERIFY(f.definirTermes(t));
        QCOMPARE(actifs(f), (QList<T>{T::Indice, T::Baisses, T::Transitions}));
        // A default TermesLoi leaves no term special. A fresh form, by contrast, reports Baisses
        // and Transitions as special.
        QVERIFY(f.definirTermes(TermesLoi()));
        QCOMPARE(particuliers(f), QList<T>());
        // Starting again from the defaults, the three residential terms changed here become
        // special, and Baisses and Transitions revert to their default.
        t = TermesLoi();
        t.conclusion = QDate(2023, 1, 1);
        t.dpe = u'A';
        t.zone = ZoneLogement::OutreMer;
        QVERIFY(f.definirTermes(t));
        QCOMPARE(particuliers(f), (QList<T>{T::Zone, T::Dpe, T::Conclusion}));
        // The lease data carries exactly the terms that were defined.
        QCOMPARE(f.donnees().Termes, t);
    }
};

VARONEL_TEST(TestFormulaireBail)
#include "TestFormulaireBail.moc"
