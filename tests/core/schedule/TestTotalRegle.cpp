/*
 * Checks TotalRegle, which sums a list of paid rents, each an amount and a currency, into one
 * total in a target currency under each of the three CumulRegle modes. Every data row gives the
 * same rents to all three modes and the expected TexteMontant text of each result, so one row
 * shows where the modes part ways.
 */
#include "LanceurTests.h"
#include "schedule/TotalRegle.h"
#include "shell/Commun.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Les trois cumuls du total réglé diffèrent à dessein ; chaque ligne de la
// table montre une différence sur les mêmes loyers.
class TestTotalRegle : public QObject
{
    Q_OBJECT
private slots:
    void cumuls_data()
    {
        // Flat list read in pairs: an even index holds the amount text, the next index holds its
        // currency.
        QTest::addColumn<QStringList>("loyers");   // montant puis monnaie
        QTest::addColumn<QString>("monnaieTotal");
        QTest::addColumn<QString>("parMonnaie");
        QTest::addColumn<QString>("arrondiParLigne");
        QTest::addColumn<QString>("conversionArrondie");

        // Three rents of 1,00 F: ParMonnaie expects 0,46, while the two other modes expect 0,45.
        QTest::newRow("une seule conversion contre une par ligne")
            << QStringList{u"1,00"_s, u"F"_s, u"1,00"_s, u"F"_s, u"1,00"_s, u"F"_s} << u"€"_s
            << u"0,46"_s << u"0,45"_s << u"0,45"_s;
        // An empty currency gives 10,00 in the first two modes but 1,52 under ConversionArrondie.
        QTest::newRow("monnaie vide : un euro pour le chargement, convertie à la recopie")
            << QStringList{u"10,00"_s, u""_s} << u"€"_s << u"10,00"_s << u"10,00"_s << u"1,52"_s;
        QTest::newRow("total en francs, ligne en euros")
            << QStringList{u"10,00"_s, u"€"_s} << u"F"_s << u"65,60"_s << u"65,60"_s << u"65,60"_s;
        QTest::newRow("simple précision au chargement et à la recopie")
            << QStringList{u"1234567,89"_s, u"€"_s, u"10,00"_s, u"F"_s} << u"€"_s
            << u"1234569,41"_s << u"1234569,38"_s << u"1234569,41"_s;
        // No rents gives 0,00 in every mode.
        QTest::newRow("rien de réglé") << QStringList{} << u"€"_s << u"0,00"_s << u"0,00"_s << u"0,00"_s;
    }
    void cumuls()
    {
        QFETCH(QStringList, loyers);
        QFETCH(QString, monnaieTotal);
        QFETCH(QString, parMonnaie);
        QFETCH(QString, arrondiParLigne);
        QFETCH(QString, conversionArrondie);
        QList<LoyerRegle> l;
        // The i + 1 bound keeps whole pairs, so an odd trailing element is dropped.
        for (qsizetype i = 0; i + 1 < loyers.size(); i += 2)
            l.append({ValeurNombre(loyers[i]), loyers[i + 1]});
        QCOMPARE(TexteMontant(TotalRegle(l, monnaieTotal, CumulRegle::ParMonnaie)), parMonnaie);
        QCOMPARE(TexteMontant(TotalRegle(l, monnaieTotal, CumulRegle::ArrondiParLigne)), arrondiParLigne);
        QCOMPARE(TexteMontant(TotalRegle(l, monnaieTotal, CumulRegle::ConversionArrondie)), conversionArrondie);
    }
};

VARONEL_TEST(TestTotalRegle)
#include "TestTotalRegle.moc"
