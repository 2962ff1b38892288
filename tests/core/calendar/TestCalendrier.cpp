/*
 * Qt data-driven checks of the calendar helpers. jourdepaque must give Easter for the year of any
 * date it is passed. isferie names the holiday falling on a date, or returns empty text on an
 * ordinary weekday. DessinerMois lays a month out as a Monday-first grid of cells, each carrying a
 * day number, a colour and a tooltip, and draws the date passed as its third argument in green.
 */
#include "LanceurTests.h"
#include "calendar/Calendrier.h"

#include <QTest>

class TestCalendrier : public QObject
{
    Q_OBJECT
private slots:
    void paques_data()
    {
        QTest::addColumn<int>("annee");
        QTest::addColumn<QDate>("attendu");
        QTest::newRow("1981, exception du 26 avril") << 1981 << QDate(1981, 4, 19);
        QTest::newRow("2049, exception du 25 avril") << 2049 << QDate(2049, 4, 18);
        QTest::newRow("1954") << 1954 << QDate(1954, 4, 18);
        QTest::newRow("2021") << 2021 << QDate(2021, 4, 4);
        QTest::newRow("2016, en mars") << 2016 << QDate(2016, 3, 27);
        QTest::newRow("2100, constante 6") << 2100 << QDate(2100, 3, 28);
    }
    void paques()
    {
        QFETCH(int, annee);
        QFETCH(QDate, attendu);
        // Only the year of the argument should matter. 1 June is passed, so the expected Easter,
        // which falls in March or April, is never the date itself.
        QCOMPARE(jourdepaque(QDate(annee, 6, 1)), attendu);
    }

    void feries_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("nom");
        // A 1 May or 8 May that falls on a Sunday reports Dimanche rather than the holiday's name.
        QTest::newRow("1er mai un dimanche") << QDate(2016, 5, 1) << QStringLiteral("Dimanche");
        QTest::newRow("Ascension") << QDate(2016, 5, 5) << QStringLiteral("Ascension");
        QTest::newRow("8 mai un dimanche") << QDate(2016, 5, 8) << QStringLiteral("Dimanche");
        QTest::newRow("Pentecôte") << QDate(2016, 5, 16) << QStringLiteral("Lundi de Pentecôte");
        QTest::newRow("Lundi de Pâques") << QDate(2016, 3, 28) << QStringLiteral("Lundi de Pâques");
        // In 2008 Ascension fell on 1 May, and the expected name is the Labour Day one, not
        // Ascension.
        QTest::newRow("Ascension un 1er mai") << QDate(2008, 5, 1) << QStringLiteral("Fête du travail");
        QTest::newRow("14 juillet") << QDate(2005, 7, 14) << QStringLiteral("Fête nationale");
        QTest::newRow("jour ordinaire") << QDate(2005, 7, 15) << QString();
        QTest::newRow("lundi de la semaine d'après Pentecôte") << QDate(2016, 5, 23) << QString();
    }
    void feries()
    {
        QFETCH(QDate, date);
        QFETCH(QString, nom);
        QCOMPARE(isferie(date), nom);
    }

    void dispositionDuMois()
    {
        // Février 2010 commence un lundi et tient en quatre rangées.
        auto c = DessinerMois(2010, 2, QDate(2026, 1, 1));
        // A cell index is the day of the month minus one, plus the weekday offset of day 1. Cells
        // past the month's end hold day 0, as index 28 of a 28-day February shows.
        QCOMPARE(c[0].jour, 1);
        QCOMPARE(c[27].jour, 28);
        QCOMPARE(c[28].jour, 0);
        // Un mois de 31 jours qui commence un dimanche finit sur la dernière case.
        c = DessinerMois(2010, 8, QDate(2026, 1, 1));
        QCOMPARE(c[6].jour, 1);
        QCOMPARE(c[36].jour, 31);
        // Juillet 2005 marqué le 15 : le 15 en vert, le 14 en rouge ; le vert l'emporte.
        c = DessinerMois(2005, 7, QDate(2005, 7, 15));
        // dayOfWeek gives 1 for Monday, so this offset counts the empty cells before day 1, and
        // day n sits at index decalage + n - 1.
        const int decalage = QDate(2005, 7, 1).dayOfWeek() - 1;
        QCOMPARE(c[static_cast<std::size_t>(decalage + 14)].couleur, VertCalendrier);
        QCOMPARE(c[static_cast<std::size_t>(decalage + 13)].couleur, RougeCalendrier);
        QCOMPARE(c[static_cast<std::size_t>(decalage + 13)].bulle, QStringLiteral("Fête nationale"));
        QCOMPARE(c[static_cast<std::size_t>(decalage + 15)].couleur, Couleurs::Blanc);
        c = DessinerMois(2005, 7, QDate(2005, 7, 14));
        QCOMPARE(c[static_cast<std::size_t>(decalage + 13)].couleur, VertCalendrier);
    }
};

VARONEL_TEST(TestCalendrier)
#include "TestCalendrier.moc"
