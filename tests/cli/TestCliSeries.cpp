// varonel-calcul --series : la table des séries complémentaires en texte.
#include "CheminsTests.h"
#include "LanceurTests.h"
#include "ProcessusOutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void Ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(contenu);
}

const QByteArray EnTete = "Trimestre\tILC\tILC date JO\tILAT\tILAT date JO\tIRL Corse\tIRL Corse date JO\t"
                          "IRL outre-mer\tIRL outre-mer date JO";
} // namespace

class TestCliSeries : public QObject
{
    Q_OBJECT
private slots:
    // Les données livrées : les valeurs publiées, telles quelles, avec leurs dates.
    void seriesLivrees()
    {
        const ExecutionOutil s = LancerOutil({QStringLiteral("--series")});
        QCOMPARE(s.code, 0);
        QCOMPARE(s.erreurs, QByteArray());
        const QList<QByteArray> lignes = s.sortie.split('\n');
        QCOMPARE(lignes.size(), 1 + 71 + 1); // en-tête, trimestres, fin de la dernière ligne
        QCOMPARE(lignes.first(), EnTete);
        QCOMPARE(lignes[1], QByteArray("3\xc3\xa8 tr. 2025\t137.09\t\t\t\t141.58\t\t142.97\t"));
        QVERIFY(lignes.contains("4\xc3\xa8 tr. 2011\t106.28\t\t104.60\t\t\t\t\t"));
        QVERIFY(lignes.contains("4\xc3\xa8 tr. 2024\t135.30\t\t137.29\t\t140.48\t\t141.86\t"));
        QVERIFY(lignes.contains("1er tr. 2024\t134.58\t\t135.13\t\t139.33\t01/06/2024\t140.70\t01/06/2024"));
        QCOMPARE(lignes[71], QByteArray("1er tr. 2008\t100\t\t98.32\t\t\t\t\t"));
    }

    // Avec --indices, le second fichier est celui du même dossier.
    void secondFichierACoteDuPremier()
    {
        QTemporaryDir d;
        Ecrire(d.filePath(QStringLiteral("mes-indices.txt")), "32025\t\t\t16/10/2025\t\t145.77\r\n");
        Ecrire(d.filePath(QStringLiteral("INDSERIES.TXT")), "'Essai\r\nTrimestre\tILAT\r\n12026\t138.01\r\n");
        const ExecutionOutil s = LancerOutil({QStringLiteral("--series"), QStringLiteral("--indices"),
                                 d.filePath(QStringLiteral("mes-indices.txt"))});
        QCOMPARE(s.code, 0);
        QCOMPARE(s.erreurs, QByteArray());
        QCOMPARE(s.sortie, EnTete + "\n1er tr. 2026\t\t\t138.01\t\t\t\t\t\n");
    }

    // Sans second fichier, les séries sont inconnues : l'en-tête seul, et un mot sur la sortie d'erreur.
    void secondFichierAbsent()
    {
        QTemporaryDir d;
        Ecrire(d.filePath(QStringLiteral("INDINSEE.TXT")), "32025\t\t\t16/10/2025\t\t145.77\r\n");
        const ExecutionOutil s = LancerOutil({QStringLiteral("--indices"), d.filePath(QStringLiteral("INDINSEE.TXT")),
                                 QStringLiteral("--series")});
        QCOMPARE(s.code, 0);
        QCOMPARE(s.sortie, EnTete + "\n");
        QVERIFY2(s.erreurs.contains("INDSERIES.TXT"), s.erreurs.constData());
    }

    // Une ligne illisible est dite et le code de sortie vaut 1 ; le reste est montré.
    void ligneIllisible()
    {
        QTemporaryDir d;
        Ecrire(d.filePath(QStringLiteral("INDSERIES.TXT")), "Trimestre\tILC\r\n32025\t137,09\r\n22025\t136.81\r\n");
        const ExecutionOutil s = LancerOutil({QStringLiteral("--series"), QStringLiteral("--indices"),
                                 d.filePath(QStringLiteral("INDINSEE.TXT"))});
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains("ligne 2"), s.erreurs.constData());
        QVERIFY(s.sortie.endsWith("\n2\xc3\xa8 tr. 2025\t136.81\t\t\t\t\t\t\t\n"));
        // Le trimestre de la ligne fautive reste, sans la valeur illisible.
        QVERIFY(s.sortie.contains("\n3\xc3\xa8 tr. 2025\t\t\t"));
    }

    void optionsMalFormees_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--indices sans fichier") << QStringList{QStringLiteral("--series"), QStringLiteral("--indices")};
        QTest::newRow("avec un dossier") << QStringList{QStringLiteral("--series"), QStringLiteral("Dupont.vrn")};
    }
    void optionsMalFormees()
    {
        QFETCH(QStringList, arguments);
        const ExecutionOutil s = LancerOutil(arguments);
        QCOMPARE(s.code, 2);
        QVERIFY(s.erreurs.startsWith("Usage : varonel-calcul --series"));
    }
};

VARONEL_TEST(TestCliSeries)
#include "TestCliSeries.moc"
