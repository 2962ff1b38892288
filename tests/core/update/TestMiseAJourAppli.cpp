/*
 * Runs MiseAJourAppli end to end without a network and without a real installation. BancMaj builds
 * a program folder and a data folder under a temporary root and installs an in-memory environment.
 * It publishes a version file, an executable, a help list and help pages, each signed by the
 * minisign tool through OutilMinisign. TelechargeurMemoire serves those files by URL, and maj()
 * connects a MiseAJourAppli to it through callbacks that record the labels shown, the busy-pointer
 * changes and the folder question. The tests drive RechercherVersion first, then the step that
 * runs from the /U copy: FinirMiseAJour, the instance locks and SupprimerReste.
 */
#include "LanceurTests.h"
#include "SignatureEssai.h"
#include "shell/Commun.h"
#include "shell/Ini.h"
#include "shell/Environnement.h"
#include "shell/Telechargeur.h"
#include "update/InstancesVaronel.h"
#include "update/MiseAJourAppli.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLockFile>
#include <QSignalSpy>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

// synchroniser serves each published name at Base + '/' + name.
const QString Base = QStringLiteral("https://maj.exemple.fr/varonel");

// Réponses préparées par adresse ; une adresse absente est une erreur 404.
class TelechargeurMemoire : public Telechargeur
{
public:
    // The keys are full URLs.
    QMap<QString, QByteArray> reponses;
    // Every requested URL, in order. Tests count them or check that there are none.
    QStringList demandes;
    // Optional hook called before each answer, so a test can start watching folders at a chosen
    // moment.
    std::function<void(const QString &)> avantReponse;
    QByteArray telecharger(const QString &adresse, int *codeHttp, QString *erreur, qint64 tailleMax) override
    {
        demandes.append(adresse);
        if (avantReponse)
            avantReponse(adresse);
        // A response longer than tailleMax is reported as 404, so the size limit passed by the
        // caller is enforced here too.
        const bool trouve = reponses.contains(adresse) && reponses.value(adresse).size() <= tailleMax;
        if (codeHttp)
            *codeHttp = trouve ? 200 : 404;
        if (erreur)
            *erreur = trouve ? QString() : QStringLiteral("404");
        return reponses.value(adresse);
    }
};

QByteArray Lire(const QString &chemin)
{
    QFile f(chemin);
    // A missing file reads as '<absent>' rather than as empty, so comparisons can tell it apart
    // from an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void Ecrire(const QString &chemin, const QByteArray &octets)
{
    // Parent folders are created first, so nested paths such as aide/index.html can be written
    // directly.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("écriture impossible");
    f.write(octets);
}

// Les fichiers d'un dossier et leur contenu, pour voir qu'il n'a pas changé.
QMap<QString, QByteArray> Contenu(const QString &dossier)
{
    QMap<QString, QByteArray> c;
    const QDir d(dossier);
    // Hidden entries are included. The function calls itself on subfolders and keys their files as
    // 'sub/file', so one map covers the whole tree.
    const auto entrees = d.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &f : entrees) {
        if (f.isDir()) {
            const auto sous = Contenu(f.absoluteFilePath());
            for (auto i = sous.cbegin(); i != sous.cend(); ++i)
                c.insert(f.fileName() + u'/' + i.key(), i.value());
        } else {
            c.insert(f.fileName(), Lire(f.absoluteFilePath()));
        }
    }
    return c;
}

} // namespace

// Un programme dans un dossier temporaire, ses données à part, une publication signée.
class BancMaj
{
public:
    QTemporaryDir racine;
    QString programme, donnees;
    // The constructor installs it as the global environment and the destructor removes it, so each
    // BancMaj must be the only one alive at a time.
    EnvironnementMemoire env;
    // Shared instance, so the keys 'cle' and 'autre' are created once for every test.
    OutilMinisign &outil = OutilMinisign::Commun();
    QMap<QString, QByteArray> publies; // nom -> contenu, signés à la demande
    TelechargeurMemoire reseau;
    QStringList libelles;
    // The argument of each PointeurOccupe call. A completed search records true, then false.
    QList<bool> pointeurs;
    // Number of TesteDossier calls.
    int questions = 0;
    // The answer TesteDossier gives. False simulates a refusal.
    bool reponseTesteDossier = true;

