/*
 * Checks that ModeleGrille shows a Grille as a Qt item model. Grid row 0 becomes the horizontal
 * header and every later row moves up by one. Text, colour, alignment and tooltip come through the
 * item roles. Changes reach the model through cellulesChangees or rafraichir.
 */
#include "LanceurTests.h"
#include "ModeleGrille.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

class TestModeleGrille : public QObject
{
    Q_OBJECT
private slots:
    void montreLaGrilleSansSonEnTete()
    {
        Grille g(3);
        g.setTexte(0, 0, QStringLiteral("Période"));
        g.setAlignement(1, Alignement::Droite);
        g.ajouterLigne({QStringLiteral("mars 2006"), QStringLiteral("500,00"), QStringLiteral("€")});
        g.setCouleur(1, 1, Couleurs::JauneClair);
        ModeleGrille m(&g);
        // While it lives, QAbstractItemModelTester reports any breach of the item-model contract
        // as a QtTest failure.
        QAbstractItemModelTester verif(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Two grid rows, header included, give one model row.
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Période"));
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("500,00"));
        QCOMPARE(m.data(m.index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("mars 2006"));
        // Colour 1 is set on grid row 1, which is model row 0.
        QCOMPARE(m.data(m.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
        QVERIFY(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        // Hors des bornes : rien, jamais de lecture au-delà de la grille.
        QVERIFY(!m.data(m.index(5, 0)).isValid());
        QVERIFY(!m.headerData(7, Qt::Horizontal).isValid());

        // Une cellule changée est annoncée avec sa plage exacte (lignes du modèle = lignes - en-tête).
        QSignalSpy changements(&m, &QAbstractItemModel::dataChanged);
        g.setTexte(1, 2, QStringLiteral("F"));
        // The range covers grid row 1 and column 2 only. Minus the header row, both corners of the
        // signal are model index (0, 2).
        m.cellulesChangees(1, 1, 2, 2);
        QCOMPARE(changements.count(), 1);
        QCOMPARE(changements.first().at(0).toModelIndex(), m.index(0, 2));
        QCOMPARE(changements.first().at(1).toModelIndex(), m.index(0, 2));

        // Des lignes ajoutées puis le rafraîchissement : le modèle suit.
        g.ajouterLigne({QStringLiteral("avril 2006")});
        // The row appended to the grid shows in rowCount once rafraichir has run.
        m.rafraichir();
        QCOMPARE(m.rowCount(), 2);
    }
};

VARONEL_TEST(TestModeleGrille)
#include "TestModeleGrille.moc"
