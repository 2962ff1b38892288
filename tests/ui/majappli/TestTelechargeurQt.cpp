/*
 * Exercises the update downloader against a local ServeurHttp that serves a temporary directory.
 * Each case runs once through the linked TelechargeurQt and once through TelechargeurDiffere from
 * the embedded network module. A data table drives both through success, 404, one or several
 * timeouts and an oversized body. Each row checks the bytes, HTTP code, error text, elapsed time
 * and how many requests the server logged. Separate tests bound the total duration, refuse a
 * non-web scheme and a stopped server, load the embedded library from memory or from a deleted
 * temporary copy, and look up the network services.
 */
#include "BibliothequesChargees.h"
#include "LanceurTests.h"
#include "ReseauEmbarque.h"
#include "ServeurHttp.h"
#include "TelechargeurQt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <link.h>

namespace {
// Le téléchargeur lié (varonel-calcul) ou celui de la fenêtre, par le module embarqué.
std::unique_ptr<TelechargeurReglable> TelechargeurEssai(bool parModule)
{
    if (parModule)
        return std::make_unique<TelechargeurDiffere>();
    return std::make_unique<TelechargeurQt>();
}
} // namespace

class TestTelechargeurQt : public QObject
{
    Q_OBJECT
private slots:
    void telecharger_data()
    {
        QTest::addColumn<bool>("parModule");
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<int>("silences");
        QTest::addColumn<qint64>("tailleMax");
        QTest::addColumn<QByteArray>("attendu");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("demandes");
        const QByteArray contenu("1.2.0\r\n01/03/2026\r\n");
        // Each of the five rows is added twice, the second named with " (module)", so both
        // downloaders must meet the same expectations.
        for (const bool parModule : {false, true}) {
            const char *voie = parModule ? " (module)" : "";
            QTest::addRow("réponse%s", voie) << parModule << "Varonel.maj" << 0 << qint64(1000) << contenu << 200 << 1;
            QTest::addRow("404 sans nouvel essai%s", voie)
                << parModule << "absent" << 0 << qint64(1000) << QByteArray() << 404 << 1;
            QTest::addRow("délai dépassé une fois, puis réponse%s", voie)
                << parModule << "Varonel.maj" << 1 << qint64(1000) << contenu << 200 << 2;
            // Five silences still give exactly two requests, code 0 and no bytes: after one
            // timeout the downloader retries once and then gives up.
            QTest::addRow("délai dépassé deux fois : un seul nouvel essai%s", voie)
                << parModule << "Varonel.maj" << 5 << qint64(1000) << QByteArray() << 0 << 2;
            // The served body is 19 bytes, over the 5-byte limit: the code stays 200 but the bytes
            // come back empty with an error.
            QTest::addRow("réponse trop longue%s", voie)
                << parModule << "Varonel.maj" << 0 << qint64(5) << QByteArray() << 200 << 1;
        }
    }
    void telecharger()
    {
        QFETCH(bool, parModule);
        QFETCH(QString, chemin);
        QFETCH(int, silences);
        QFETCH(qint64, tailleMax);
        QFETCH(QByteArray, attendu);
        QFETCH(int, code);
        QFETCH(int, demandes);
        QTemporaryDir d;
        // The file content equals contenu, so the success rows compare byte for byte.
        QFile f(d.filePath(QStringLiteral("Varonel.maj")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1.2.0\r\n01/03/2026\r\n");
        f.close();
        ServeurHttp serveur;
        serveur.racine = d.path();
        serveur.silences = silences;
        QVERIFY(serveur.demarrer());
        const auto t = TelechargeurEssai(parModule);
        // A 300 ms first delay makes each silent request time out quickly. The 300000 second delay
        // is far above the 5 s bound, so it never decides these rows.
        t->reglerDelais(300, 300000);
        int codeRecu = -1;
        QString erreur;
        QElapsedTimer minuterie;
        minuterie.start();
        const QByteArray octets = t->telecharger(serveur.adresse() + chemin, &codeRecu, &erreur, tailleMax);
        QVERIFY(minuterie.elapsed() < 5000);
        QCOMPARE(octets, attendu);
        QCOMPARE(codeRecu, code);
        // An error text is expected exactly when no bytes are expected, which covers the 404,
        // timeout and oversize rows.
        QCOMPARE(erreur.isEmpty(), !attendu.isEmpty());
        QCOMPARE(serveur.chemins.size(), demandes);
    }

    void dureeTotaleBornee()
    {
        // Un serveur qui ne se tait jamais tout à fait mais n'en finit pas : la durée totale tranche.
        ServeurHttp serveur;
        serveur.silences = 5;
        QVERIFY(serveur.demarrer());
        TelechargeurDiffere t;
        // Delays are reversed from the table: a 60 s first delay that cannot fire in time and a
        // 200 ms second one. The second must end the exchange after two logged requests and well
        // under 5 s.
        t.reglerDelais(60000, 200);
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
        // The server is closed after its address is read, so the request meets a port with no
        // listener and must fail with an error.
        serveur.close();
        TelechargeurQt t;
        QString erreur;
        QVERIFY(t.telecharger(adresse + QStringLiteral("Varonel.maj"), nullptr, &erreur).isEmpty());
        QVERIFY(!erreur.isEmpty());
    }

    // Le module embarqué se charge en mémoire, ou par une copie effacée quand il
    // le faut ; des octets qui ne sont pas une bibliothèque donnent une raison.
    void bibliothequeEnMemoire_data()
    {
        QTest::addColumn<bool>("sansMemoire");
        QTest::addColumn<bool>("module");
        QTest::newRow("en mémoire") << false << true;
        QTest::newRow("copie temporaire") << true << true;
        QTest::newRow("en mémoire, pas une bibliothèque") << false << false;
        QTest::newRow("copie temporaire, pas une bibliothèque") << true << false;
    }
    void bibliothequeEnMemoire()
    {
        QFETCH(bool, sansMemoire);
        QFETCH(bool, module);
        // Bytes that begin like an ELF file but are cut short, which the loader must refuse with a
        // reason.
        const QByteArray autre("\x7f" "ELF tronqué");
        // Un dossier temporaire à lui : la copie doit y être effacée.
        QTemporaryDir temporaire;
        const QByteArray tmpAvant = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporaire.path()));
        // The guard restores or unsets TMPDIR when the function returns, including an early return
        // from a failed check.
        const auto retablir = qScopeGuard([&tmpAvant] {
            if (tmpAvant.isEmpty())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmpAvant);
        });
        // Confirms Qt takes its temporary path from TMPDIR; otherwise the final emptiness check
        // would look in the wrong directory.
        QCOMPARE(QDir::tempPath(), temporaire.path());
        QString erreur;
        void *b = OuvrirBibliothequeEnMemoire(module ? OctetsModuleReseau() : QByteArrayView(autre), "varonel-essai",
                                             &erreur, sansMemoire);
        QCOMPARE(b != nullptr, module);
        QCOMPARE(erreur.isEmpty(), module);
        if (b) {
            QVERIFY(dlsym(b, VARONEL_SERVICES_RESEAU));
            // Par le fichier en mémoire quand il est possible, sans rien écrire sur le disque.
            link_map *carte = nullptr;
            QCOMPARE(dlinfo(b, RTLD_DI_LINKMAP, &carte), 0);
            // A name under /proc/self/fd/ means the library was mapped from a file descriptor.
            // With sansMemoire it must come from the temporary copy instead.
            QCOMPARE(QByteArray(carte->l_name).startsWith("/proc/self/fd/"), !sansMemoire);
        }
        // La copie est effacée aussitôt chargée.
        QCOMPARE(QDir(temporaire.path()).entryList(QDir::Files), QStringList());
    }

    void servicesDuModule()
    {
        QString raison;
        ServicesReseau *reseau = ServicesDuReseau(&raison);
        QVERIFY2(reseau, qPrintable(raison));
        // A second call without a reason pointer returns the same pointer, so the services are
        // looked up once and kept.
        QCOMPARE(ServicesDuReseau(), reseau);
        QVERIFY(Chargee(QStringLiteral("memfd:varonel-reseau")));
        QVERIFY(reseau->creerTelechargeur());
    }
};

VARONEL_TEST(TestTelechargeurQt)
#include "TestTelechargeurQt.moc"
