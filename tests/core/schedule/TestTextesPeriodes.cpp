#include "LanceurTests.h"
#include "schedule/TextesPeriodes.h"
#include "shell/Commun.h"

#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

// Les textes gardés des dates, des libellés de mois et des petits entiers sont
// ceux que l'on écrirait à la demande, pour chaque jour et au-delà des années gardées.
class TestTextesPeriodes : public QObject
{
    Q_OBJECT
private slots:
    void chaqueJour_data()
    {
        QTest::addColumn<int>("annee");
        QTest::newRow("bissextile") << 2024;
        QTest::newRow("commune") << 2023;
        QTest::newRow("séculaire commune") << 1900;
        QTest::newRow("séculaire bissextile") << 2000;
        QTest::newRow("première gardée") << 1000;
        QTest::newRow("dernière gardée") << 9999;
        QTest::newRow("avant les années gardées") << 999;
        QTest::newRow("après les années gardées") << 10000;
    }
    void chaqueJour()
    {
        QFETCH(int, annee);
        for (QDate d(annee, 1, 1); d.year() == annee; d = d.addDays(1))
            QCOMPARE(TextesPeriodes::Date(annee, d.month(), d.day()), TexteDate(d));
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(TextesPeriodes::Mois(annee, m), NomDuMois(m) + u' ' + QString::number(annee));
    }

    // Deux fils qui demandent les mêmes années reçoivent les mêmes textes.
    void deuxFils()
    {
        const auto lire = [](QStringList &textes) {
            for (int annee = 2100; annee < 2150; ++annee)
                for (int m = 1; m <= 12; ++m)
                    textes << TextesPeriodes::Date(annee, m, 15) << TextesPeriodes::Mois(annee, m);
        };
        QStringList a, b;
        QThread *autre = QThread::create([&] { lire(b); });
        autre->start();
        lire(a);
        QVERIFY(autre->wait(30000));
        delete autre;
        QCOMPARE(a, b);
        QCOMPARE(a.first(), u"15/01/2100"_s);
        QCOMPARE(a.last(), u"décembre 2149"_s);
    }

    // Au-delà du plafond des années gardées, les textes sont faits à la demande.
    void auDelaDesAnneesGardees()
    {
        for (int annee = 1000; annee < 1600; ++annee) {
            QCOMPARE(TextesPeriodes::Date(annee, 2, 28), TexteDate(QDate(annee, 2, 28)));
            QCOMPARE(TextesPeriodes::Date(annee, 12, 31), TexteDate(QDate(annee, 12, 31)));
            QCOMPARE(TextesPeriodes::Mois(annee, 9), u"septembre "_s + QString::number(annee));
        }
    }

    void entiers()
    {
        for (int v : {-1, 0, 1, 9, 10, 99, 100, 399, 400, 1000, -400})
            QCOMPARE(TextesPeriodes::Entier(v), QString::number(v));
    }

    // Un texte gardé se modifie comme tout autre, sans toucher l'original.
    void copieModifiable()
    {
        QString t = TextesPeriodes::Mois(2020, 3);
        t += u'!';
        QCOMPARE(t, u"mars 2020!"_s);
        QCOMPARE(TextesPeriodes::Mois(2020, 3), u"mars 2020"_s);
    }
};

VARONEL_TEST(TestTextesPeriodes)
#include "TestTextesPeriodes.moc"
