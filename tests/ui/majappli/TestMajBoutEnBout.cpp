// De bout en bout : un dossier de programme qui tient une copie du programme d'essai,
// une publication faite par scripts/publier avec une paire de clés faite pour l'essai,
// servie par un serveur HTTP sur 127.0.0.1 ou lue dans un dossier. Le programme cherche,
// télécharge, vérifie et lance la copie "/U", qui le remplace et le relance ; ce
// démarrage-là retire la copie. Chaque refus laisse le dossier du programme tel quel.
#include "CheminsTests.h"
#include "LanceurTests.h"
#include "ServeurHttp.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Upper bound for every wait on a launched process and for every poll of the journal.
constexpr int AttenteProcessusMs = 60000;

QByteArray Lire(const QString &chemin)
{
    QFile f(chemin);
    // A missing file reads as "<absent>", so an absent file never equals an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

bool Ecrire(const QString &chemin, const QByteArray &octets)
{
    // Parent folders are created first, so callers can write into folders that do not exist yet.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// Empreinte de chaque fichier d'un dossier (sous-dossiers compris, fichiers cachés aussi).
QMap<QString, QByteArray> Empreintes(const QString &dossier)
{
    QMap<QString, QByteArray> e;
    // Keys are paths relative to the folder and values are hex SHA-256 digests, so comparing two
    // maps catches any added, removed or changed file.
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        e.insert(QDir(dossier).relativeFilePath(f), QCryptographicHash::hash(Lire(f), QCryptographicHash::Sha256).toHex());
    }
    return e;
}

// Lance une commande et attend sa fin (bornée), en laissant tourner le serveur de l'essai.
bool Executer(const QString &programme, const QStringList &arguments, QString *sortie = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programme, arguments);
    if (!p.waitForStarted(10000))
        return false;
    // qWaitFor keeps the event loop turning during the wait, which the in-process server needs in
    // order to answer the child.
    const bool fini = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, AttenteProcessusMs);
    if (!fini) {
        p.kill();
        p.waitForFinished(5000);
    }
    const QString texte = QString::fromUtf8(p.readAll());
    if (sortie)
        *sortie = texte;
    // Fails on timeout, on a crash or on a nonzero exit code, and logs the merged output in each
    // of those cases.
    if (!fini || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s : %s", qPrintable(programme), qPrintable(texte));
        return false;
    }
    return true;
}

// Le même fichier de signature, son algorithme "ED" changé en "Ed" (octets non signés).
QByteArray Reetiqueter(const QByteArray &signature)
{
    // A file with fewer than two lines comes back unchanged; the second line is decoded from
    // base64, its second byte is set to 'd', and it is encoded again, so "ED…" becomes "Ed…" while
    // every other byte stays the same.
    QList<QByteArray> lignes = signature.split('\n');
    if (lignes.size() < 2)
        return signature;
    QByteArray corps = QByteArray::fromBase64(lignes.at(1));
    if (corps.size() > 1)
        corps[1] = 'd';
    lignes[1] = corps.toBase64();
    return lignes.join('\n');
}

} // namespace

