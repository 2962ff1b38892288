// Les échecs du téléchargement se disent en français et selon leur nature :
// c'est ce texte que la fenêtre et varonel-calcul montrent à l'utilisateur.
#include "LanceurTests.h"
#include "ServeurHttpEssai.h"
#include "TelechargeurQt.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;

class TestErreursReseau : public QObject
{
    Q_OBJECT
private slots:
    void echecs_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison"); // %1 : hôte et port du serveur de l'essai
        QTest::newRow("page absente")
            << u"404"_s << u"le serveur a répondu HTTP 404 pour http://%1/indices"_s;
        QTest::newRow("serveur indisponible")
            << u"503"_s << u"le serveur a répondu HTTP 503 pour http://%1/indices"_s;
        QTest::newRow("serveur muet") << u"muet"_s << u"délai dépassé : %1 n'a pas répondu à temps"_s;
        QTest::newRow("connexion refusée") << u"ferme"_s << u"connexion refusée par %1"_s;
    }
    void echecs()
    {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        ServeurHttpEssai serveur;
        QVERIFY(serveur.ecoute());
        QString base = serveur.base();
        if (cas == u"ferme") {
            // Un port qui vient d'être libéré : personne n'y écoute.
            QTcpServer libre;
            QVERIFY(libre.listen(QHostAddress::LocalHost, 0));
            base = u"http://127.0.0.1:%1"_s.arg(libre.serverPort());
        } else if (cas == u"muet") {
            serveur.repondre(u"/indices"_s, ServeurHttpEssai::Muette());
        } else {
            serveur.repondre(u"/indices"_s, ServeurHttpEssai::Page(cas.toInt(), "<html>Erreur</html>"));
        }
        TelechargeurQt t;
        t.delaiInactiviteMs = 300;
        int code = -1;
        QString erreur;
        QElapsedTimer minuterie;
        minuterie.start();
        QVERIFY(t.telecharger(base + u"/indices"_s, &code, &erreur).isEmpty());
        QVERIFY(minuterie.elapsed() < 10000);
        QCOMPARE(erreur, raison.arg(base.mid(7)));
        QCOMPARE(code, cas.toInt());
    }

    // Un nom que le réseau ne connaît pas : la résolution n'est pas tentée ici
    // (aucune demande ne quitte la machine), seule la raison est vérifiée.
    void serveurIntrouvable()
    {
        QCOMPARE(TelechargeurQt::RaisonEchec(QNetworkReply::HostNotFoundError, 0,
                                             QUrl(u"https://indices.invalid/series/001515333"_s)),
                 u"serveur introuvable : indices.invalid"_s);
    }
};

VARONEL_TEST(TestErreursReseau)
#include "TestErreursReseau.moc"
