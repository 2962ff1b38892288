/*
 * Tests LireIni and EcrireIni on small INI files written into temporary directories. The reading
 * tests cover section and key matching without regard to case, removal of blanks and quotes, the
 * 999-character cap, single-byte decoding and missing files. The writing tests cover in-place
 * replacement that keeps every other byte of the file, adding keys and sections, removing line
 * breaks from values, and reporting failure. On Linux, extra tests use a file-size resource limit,
 * a named pipe, /dev/zero and an oversized file. They check that EcrireIni reports failure without
 * damaging the file, and that neither function touches these files.
 */
#include "LanceurTests.h"
#include "shell/Ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// Returns an empty array when the file cannot be opened, so a missing file also fails any
// comparison against expected content.
QByteArray Lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// QVERIFY inside a void helper records the failure and returns only from this helper; the calling
// test keeps running after it.
void Ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// The text uses CRLF endings and has a comment line, a value with a trailing blank, a quoted value
// with blanks inside, and the key CHECKMAJ in two sections. Each ecriture row expects bytes
// derived from this exact text.
const QByteArray Exemple = "; réglages\r\n"
                           "[FTP]\r\n"
                           "Serveur = exemple.fr \r\n"
                           "CHECKMAJ=1\r\n"
                           "Cite=\"  entre guillemets  \"\r\n"
                           "\r\n"
                           "[Autre]\r\n"
                           "CHECKMAJ=0\r\n";
}

