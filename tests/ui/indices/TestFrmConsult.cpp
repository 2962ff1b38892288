// L'onglet des séries complémentaires de la fenêtre de consultation.
#include "FrmConsult.h"
#include "LanceurTests.h"
#include "indices/IndicesEnService.h"
#include "indices/TablesIndices.h"

#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

class TestFrmConsult : public QObject
{
    Q_OBJECT
private slots:
    // 25 trimestres d'ILC, dans le désordre du fichier : du plus récent au plus
    // ancien à l'écran, vingt à la fois ; une date sans valeur n'est pas montrée.
    void ongletDesSeries()
    {
        QByteArray fichier = "Trimestre\tILC\tILC date JO\tIRL outre-mer\tIRL outre-mer date JO\r\n";
        for (int i = 0; i < 25; ++i) { // du 1er trimestre 2019 au 1er trimestre 2025
            const int rang = 2019 * 4 + i;
            const QByteArray outreMer = i == 23 ? "141.86\t" : i == 20 ? "\t01/06/2024" : "\t";
            fichier += QByteArray::number(rang % 4 + 1) + QByteArray::number(rang / 4) + '\t'
                       + QByteArray::number(110 + i) + ".5\t\t" + outreMer + "\r\n";
        }
        IndicesEnService indices;
        TablesIndices &t = indices.tables;
        t.lireTexte("22026\t\t\t12/07/2026\t\t148.37\r\n");
        QVERIFY(t.series().lireTexte(fichier).illisibles.isEmpty());

        FrmConsult f(indices);
        QCOMPARE(f.onglets()->count(), 2);
        QCOMPARE(f.onglets()->tabText(1), QStringLiteral("ILC, ILAT, IRL de la Corse et d'outre-mer"));
        // Le premier onglet reste celui des indices de toujours.
        QCOMPARE(f.texteCellule(0, 0), QStringLiteral("2è tr. 2026"));
        QCOMPARE(f.texteCelluleSeries(0, 0), QStringLiteral("1er tr. 2025"));
        QCOMPARE(f.texteCelluleSeries(0, 1), QStringLiteral("134,5"));
        QCOMPARE(f.texteCelluleSeries(1, 0), QStringLiteral("4è tr. 2024"));
        QCOMPARE(f.texteCelluleSeries(1, 7), QStringLiteral("141,86"));
        QCOMPARE(f.texteCelluleSeries(4, 0), QStringLiteral("1er tr. 2024"));
        QCOMPARE(f.texteCelluleSeries(4, 8), QString());
        QCOMPARE(f.barreSeries()->maximum(), 5);

        f.barreSeries()->setValue(5);
        QCOMPARE(f.texteCelluleSeries(19, 0), QStringLiteral("1er tr. 2019"));
        QCOMPARE(f.texteCelluleSeries(19, 1), QStringLiteral("110,5"));
        QCOMPARE(f.texteCelluleSeries(0, 7), QString());
        // L'autre onglet n'a pas bougé.
        QCOMPARE(f.texteCellule(0, 0), QStringLiteral("2è tr. 2026"));

        // Rechargement : la première position revient en tête.
        f.ouvrir();
        QCOMPARE(f.barreSeries()->value(), 0);
        QCOMPARE(f.texteCelluleSeries(0, 0), QStringLiteral("1er tr. 2025"));
    }

    void sansSecondFichier()
    {
        IndicesEnService indices;
        indices.tables.lireTexte("22026\t\t\t12/07/2026\t\t148.37\r\n");
        FrmConsult f(indices);
        QCOMPARE(f.barreSeries()->maximum(), 0);
        for (int c = 0; c < FrmConsult::ColonnesSeries; ++c)
            QCOMPARE(f.texteCelluleSeries(0, c), QString());
    }
};

VARONEL_TEST(TestFrmConsult)
#include "TestFrmConsult.moc"
