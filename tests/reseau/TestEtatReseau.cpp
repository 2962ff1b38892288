// L'état de la connexion selon Qt décide si la mise à jour est tentée.
#include "EtatReseau.h"
#include "LanceurTests.h"

#include <QTest>

class TestEtatReseau : public QObject
{
    Q_OBJECT
private slots:
    void etatsDeConnexion_data()
    {
        QTest::addColumn<int>("etat"); // -1 : pas de module d'état du réseau
        QTest::addColumn<bool>("connecte");
        using R = QNetworkInformation::Reachability;
        // Sans savoir, la mise à jour est tentée ; seul « déconnecté » l'évite.
        QTest::newRow("sans module") << -1 << true;
        QTest::newRow("inconnu") << static_cast<int>(R::Unknown) << true;
        QTest::newRow("déconnecté") << static_cast<int>(R::Disconnected) << false;
        QTest::newRow("réseau local") << static_cast<int>(R::Local) << true;
        QTest::newRow("site") << static_cast<int>(R::Site) << true;
        QTest::newRow("internet") << static_cast<int>(R::Online) << true;
    }
    void etatsDeConnexion()
    {
        QFETCH(int, etat);
        QFETCH(bool, connecte);
        const auto e = etat < 0 ? std::nullopt
                                : std::optional(static_cast<QNetworkInformation::Reachability>(etat));
        QCOMPARE(EstConnecte(e), connecte);
    }
};

VARONEL_TEST(TestEtatReseau)
#include "TestEtatReseau.moc"
