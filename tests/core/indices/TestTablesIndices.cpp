#include "DialoguesEnregistres.h"
#include "LanceurTests.h"
#include "indices/TablesIndices.h"

#include <QTest>

class TestTablesIndices : public QObject
{
    Q_OBJECT
private slots:
    void ligneComplete()
    {
        TablesIndices t;
        const auto r = t.lireTexte("42015\t15/01/2016\t1629\t15/01/2016\t\t125.28\r\n");
        QCOMPARE(r.lignesCorrompues, 0);
        QCOMPARE(t.NombreIndices(), 1);
        QCOMPARE(t.textind(0), QStringLiteral("42015"));
        QCOMPARE(t.Datejo(0), QDate(2016, 1, 15));
        QCOMPARE(t.indice(0), 1629.0);
        QCOMPARE(t.DateJoIrl(0), QDate(2016, 1, 15));
        QCOMPARE(t.irlA(0), 0.0);
        QCOMPARE(t.irl(0), 125.28);
    }
};

VARONEL_TEST(TestTablesIndices)
#include "TestTablesIndices.moc"