class TestIni : public QObject
{
    Q_OBJECT
private slots:
    void lecture_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("clé présente") << QStringLiteral("FTP") << QStringLiteral("CHECKMAJ") << QStringLiteral("1");
        QTest::newRow("même clé, autre section") << QStringLiteral("Autre") << QStringLiteral("CHECKMAJ") << QStringLiteral("0");
        QTest::newRow("casse ignorée") << QStringLiteral("ftp") << QStringLiteral("checkmaj") << QStringLiteral("1");
        QTest::newRow("blancs autour retirés") << QStringLiteral("FTP") << QStringLiteral("Serveur") << QStringLiteral("exemple.fr");
        // Only the surrounding quotes are removed. The blanks inside them are kept, whereas the
        // unquoted Serveur value loses its trailing blank.
        QTest::newRow("guillemets retirés") << QStringLiteral("FTP") << QStringLiteral("Cite") << QStringLiteral("  entre guillemets  ");
        QTest::newRow("clé absente") << QStringLiteral("FTP") << QStringLiteral("Absente") << QString();
        QTest::newRow("section absente") << QStringLiteral("MAJ") << QStringLiteral("CHECKMAJ") << QString();
    }
    void lecture()
    {
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(QString, attendu);
        QTemporaryDir d;
        const QString ini = d.filePath(QStringLiteral("Varonel.ini"));
        Ecrire(ini, Exemple);
        QCOMPARE(LireIni(section, cle, ini), attendu);
    }

    void lectureFichierAbsent()
    {
        QTemporaryDir d;
        QCOMPARE(LireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), d.filePath(QStringLiteral("absent.ini"))),
                 QString());
    }

    void lectureLimiteeA999Caracteres()
    {
        QTemporaryDir d;
        const QString ini = d.filePath(QStringLiteral("long.ini"));
        // 1200 characters go in and 999 come out: a longer value is cut, not rejected.
        const QByteArray valeur(1200, 'x');
        Ecrire(ini, "[S]\r\nK=" + valeur + "\r\n");
        QCOMPARE(LireIni(QStringLiteral("S"), QStringLiteral("K"), ini), QString(999, u'x'));
    }

    void lecturePageDeCodeOccidentale()
    {
        QTemporaryDir d;
        const QString ini = d.filePath(QStringLiteral("accents.ini"));
        // The bytes are not valid UTF-8. The expected string shows that each byte is read as one
        // Western code page character.
        Ecrire(ini, "[S]\r\nK=caf\xe9 \x80\r\n");
        QCOMPARE(LireIni(QStringLiteral("S"), QStringLiteral("K"), ini), QStringLiteral("café €"));
    }

    void ecriture_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QByteArray>("attendu");
        // The key is found regardless of case, and its line is rewritten with the spelling that
        // was passed in, checkmaj. Every other byte stays the same, including the trailing blank
        // after Serveur.
        QTest::newRow("clé remplacée sur place")
            << QStringLiteral("FTP") << QStringLiteral("checkmaj") << QStringLiteral("0")
            << QByteArray("; réglages\r\n[FTP]\r\nServeur = exemple.fr \r\ncheckmaj=0\r\n"
                          "Cite=\"  entre guillemets  \"\r\n\r\n[Autre]\r\nCHECKMAJ=0\r\n");
        // The new key goes after the last key of FTP, before the blank line that separates it from
        // [Autre].
        QTest::newRow("clé ajoutée en fin de section")
            << QStringLiteral("FTP") << QStringLiteral("Nouvelle") << QStringLiteral("oui")
            << QByteArray("; réglages\r\n[FTP]\r\nServeur = exemple.fr \r\nCHECKMAJ=1\r\n"
                          "Cite=\"  entre guillemets  \"\r\nNouvelle=oui\r\n\r\n[Autre]\r\nCHECKMAJ=0\r\n");
        QTest::newRow("section ajoutée en fin de fichier")
            << QStringLiteral("MAJ") << QStringLiteral("CHECKMAJ") << QStringLiteral("1")
            << QByteArray(Exemple + "[MAJ]\r\nCHECKMAJ=1\r\n");
        // CR and LF are removed from the value, so it cannot open a new [FTP] section. Everything
        // stays on Autre's single CHECKMAJ line.
        QTest::newRow("fin de ligne dans la valeur retirée")
            << QStringLiteral("Autre") << QStringLiteral("CHECKMAJ") << QStringLiteral("1\r\n[FTP]\r\nCHECKMAJ=0")
            << QByteArray("; réglages\r\n[FTP]\r\nServeur = exemple.fr \r\nCHECKMAJ=1\r\n"
                          "Cite=\"  entre guillemets  \"\r\n\r\n[Autre]\r\nCHECKMAJ=1[FTP]CHECKMAJ=0\r\n");
    }
    void ecriture()
    {
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        QFETCH(QByteArray, attendu);
        QTemporaryDir d;
        const QString ini = d.filePath(QStringLiteral("Varonel.ini"));
        // Le fichier d'exemple est en page de code occidentale, comme celui que l'on réécrit.
        Ecrire(ini, QString::fromUtf8(Exemple).toLatin1());
        EcrireIni(section, cle, valeur, ini);
        // The expected text is also converted to Latin-1, because the rewritten file keeps the
        // single-byte encoding, including the accented letter of the comment line.
        QCOMPARE(Lire(ini), QString::fromUtf8(attendu).toLatin1());
        // FTP/CHECKMAJ reads back the new value only when this row wrote that key (compared
        // without regard to case). Otherwise it reads the original 1, which shows the other rows
        // left it alone.
        QCOMPARE(LireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), ini),
                 section == u"FTP" && cle.compare(u"CHECKMAJ", Qt::CaseInsensitive) == 0 ? valeur : QStringLiteral("1"));
    }

    void ecritureCreeLeFichier()
    {
        QTemporaryDir d;
        const QString ini = d.filePath(QStringLiteral("Varonel.ini"));
        EcrireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), QStringLiteral("1"), ini);
        // A missing file is created holding only the section header and the key, with CRLF
        // endings.
        QCOMPARE(Lire(ini), QByteArray("[FTP]\r\nCHECKMAJ=1\r\n"));
        QCOMPARE(LireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), ini), QStringLiteral("1"));
    }

    void ecritureImpossibleSansBruit()
    {
        QTemporaryDir d;
        // Dossier absent : rien n'est créé, rien n'est signalé.
        const QString ini = d.filePath(QStringLiteral("absent/Varonel.ini"));
        // EcrireIni returns false when the folder of the file does not exist.
        QVERIFY(!EcrireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), QStringLiteral("1"), ini));
        QVERIFY(!QFile::exists(ini));
    }