    BancMaj()
    {
        programme = racine.filePath(QStringLiteral("programme"));
        donnees = racine.filePath(QStringLiteral("donnees"));
        QDir().mkpath(programme);
        QDir().mkpath(donnees);
        env.dossier = programme;
        env.donnees = donnees;
        // The running executable is 'varonel' in the program folder. copie() names the update copy
        // 'varonel2' beside it.
        env.executable = QDir(programme).filePath(QStringLiteral("varonel"));
        env.connecte = true;
        DefinirEnvironnement(&env);
        Ecrire(env.executable, "programme en place");
        Ecrire(programme + QStringLiteral("/aide/index.html"), "<html>ancienne aide</html>");
        // The default publication is 1.2.0, newer than the versionCourante of 1.1.8 that maj()
        // sets.
        publier(QStringLiteral("1.2.0\r\n01/03/2026\r\n"), "nouveau programme");
    }
    ~BancMaj() { DefinirEnvironnement(nullptr); }

    // Publication complète, chaque fichier signé par la clé du programme, comme
    // scripts/publier le fait : la version et le nom du fichier dans le commentaire signé.
    void publier(const QString &version, const QByteArray &executable)
    {
        publies.clear();
        reseau.reponses.clear();
        // Only the first line is kept: '1.2.0\r\n…' gives '1.2.0', and a one-line '1.2.0' gives
        // the same.
        const QString v = version.split(u'\r').first().split(u'\n').first();
        champs = QStringLiteral("version:") + v;
        mettre(QStringLiteral("Varonel.maj"), version.toUtf8());
        mettre(QStringLiteral("varonel"), executable);
        // The list also names pages that must not be installed: a signed error page, a page signed
        // with the other key, and a path that leads out of the help folder.
        mettre(QStringLiteral("aide.lst"), "index.html\nbail.html\nerreur.html\nnonsignee.html\n../sortie.html\n");
        mettre(QStringLiteral("aide/index.html"), "<!DOCTYPE html>\n<html>nouvelle aide</html>");
        mettre(QStringLiteral("aide/bail.html"), "<!DOCTYPE html>\n<html>aide du bail</html>");
        // Signée mais page d'erreur : pas installée.
        mettre(QStringLiteral("aide/erreur.html"), "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">");
        mettre(QStringLiteral("aide/nonsignee.html"), "<html>pas de l'éditeur</html>");
        // Replaces the signature that mettre just made with one from key 'autre'.
        signature(QStringLiteral("aide/nonsignee.html")) =
            signer(QStringLiteral("aide/nonsignee.html"), "<html>pas de l'éditeur</html>", QStringLiteral("autre"));
        mettre(QStringLiteral("../sortie.html"), "<html>hors du dossier</html>");
    }
    QString champs; // du commentaire signé, avant le nom du fichier
    QByteArray signer(const QString &nom, const QByteArray &contenu, const QString &cle = QStringLiteral("cle")) const
    {
        // The signed comment holds a timestamp, the version field and 'fichier:' followed by the
        // name, separated by tabs. The tests that swap files depend on the name being inside the
        // signature.
        const QByteArray s =
            outil.signer(contenu, QStringLiteral("timestamp:1772323200\t") + champs + QStringLiteral("\tfichier:") + nom, cle);
        if (s.isEmpty())
            qFatal("minisign n'a pas signé %s", qPrintable(nom));
        return s;
    }
    void mettre(const QString &nom, const QByteArray &contenu)
    {
        publies.insert(nom, contenu);
        // Each call signs with the current champs and then resynchronises the network view.
        // Changing champs later affects only the files put afterwards.
        publies.insert(nom + QStringLiteral(".minisig"), signer(nom, contenu));
        synchroniser();
    }
    // Le fichier et la signature publiés sous un nom, servis sous un autre.
    void deplacer(const QString &depuis, const QString &vers)
    {
        // Copies the content and the signature unchanged, so the signed comment still names
        // 'depuis'. It does not call synchroniser; maj() does that.
        publies.insert(vers, publies.value(depuis));
        publies.insert(vers + QStringLiteral(".minisig"), publies.value(depuis + QStringLiteral(".minisig")));
    }
    // Reference into publies, created empty if absent, so tests can replace a signature in place.
    QByteArray &signature(const QString &nom) { return publies[nom + QStringLiteral(".minisig")]; }
    void synchroniser()
    {
        // Rebuilt from scratch, so a name removed from publies is no longer served.
        reseau.reponses.clear();
        for (auto i = publies.cbegin(); i != publies.cend(); ++i)
            reseau.reponses.insert(Base + u'/' + i.key(), i.value());
    }
    // La même publication dans un dossier.
    QString dossierPublie()
    {
        const QString d = racine.filePath(QStringLiteral("publie"));
        for (auto i = publies.cbegin(); i != publies.cend(); ++i)
            if (!i.key().startsWith(u'.'))
                Ecrire(QDir(d).filePath(i.key()), i.value());
        return d;
    }

    std::unique_ptr<MiseAJourAppli> maj(const QString &emplacement = Base)
    {
        // Called here so that direct edits to publies after the last mettre are served too.
        synchroniser();
        auto m = std::make_unique<MiseAJourAppli>(reseau);
        m->emplacement = emplacement;
        m->cle = outil.clePublique(QStringLiteral("cle"));
        m->versionCourante = QStringLiteral("1.1.8");
        m->AfficherLibelle = [this](const QString &l) { libelles.append(l); };
        m->PointeurOccupe = [this](bool o) { pointeurs.append(o); };
        m->TesteDossier = [this] {
            ++questions;
            return reponseTesteDossier;
        };
        return m;
    }
    QString copie() const { return QDir(programme).filePath(QStringLiteral("varonel2")); }
};

using Issue = MiseAJourAppli::Issue;
// Registers Issue with Qt's meta-type system so it can be a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(MiseAJourAppli::Issue)

class TestMiseAJourAppli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // L'outil de l'éditeur est une dépendance déclarée (scripts/dependances.sh) : son absence est une faute.
        QVERIFY2(OutilMinisign::Commun().pret(), "minisign manque : scripts/dependances.sh l'installe");
    }

    void installation_data()
    {
        QTest::addColumn<bool>("dossier");
        QTest::addColumn<QString>("version");
        QTest::newRow("adresse web") << false << "1.2.0\r\n01/03/2026\r\n";
        QTest::newRow("adresse web, version d'une ligne") << false << "1.2.0";
        QTest::newRow("dossier") << true << "1.2.0\r\n01/03/2026\r\n";
    }
    void installation()
    {
        QFETCH(bool, dossier);
        QFETCH(QString, version);
        BancMaj b;
        b.publier(version, "nouveau programme");
        auto m = b.maj(dossier ? b.dossierPublie() : Base);
        // Lancee means the copy was written and started. The labels list the stages in order.
        QCOMPARE(m->RechercherVersion(), Issue::Lancee);

        QCOMPARE(b.libelles, (QStringList{QStringLiteral("Recherche en cours"), QStringLiteral("Lecture de l'exécutable"),
                                          QStringLiteral("Lecture de l'aide"),
                                          QStringLiteral("Rechercher une nouvelle version")}));
        QCOMPARE(b.pointeurs, (QList<bool>{true, false}));
        QCOMPARE(b.questions, 1);
        // The copy is started with the single argument /U. The running executable keeps its old
        // content.
        QCOMPARE(b.env.programmesDemarres, (QList<QStringList>{{b.copie(), QStringLiteral("/U")}}));
        QCOMPARE(Lire(b.copie()), QByteArray("nouveau programme"));
        QVERIFY(QFileInfo(b.copie()).permissions() & QFileDevice::ExeOwner);
        QCOMPARE(Lire(b.env.executable), QByteArray("programme en place"));
        // The accepted version file is kept in the data folder, byte for byte.
        QCOMPARE(Lire(QDir(b.donnees).filePath(QStringLiteral("Varonel.maj"))), version.toUtf8());
        // Aide : les pages signées et valides seulement ; rien hors du dossier de l'aide.
        QCOMPARE(Lire(b.programme + QStringLiteral("/aide/index.html")),
                 QByteArray("<!DOCTYPE html>\n<html>nouvelle aide</html>"));
        QCOMPARE(Lire(b.programme + QStringLiteral("/aide/bail.html")),
                 QByteArray("<!DOCTYPE html>\n<html>aide du bail</html>"));
        QVERIFY(!QFileInfo::exists(b.programme + QStringLiteral("/aide/erreur.html")));
        QVERIFY(!QFileInfo::exists(b.programme + QStringLiteral("/aide/nonsignee.html")));
        QVERIFY(!QFileInfo::exists(b.programme + QStringLiteral("/sortie.html")));
        QVERIFY(!QFileInfo::exists(b.donnees + QStringLiteral("/fichiertemp.txt")));
        // A folder source needs no download at all.
        if (dossier)
            QVERIFY(b.reseau.demandes.isEmpty());
    }

    void refus_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<Issue>("issue");
        QTest::addColumn<int>("demandes");
        // The third column counts downloads. 1 means the search stopped when the version file was
        // missing or empty, 2 that it stopped after the version file and its signature, and 3 or 4
        // that it went on to the executable.
        QTest::newRow("version égale") << "égale" << Issue::AJour << 2;
        QTest::newRow("1.1.10 contre 1.1.9") << "1.1.10" << Issue::AJour << 2;
        QTest::newRow("fichier de version absent") << "sans version" << Issue::PasDeVersion << 1;
        QTest::newRow("fichier de version vide") << "version vide" << Issue::PasDeVersion << 1;
        QTest::newRow("fichier de version non signé") << "version non signée" << Issue::PasDeVersion << 2;
        QTest::newRow("fichier de version changé") << "version changée" << Issue::PasDeVersion << 2;
        QTest::newRow("exécutable falsifié") << "un octet" << Issue::Refusee << 4;
        QTest::newRow("exécutable signé par une autre clé") << "autre clé" << Issue::Refusee << 4;
        QTest::newRow("page HTML à la place de l'exécutable") << "page" << Issue::Refusee << 4;
        // One download fewer than the other executable refusals, so something is never fetched
        // once the executable comes back empty.
        QTest::newRow("exécutable vide") << "exécutable vide" << Issue::Refusee << 3;
        QTest::newRow("exécutable sans signature") << "sans signature" << Issue::Refusee << 4;
        QTest::newRow("exécutable signé d'une autre version") << "autre version" << Issue::Refusee << 4;
        QTest::newRow("exécutable signé sans nom de fichier") << "sans nom" << Issue::Refusee << 4;
    }
    void refus()
    {
        QFETCH(QString, cas);
        QFETCH(Issue, issue);
        QFETCH(int, demandes);
        BancMaj b;
        const QString exe = QStringLiteral("varonel");
        if (cas == u"égale")
            b.publier(QStringLiteral("1.1.8\r\n"), "nouveau");
        else if (cas == u"1.1.10") {
            b.publier(QStringLiteral("1.1.10\r\n"), "nouveau");
        } else if (cas == u"sans version") {
            b.publies.remove(QStringLiteral("Varonel.maj"));
        } else if (cas == u"version vide") {
            b.mettre(QStringLiteral("Varonel.maj"), QByteArray());
        } else if (cas == u"version non signée") {
            b.publies.remove(QStringLiteral("Varonel.maj.minisig"));
        } else if (cas == u"version changée") {
            // The content changes after signing, so the stored signature no longer matches it.
            b.publies[QStringLiteral("Varonel.maj")] = "1.9.0\r\n";
        } else if (cas == u"un octet") {
            // Flips bit 0x20 of byte 3 and keeps the old signature.
            b.publies[exe][3] = static_cast<char>(b.publies[exe][3] ^ 0x20);
        } else if (cas == u"autre clé") {
            b.signature(exe) = b.signer(exe, b.publies[exe], QStringLiteral("autre"));
        } else if (cas == u"page") {
            b.publies[exe] = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<title>404 Not Found</title>";
        } else if (cas == u"exécutable vide") {
            b.mettre(exe, QByteArray());
        } else if (cas == u"sans signature") {
            b.publies.remove(exe + QStringLiteral(".minisig"));
        } else if (cas == u"sans nom") {
            // A valid signature from the right key whose signed comment has no 'fichier:' field.
            b.signature(exe) = b.outil.signer(b.publies[exe], QStringLiteral("timestamp:1772323200\tversion:1.2.0"));
        } else if (cas == u"autre version") {
            // A valid signature whose version field says 1.1.0, while Varonel.maj announces 1.2.0.
            b.champs = QStringLiteral("version:1.1.0");
            b.mettre(exe, "programme signé en 1.1.0");
        }
        if (issue == Issue::AJour)
            b.libelles.clear();
        Ecrire(b.copie(), "copie d'une recherche précédente");
        // The snapshot below is taken with no copy present, so a copy left by the search shows up
        // as a difference.
        QFile::remove(b.copie());
        const auto avant = Contenu(b.programme);
        auto m = b.maj();
        QCOMPARE(m->RechercherVersion(), issue);
        QCOMPARE(b.reseau.demandes.size(), demandes);
        // The program folder is unchanged byte for byte, help included.
        QCOMPARE(Contenu(b.programme), avant);
        QVERIFY(b.env.programmesDemarres.isEmpty());
        QCOMPARE(b.questions, 0);
        QCOMPARE(b.libelles.constLast(), QStringLiteral("Rechercher une nouvelle version"));
        // PasDeVersion ends before 'Recherche en cours' is shown; every other outcome shows it.
        QCOMPARE(b.libelles.contains(QStringLiteral("Recherche en cours")), issue != Issue::PasDeVersion);
        QCOMPARE(b.pointeurs, (QList<bool>{true, false}));
        // Un fichier de version refusé n'est pas gardé.
        QCOMPARE(QFileInfo::exists(QDir(b.donnees).filePath(QStringLiteral("Varonel.maj"))),
                 issue != Issue::PasDeVersion);
    }

    // Un fichier signé ne vaut que pour le nom que porte son commentaire signé : servi à
    // la place d'un autre, avec sa signature, il est refusé.
    void fichierSigneSousUnAutreNom_data()
    {
        QTest::addColumn<QString>("depuis");
        QTest::addColumn<QString>("vers");
        QTest::newRow("Varonel.maj pour l'exécutable") << "Varonel.maj" << "varonel";
        QTest::newRow("Varonel.maj pour aide.lst") << "Varonel.maj" << "aide.lst";
        QTest::newRow("Varonel.maj pour une page d'aide") << "Varonel.maj" << "aide/index.html";
        QTest::newRow("une page pour une autre") << "aide/bail.html" << "aide/index.html";
    }
    void fichierSigneSousUnAutreNom()
    {
        QFETCH(QString, depuis);
        QFETCH(QString, vers);
        BancMaj b;
        b.deplacer(depuis, vers);
        const auto avant = Contenu(b.programme);
        auto m = b.maj();
        // Only a swapped executable makes the whole search fail. A swapped help list or page costs
        // only the help.
        if (vers == u"varonel") {
            QCOMPARE(m->RechercherVersion(), Issue::Refusee);
            QCOMPARE(Contenu(b.programme), avant);
            QVERIFY(b.env.programmesDemarres.isEmpty());
            return;
        }
        QCOMPARE(m->RechercherVersion(), Issue::Lancee);
        // The old index page stays in every case where help is swapped.
        QCOMPARE(Lire(b.programme + QStringLiteral("/aide/index.html")), QByteArray("<html>ancienne aide</html>"));
        if (vers == u"aide.lst") {
            // Liste refusée : aucune page n'est même demandée.
            for (const QString &d : std::as_const(b.reseau.demandes))
                QVERIFY2(!d.contains(QStringLiteral("/aide/")), qPrintable(d));
        } else {
            // Only the swapped page is refused; bail.html, from the same list, is still installed.
            QCOMPARE(Lire(b.programme + QStringLiteral("/aide/bail.html")),
                     QByteArray("<!DOCTYPE html>\n<html>aide du bail</html>"));
        }
    }

    // Une page refusée ne laisse aucun fichier, même passager : rien n'est écrit dans les
    // dossiers du programme et des données pendant la lecture de l'aide.
    void pageRefuseeSansAucuneEcriture()
    {
        BancMaj b;
        // Every page in this list must be refused: an error page, a page signed by the other key,
        // and the version file served as a page.
        b.mettre(QStringLiteral("aide.lst"), "erreur.html\nnonsignee.html\nechangee.html\n");
        b.deplacer(QStringLiteral("Varonel.maj"), QStringLiteral("aide/echangee.html"));
        QFileSystemWatcher temoin;
        QSignalSpy ecritures(&temoin, &QFileSystemWatcher::directoryChanged);
        // Watching starts when the help list is requested, so only writes made from that point on
        // are counted.
        b.reseau.avantReponse = [&](const QString &adresse) {
            if (adresse.endsWith(QStringLiteral("/aide.lst")))
                temoin.addPaths({b.donnees, b.programme, b.programme + QStringLiteral("/aide")});
        };
        const auto avant = Contenu(b.programme + QStringLiteral("/aide"));
        QCOMPARE(b.maj()->RechercherVersion(), Issue::Lancee);
        QCOMPARE(temoin.directories().size(), 3);
        // Gives pending change notifications time to arrive before they are counted.
        QTest::qWait(100);
        const qsizetype pendant = ecritures.size();
        // Le témoin voit bien une écriture dans le dossier des données.
        Ecrire(QDir(b.donnees).filePath(QStringLiteral("temoin.txt")), "x");
        QTRY_VERIFY(ecritures.size() > pendant);
        // No change at all in the watched folders during the help stage, not even a file that is
        // created and then deleted.
        QCOMPARE(pendant, 0);
        // The help folder is unchanged byte for byte.
        QCOMPARE(Contenu(b.programme + QStringLiteral("/aide")), avant);
    }

    void copiePrecedenteRetireeAvantUnRefus()
    {
        BancMaj b;
        b.publies[QStringLiteral("varonel")] = "falsifié";
        Ecrire(b.copie(), "copie d'une recherche précédente");
        // A copy left by an earlier search is deleted even though this search ends in a refusal.
        QCOMPARE(b.maj()->RechercherVersion(), Issue::Refusee);
        QVERIFY(!QFileInfo::exists(b.copie()));
    }

    void sansConnexion()
    {
        BancMaj b;
        b.env.connecte = false;
        Ecrire(QDir(b.donnees).filePath(QStringLiteral("Varonel.maj")), "1.1.9\r\n");
        // Offline, a web source is given up before any download or busy pointer.
        QCOMPARE(b.maj()->RechercherVersion(), Issue::Impossible);
        QVERIFY(b.reseau.demandes.isEmpty());
        QVERIFY(b.pointeurs.isEmpty());
        // Le fichier de la recherche précédente reste.
        QCOMPARE(Lire(QDir(b.donnees).filePath(QStringLiteral("Varonel.maj"))), QByteArray("1.1.9\r\n"));
        // Un dossier ne dépend pas de la connexion.
        QCOMPARE(b.maj(b.dossierPublie())->RechercherVersion(), Issue::Lancee);
    }

    void emplacementInjoignable()
    {
        BancMaj b;
        // Nothing is published, so every URL answers 404.
        b.publies.clear();
        QCOMPARE(b.maj()->RechercherVersion(), Issue::PasDeVersion);
        // A folder that does not exist gives the same outcome as a web address that cannot be
        // reached.
        QCOMPARE(b.maj(b.racine.filePath(QStringLiteral("absent")))->RechercherVersion(), Issue::PasDeVersion);
    }

    void rechercheImpossible_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::newRow("emplacement vide") << "vide";
        QTest::newRow("sans clé") << "sans clé";
        QTest::newRow("programme installé par un paquet") << "installé";
    }
    void rechercheImpossible()
    {
        QFETCH(QString, cas);
        BancMaj b;
        auto m = b.maj();
        if (cas == u"vide")
            m->emplacement = QStringLiteral("  ");
        else if (cas == u"sans clé")
            m->cle.clear();
        else
            b.env.installe = true;
        // possible() and RechercherVersion agree, and nothing is downloaded or shown.
        QVERIFY(!m->possible());
        QCOMPARE(m->RechercherVersion(), Issue::Impossible);
        QVERIFY(b.reseau.demandes.isEmpty());
        QVERIFY(b.libelles.isEmpty());
        QVERIFY(b.pointeurs.isEmpty());
    }

    void enregistrementManqueOuCopieQuiNeDemarrePas_data()
    {
        QTest::addColumn<bool>("enregistre");
        QTest::addColumn<bool>("demarre");
        QTest::newRow("enregistrement manqué") << false << true;
        QTest::newRow("la copie ne démarre pas") << true << false;
    }
    void enregistrementManqueOuCopieQuiNeDemarrePas()
    {
        QFETCH(bool, enregistre);
        QFETCH(bool, demarre);
        BancMaj b;
        b.reponseTesteDossier = enregistre;
        b.env.demarrageReussi = demarre;
        // Both cases give Abandonnee and remove the copy.
        QCOMPARE(b.maj()->RechercherVersion(), Issue::Abandonnee);
        QVERIFY(!QFileInfo::exists(b.copie()));
        // A start that fails still leaves one recorded start attempt; a refusal leaves none.
        QCOMPARE(b.env.programmesDemarres.size(), demarre ? 0 : 1);
        QCOMPARE(b.pointeurs, (QList<bool>{true, false}));
    }

    void emplacementDuMiroir()
    {
        BancMaj b;
        const QString ini = QDir(b.donnees).filePath(QStringLiteral("Varonel.ini"));
        QVERIFY(MiseAJourAppli::EmplacementMaj().isEmpty());
        // Written with blanks around it; EmplacementMaj returns it without them.
        EcrireIni(QStringLiteral("MAJ"), QStringLiteral("EMPLACEMENT"), QStringLiteral(" https://miroir.exemple/v "),
                  ini);
        QCOMPARE(MiseAJourAppli::EmplacementMaj(), u"https://miroir.exemple/v");
        // The scheme is recognised whatever its case.
        QVERIFY(MiseAJourAppli::EstAdresseWeb(QStringLiteral("HTTP://x")));
        QVERIFY(!MiseAJourAppli::EstAdresseWeb(QStringLiteral("/srv/publication")));
        // Un emplacement donné en adresse file: est lu comme un dossier.
        QCOMPARE(b.maj(QUrl::fromLocalFile(b.dossierPublie()).toString())->RechercherVersion(), Issue::Lancee);
    }

    // --- La copie "/U" et le démarrage suivant

    void finRemplaceEtRelance()
    {
        BancMaj b;
        Ecrire(b.copie(), "nouveau programme");
        // Runs as if started from the copy, which is what FinirMiseAJour expects.
        b.env.executable = b.copie();
        BornesMaj bornes;
        // No waiting for other instances.
        bornes.attenteInstancesMs = 0;
        const auto r = MiseAJourAppli::FinirMiseAJour(bornes);
        QCOMPARE(r.fin, MiseAJourAppli::Fin::Remplace);
        QVERIFY(r.relance);
        QVERIFY(!r.attenteDepassee);
        QCOMPARE(Lire(QDir(b.programme).filePath(QStringLiteral("varonel"))), QByteArray("nouveau programme"));
        QVERIFY(QFileInfo(QDir(b.programme).filePath(QStringLiteral("varonel"))).permissions() & QFileDevice::ExeOwner);
        // The replaced program is relaunched with no arguments.
        QCOMPARE(b.env.programmesDemarres, (QList<QStringList>{{QDir(b.programme).filePath(QStringLiteral("varonel"))}}));
        // A success produces no message.
        QVERIFY(MiseAJourAppli::MessageFin(r).isEmpty());
    }

    void finAttendLesAutresInstancesDansSaBorne()
    {
        BancMaj b;
        Ecrire(b.copie(), "nouveau programme");
        b.env.executable = b.copie();
        // Une instance vivante : un verrou tenu (par ce processus, sous un autre nom).
        QLockFile autre(QDir(b.donnees).filePath(VerrouInstance::NomVerrou(1)));
        // A stale time of 0 turns off QLockFile's age-based staleness, so the lock counts as held
        // for the whole wait.
        autre.setStaleLockTime(0);
        QVERIFY(autre.tryLock(0));
        QVERIFY(VerrouInstance::AutreInstance());
        BornesMaj bornes;
        bornes.attenteInstancesMs = 300;
        bornes.intervalleMs = 20;
        QElapsedTimer t;
        t.start();
        const auto r = MiseAJourAppli::FinirMiseAJour(bornes);
        // The full 300 ms are spent waiting. FinirMiseAJour then replaces the program anyway and
        // sets attenteDepassee. The 5 s upper bound catches a wait that ignores its limit.
        QVERIFY(t.elapsed() >= 300);
        QVERIFY(t.elapsed() < 5000);
        QVERIFY(r.attenteDepassee);
        QCOMPARE(r.fin, MiseAJourAppli::Fin::Remplace);
        autre.unlock();
        QVERIFY(!VerrouInstance::AutreInstance());
    }

    void verrouPerimeRetire()
    {
        BancMaj b;
        // Laissé par une instance tombée : son processus n'existe plus.
        const QString perime = QDir(b.donnees).filePath(VerrouInstance::NomVerrou(2));
        Ecrire(perime, "2147480000\nvaronel\n\n");
        // Looking for other instances also deletes a lock whose process is gone.
        QVERIFY(!VerrouInstance::AutreInstance());
        QVERIFY(!QFileInfo::exists(perime));
        // Le verrou de cette instance ne compte pas.
        VerrouInstance moi;
        QVERIFY(moi.pris());
        // An instance's own lock is ignored.
        QVERIFY(!VerrouInstance::AutreInstance());
    }

    void finBornee_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::newRow("copie impossible") << "copie";
        QTest::newRow("lancement impossible") << "lancement";
    }
    void finBornee()
    {
        QFETCH(QString, cas);
        BancMaj b;
        Ecrire(b.copie(), "nouveau programme");
        b.env.executable = b.copie();
        const QString cible = QDir(b.programme).filePath(QStringLiteral("varonel"));
        if (cas == u"copie") {
            // Un dossier à la place du programme : toute copie échoue.
            QFile::remove(cible);
            QDir().mkpath(cible + QStringLiteral("/occupe"));
        } else {
            b.env.demarrageReussi = false;
        }
        BornesMaj bornes;
        bornes.attenteInstancesMs = 0;
        // Retries pause only 1 ms, which keeps the test fast.
        bornes.pauseEssaiMs = 1;
        const auto r = MiseAJourAppli::FinirMiseAJour(bornes);
        QCOMPARE(r.fin, cas == u"copie" ? MiseAJourAppli::Fin::CopieImpossible : MiseAJourAppli::Fin::Remplace);
        QVERIFY(!r.relance);
        // A start that fails is retried essaisDemarrage times. A copy that fails starts nothing.
        QCOMPARE(b.env.programmesDemarres.size(), cas == u"copie" ? 0 : bornes.essaisDemarrage);
        // In both failures the message says that no folder is lost.
        QVERIFY(MiseAJourAppli::MessageFin(r).contains(QStringLiteral("aucun dossier n'est perdu")));
    }

    void finHorsDUneCopie()
    {
        BancMaj b;
        // Run under the normal executable name rather than the copy's, it gives NomInattendu and
        // nothing is replaced or started.
        const auto r = MiseAJourAppli::FinirMiseAJour();
        QCOMPARE(r.fin, MiseAJourAppli::Fin::NomInattendu);
        QCOMPARE(Lire(b.env.executable), QByteArray("programme en place"));
        QVERIFY(b.env.programmesDemarres.isEmpty());
    }

    void resteRetire()
    {
        BancMaj b;
        // With no copy present, the result is Aucun.
        QCOMPARE(MiseAJourAppli::SupprimerReste(), MiseAJourAppli::Reste::Aucun);
        Ecrire(b.copie(), "copie lancée avec /U");
        QCOMPARE(MiseAJourAppli::SupprimerReste(), MiseAJourAppli::Reste::Supprime);
        QVERIFY(!QFileInfo::exists(b.copie()));
        QCOMPARE(Lire(b.env.executable), QByteArray("programme en place"));
    }

    void resteQuiResisteGarde()
    {
        BancMaj b;
        // A non-empty folder under the copy's name cannot be removed as a file.
        QDir().mkpath(b.copie() + QStringLiteral("/plein"));
        QLockFile autre(QDir(b.donnees).filePath(VerrouInstance::NomVerrou(1)));
        autre.setStaleLockTime(0);
        QVERIFY(autre.tryLock(0));
        BornesMaj bornes;
        bornes.attenteResteMs = 100;
        bornes.intervalleMs = 10;
        bornes.pauseEssaiMs = 1;
        QElapsedTimer t;
        t.start();
        // With another instance holding its lock, the whole 100 ms attenteResteMs is spent, and
        // the leftover is kept.
        QCOMPARE(MiseAJourAppli::SupprimerReste(bornes), MiseAJourAppli::Reste::Garde);
        QVERIFY(t.elapsed() >= 100);
        QVERIFY(t.elapsed() < 5000);
    }
};

VARONEL_TEST(TestMiseAJourAppli)
#include "TestMiseAJourAppli.moc"
