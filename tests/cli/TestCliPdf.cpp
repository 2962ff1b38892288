/*
 * Runs the tool with --pdf on a fixture case and checks both the PDF report and the text copy of
 * the balance printed on standard output. It also checks refusals when the PDF cannot be written
 * and usage errors for misplaced options. Every run passes the test indices file and the object's
 * shared configuration directory, and most runs also pass sansAffichage. The PDF is read back as
 * plain text through TexteDuPdf and compared against the tool's own standard output.
 */
#include "FichiersEssai.h"
#include "CheminsTests.h"
#include "LanceurTests.h"
#include "PdfEssai.h"
#include "ProcessusOutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

QString Exemple(const QString &nom)
{
    // VARONEL_FIXTURES is a string literal joined at compile time, so every path points into the
    // fixture cases directory.
    return QStringLiteral(VARONEL_FIXTURES "/dossiers/") + nom;
}


// Always puts the test indices file first, then --pdf and its path, then each case. Every run
// therefore uses the same index table, whatever index file is installed.
QStringList Arguments(const QString &pdf, const QStringList &dossiers)
{
    QStringList a{u"--indices"_s, Exemple(u"INDICES-ESSAI.TXT"_s), u"--pdf"_s, pdf};
    for (const QString &d : dossiers)
        a << Exemple(d);
    return a;
}

} // namespace

// m_configuration lives as long as the test object, so all test functions share one configuration
// directory.
class TestCliPdf : public QObject
{
    Q_OBJECT
    QTemporaryDir m_configuration;

private slots:
    // --pdf imprime le rapport du solde dans le fichier ; la copie du solde sort
    // comme sans l'option.
    void rapportDuSolde()
    {
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(u"Dupont.pdf"_s);
        const ExecutionOutil s =
            LancerOutil(Arguments(pdf, {u"Dupont-francs-2002.vrn"_s}),
                        {.configuration = m_configuration.path(), .sansAffichage = true});
        QCOMPARE(s.code, 0);
        QCOMPARE(s.erreurs, QByteArray());
        // Standard output must equal the saved text copy, showing that --pdf does not alter what
        // is printed.
        QCOMPARE(s.sortie, Lire(Exemple(u"Dupont-francs-2002.txt"_s)));
        const QString texte = TexteDuPdf(pdf);
        // L'entête de page (le dossier, la date du jour), puis le résumé.
        QVERIFY2(QRegularExpression(u"^Dossier : Dupont-francs-2002 Imprimé le \\d\\d/\\d\\d/\\d{4} "
                                    u"Bail d'habitation Somme due par le locataire : 755,85 €"_s)
                     .match(texte)
                     .hasMatch(),
                 qPrintable(texte.left(300)));
        QVERIFY(texte.contains(u"Total 755,85 €"_s));
        QVERIFY(texte.contains(u"Période Loyer max. Loyer réglé Ecart Commentaires"_s));
        // Les montants gardent leur monnaie ; la copie du solde donne les mêmes cellules.
        const QList<QByteArray> lignes = s.sortie.split('\n');
        // The output uses CRLF, so after splitting on '\n' each line still ends with '\r', as the
        // searched header line does.
        const qsizetype entete =
            lignes.indexOf("P\xc3\xa9riode\tLoyer max.\tLoyer r\xc3\xa9gl\xc3\xa9\tEcart\tCommentaires\r");
        // Greater than zero: the header must exist and must not be the first line.
        QVERIFY(entete > 0);
        // simplified() turns tabs and the trailing CR into single spaces. Each copy row must
        // therefore appear in the PDF text with its cells in the same order, separated by single
        // spaces.
        for (qsizetype i = entete + 1; i < lignes.size(); ++i) {
            const QString ligne = QString::fromUtf8(lignes[i]).simplified();
            if (!ligne.isEmpty())
                QVERIFY2(texte.contains(ligne), qPrintable(ligne));
        }
    }

    // Un fichier PDF impossible à écrire : message, code 1, rien sur la sortie.
    void fichierImpossible_data()
    {
        QTest::addColumn<QString>("relatif");
        QTest::newRow("dossier absent") << u"absent/solde.pdf"_s;
        QTest::newRow("un dossier à la place du fichier") << u"dossier"_s;
    }
    void fichierImpossible()
    {
        QFETCH(QString, relatif);
        QTemporaryDir dossier;
        // "dossier" is created in every row, so the second row's path is an existing directory,
        // while the "absent" directory is never created.
        QVERIFY(QDir(dossier.path()).mkdir(u"dossier"_s));
        const QString pdf = dossier.filePath(relatif);
        const ExecutionOutil s =
            LancerOutil(Arguments(pdf, {u"Dupont-francs-2002.vrn"_s}),
                        {.configuration = m_configuration.path(), .sansAffichage = true});
        QCOMPARE(s.code, 1);
        // The exact message is required, and nothing may go to standard output even though the
        // balance itself could be computed.
        QCOMPARE(QString::fromUtf8(s.erreurs), u"Le fichier PDF "_s + pdf + u" n'a pas pu être écrit\n"_s);
        QCOMPARE(s.sortie, QByteArray());
    }

#ifdef Q_OS_LINUX
    // Disque plein pendant l'écriture du PDF (taille de fichier limitée dans
    // l'outil seul) : code 1, et le PDF d'avant reste tel qu'il était.
    void disquePlein()
    {
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(u"Dupont.pdf"_s);
        QFile ancien(pdf);
        QVERIFY(ancien.open(QIODevice::WriteOnly));
        ancien.write("%PDF ancien");
        ancien.close();
        const ExecutionOutil s = LancerOutil(
            Arguments(pdf, {u"Dupont-francs-2002.vrn"_s}),
            {.configuration = m_configuration.path(), .sansAffichage = true, .avantLancement = FichiersBornes(4096)});
        QCOMPARE(s.code, 1);
        QCOMPARE(QString::fromUtf8(s.erreurs), u"Le fichier PDF "_s + pdf + u" n'a pas pu être écrit\n"_s);
        QCOMPARE(Lire(pdf), QByteArray("%PDF ancien"));
        // Only Dupont.pdf may remain, hidden files included, so any file the tool wrote during the
        // failed attempt must be gone.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList(u"Dupont.pdf"_s));
    }
#endif

    // Un PDF ne reçoit qu'un dossier, et l'option veut son fichier.
    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--pdf sans fichier") << QStringList{u"--pdf"_s};
        QTest::newRow("--pdf sans dossier") << QStringList{u"--pdf"_s, u"x.pdf"_s};
        QTest::newRow("--pdf et deux dossiers")
            << QStringList{u"--pdf"_s, u"x.pdf"_s, Exemple(u"Dupont-francs-2002.vrn"_s),
                           Exemple(u"Martin-prescription.vrn"_s)};
        QTest::newRow("--pdf deux fois") << QStringList{u"--pdf"_s, u"x.pdf"_s, u"--pdf"_s, u"y.pdf"_s,
                                                        Exemple(u"Dupont-francs-2002.vrn"_s)};
    }
    void usage()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dossier;
        // The working directory is an empty temporary one. Relative names such as x.pdf would land
        // there, so an empty directory after the run shows that nothing was written.
        const ExecutionOutil s = LancerOutil(
            arguments,
            {.configuration = m_configuration.path(), .travail = dossier.path(), .sansAffichage = true});
        QCOMPARE(s.code, 2);
        QVERIFY(s.erreurs.startsWith("Usage : varonel-calcul"));
        QVERIFY(QDir(dossier.path()).isEmpty());
    }
};

VARONEL_TEST(TestCliPdf)
#include "TestCliPdf.moc"
