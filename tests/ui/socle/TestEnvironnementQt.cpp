/*
 * Checks the Qt environment through its public calls: lazy loading of the sound module, refusal of
 * absent or mismatched modules, opening local files and web addresses through QDesktopServices,
 * the single sound player and who owns it, the connection decision drawn from network
 * reachability, and settings kept in the user's QSettings store. Opened addresses are redirected
 * to an OuvreurEnregistre recorder, so no desktop application starts. The first slot must run
 * before any other sound in the process, because it checks that Qt Multimedia is not yet mapped.
 */
#include "BibliothequesChargees.h"
#include "CheminsTests.h"
#include "EnvironnementQt.h"
#include "LanceurTests.h"
#include "Modules.h"
#include "ServicesSon.h"

#include <QDesktopServices>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Reads the "source" property by name, so the test needs no Qt Multimedia header; it gives the URL
// the effect currently holds.
QUrl Source(const QObject *effet)
{
    return effet->property("source").toUrl();
}
} // namespace

// Reçoit les adresses à la place du navigateur et des applications du bureau.
class OuvreurEnregistre : public QObject
{
    Q_OBJECT
public:
    // URLs in order of arrival; each test expects exactly one entry per successful opening and
    // none otherwise.
    QList<QUrl> ouvertes;
public slots:
    // QDesktopServices calls this slot by its name "ouvrir" once registered for a scheme, so the
    // name and signature must stay as they are.
    void ouvrir(const QUrl &url) { ouvertes.append(url); }
};