class TestMajBoutEnBout : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cles;
    // The last line of cle.pub, handed to the program as the public key.
    QString m_clePublique;
    QString m_minisign;

    bool signer(const QString &fichier, const QString &cle, const QString &commentaire)
    {
        // Removing the old signature first means a failed signing cannot leave an earlier .minisig
        // beside the file.
        QFile::remove(fichier + QStringLiteral(".minisig"));
        // -t sets the trusted comment, which the publication files carry as
        // "version:…\tfichier:…".
        return Executer(m_minisign, {QStringLiteral("-S"), QStringLiteral("-s"), cle, QStringLiteral("-t"),
                                     commentaire, QStringLiteral("-m"), fichier});
    }
    QString cle(const char *nom) const { return m_cles.filePath(QString::fromLatin1(nom)); }

    // Un programme, ses données, une publication : tout dans un dossier temporaire.
    struct Banc
    {
        // Owns the whole bench; the programme, donnees and publie folders all live in it and go
        // away with it.
        QTemporaryDir racine;
        QString programme, donnees, publie;
        QByteArray nouveau; // l'exécutable publié
        QString exe() const { return QDir(programme).filePath(QStringLiteral("varonel")); }
        QString copie() const { return QDir(programme).filePath(QStringLiteral("varonel2")); }
        // Reads the program's journal on every call, so repeated calls see lines written since the
        // last one.
        QString journal() const { return QString::fromUtf8(Lire(QDir(donnees).filePath(QStringLiteral("journal.txt")))); }
    };

    // Fills a Banc: program folder with the test program and an old help page, a data folder, and
    // a publication of version 1.2.0 signed with cle.key.
    bool preparer(Banc &b)
    {
        b.programme = b.racine.filePath(QStringLiteral("programme"));
        b.donnees = b.racine.filePath(QStringLiteral("donnees"));
        b.publie = b.racine.filePath(QStringLiteral("publie"));
        QDir().mkpath(b.donnees);
        // Le programme en place : une copie du programme d'essai construit.
        const QByteArray ancien = Lire(QStringLiteral(VARONEL_PROGRAMME_ESSAI_MAJ));
        // A program that failed to build reads as "<absent>", which is 8 bytes and fails the
        // 1000-byte test; the copy is made owner-executable so it can be launched.
        if (ancien.size() < 1000 || !Ecrire(b.exe(), ancien)
            || !QFile::setPermissions(b.exe(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        if (!Ecrire(b.programme + QStringLiteral("/aide/index.html"), "<html>ancienne aide</html>"))
            return false;
        // La nouvelle version : le même programme, avec des octets de plus qui la distinguent.
        b.nouveau = ancien + "\nVARONEL-ESSAI-NOUVELLE-VERSION\n";
        const QString source = b.racine.filePath(QStringLiteral("varonel-construit"));
        if (!Ecrire(source, b.nouveau))
            return false;
        // The publishing script writes into publie, which the server serves or the program reads
        // directly as a folder.
        return Executer(QStringLiteral(VARONEL_SCRIPT_PUBLIER),
                        {QStringLiteral("--cle"), cle("cle.key"), QStringLiteral("--version"), QStringLiteral("1.2.0"),
                         QStringLiteral("--executable"), source, b.publie});
    }

    // Configuration reaches the program only through these variables: data folder, location to
    // search, public key, current version and whether a connection is assumed.
    QProcessEnvironment environnement(const Banc &b, const QString &emplacement, const QString &version,
                                      bool connecte) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VARONEL_ESSAI_DONNEES"), b.donnees);
        env.insert(QStringLiteral("VARONEL_ESSAI_EMPLACEMENT"), emplacement);
        env.insert(QStringLiteral("VARONEL_ESSAI_CLE"), m_clePublique);
        env.insert(QStringLiteral("VARONEL_ESSAI_VERSION"), version);
        env.insert(QStringLiteral("VARONEL_ESSAI_CONNECTE"), connecte ? QStringLiteral("1") : QStringLiteral("0"));
        return env;
    }

    // Lance le programme en place pour une recherche ; vrai quand il a fini proprement.
    bool rechercher(const Banc &b, const QString &emplacement, const QString &version = QStringLiteral("1.1.8"),
                    bool connecte = true)
    {
        QProcess p;
        p.setProcessEnvironment(environnement(b, emplacement, version, connecte));
        // ForwardedChannels sends the program's output straight to the test's console instead of
        // buffering it.
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(b.exe(), {QStringLiteral("--rechercher")});
        if (!p.waitForStarted(10000))
            return false;
        const bool fini = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, AttenteProcessusMs);
        if (!fini)
            p.kill();
        // True only when the program ended by itself within the bound and with exit code 0.
        return fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        // QVERIFY2 fails the whole test case when minisign cannot be found on PATH.
        m_minisign = QStandardPaths::findExecutable(QStringLiteral("minisign"));
        // L'outil de l'éditeur est une dépendance déclarée (scripts/dependances.sh) : son absence est une faute.
        QVERIFY2(!m_minisign.isEmpty(), "minisign manque : scripts/dependances.sh l'installe");
        QVERIFY(m_cles.isValid());
        // Two key pairs are made: "cle" signs the publication and "autre" supplies the wrong-key
        // row; -W creates them without a password.
        for (const char *nom : {"cle", "autre"})
            QVERIFY(Executer(m_minisign, {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"),
                                          m_cles.filePath(QString::fromLatin1(nom) + QStringLiteral(".pub")),
                                          QStringLiteral("-s"), m_cles.filePath(QString::fromLatin1(nom) + QStringLiteral(".key"))}));
        m_clePublique = QString::fromLatin1(Lire(cle("cle.pub"))).trimmed().split(u'\n').constLast();
    }

    void miseAJour_data()
    {
        // True serves the publication over HTTP; false points the program at the publication
        // folder itself.
        QTest::addColumn<bool>("web");
        QTest::newRow("serveur HTTP sur 127.0.0.1") << true;
        QTest::newRow("dossier, fichier de version d'une ligne") << false;
    }
    void miseAJour()
    {
        QFETCH(bool, web);
        Banc b;
        QVERIFY(preparer(b));
        // The server is started in both rows, so the folder row can check that no request ever
        // reached it.
        ServeurHttp serveur;
        serveur.racine = b.publie;
        QVERIFY(serveur.demarrer());
        if (!web) {
            // Une seule ligne, sans fin de ligne : lue sans erreur.
            QVERIFY(Ecrire(b.publie + QStringLiteral("/Varonel.maj"), "1.2.0"));
            QVERIFY(signer(b.publie + QStringLiteral("/Varonel.maj"), cle("cle.key"),
                           QStringLiteral("version:1.2.0\tfichier:Varonel.maj")));
        }
        QVERIFY(rechercher(b, web ? serveur.adresse() : b.publie));

        // La copie "/U" remplace le programme et le relance ; ce démarrage retire la copie.
        QVERIFY2(QTest::qWaitFor([&] { return b.journal().contains(QStringLiteral("reste supprime")); },
                                 AttenteProcessusMs),
                 qPrintable(b.journal()));
        const QString journal = b.journal();
        QVERIFY2(journal.contains(QStringLiteral("recherche lancee [Recherche en cours|Lecture de l'exécutable|"
                                                 "Lecture de l'aide|Rechercher une nouvelle version]")),
                 qPrintable(journal));
        QVERIFY(journal.contains(QStringLiteral("teste-dossier")));
        QVERIFY(journal.contains(QStringLiteral("depart varonel2 [/U]")));
        QVERIFY(journal.contains(QStringLiteral("fin-u remplace=1 relance=1 attente-depassee=0")));
        QVERIFY(journal.contains(QStringLiteral("depart varonel []")));
        // The installed executable must be exactly the published bytes and still executable, with
        // no leftover copy.
        QVERIFY(Lire(b.exe()) == b.nouveau);
        QVERIFY(QFileInfo(b.exe()).isExecutable());
        QVERIFY(!QFileInfo::exists(b.copie()));
        // The new help page must match the reference data folder's page, replacing the "ancienne
        // aide" written by preparer.
        QCOMPARE(Lire(b.programme + QStringLiteral("/aide/index.html")),
                 Lire(QStringLiteral(VARONEL_DONNEES "/aide/index.html")));
        // The program keeps a copy of the version file it accepted in its data folder.
        QCOMPARE(Lire(b.donnees + QStringLiteral("/Varonel.maj")), Lire(b.publie + QStringLiteral("/Varonel.maj")));
        if (web) {
            // Over HTTP, the executable's and help page's signatures must both have been fetched.
            QVERIFY(serveur.chemins.contains(QStringLiteral("/varonel.minisig")));
            QVERIFY(serveur.chemins.contains(QStringLiteral("/aide/index.html.minisig")));
        } else {
            QVERIFY(serveur.chemins.isEmpty());
        }
        // Plus de verrou d'instance une fois tout fini.
        QVERIFY(QTest::qWaitFor([&] {
            // Files named .instance-* in the data folder must disappear once every launched
            // process has finished.
            return QDir(b.donnees).entryList({QStringLiteral(".instance-*")}, QDir::Files | QDir::Hidden).isEmpty();
        }, AttenteProcessusMs));
    }

    void refus_data()
    {
        // issue is the word the journal must show right after "recherche " for each case.
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("issue");
        QTest::newRow("exécutable falsifié") << "falsifié" << "refusee";
        QTest::newRow("signature d'une autre clé") << "autre clé" << "refusee";
        QTest::newRow("page HTML à la place de l'exécutable") << "page" << "refusee";
        QTest::newRow("l'empreinte de l'exécutable, signature réétiquetée Ed") << "empreinte" << "refusee";
        QTest::newRow("Varonel.maj signé servi pour l'exécutable") << "échange" << "refusee";
        QTest::newRow("version égale à la courante") << "égale" << "a-jour";
        QTest::newRow("1.1.10 contre 1.1.9") << "1.1.10" << "a-jour";
        QTest::newRow("sans connexion") << "sans connexion" << "impossible";
        QTest::newRow("serveur arrêté") << "serveur arrêté" << "pas-de-version";
    }
    void refus()
    {
        QFETCH(QString, cas);
        QFETCH(QString, issue);
        Banc b;
        QVERIFY(preparer(b));
        ServeurHttp serveur;
        serveur.racine = b.publie;
        QVERIFY(serveur.demarrer());
        const QString exePublie = b.publie + QStringLiteral("/varonel");
        const QString majPublie = b.publie + QStringLiteral("/Varonel.maj");
        // Current version handed to the program; only the "égale" and "1.1.10" rows change it.
        QString version = QStringLiteral("1.1.8");
        if (cas == u"falsifié") {
            QByteArray e = Lire(exePublie);
            // Flips the low bit of the middle byte while the signature stays the same.
            e[e.size() / 2] = static_cast<char>(e[e.size() / 2] ^ 0x01);
            QVERIFY(Ecrire(exePublie, e));
        } else if (cas == u"autre clé") {
            QVERIFY(signer(exePublie, cle("autre.key"), QStringLiteral("version:1.2.0\tfichier:varonel")));
        } else if (cas == u"empreinte") {
            const QByteArray e = Lire(exePublie);
            // Replaces the executable with its BLAKE2b-512 digest and relabels the original
            // signature with Reetiqueter.
            QVERIFY(Ecrire(exePublie, QCryptographicHash::hash(e, QCryptographicHash::Blake2b_512)));
            QVERIFY(Ecrire(exePublie + QStringLiteral(".minisig"), Reetiqueter(Lire(exePublie + QStringLiteral(".minisig")))));
        } else if (cas == u"échange") {
            // Serves the signed version file, with its own signature, in place of the executable.
            QVERIFY(Ecrire(exePublie, Lire(majPublie)));
            QVERIFY(Ecrire(exePublie + QStringLiteral(".minisig"), Lire(majPublie + QStringLiteral(".minisig"))));
        } else if (cas == u"page") {
            QVERIFY(Ecrire(exePublie, "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<title>Erreur</title>\n"));
        } else if (cas == u"égale" || cas == u"1.1.10") {
            const bool egale = cas == u"égale";
            QVERIFY(Ecrire(majPublie, egale ? "1.1.8\r\n" : "1.1.10\r\n"));
            // The version file is rewritten and signed again with cle.key, so its signature is
            // valid and only the version comparison decides the outcome.
            QVERIFY(signer(majPublie, cle("cle.key"), QStringLiteral("version:x\tfichier:Varonel.maj")));
            version = egale ? QStringLiteral("1.1.8") : QStringLiteral("1.1.9");
        } else if (cas == u"sans connexion") {
            // A local version file 1.1.7 is preset and connecte is false; afterwards it must be
            // unchanged and the server never contacted.
            QVERIFY(Ecrire(b.donnees + QStringLiteral("/Varonel.maj"), "1.1.7\r\n"));
        } else if (cas == u"serveur arrêté") {
            // The server stops listening, so the program finds no version to read.
            serveur.close();
        }
        // Fingerprints taken before the search, so any change to the program folder by a refused
        // update is detected.
        const auto avant = Empreintes(b.programme);
        QVERIFY(rechercher(b, serveur.adresse(), version, cas != u"sans connexion"));
        const QString journal = b.journal();
        // The trailing space keeps one issue from matching a longer word that begins with it.
        QVERIFY2(journal.contains(QStringLiteral("recherche ") + issue + u' '), qPrintable(journal));
        // No "/U" copy may have been launched in any refused case.
        QVERIFY(!journal.contains(QStringLiteral("/U")));
        QCOMPARE(Empreintes(b.programme), avant);
        QVERIFY(!QFileInfo::exists(b.copie()));
        if (cas == u"sans connexion") {
            QVERIFY(serveur.chemins.isEmpty());
            QCOMPARE(Lire(b.donnees + QStringLiteral("/Varonel.maj")), QByteArray("1.1.7\r\n"));
        } else if (issue == u"a-jour") {
            // When already up to date, only the version file and its signature are requested, in
            // that order.
            QCOMPARE(serveur.chemins, (QStringList{QStringLiteral("/Varonel.maj"), QStringLiteral("/Varonel.maj.minisig")}));
        }
    }
};

VARONEL_TEST(TestMajBoutEnBout)
#include "TestMajBoutEnBout.moc"
