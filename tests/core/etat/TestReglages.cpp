#include "LanceurTests.h"
#include "etat/Reglages.h"
#include "shell/Environnement.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Position de la fenêtre relue des réglages de l'utilisateur : une valeur
// démesurée ou qui n'est pas un nombre (1e300, "nan") donnait une conversion
// en entier sans définition ; elle donne maintenant la fenêtre centrée.
class TestReglages : public QObject
{
    Q_OBJECT
private slots:
    void positionFenetre_data()
    {
        QTest::addColumn<QString>("gauche");
        QTest::addColumn<QString>("haut");
        QTest::addColumn<std::optional<QPoint>>("attendu");
        QTest::newRow("ordinaire") << u"1500"_s << u"-300"_s << std::optional<QPoint>(QPoint(100, -20));
        QTest::newRow("1e300") << u"1e300"_s << u"0"_s << std::optional<QPoint>();
        QTest::newRow("-1e300") << u"0"_s << u"-1e300"_s << std::optional<QPoint>();
        QTest::newRow("nan") << u"nan"_s << u"0"_s << std::optional<QPoint>();
        QTest::newRow("inf") << u"0"_s << u"inf"_s << std::optional<QPoint>();
        QTest::newRow("texte") << u"gauche"_s << u"0"_s << std::optional<QPoint>();
        QTest::newRow("absente") << QString() << u"0"_s << std::optional<QPoint>();
        QTest::newRow("juste sous la limite") << u"14999985"_s << u"0"_s << std::optional<QPoint>(QPoint(999999, 0));
        QTest::newRow("à la limite") << u"15000000"_s << u"0"_s << std::optional<QPoint>();
    }
    void positionFenetre()
    {
        QFETCH(QString, gauche);
        QFETCH(QString, haut);
        QFETCH(std::optional<QPoint>, attendu);
        EnvironnementMemoire env;
        if (!gauche.isNull())
            env.reglages.insert(u"POSITION/LEFTVARONEL"_s, gauche);
        env.reglages.insert(u"POSITION/TOPVARONEL"_s, haut);
        DefinirEnvironnement(&env);
        const std::optional<QPoint> lu = Reglages::PositionFenetre();
        DefinirEnvironnement(nullptr);
        QCOMPARE(lu, attendu);
    }
};

VARONEL_TEST(TestReglages)
#include "TestReglages.moc"
