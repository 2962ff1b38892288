/*
 * Checks the shared helpers from shell/Commun: reading numbers with ValeurNombre, writing amounts
 * and general numbers through TexteMontant, TexteNombreGeneral and FormeNombres, rounding with
 * Arrondi and AuCentime, month and date helpers, and the file, temp-folder and button-sound
 * helpers that go through the installed environment. The locale tests compare against a reference
 * built directly from QLocale, over fixed edge values plus thousands of values drawn from
 * mt19937_64 generators with fixed seeds, so any failure reproduces. Tests that change
 * QLocale::setDefault or DefinirEnvironnement set them back at the end of the test body.
 */
#include "LanceurTests.h"
#include "shell/Commun.h"
#include "shell/Environnement.h"
#include "shell/VaronelBas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>
#include <random>

using namespace Qt::StringLiterals;

class TestCommun : public QObject
{
    Q_OBJECT
private slots:
    // The rows pin the reading rules: ',' or '.' as the decimal mark, blanks skipped anywhere,
    // reading stops at the first character that cannot continue the number, and text with no
    // number reads as 0.
    void valeurNombre_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<double>("attendu");
        QTest::newRow("virgule décimale") << QStringLiteral("1250,50") << 1250.5;
        QTest::newRow("point décimal") << QStringLiteral("1250.50") << 1250.5;
        QTest::newRow("blanc des milliers") << QStringLiteral("1 250,50") << 1250.5;
        QTest::newRow("tabulation et saut de ligne ignorés") << QStringLiteral("\t1\n2 5,5") << 125.5;
        QTest::newRow("texte vide") << QString() << 0.0;
        QTest::newRow("négatif") << QStringLiteral("-3,5") << -3.5;
        QTest::newRow("signe plus") << QStringLiteral("+7") << 7.0;
        // Letters end the read, but the digits before them still count, so 12abc gives 12.
        QTest::newRow("lettres après le nombre") << QStringLiteral("12abc") << 12.0;
        QTest::newRow("unité après un blanc") << QStringLiteral("12 F") << 12.0;
        QTest::newRow("pas de nombre") << QStringLiteral("abc") << 0.0;
        // A second sign is refused, so the whole text reads as 0 rather than 5 or -5.
        QTest::newRow("deux signes") << QStringLiteral("--5") << 0.0;
        QTest::newRow("décimales seules") << QStringLiteral(",5") << 0.5;
        QTest::newRow("séparateur final") << QStringLiteral("5,") << 5.0;
        // Only the first separator is decimal and the second one ends the number, so both orders
        // give 1.234, never 1234.56.
        QTest::newRow("second séparateur point puis virgule") << QStringLiteral("1.234,56") << 1.234;
        QTest::newRow("second séparateur virgule puis point") << QStringLiteral("1,234.56") << 1.234;
        QTest::newRow("exposant E") << QStringLiteral("1,5E2") << 150.0;
        QTest::newRow("exposant e négatif") << QStringLiteral("1.5e-2") << 0.015;
        // D is accepted as an exponent letter like E: 2D3 is 2 × 10^3 = 2000.
        QTest::newRow("exposant D") << QStringLiteral("2D3") << 2000.0;
        QTest::newRow("exposant signé plus") << QStringLiteral("2E+1") << 20.0;
        // An exponent letter with no digits after it is ignored, leaving the mantissa 1.
        QTest::newRow("exposant sans chiffres") << QStringLiteral("1E") << 1.0;
        QTest::newRow("exposant après le point") << QStringLiteral("5.E2") << 500.0;
        // &H reads hexadecimal and &O reads octal; reading stops at the first digit outside the
        // base, so &H1G and &O18 both give 1, and an unknown letter after & gives 0.
        QTest::newRow("hexadécimal") << QStringLiteral("&HFF") << 255.0;
        QTest::newRow("hexadécimal minuscules") << QStringLiteral("&h1a") << 26.0;
        QTest::newRow("hexadécimal coupé") << QStringLiteral("&H1G") << 1.0;
        QTest::newRow("octal") << QStringLiteral("&O17") << 15.0;
        QTest::newRow("octal coupé au 8") << QStringLiteral("&O18") << 1.0;
        QTest::newRow("esperluette seule") << QStringLiteral("&") << 0.0;
        QTest::newRow("autre base") << QStringLiteral("&X12") << 0.0;
        // An exponent too large for a double yields 0, not infinity.
        QTest::newRow("dépassement") << QStringLiteral("1E400") << 0.0;
    }
    void valeurNombre()
    {
        QFETCH(QString, texte);
        QFETCH(double, attendu);
        QCOMPARE(ValeurNombre(texte), attendu);
    }

    // TexteMontant écrit le texte de QLocale::toString(v, 'f', 2), moitiés
    // exactes comprises (0,125 donne 0,13), sans « -0,00 », en français et
    // en anglais.
    void texteMontantCommeQLocale()
    {
        // Reference text: the current default locale with group separators off and two decimals,
        // with a leading minus sign removed when ValeurNombre reads the text back as zero.
        const auto reference = [](double v) {
            QLocale l;
            l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
            QString t = l.toString(v, 'f', 2);
            if (t.startsWith(l.negativeSign()) && ValeurNombre(t) == 0)
                t.remove(0, l.negativeSign().size());
            return t;
        };
        // Fixed cases cover both signed zeros, binary-exact halves such as 0.125 and 0.375, values
        // like 1.005 and 2.675 that a double cannot hold exactly, and magnitudes around 10^13.
        QList<double> valeurs = {0.0, -0.0, 0.125, 0.375, -2.675, 1.005, -0.004, -0.005, 0.995, 999999999999.995,
                                 9999999999999.99, 1e13, -1e13 - 0.5, 123456.785, 4040.499};
        std::mt19937_64 tirage(3);
        for (int i = 0; i < 20000; ++i) {
            // A numerator in [-1e9, 1e9] divided by 8 and then by 1 to 1000; the second value is 0
            // to 99999 over 8, always a multiple of 0.125, so exact binary halves of a cent come
            // up often.
            const double v = static_cast<double>(static_cast<qint64>(tirage() % 2000000001) - 1000000000) / 8.0
                             / static_cast<double>(1 + tirage() % 1000);
            valeurs << v << static_cast<double>(static_cast<qint64>(tirage() % 100000)) / 8.0;
        }
        // Default locale saved here and put back after the loop.
        const QLocale avant;
        // L'arabe a ses propres chiffres : la langue écrit le texte.
        for (const QLocale &langue : {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English),
                                      QLocale(QLocale::Arabic, QLocale::Egypt)}) {
            // TexteMontant takes no locale argument, so the default is switched for each language
            // before comparing.
            QLocale::setDefault(langue);
            for (double v : valeurs)
                QCOMPARE(TexteMontant(v), reference(v));
        }
        QLocale::setDefault(avant);
    }

    // Le signe moins de la langue, d'un caractère à lui (suédois, U+2212) ou
    // de deux (hébreu, avec une marque de sens), est gardé devant le montant.
    void montantSigneDeLaLangue_data()
    {
        QTest::addColumn<QLocale>("langue");
        QTest::addColumn<double>("valeur");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("suédois") << QLocale(QLocale::Swedish) << -2.5 << u"\u22122,50"_s;
        QTest::newRow("hébreu") << QLocale(QLocale::Hebrew) << -3.5 << u"\u200E-3.50"_s;
        // -0.001 rounds to zero, and the whole two-character sign is dropped, giving a bare 0.00.
        QTest::newRow("hébreu, zéro sans signe") << QLocale(QLocale::Hebrew) << -0.001 << u"0.00"_s;
    }
    void montantSigneDeLaLangue()
    {
        QFETCH(QLocale, langue);
        QFETCH(double, valeur);
        QFETCH(QString, attendu);
        // Formats with the locale given to the constructor, not the default locale.
        QCOMPARE(FormeNombres(langue).montant(valeur), attendu);
    }

    // La forme générale est celle de QLocale : la plus courte qui relit la
    // même valeur, décimale de 0,0001 à 10^15 exclu, exposant au-delà.
    void nombreGeneralCommeQLocale()
    {
        // Zero is sent to 'f' explicitly because it fails the 1e-4 lower bound; both branches use
        // FloatingPointShortest.
        const auto reference = [](double v) {
            QLocale l;
            l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
            const double a = std::fabs(v);
            const char forme = a == 0 || (a >= 1e-4 && a < 1e15) ? 'f' : 'g';
            return l.toString(v, forme, QLocale::FloatingPointShortest);
        };
        // Edge values sit on both sides of each bound (1e-4 against 0.99999e-4, 1e15 against 1e15
        // - 0.125), include nextafter neighbours of short decimals, and NaN and infinity.
        QList<double> valeurs = {0.0, -0.0, 1e-4, -1e-4, 0.99999e-4, 5e-5, 1e15, -1e15, 999999999999999.0,
                                 999999999999999.9, 1e15 - 0.125, 0.1, 0.3, 116.07, 125.28, 1612, -3.5,
                                 0.000001, 1.000001, 0.0000015, 123456.123456, 1234567.1234567, 4.35,
                                 std::nextafter(0.1, 1.0), std::nextafter(125.28, 0.0),
                                 std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
        std::mt19937_64 tirage(11);
        for (int i = 0; i < 20000; ++i) {
            // Des décimaux courts (indices, totaux), des entiers jusqu'à 10^15
            // et des doubles quelconques.
            const double entier = static_cast<double>(tirage() % 1000000000000000ULL);
            // An integer below 10^15 divided by 10^0 to 10^9 gives decimals with up to nine
            // fractional digits.
            const double decimal = entier / std::pow(10.0, static_cast<double>(tirage() % 10));
            const double court = static_cast<double>(tirage() % 10000000) / std::pow(10.0, static_cast<double>(tirage() % 8));
            const double quelconque = static_cast<double>(tirage() % 1000000007) / static_cast<double>(1 + tirage() % 9973);
            valeurs << decimal << court << -court << quelconque;
        }
        const QLocale avant;
        for (const QLocale &langue : {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English),
                                      QLocale(QLocale::Swedish), QLocale(QLocale::Hebrew),
                                      QLocale(QLocale::Arabic, QLocale::Egypt)}) {
            QLocale::setDefault(langue);
            // Built after setDefault so it takes this language; TexteNombreGeneral must match the
            // same reference.
            const FormeNombres forme;
            for (double v : valeurs) {
                QCOMPARE(forme.nombreGeneral(v), reference(v));
                QCOMPARE(TexteNombreGeneral(v), reference(v));
            }
        }
        QLocale::setDefault(avant);
    }

    // Le montant au centime calculé sans texte est celui que relit
    // ValeurNombre sur le texte du montant, bit pour bit, zéro négatif et
    // langues sans lecture directe compris.
    void valeurMontantCommeRelue()
    {
        // NaN and minus infinity are included so the non-numeric path must also match what
        // ValeurNombre reads back from the text.
        QList<double> valeurs = {0.0, -0.0, 0.125, -0.125, 0.005, -0.004, -0.005, 2.675, 1e13, -1e13, 9999999999999.99,
                                 123456.785, std::numeric_limits<double>::quiet_NaN(),
                                 -std::numeric_limits<double>::infinity()};
        std::mt19937_64 tirage(5);
        for (int i = 0; i < 20000; ++i) {
            const double v = static_cast<double>(static_cast<qint64>(tirage() % 2000000001) - 1000000000) / 8.0
                             / static_cast<double>(1 + tirage() % 1000);
            valeurs << v << static_cast<double>(tirage() % 1000000) / 1000.0;
        }
        for (const QLocale &langue : {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English),
                                      QLocale(QLocale::Swedish), QLocale(QLocale::Hebrew),
                                      QLocale(QLocale::Arabic, QLocale::Egypt)}) {
            const FormeNombres forme(langue);
            for (double v : valeurs) {
                // Expected value is the full round trip, text then reading; comparing signbit as
                // well catches +0 against -0, which == alone treats as equal.
                const double attendu = ValeurNombre(forme.montant(v));
                const double obtenu = forme.valeurMontant(v);
                QVERIFY2(obtenu == attendu && std::signbit(obtenu) == std::signbit(attendu),
                         qPrintable(langue.name() + u' ' + QString::number(v, 'g', 17)));
            }
        }
    }

    // Une forme relevée ne suit pas la langue par défaut ; TexteMontant la suit.
    void formeRelevee()
    {
        const QLocale avant;
        QLocale::setDefault(QLocale(QLocale::English));
        // Built while English is the default; after the default turns French it still writes
        // 1234.50, while TexteMontant follows the new default and writes 1234,50.
        const FormeNombres anglaise;
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(anglaise.montant(1234.5), QStringLiteral("1234.50"));
        QCOMPARE(TexteMontant(1234.5), QStringLiteral("1234,50"));
        // A FormeNombres built now picks up French.
        QCOMPARE(FormeNombres().nombreGeneral(116.07), QStringLiteral("116,07"));
        QLocale::setDefault(avant);
    }

    // Les montants ordinaires (chiffres, un séparateur, chiffres) donnent le
    // double de la lecture décimale complète, bit pour bit, de part et
    // d'autre de quinze chiffres et avec un signe.
    void valeurNombreMontants()
    {
        std::mt19937_64 tirage(7);
        for (int i = 0; i < 20000; ++i) {
            // Between 1 and 17 digits, so strings fall on both sides of fifteen digits.
            const int chiffres = 1 + static_cast<int>(tirage() % 17);
            QString t;
            for (int c = 0; c < chiffres; ++c)
                t += QChar(u'0' + static_cast<char16_t>(tirage() % 10));
            // Three multi-digit strings in four get one separator, ',' or '.', at an index from 1
            // to chiffres - 1, so there is always a digit on each side of it.
            if (chiffres > 1 && tirage() % 4 != 0)
                t.insert(1 + static_cast<qsizetype>(tirage() % static_cast<unsigned>(chiffres - 1)),
                         tirage() % 2 ? u',' : u'.');
            if (tirage() % 5 == 0)
                t.prepend(u'-');
            QString point = t;
            point.replace(u',', u'.');
            bool ok = false;
            const double attendu = point.toDouble(&ok);
            QVERIFY2(ok, qPrintable(t));
            const double lu = ValeurNombre(t);
            QVERIFY2(lu == attendu && std::signbit(lu) == std::signbit(attendu), qPrintable(t));
        }
    }

    void arrondi_data()
    {
        // Arrondi takes two float factors and a short digit count; the expected result is a
        // double.
        QTest::addColumn<float>("a");
        QTest::addColumn<float>("b");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("attendu");
        QTest::newRow("produit courant") << 100.0f << 1.0234f << 2 << 102.34;
        // En simple précision 10,005 est juste au-dessus, 1234,565 juste au-dessous.
        QTest::newRow("10,005 monte") << 10.005f << 1.0f << 2 << 10.01;
        QTest::newRow("1234,565 descend") << 1234.565f << 1.0f << 2 << 1234.56;
        // Halves go toward plus infinity: 0.125 gives 0.13 but -0.125 gives -0.12, and with zero
        // decimals -2.5 gives -2 and 2.5 gives 3.
        QTest::newRow("moitié positive") << 0.125f << 1.0f << 2 << 0.13;
        QTest::newRow("moitié négative vers le haut") << -0.125f << 1.0f << 2 << -0.12;
        QTest::newRow("entier, moitié négative") << -2.5f << 1.0f << 0 << -2.0;
        QTest::newRow("entier, moitié positive") << 2.5f << 1.0f << 0 << 3.0;
        // Au-delà de 2^20 la simple précision va par 0,125.
        QTest::newRow("grand montant rétréci") << 1048576.1f << 1.0f << 2 << 1048576.13;
        // A negative count rounds to the left of the point: 1234 to hundreds is 1200.
        QTest::newRow("décimales négatives") << 1234.0f << 1.0f << -2 << 1200.0;
        // Each of these overflow and invalid rows expects 0: 3e38 squared is beyond float range,
        // 10^400 is beyond double range, and an infinite or NaN factor has no value.
        QTest::newRow("produit trop grand") << 3e38f << 3e38f << 300 << 0.0;
        QTest::newRow("puissance trop grande") << 1.0f << 1.0f << 400 << 0.0;
        QTest::newRow("facteur infini") << std::numeric_limits<float>::infinity() << 1.0f << 2 << 0.0;
        QTest::newRow("facteur invalide") << std::numeric_limits<float>::quiet_NaN() << 1.0f << 2 << 0.0;
    }
    void arrondi()
    {
        QFETCH(float, a);
        QFETCH(float, b);
        QFETCH(int, n);
        QFETCH(double, attendu);
        const double r = Arrondi(a, b, static_cast<short>(n));
        // Any result that is not finite fails here before the value comparison.
        QVERIFY(std::isfinite(r));
        QCOMPARE(r, attendu);
    }

    void nomDuMois_data()
    {
        QTest::addColumn<int>("mois");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("1") << 1 << QStringLiteral("janvier");
        QTest::newRow("2") << 2 << QStringLiteral("février");
        QTest::newRow("8") << 8 << QStringLiteral("août");
        QTest::newRow("12") << 12 << QStringLiteral("décembre");
        // Months outside 1 to 12 give an empty string.
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("13") << 13 << QString();
        QTest::newRow("-1") << -1 << QString();
    }
    void nomDuMois()
    {
        QFETCH(int, mois);
        QFETCH(QString, attendu);
        QCOMPARE(NomDuMois(mois), attendu);
    }

    void joursDuMois_data()
    {
        QTest::addColumn<int>("mois");
        QTest::addColumn<int>("annee");
        QTest::addColumn<int>("attendu");
        QTest::newRow("février 2000, bissextile séculaire") << 2 << 2000 << 29;
        QTest::newRow("février 1900, séculaire non bissextile") << 2 << 1900 << 28;
        QTest::newRow("février 2016") << 2 << 2016 << 29;
        QTest::newRow("février 2023") << 2 << 2023 << 28;
        QTest::newRow("décembre passe à janvier") << 12 << 1999 << 31;
        QTest::newRow("avril") << 4 << 2021 << 30;
    }
    void joursDuMois()
    {
        QFETCH(int, mois);
        QFETCH(int, annee);
        QFETCH(int, attendu);
        QCOMPARE(JoursDuMois(mois, annee), attendu);
    }

    void dateDebordante_data()
    {
        QTest::addColumn<int>("annee");
        QTest::addColumn<int>("mois");
        QTest::addColumn<int>("jour");
        QTest::addColumn<QDate>("attendu");
        // An out-of-range day or month carries over as on a calendar: 31 April is 1 May, month 0
        // is December of the year before, day 0 is the last day of the previous month.
        QTest::newRow("31 avril") << 2021 << 4 << 31 << QDate(2021, 5, 1);
        QTest::newRow("29 février commun") << 2023 << 2 << 29 << QDate(2023, 3, 1);
        QTest::newRow("29 février bissextile") << 2024 << 2 << 29 << QDate(2024, 2, 29);
        QTest::newRow("mois 0") << 2021 << 0 << 15 << QDate(2020, 12, 15);
        QTest::newRow("mois 13") << 2021 << 13 << 1 << QDate(2022, 1, 1);
        // Month -11 of 2021 is January 2020 and month -12 is December 2019: each step of twelve
        // months below 1 goes back one year.
        QTest::newRow("mois -11") << 2021 << -11 << 1 << QDate(2020, 1, 1);
        QTest::newRow("mois -12") << 2021 << -12 << 1 << QDate(2019, 12, 1);
        QTest::newRow("jour 0") << 2021 << 3 << 0 << QDate(2021, 2, 28);
        QTest::newRow("jour 32 de décembre") << 2021 << 12 << 32 << QDate(2022, 1, 1);
    }
    void dateDebordante()
    {
        QFETCH(int, annee);
        QFETCH(int, mois);
        QFETCH(int, jour);
        QFETCH(QDate, attendu);
        QCOMPARE(DateDebordante(annee, mois, jour), attendu);
    }

    void textes_data()
    {
        QTest::addColumn<QString>("obtenu");
        QTest::addColumn<QString>("attendu");
        // Expected texts use a comma and no thousands separator.
        QTest::newRow("montant sans séparateur de milliers") << TexteMontant(1234.5) << QStringLiteral("1234,50");
        QTest::newRow("grand montant") << TexteMontant(1234567.891) << QStringLiteral("1234567,89");
        QTest::newRow("montant négatif") << TexteMontant(-3.5) << QStringLiteral("-3,50");
        QTest::newRow("montant nul") << TexteMontant(0) << QStringLiteral("0,00");
        QTest::newRow("pas de zéro négatif") << TexteMontant(-0.001) << QStringLiteral("0,00");
        QTest::newRow("nombre décimal") << TexteNombreGeneral(116.07) << QStringLiteral("116,07");
        QTest::newRow("nombre entier") << TexteNombreGeneral(1612) << QStringLiteral("1612");
        QTest::newRow("cent mille sans exposant") << TexteNombreGeneral(100000) << QStringLiteral("100000");
        QTest::newRow("grand nombre sans milliers") << TexteNombreGeneral(123456789) << QStringLiteral("123456789");
        QTest::newRow("petit nombre") << TexteNombreGeneral(0.0001) << QStringLiteral("0,0001");
        // Below 0,0001 and from 10^15 up the general form switches to an exponent written with its
        // sign and two digits, as 1E-05 and 1E+15.
        QTest::newRow("très petit nombre") << TexteNombreGeneral(0.00001) << QStringLiteral("1E-05");
        QTest::newRow("très grand nombre") << TexteNombreGeneral(1e15) << QStringLiteral("1E+15");
        QTest::newRow("zéro") << TexteNombreGeneral(0) << QStringLiteral("0");
        QTest::newRow("date") << TexteDate(QDate(2005, 7, 5)) << QStringLiteral("05/07/2005");
        // A null date gives an empty string.
        QTest::newRow("date nulle") << TexteDate(QDate()) << QString();
    }
    void textes()
    {
        QFETCH(QString, obtenu);
        QFETCH(QString, attendu);
        QCOMPARE(obtenu, attendu);
    }

    // Each value has at most two decimals, so its text keeps every digit and reads back to the
    // same double.
    void montantRelu()
    {
        // Ce que l'on montre se relit à l'identique.
        for (double v : {0.01, 1234.5, -99.99, 1048576.13})
            QCOMPARE(ValeurNombre(TexteMontant(v)), v);
    }

    void lireDate_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QDate>("attendu");
        QTest::newRow("jour/mois/année") << QStringLiteral("15/07/2005") << QDate(2005, 7, 15);
        QTest::newRow("sans zéros") << QStringLiteral("5/7/2005") << QDate(2005, 7, 5);
        // Only day/month/year with slashes is read; an impossible day, dashes, empty text or a
        // month in letters give a null QDate.
        QTest::newRow("jour impossible") << QStringLiteral("31/02/2005") << QDate();
        QTest::newRow("tirets") << QStringLiteral("15-07-2005") << QDate();
        QTest::newRow("vide") << QString() << QDate();
        QTest::newRow("lettres") << QStringLiteral("15/juil/2005") << QDate();
    }
    void lireDate()
    {
        QFETCH(QString, texte);
        QFETCH(QDate, attendu);
        QCOMPARE(LireDate(texte), attendu);
    }

    void auCentime()
    {
        // Half a cent goes toward plus infinity, as in Arrondi; 10.004 falls to 10.
        QCOMPARE(AuCentime(0.125), 0.13);
        QCOMPARE(AuCentime(-0.125), -0.12);
        QCOMPARE(AuCentime(10.004), 10.0);
    }

    void fichierExiste()
    {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const QString chemin = d.filePath(QStringLiteral("present.txt"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close(); // un fichier vide existe aussi
        QVERIFY(FichierExiste(chemin));
        QVERIFY(!FichierExiste(d.filePath(QStringLiteral("absent.txt"))));
        // An empty path and a folder both report false: only files count.
        QVERIFY(!FichierExiste(QString()));
        QVERIFY(!FichierExiste(d.path()));
    }

    void cheminCourt()
    {
        QTemporaryDir d;
        // An existing folder comes back unchanged; a missing path gives an empty string.
        QCOMPARE(CheminCourt(d.path()), d.path());
        QCOMPARE(CheminCourt(d.filePath(QStringLiteral("absent"))), QString());
    }

    void dossierTemporaire_data()
    {
        QTest::addColumn<QString>("systeme");
        QTest::newRow("sans séparateur final") << QDir::toNativeSeparators(QStringLiteral("/var/tmp"));
        QTest::newRow("avec séparateur final") << QDir::toNativeSeparators(QStringLiteral("/var/tmp/"));
    }
    void dossierTemporaire()
    {
        QFETCH(QString, systeme);
        // Environment that overrides only the temp folder; it is installed around the single call
        // and removed before the check.
        struct Env : EnvironnementMemoire
        {
            QString temp;
            QString dossierTemporaire() const override { return temp; }
        } env;
        env.temp = systeme;
        DefinirEnvironnement(&env);
        const QString d = DossierTemporaire();
        DefinirEnvironnement(nullptr);
        // With or without a trailing separator, the result ends with exactly one.
        QCOMPARE(d, QDir::toNativeSeparators(QStringLiteral("/var/tmp/")));
    }
    void dossierTemporaireDuSysteme()
    {
        // Uses the environment current at this point and checks that the folder ends with the
        // separator and exists as a directory.
        const QString d = DossierTemporaire();
        QVERIFY(d.endsWith(QDir::separator()));
        QVERIFY(QFileInfo(d).isDir());
    }

    // Each row removes one of three conditions for the click sound: an audio output, the user
    // setting, the wav file.
    void sonBouton_data()
    {
        QTest::addColumn<bool>("sonPossible");
        QTest::addColumn<bool>("boutonSonore");
        QTest::addColumn<bool>("fichierPresent");
        QTest::addColumn<bool>("joue");
        QTest::newRow("son voulu et possible") << true << true << true << true;
        QTest::newRow("son coupé par l'utilisateur") << true << false << true << false;
        QTest::newRow("pas de sortie audio") << false << true << true << false;
        QTest::newRow("fichier du son absent") << true << true << false << false;
    }
    void sonBouton()
    {
        QFETCH(bool, sonPossible);
        QFETCH(bool, boutonSonore);
        QFETCH(bool, fichierPresent);
        QFETCH(bool, joue);
        QTemporaryDir d;
        const QString wav = d.filePath(QStringLiteral("bouton.wav"));
        if (fichierPresent) {
            QFile f(wav);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file only needs to exist here; its four bytes are written just to create it.
            f.write("RIFF");
        }
        EnvironnementMemoire env;
        env.dossier = d.path();
        // Comme au démarrage : la sortie audio est cherchée au premier son.
        env.sortiesAudio = sonPossible ? 1 : 0;
        env.chercherSonAuBesoin();
        // Setting GENERAL/BOUTON holds 1 or 0 for the button sound.
        env.reglages.insert(QStringLiteral("GENERAL/BOUTON"), boutonSonore ? QStringLiteral("1") : QStringLiteral("0"));
        DefinirEnvironnement(&env);
        SonBouton();
        DefinirEnvironnement(nullptr);
        // The played list holds the wav path only in the row where every condition is met.
        QCOMPARE(env.sonsJoues, joue ? QStringList{wav} : QStringList{});
        // Son coupé : le serveur de son n'est pas même interrogé.
        QCOMPARE(env.demandesAudio, boutonSonore ? 1 : 0);
    }
};

VARONEL_TEST(TestCommun)
#include "TestCommun.moc"
