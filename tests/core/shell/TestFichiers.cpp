/*
 * Checks LireFichierBorne one table row at a time. Each row gives an entry name, a byte limit, the
 * expected Lecture status and the expected output bytes. lectureBornee builds the same set of
 * entries in a fresh temporary directory for every row: an empty file, a ten-byte file, a large
 * file, a subdirectory, a working link, a dangling link and a named pipe. It then reads only the
 * entry that the row names, into a buffer that already holds stale bytes.
 */
#include "LanceurTests.h"
#include "shell/Fichiers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Lecture bornée d'un fichier venu de l'extérieur : ce qui n'est pas un
// fichier ordinaire n'est jamais ouvert, rien au-delà de la borne n'est rendu,
// et le contenu revient entier, quelle que soit sa taille sous la borne.
class TestFichiers : public QObject
{
    Q_OBJECT
private slots:
    void lectureBornee_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<qint64>("borne");
        QTest::addColumn<int>("attendu");
        QTest::addColumn<QByteArray>("contenu");
        const QByteArray dix = "0123456789";
        QTest::newRow("absent") << u"absent"_s << qint64(100) << int(Lecture::Absent) << QByteArray();
        QTest::newRow("dossier") << u"sous"_s << qint64(100) << int(Lecture::PasUnFichier) << QByteArray();
        QTest::newRow("tube") << u"tube"_s << qint64(100) << int(Lecture::PasUnFichier) << QByteArray();
        // A dangling link reports Absent, the same as a name that does not exist, because there is
        // no target behind it.
        QTest::newRow("lien cassé") << u"lien-casse"_s << qint64(100) << int(Lecture::Absent) << QByteArray();
        QTest::newRow("vide") << u"vide"_s << qint64(100) << int(Lecture::Lu) << QByteArray("");
        QTest::newRow("sous la borne") << u"dix"_s << qint64(100) << int(Lecture::Lu) << dix;
        QTest::newRow("juste la borne") << u"dix"_s << qint64(10) << int(Lecture::Lu) << dix;
        // The content is ten bytes and the limit is 9, so it is one byte over. It is refused
        // outright, and the buffer comes back empty rather than holding the first nine bytes.
        QTest::newRow("un octet de trop") << u"dix"_s << qint64(9) << int(Lecture::TropGrand) << QByteArray();
        // The link is followed, so the read returns the ten bytes of its target, and the limit of
        // 10 applies to the target's size.
        QTest::newRow("lien suivi") << u"lien"_s << qint64(10) << int(Lecture::Lu) << dix;
        // 70000 copies of ten bytes make 700000 bytes, below the limit of 1 << 20 = 1048576. This
        // row checks that a large content comes back whole.
        QTest::newRow("grand fichier") << u"grand"_s << qint64(1 << 20) << int(Lecture::Lu)
                                       << dix.repeated(70000);
    }
    void lectureBornee()
    {
        QFETCH(QString, nom);
        QFETCH(qint64, borne);
        QFETCH(int, attendu);
        QFETCH(QByteArray, contenu);
        QTemporaryDir d;
        const auto ecrire = [&d](const QString &n, const QByteArray &o) {
            QFile f(d.filePath(n));
            return f.open(QIODevice::WriteOnly) && f.write(o) == o.size();
        };
        QVERIFY(ecrire(u"vide"_s, {}));
        QVERIFY(ecrire(u"dix"_s, "0123456789"));
        QVERIFY(ecrire(u"grand"_s, QByteArray("0123456789").repeated(70000)));
        QVERIFY(QDir(d.path()).mkdir(u"sous"_s));
        QVERIFY(QFile::link(d.filePath(u"dix"_s), d.filePath(u"lien"_s)));
        QVERIFY(QFile::link(d.filePath(u"nulle-part"_s), d.filePath(u"lien-casse"_s)));
        // Ouvert, un tube nommé sans écrivain bloquerait la lecture.
        QCOMPARE(mkfifo(QFile::encodeName(d.filePath(u"tube"_s)).constData(), 0600), 0);

        // The buffer is pre-filled so that every row, the failures included, proves the function
        // replaces the caller's buffer instead of appending to it or leaving old bytes in it.
        QByteArray lu = "reste d'une lecture précédente";
        QCOMPARE(int(LireFichierBorne(d.filePath(nom), borne, lu)), attendu);
        QCOMPARE(lu, contenu);
    }
};

VARONEL_TEST(TestFichiers)
#include "TestFichiers.moc"
