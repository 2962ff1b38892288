#include "LanceurTests.h"
#include "shell/Commun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray Lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void Ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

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
        const QByteArray valeur(1200, 'x');
        Ecrire(ini, "[S]\r\nK=" + valeur + "\r\n");
        QCOMPARE(LireIni(QStringLiteral("S"), QStringLiteral("K"), ini), QString(999, u'x'));
    }

    void lecturePageDeCodeOccidentale()
    {
        QTemporaryDir d;
        const QString ini = d.filePath(QStringLiteral("accents.ini"));
        Ecrire(ini, "[S]\r\nK=caf\xe9 \x80\r\n");
        QCOMPARE(LireIni(QStringLiteral("S"), QStringLiteral("K"), ini), QStringLiteral("café €"));
    }

    void ecriture_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QByteArray>("attendu");
        QTest::newRow("clé remplacée sur place")
            << QStringLiteral("FTP") << QStringLiteral("checkmaj") << QStringLiteral("0")
            << QByteArray("; réglages\r\n[FTP]\r\nServeur = exemple.fr \r\ncheckmaj=0\r\n"
                          "Cite=\"  entre guillemets  \"\r\n\r\n[Autre]\r\nCHECKMAJ=0\r\n");
        QTest::newRow("clé ajoutée en fin de section")
            << QStringLiteral("FTP") << QStringLiteral("Nouvelle") << QStringLiteral("oui")
            << QByteArray("; réglages\r\n[FTP]\r\nServeur = exemple.fr \r\nCHECKMAJ=1\r\n"
                          "Cite=\"  entre guillemets  \"\r\nNouvelle=oui\r\n\r\n[Autre]\r\nCHECKMAJ=0\r\n");
        QTest::newRow("section ajoutée en fin de fichier")
            << QStringLiteral("MAJ") << QStringLiteral("CHECKMAJ") << QStringLiteral("1")
            << QByteArray(Exemple + "[MAJ]\r\nCHECKMAJ=1\r\n");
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
        QCOMPARE(Lire(ini), QString::fromUtf8(attendu).toLatin1());
        QCOMPARE(LireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), ini),
                 section == u"FTP" && cle.compare(u"CHECKMAJ", Qt::CaseInsensitive) == 0 ? valeur : QStringLiteral("1"));
    }

    void ecritureCreeLeFichier()
    {
        QTemporaryDir d;
        const QString ini = d.filePath(QStringLiteral("Varonel.ini"));
        EcrireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), QStringLiteral("1"), ini);
        QCOMPARE(Lire(ini), QByteArray("[FTP]\r\nCHECKMAJ=1\r\n"));
        QCOMPARE(LireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), ini), QStringLiteral("1"));
    }

    void ecritureImpossibleSansBruit()
    {
        QTemporaryDir d;
        // Dossier absent : rien n'est créé, rien n'est signalé.
        const QString ini = d.filePath(QStringLiteral("absent/Varonel.ini"));
        EcrireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), QStringLiteral("1"), ini);
        QVERIFY(!QFile::exists(ini));
    }
};

VARONEL_TEST(TestIni)
#include "TestIni.moc"
