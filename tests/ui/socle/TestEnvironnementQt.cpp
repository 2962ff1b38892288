#include "CheminsTests.h"
#include "EnvironnementQt.h"
#include "LanceurTests.h"
#include "TelechargeurDiffere.h"

#include <QDesktopServices>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Vrai quand une bibliothèque dont le nom commence ainsi est chargée dans ce processus.
bool Chargee(const QString &nom)
{
    QFile cartes(QStringLiteral("/proc/self/maps"));
    if (!cartes.open(QIODevice::ReadOnly))
        return false;
    const QByteArray cherche = u'/' + nom.toUtf8();
    return cartes.readAll().contains(cherche);
}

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
    QList<QUrl> ouvertes;
public slots:
    void ouvrir(const QUrl &url) { ouvertes.append(url); }
};

class TestEnvironnementQt : public QObject
{
    Q_OBJECT
private slots:
    // Qt Multimedia et Qt Network ne sont chargés qu'au premier son et à la
    // première question au réseau, chacun par son module. Premier essai du
    // processus : rien avant lui n'a joué de son ni demandé le réseau.
    void modulesChargesAuPremierUsage()
    {
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("Pas de /proc/self/maps : les bibliothèques chargées ne se voient pas ici.");
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("a.wav"));
        QVERIFY(QFile::copy(QStringLiteral(VARONEL_DONNEES "/bouton.wav"), a));
        EnvironnementQt env;
        QVERIFY(!Chargee(QStringLiteral("libQt6Multimedia")));
        QVERIFY(!Chargee(QStringLiteral("libQt6Network")));
        env.jouerFichierSon(a);
        QVERIFY(env.effetSonore());
        QVERIFY(Chargee(QStringLiteral("varonel-son")));
        QVERIFY(Chargee(QStringLiteral("libQt6Multimedia")));
        // Qt Multimedia tire Qt Network ; le module du réseau, lui, attend sa première demande.
        QVERIFY(!Chargee(QStringLiteral("varonel-reseau")));
        env.connexionInternet();
        QVERIFY(TelechargeurDiffere::services());
        QVERIFY(Chargee(QStringLiteral("varonel-reseau")));
    }

    void ouvrirSite_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QUrl>("attendue");
        QTest::newRow("fichier local") << QStringLiteral("/opt/varonel/INDINSEE.TXT")
                                       << QUrl::fromLocalFile(QStringLiteral("/opt/varonel/INDINSEE.TXT"));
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
        QCOMPARE(env.effetSonore(), nullptr);
        env.jouerFichierSon(a);
        const QObject *effet = env.effetSonore();
        QVERIFY(effet);
        QCOMPARE(effet->metaObject()->className(), "QSoundEffect");
        QCOMPARE(Source(effet), QUrl::fromLocalFile(a));
        // Un seul lecteur : le second son prend sa place.
        env.jouerFichierSon(b);
        QCOMPARE(env.effetSonore(), effet);
        QCOMPARE(Source(effet), QUrl::fromLocalFile(b));
        env.jouerFichierSon(d.filePath(QStringLiteral("absent.wav")));
        QCOMPARE(Source(effet), QUrl::fromLocalFile(d.filePath(QStringLiteral("absent.wav"))));
    }

    void lecteurRenduAvecLEnvironnement()
    {
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("a.wav"));
        QVERIFY(QFile::copy(QStringLiteral(VARONEL_DONNEES "/bouton.wav"), a));
        QPointer<const QObject> effet;
        {
            EnvironnementQt env;
            env.jouerFichierSon(a);
            effet = env.effetSonore();
            // Confié à l'application, il ne lui survit jamais.
            QCOMPARE(effet->parent(), QCoreApplication::instance());
        }
        QVERIFY(effet.isNull());
    }

    void reglagesDansLeMagasinDeLUtilisateur()
    {
        EnvironnementQt env;
        env.ecrireReglage(QStringLiteral("GENERAL"), QStringLiteral("BOUTON"), QStringLiteral("0"));
        QCOMPARE(env.lireReglage(QStringLiteral("GENERAL"), QStringLiteral("BOUTON"), QStringLiteral("1")),
                 QStringLiteral("0"));
        {
            QSettings s(QStringLiteral("VARONEL"), QStringLiteral("VARONEL"));
            QCOMPARE(s.value(QStringLiteral("GENERAL/BOUTON")).toString(), QStringLiteral("0"));
            s.remove(QStringLiteral("GENERAL/BOUTON"));
        }
        QCOMPARE(env.lireReglage(QStringLiteral("GENERAL"), QStringLiteral("BOUTON"), QStringLiteral("1")),
                 QStringLiteral("1"));
    }
};

VARONEL_TEST(TestEnvironnementQt)
#include "TestEnvironnementQt.moc"
