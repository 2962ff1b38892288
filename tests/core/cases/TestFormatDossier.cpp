#include "CheminsTests.h"
#include "LanceurTests.h"
#include "cases/FormatDossier.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace FormatDossier;

// Le format seul, sans fenêtre : un fichier entier relu puis réécrit revient
// octet pour octet, dans chacune de ses dispositions.
class TestFormatDossier : public QObject
{
    Q_OBJECT
private slots:
    void allerRetourOctetPourOctet_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QDir d(QStringLiteral(VARONEL_FIXTURES "/dossiers"));
        for (const QString &nom : d.entryList({u"*.vrn"_s}, QDir::Files)) {
            QFile f(d.filePath(nom));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray octets = f.readAll();
            QTest::newRow(qPrintable(nom)) << octets;
            QList<QByteArray> l = octets.split('\n');
            QList<QByteArray> sansType = l;
            sansType.removeAt(1);
            QTest::newRow(qPrintable(nom + u", sans ligne du type"_s)) << sansType.join('\n');
            l.removeIf([](const QByteArray &x) { return x.startsWith("REVISION"); });
            QTest::newRow(qPrintable(nom + u", sans ligne REVISION"_s)) << l.join('\n');
        }
    }
    void allerRetourOctetPourOctet()
    {
        QFETCH(QByteArray, octets);
        Dossier d;
        QVERIFY(Lire(octets, d));
        QCOMPARE(TermesIllisibles(d, Listes::pour(2026)), QStringList());
        QCOMPARE(Ecrire(d), octets);
    }

    // Ce que porte chaque ligne, dans un fichier commercial annuel avec un euro.
    void champs()
    {
        const QByteArray octets = "Simulation loyers\r\nTYPE COMMERCIAL\t0\r\n 0 \r\n 6 \r\n 53 \r\n 29 \r\n 5 \r\n 62 \r\n"
                                  " 1 \r\n 3 \r\n 53 \r\n 14 \r\n 5 \r\n 53 \r\n 2 \r\n 1 \r\n 0 \r\n 8 \r\n1250,5\r\n"
                                  " 1 \r\n 0 \r\n 0 \r\n 68 \r\nREVISION NON\r\n 2 \r\n100,00\r\n\x80\r\n\r\n\r\n"
                                  "100,00\r\n\x80\r\n";
        Dossier d;
        QVERIFY(Lire(octets, d));
        QCOMPARE(d.type, Dossier::Type::Commercial);
        QVERIFY(!d.triennale);
        QCOMPARE(d.dates[Debut].annee.valeur, 53);
        QCOMPARE(d.dates[Fin].jour.valeur, 29);
        QCOMPARE(d.dates[RevisionConvenue].mois.valeur, 8);
        QCOMPARE(d.montant, u"1250,5"_s);
        QCOMPARE(d.revise, false);
        QCOMPARE(d.lignes.size(), 2);
        QCOMPARE(d.lignes[0].monnaie, u"€"_s);
        QCOMPARE(d.lignes[1].montant, QString());
        QCOMPARE(d.total, u"100,00"_s);
        QCOMPARE(Ecrire(d), octets);
    }
};

VARONEL_TEST(TestFormatDossier)
#include "TestFormatDossier.moc"
