#include "LanceurTests.h"
#include "ServeurHttp.h"
#include "TelechargeurQt.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

class TestTelechargeurQt : public QObject
{
    Q_OBJECT
private slots:
    void telecharger_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<int>("silences");
        QTest::addColumn<qint64>("tailleMax");
        QTest::addColumn<QByteArray>("attendu");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("demandes");
        const QByteArray contenu("1.2.0\r\n01/03/2026\r\n");
        QTest::newRow("réponse") << "Varonel.maj" << 0 << qint64(1000) << contenu << 200 << 1;
        QTest::newRow("404 sans nouvel essai") << "absent" << 0 << qint64(1000) << QByteArray() << 404 << 1;
        QTest::newRow("délai dépassé une fois, puis réponse") << "Varonel.maj" << 1 << qint64(1000) << contenu << 200 << 2;
        QTest::newRow("délai dépassé deux fois : un seul nouvel essai")
            << "Varonel.maj" << 5 << qint64(1000) << QByteArray() << 0 << 2;
        QTest::newRow("réponse trop longue") << "Varonel.maj" << 0 << qint64(5) << QByteArray() << 200 << 1;
    }
    void telecharger()
    {
        QFETCH(QString, chemin);
        QFETCH(int, silences);
        QFETCH(qint64, tailleMax);
        QFETCH(QByteArray, attendu);
        QFETCH(int, code);
        QFETCH(int, demandes);
        QTemporaryDir d;
        QFile f(d.filePath(QStringLiteral("Varonel.maj")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1.2.0\r\n01/03/2026\r\n");
        f.close();
        ServeurHttp serveur;
        serveur.racine = d.path();
        serveur.silences = silences;
        QVERIFY(serveur.demarrer());
        TelechargeurQt t;
        t.delaiInactiviteMs = 300;
        int codeRecu = -1;
        QString erreur;
        QElapsedTimer minuterie;
        minuterie.start();
        const QByteArray octets = t.telecharger(serveur.adresse() + chemin, &codeRecu, &erreur, tailleMax);
        QVERIFY(minuterie.elapsed() < 5000);
        QCOMPARE(octets, attendu);
        QCOMPARE(codeRecu, code);
        QCOMPARE(erreur.isEmpty(), !attendu.isEmpty());
        QCOMPARE(serveur.chemins.size(), demandes);
    }

    void dureeTotaleBornee()
    {
        // Un serveur qui ne se tait jamais tout à fait mais n'en finit pas : la durée totale tranche.
        ServeurHttp serveur;
        serveur.silences = 5;
        QVERIFY(serveur.demarrer());
        TelechargeurQt t;
        t.delaiInactiviteMs = 60000;
        t.dureeMaxMs = 200;
        QString erreur;
        QElapsedTimer minuterie;
        minuterie.start();
        QVERIFY(t.telecharger(serveur.adresse() + QStringLiteral("x"), nullptr, &erreur).isEmpty());
        QVERIFY(minuterie.elapsed() < 5000);
        QVERIFY(!erreur.isEmpty());
        QCOMPARE(serveur.chemins.size(), 2);
    }

    void adresseQuiNEstPasWeb()
    {
        TelechargeurQt t;
        QString erreur;
        QVERIFY(t.telecharger(QStringLiteral("file:///etc/passwd"), nullptr, &erreur).isEmpty());
        QVERIFY(!erreur.isEmpty());
    }

    void serveurArrete()
    {
        ServeurHttp serveur;
        QVERIFY(serveur.demarrer());
        const QString adresse = serveur.adresse();
        serveur.close();
        TelechargeurQt t;
        QString erreur;
        QVERIFY(t.telecharger(adresse + QStringLiteral("Varonel.maj"), nullptr, &erreur).isEmpty());
        QVERIFY(!erreur.isEmpty());
    }
};

VARONEL_TEST(TestTelechargeurQt)
#include "TestTelechargeurQt.moc"