#ifdef Q_OS_LINUX
    // Disque plein au milieu de l'écriture (taille de fichier limitée) : le
    // fichier garde son contenu, EcrireIni le dit. Avant, il restait vide.
    void ecritureDisquePlein()
    {
        QTemporaryDir d;
        const QString ini = d.filePath(QStringLiteral("Varonel.ini"));
        // The content is well over 100 bytes (Exemple plus a 300-character key line), so rewriting
        // it has to cross the limit set below.
        const QByteArray contenu = Exemple + "[Long]\r\n" + QByteArray(300, 'x') + "=1\r\n";
        Ecrire(ini, contenu);
        rlimit avant{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &avant), 0);
        // While SIGXFSZ is ignored, going past RLIMIT_FSIZE makes the write fail instead of ending
        // the test process.
        const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = avant;
        limite.rlim_cur = 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        QString raison;
        const bool ecrit = EcrireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), QStringLiteral("0"), ini, &raison);
        // The limit and the handler are restored before any QVERIFY. A failing check returns early
        // and would otherwise leave the whole test run capped at 100 bytes.
        setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, signalAvant);
        QVERIFY(!ecrit);
        QVERIFY(!raison.isEmpty());
        // The original bytes are intact.
        QCOMPARE(Lire(ini), contenu);
        // Only the INI file is in the folder, hidden entries included, so no temporary file is
        // left beside it.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("Varonel.ini")));
    }

    // Tube nommé, périphérique, fichier de plus d'un Mio : ni lus (sans
    // attendre : une alarme borne l'essai) ni réécrits.
    void fichiersRefuses_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::newRow("tube nommé") << QStringLiteral("tube");
        QTest::newRow("/dev/zero") << QStringLiteral("zero");
        QTest::newRow("2 Mio") << QStringLiteral("grand");
    }
    void fichiersRefuses()
    {
        QFETCH(QString, cas);
        QTemporaryDir d;
        QString ini = d.filePath(QStringLiteral("Varonel.ini"));
        if (cas == u"tube") {
            // Nobody writes to this pipe, so opening it for reading would block.
            QCOMPARE(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        } else if (cas == u"zero") {
            ini = QStringLiteral("/dev/zero");
        } else {
            Ecrire(ini, Exemple);
            QFile f(ini);
            // Grows the file to exactly 2 MiB (2097152 bytes), above the one-mebibyte limit.
            QVERIFY(f.resize(2 * 1024 * 1024));
        }
        // If either call blocks, the default SIGALRM action ends the process after 30 s instead of
        // letting the run hang. alarm(0) cancels it once both calls have returned.
        alarm(30);
        const QString lu = LireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), ini);
        const bool ecrit = EcrireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), QStringLiteral("0"), ini);
        alarm(0);
        QCOMPARE(lu, QString());
        QVERIFY(!ecrit);
        // The oversized file also keeps its exact size, which shows it was neither rewritten nor
        // truncated.
        if (cas == u"grand")
            QCOMPARE(QFileInfo(ini).size(), 2 * 1024 * 1024);
    }
#endif

    // Une ligne démesurée avant la clé ne coûte que ses premiers octets, et
    // reste dans le fichier réécrit.
    void ligneDemesuree()
    {
        QTemporaryDir d;
        const QString ini = d.filePath(QStringLiteral("Varonel.ini"));
        // The line is 500005 bytes long and sits in the section before CHECKMAJ.
        const QByteArray longue = "Note=" + QByteArray(500000, 'n');
        Ecrire(ini, "[FTP]\r\n" + longue + "\r\nCHECKMAJ=1\r\n");
        QCOMPARE(LireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), ini), QStringLiteral("1"));
        // Note's value is cut to 999 characters, like any other value.
        QCOMPARE(LireIni(QStringLiteral("FTP"), QStringLiteral("Note"), ini), QString(999, u'n'));
        QVERIFY(EcrireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), QStringLiteral("0"), ini));
        // The rewritten file keeps the full long line, not the shortened value that was read from
        // it.
        QCOMPARE(Lire(ini), "[FTP]\r\n" + longue + "\r\nCHECKMAJ=0\r\n");
    }
};

VARONEL_TEST(TestIni)
#include "TestIni.moc"