class TestEnvironnementQt : public QObject
{
    Q_OBJECT
private slots:
    // Qt Multimedia n'est chargé qu'au premier son, par son module. Premier
    // essai du processus : rien avant lui n'a joué de son.
    void moduleDuSonChargeAuPremierSon()
    {
        // Chargee looks at the process memory map, which only exists on Linux-like systems.
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("Pas de /proc/self/maps : les bibliothèques chargées ne se voient pas ici.");
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("a.wav"));
        QVERIFY(QFile::copy(QStringLiteral(VARONEL_DONNEES "/bouton.wav"), a));
        EnvironnementQt env;
        // Checked before playing: creating the environment alone must not pull in Qt Multimedia.
        QVERIFY(!Chargee(QStringLiteral("libQt6Multimedia")));
        env.jouerFichierSon(a);
        QVERIFY(env.effetSonore());
        QVERIFY(Chargee(QStringLiteral("varonel-son")));
        QVERIFY(Chargee(QStringLiteral("libQt6Multimedia")));
    }

    // Un module absent, illisible ou d'une autre interface (celui d'une autre
    // version du programme) : nul, un seul avertissement, jamais un arrêt.
    void moduleAbsentOuRefuse_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("iid");
        QTest::addColumn<bool>("dossierDuProgramme");
        QTest::newRow("absent") << QStringLiteral("varonel-absent") << QByteArray(ServicesSon_iid) << false;
        QTest::newRow("illisible") << QStringLiteral("varonel-illisible") << QByteArray(ServicesSon_iid) << false;
        QTest::newRow("autre interface") << QStringLiteral("varonel-son") << QByteArray("org.varonel.ServicesSon/2")
                                         << true;
    }
    void moduleAbsentOuRefuse()
    {
        QFETCH(QString, nom);
        QFETCH(QByteArray, iid);
        QFETCH(bool, dossierDuProgramme);
        QTemporaryDir d;
        QFile illisible(d.filePath(QStringLiteral("varonel-illisible.so")));
        QVERIFY(illisible.open(QIODevice::WriteOnly));
        illisible.write("pas un module");
        illisible.close();
        // The "autre interface" row searches the real module folders, where varonel-son exists but
        // is asked for with an iid ending in /2; the other rows search only the temporary folder,
        // holding just the unreadable file.
        const QStringList dossiers = dossierDuProgramme ? DossiersModules() : QStringList{d.path()};
        // Exactly one matching warning is expected for the first request.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Module %1 introuvable : .+").arg(nom)));
        QCOMPARE(ChargerModule(nom, iid.constData(), dossiers), nullptr);
        // La seconde demande (le clic suivant) ne cherche plus et ne dit plus rien.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(ChargerModule(nom, iid.constData(), dossiers), nullptr);
    }

    void ouvrirSite_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QUrl>("attendue");
        QTest::newRow("fichier local") << QStringLiteral("/opt/varonel/INDINSEE.TXT")
                                       << QUrl::fromLocalFile(QStringLiteral("/opt/varonel/INDINSEE.TXT"));
        // The blank and the '#' must stay part of the path; read as a URL, "#1.html" would become
        // a fragment.
        QTest::newRow("fichier avec blanc et dièse")
            << QStringLiteral("/opt/mes aides/page#1.html")
            << QUrl::fromLocalFile(QStringLiteral("/opt/mes aides/page#1.html"));
        QTest::newRow("adresse web") << QStringLiteral("https://exemple.fr/telechar/")
                                     << QUrl(QStringLiteral("https://exemple.fr/telechar/"));
        QTest::newRow("adresse sans protocole") << QStringLiteral("www.exemple.fr")
                                                << QUrl(QStringLiteral("http://www.exemple.fr"));
    }
    void ouvrirSite()
    {
        QFETCH(QString, adresse);
        QFETCH(QUrl, attendue);
        OuvreurEnregistre ouvreur;
        for (const QString &schema : {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")})
            QDesktopServices::setUrlHandler(schema, &ouvreur, "ouvrir");
        EnvironnementQt env;
        const bool ouvert = env.ouvrirSite(adresse);
        for (const QString &schema : {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")})
            QDesktopServices::unsetUrlHandler(schema);
        QVERIFY(ouvert);
        QCOMPARE(ouvreur.ouvertes, QList<QUrl>{attendue});
    }

    void ouvrirRienSansAdresse()
    {
        OuvreurEnregistre ouvreur;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &ouvreur, "ouvrir");
        EnvironnementQt env;
        // Only blanks: no address, false returned and nothing reaches the handler.
        QVERIFY(!env.ouvrirSite(QStringLiteral("  ")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QVERIFY(ouvreur.ouvertes.isEmpty());
    }

    void nouveauSonCoupeLePrecedent()
    {
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("a.wav"));
        const QString b = d.filePath(QStringLiteral("b.wav"));
        QVERIFY(QFile::copy(QStringLiteral(VARONEL_DONNEES "/bouton.wav"), a));
        QVERIFY(QFile::copy(QStringLiteral(VARONEL_DONNEES "/bouton.wav"), b));
        EnvironnementQt env;
        // No player exists before the first sound.
        QCOMPARE(env.effetSonore(), nullptr);
        env.jouerFichierSon(a);
        const QObject *effet = env.effetSonore();
        QVERIFY(effet);
        QCOMPARE(effet->metaObject()->className(), "QSoundEffect");
        QCOMPARE(Source(effet), QUrl::fromLocalFile(a));
        // Un seul lecteur : le second son prend sa place.
        env.jouerFichierSon(b);
        // Same pointer: the player is reused, not recreated, for the next sound.
        QCOMPARE(env.effetSonore(), effet);
        QCOMPARE(Source(effet), QUrl::fromLocalFile(b));
        // A missing file still becomes the source; no existence check blocks it.
        env.jouerFichierSon(d.filePath(QStringLiteral("absent.wav")));
        QCOMPARE(Source(effet), QUrl::fromLocalFile(d.filePath(QStringLiteral("absent.wav"))));
    }

    void lecteurRenduAvecLEnvironnement()
    {
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("a.wav"));
        QVERIFY(QFile::copy(QStringLiteral(VARONEL_DONNEES "/bouton.wav"), a));
        // QPointer turns null when its object is destroyed, which lets the test see the player's
        // deletion after the environment's scope ends.
        QPointer<const QObject> effet;
        {
            EnvironnementQt env;
            env.jouerFichierSon(a);
            effet = env.effetSonore();
            // Confié à l'application, il ne lui survit jamais.
            QCOMPARE(effet->parent(), QCoreApplication::instance());
        }
        // Although parented to the application, the player is destroyed with the environment.
        QVERIFY(effet.isNull());
    }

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
        // The -1 row becomes std::nullopt, meaning no reachability backend; other rows cast back
        // to the enum, e.g. Disconnected gives false.
        const auto e = etat < 0 ? std::nullopt
                                : std::optional(static_cast<QNetworkInformation::Reachability>(etat));
        // EstConnecte is static, so every state is tested without a real network backend.
        QCOMPARE(EnvironnementQt::EstConnecte(e), connecte);
    }

    void reglagesDansLeMagasinDeLUtilisateur()
    {
        EnvironnementQt env;
        env.ecrireReglage(QStringLiteral("GENERAL"), QStringLiteral("BOUTON"), QStringLiteral("0"));
        QCOMPARE(env.lireReglage(QStringLiteral("GENERAL"), QStringLiteral("BOUTON"), QStringLiteral("1")),
                 QStringLiteral("0"));
        {
            // Organization and application "VARONEL" open the same user store the environment
            // writes; the scope releases it before the next read.
            QSettings s(QStringLiteral("VARONEL"), QStringLiteral("VARONEL"));
            // After the key built by cleReglage is removed, lireReglage falls back to the default
            // "1".
            s.remove(Environnement::cleReglage(QStringLiteral("GENERAL"), QStringLiteral("BOUTON")));
        }
        QCOMPARE(env.lireReglage(QStringLiteral("GENERAL"), QStringLiteral("BOUTON"), QStringLiteral("1")),
                 QStringLiteral("1"));
    }

    // Un réglage écrit se relit au lancement suivant, quelle que soit sa
    // section ; un fichier laissé par une version d'avant se lit aussi.
    void reglagesRelusAuLancementSuivant()
    {
        // Path of the user's store, read back and later overwritten below.
        const QString chemin = QSettings(QStringLiteral("VARONEL"), QStringLiteral("VARONEL")).fileName();
        QTemporaryDir copies;
        // Le fichier lu à neuf, comme par un autre processus.
        const auto relu = [&](const QString &section, const QString &cle) {
            // A time-stamped name gives each read its own copy; the remove covers two reads within
            // the same millisecond.
            const QString copie = copies.filePath(u"relu-%1.conf"_s.arg(QDateTime::currentMSecsSinceEpoch()));
            QFile::remove(copie);
            // A missing store yields a marker text so the comparison fails with a readable value.
            if (!QFile::copy(chemin, copie))
                return u"(pas de fichier)"_s;
            // Opening the copy as INI reads it as another process would, bypassing any in-memory
            // state of the environment.
            return QSettings(copie, QSettings::IniFormat).value(Environnement::cleReglage(section, cle)).toString();
        };
        EnvironnementQt env;
        for (const auto &[section, cle] : {std::pair{u"GENERAL"_s, u"BOUTON"_s}, std::pair{u"GENERAL"_s, u"TYPE"_s},
                                           std::pair{u"MAJ"_s, u"AUTOMATIQUE"_s}, std::pair{u"POSITION"_s, u"LEFTVARONEL"_s}}) {
            env.ecrireReglage(section, cle, u"7"_s);
            QCOMPARE(relu(section, cle), u"7"_s);
        }
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray texte = f.readAll();
        f.close();
        // Four writes, two of them in GENERAL, must leave a single [%General] header in the file.
        QCOMPARE(texte.count("[%General]"), 1);

        // Une valeur inchangée ne réécrit pas le fichier.
        const QDateTime avant = QFileInfo(chemin).lastModified();
        // The 30 ms wait lets a rewrite show a later modification time even with coarse file
        // timestamps.
        QTest::qWait(30);
        // "7" is already stored for GENERAL/TYPE by the loop above.
        env.ecrireReglage(u"GENERAL"_s, u"TYPE"_s, u"7"_s);
        QCOMPARE(QFileInfo(chemin).lastModified(), avant);

        // Le fichier d'une version d'avant : la section écrite [%General], en double.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Two identical [%General] sections, each with BOUTON=0 and TYPE=1.
        f.write("[%General]\nBOUTON=0\nTYPE=1\n\n[%General]\nBOUTON=0\nTYPE=1\n");
        f.close();
        // A new environment reads the rewritten file from disk; defaults differ from the stored
        // values so a fallback would be caught.
        EnvironnementQt apres;
        QCOMPARE(apres.lireReglage(u"GENERAL"_s, u"BOUTON"_s, u"1"_s), u"0"_s);
        QCOMPARE(apres.lireReglage(u"GENERAL"_s, u"TYPE"_s, u"0"_s), u"1"_s);
    }
};

VARONEL_TEST(TestEnvironnementQt)
#include "TestEnvironnementQt.moc"
