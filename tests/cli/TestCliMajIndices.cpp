// varonel-calcul --mettre-a-jour-indices contre le serveur HTTP de l'essai.
#include "FichiersEssai.h"
#include "../core/indices/ReponsesInsee.h"
#include "CheminsTests.h"
#include "LanceurTests.h"
#include "ProcessusOutil.h"
#include "ServeurHttpEssai.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

class TestCliMajIndices : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the body served for the IRL series (001515333), the body for the ICC series
    // (000008630), the expected exit code, the expected start of standard output, and the expected
    // start of standard error, where an empty value means standard error must be empty. The last
    // column is the body for the ILAT series (001617112). ilatConnu repeats the ILAT value already
    // in the 12025 row of seriesAvant, and the "rien de nouveau" row shows that iccConnu brings no
    // change either.
    void miseAJour_data()
    {
        QTest::addColumn<QByteArray>("irl");
        QTest::addColumn<QByteArray>("icc");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("sortie");
        QTest::addColumn<QString>("erreur");
        QTest::addColumn<QByteArray>("ilat");
        const QByteArray ilatConnu = ReponseSdmx("001617112", {{"2025-Q1", "137.29", ""}});
        const QByteArray iccConnu = ReponseSdmx("000008630", {{"2025-Q1", "2146", ""}});
        // IRL brings 2026-Q3 and ICC fills 2025-Q2, so the output has one added line and one
        // modified line. The added line shows the value with a decimal comma (149,10) and the date
        // reordered as day/month/year (15/10/2026).
        QTest::newRow("nouveau trimestre et trou comblé")
            << ReponseSdmx("001515333", {{"2026-Q3", "149.10", "2026-10-15"}, {"2026-Q2", "148.37", "2026-07-12"}})
            << ReponseSdmx("000008630", {{"2025-Q2", "2180", ""}, {"2025-Q1", "2146", ""}}) << 0
            << QByteArray("3è tr. 2026 ajouté : IRL 2008 149,10, parution 15/10/2026\n"
                          "2è tr. 2025 modifié : ICC 2180\n")
            << QString() << ilatConnu;
        QTest::newRow("rien de nouveau") << ReponseSdmx("001515333", {{"2026-Q2", "148.37", "2026-07-12"}}) << iccConnu
                                         << 0 << QByteArray("Aucun changement") << QString() << ilatConnu;
        // An HTML page in place of SDMX XML gives code 1 and a single error line. Its expected
        // output holds neither "IRL 2008" nor "ILAT", so miseAJour then requires both files to be
        // byte-identical.
        QTest::newRow("page HTML") << QByteArray("<html><body>Portail</body></html>") << iccConnu << 1 << QByteArray()
                                   << QStringLiteral("Mise à jour des indices impossible : ") << ilatConnu;
        // L'ILAT va dans le second fichier, celui du dossier du fichier donné.
        QTest::newRow("ILAT nouveau") << ReponseSdmx("001515333", {{"2026-Q2", "148.37", "2026-07-12"}}) << iccConnu
                                      << 0 << QByteArray("2è tr. 2025 ajouté : ILAT 137.60\n") << QString()
                                      << ReponseSdmx("001617112", {{"2025-Q2", "137.60", ""}, {"2025-Q1", "137.29", ""}});
        // Une série en échec : aucun des deux fichiers ne change.
        QTest::newRow("ILAT en échec") << ReponseSdmx("001515333", {{"2026-Q3", "149.10", "2026-10-15"}}) << iccConnu
                                       << 1 << QByteArray() << QStringLiteral("Mise à jour des indices impossible : ")
                                       << QByteArray("<html>Portail</html>");
    }
    // Writes indices.txt and INDSERIES.TXT into one temporary directory and serves the four series
    // from the local test server. It then runs the tool with only indices.txt given and checks the
    // exit code, the output prefix and the error prefix. Finally it derives from the expected
    // output which of the two files must have changed, and how.
    void miseAJour()
    {
        QFETCH(QByteArray, irl);
        QFETCH(QByteArray, icc);
        QFETCH(int, code);
        QFETCH(QByteArray, sortie);
        QFETCH(QString, erreur);
        QFETCH(QByteArray, ilat);
        // Seuls les fichiers donnés changent, et seulement quand la mise à jour réussit.
        QTemporaryDir d;
        const QString chemin = d.filePath(QStringLiteral("indices.txt"));
        const QString series = d.filePath(QStringLiteral("INDSERIES.TXT"));
        // Each CRLF row has five tab-separated columns after the quarter code. The 32025 ILC value
        // 137.09 matches the 001532540 response, and the 12025 ILAT value 137.29 matches
        // ilatConnu, so a run without new data must leave this text exactly as written.
        const QByteArray seriesAvant = "Trimestre\tILC\tILC date JO\tILAT\tILAT date JO\r\n"
                                       "32025\t137.09\t\t\t\r\n"
                                       "12025\t135.87\t\t137.29\t\r\n";
        // Each QFile closes when it leaves scope at the end of its loop pass, so both files are
        // complete on disk before the tool starts.
        for (const auto &[nom, contenu] : {std::pair{chemin, FichierEssai}, std::pair{series, seriesAvant}}) {
            QFile f(nom);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenu);
        }
        ServeurHttpEssai serveur;
        QVERIFY(serveur.ecoute());
        serveur.repondre(QStringLiteral("/SERIES_BDM/001515333"), ServeurHttpEssai::Xml(irl));
        serveur.repondre(QStringLiteral("/SERIES_BDM/000008630"), ServeurHttpEssai::Xml(icc));
        // Every row serves the same 001532540 response, whose 2025-Q3 value is already in
        // seriesAvant, so this series never causes a change.
        serveur.repondre(QStringLiteral("/SERIES_BDM/001532540"),
                         ServeurHttpEssai::Xml(ReponseSdmx("001532540", {{"2025-Q3", "137.09", ""}})));
        serveur.repondre(QStringLiteral("/SERIES_BDM/001617112"), ServeurHttpEssai::Xml(ilat));
        // Only indices.txt is passed, so the tool must find INDSERIES.TXT next to it. The base
        // address ends with "/", and each series id is appended after it.
        const ExecutionOutil s =
            LancerOutil({QStringLiteral("--mettre-a-jour-indices"), QStringLiteral("--indices"), chemin,
                         QStringLiteral("--adresse"), serveur.base() + QStringLiteral("/SERIES_BDM/")});
        QCOMPARE(s.code, code);
        // The check is a prefix match, so the tool may print more after the expected lines; the
        // actual output is shown on failure.
        QVERIFY2(s.sortie.startsWith(sortie), s.sortie.constData());
        if (erreur.isEmpty()) {
            QCOMPARE(s.erreurs, QByteArray());
        } else {
            QVERIFY2(QString::fromUtf8(s.erreurs).startsWith(erreur), s.erreurs.constData());
            // Exactly one newline: the whole failure must be reported on a single line.
            QCOMPARE(s.erreurs.count('\n'), 1);
        }
        // "IRL 2008" appears only in the first row's expected output. The required bytes show the
        // new row coded 32026 (quarter digit, then year) with the date in the fourth column and
        // the value in the sixth. It must come directly before the existing 22026 row.
        const bool change = sortie.contains("IRL 2008");
        if (change)
            QVERIFY(Lire(chemin).contains("\r\n32026\t\t\t15/10/2026\t\t149.10\r\n22026\t"));
        else
            QCOMPARE(Lire(chemin), FichierEssai);
        // For the "ILAT nouveau" row, the expected file is seriesAvant with a 22025 row inserted
        // just before 12025, holding 137.60 in the ILAT column and empty other cells. The "ILAT en
        // échec" row has empty expected output, so it lands in the unchanged branch.
        if (sortie.contains("ILAT"))
            QCOMPARE(Lire(series), QByteArray(seriesAvant).replace("12025\t", "22025\t\t\t137.60\t\r\n12025\t"));
        else
            QCOMPARE(Lire(series), seriesAvant);
    }

    // Une adresse de base sans « / » final : l'identifiant de la série s'ajoute
    // comme un élément du chemin, pas collé au dernier.
    void adresseSansBarreFinale()
    {
        QTemporaryDir d;
        const QString chemin = d.filePath(QStringLiteral("indices.txt"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(FichierEssai);
        f.close();
        ServeurHttpEssai serveur;
        QVERIFY(serveur.ecoute());
        serveur.repondre(
            QStringLiteral("/SERIES_BDM/001515333"),
            ServeurHttpEssai::Xml(ReponseSdmx("001515333", {{"2026-Q2", "148.37", "2026-07-12"}})));
        serveur.repondre(QStringLiteral("/SERIES_BDM/000008630"),
                         ServeurHttpEssai::Xml(ReponseSdmx("000008630", {{"2025-Q1", "2146", ""}})));
        serveur.repondre(QStringLiteral("/SERIES_BDM/001532540"),
                         ServeurHttpEssai::Xml(ReponseSdmx("001532540", {{"2025-Q3", "137.09", ""}})));
        serveur.repondre(QStringLiteral("/SERIES_BDM/001617112"),
                         ServeurHttpEssai::Xml(ReponseSdmx("001617112", {{"2025-Q1", "137.29", ""}})));
        // The base has no trailing "/", and the tool must still add one before each series id.
        const ExecutionOutil s =
            LancerOutil({QStringLiteral("--mettre-a-jour-indices"), QStringLiteral("--indices"), chemin,
                         QStringLiteral("--adresse"), serveur.base() + QStringLiteral("/SERIES_BDM")});
        QVERIFY2(s.code == 0, s.erreurs.constData());
        // Exactly four requests, each matching one of the four full paths. A request such as
        // "/SERIES_BDM001515333" would fail the containment check.
        QCOMPARE(serveur.demandes.size(), 4);
        const QStringList attendues = {u"/SERIES_BDM/001515333"_s, u"/SERIES_BDM/000008630"_s,
                                       u"/SERIES_BDM/001532540"_s, u"/SERIES_BDM/001617112"_s};
        for (const QString &demande : serveur.demandes)
            QVERIFY2(attendues.contains(demande), qPrintable(demande));
    }

    // Les échecs du réseau se disent en français et par leur nature ; le fichier ne change pas.
    void echecsDuReseau_data()
    {
        QTest::addColumn<int>("statut"); // 0 : personne n'écoute à l'adresse
        QTest::addColumn<QString>("raison");
        // {base} and {serveur} are placeholders filled in by echecsDuReseau once the address is
        // known.
        QTest::newRow("HTTP 503") << 503
                                  << QStringLiteral("le serveur a répondu HTTP 503 pour {base}/SERIES_BDM/");
        QTest::newRow("connexion refusée") << 0 << QStringLiteral("connexion refusée par {serveur}");
    }
    void echecsDuReseau()
    {
        QFETCH(int, statut);
        QFETCH(QString, raison);
        QTemporaryDir d;
        const QString chemin = d.filePath(QStringLiteral("indices.txt"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(FichierEssai);
        f.close();
        ServeurHttpEssai serveur;
        QVERIFY(serveur.ecoute());
        QString base = serveur.base();
        // For the refused-connection row, a QTcpServer is bound to a free local port only to learn
        // a port number. The server is destroyed at the end of this block, which closes the port,
        // so the tool's connection is refused.
        if (statut == 0) {
            QTcpServer libre;
            QVERIFY(libre.listen(QHostAddress::LocalHost, 0));
            base = QStringLiteral("http://127.0.0.1:%1").arg(libre.serverPort());
        } else {
            // Only the IRL and ICC paths are given the 503 page.
            for (const QString &serie : {QStringLiteral("001515333"), QStringLiteral("000008630")})
                serveur.repondre(QStringLiteral("/SERIES_BDM/") + serie,
                                 ServeurHttpEssai::Page(statut, "<html>Service Unavailable</html>"));
        }
        const ExecutionOutil s =
            LancerOutil({QStringLiteral("--mettre-a-jour-indices"), QStringLiteral("--indices"), chemin,
                         QStringLiteral("--adresse"), base + QStringLiteral("/SERIES_BDM/")});
        QCOMPARE(s.code, 1);
        const QString erreurs = QString::fromUtf8(s.erreurs);
        QVERIFY2(erreurs.startsWith(QStringLiteral("Mise à jour des indices impossible : ") +
                                    QString(raison).replace(u"{base}"_s, base).replace(u"{serveur}"_s, base.mid(7))),
                 qPrintable(erreurs));
        // The message must end by naming both files, the second being INDSERIES.TXT in the same
        // directory, even though this test never creates it.
        QVERIFY2(erreurs.endsWith(QStringLiteral(". Les fichiers %1 et %2 n'ont pas changé.\n")
                                      .arg(chemin, d.filePath(QStringLiteral("INDSERIES.TXT")))),
                 qPrintable(erreurs));
        QCOMPARE(Lire(chemin), FichierEssai);
    }

    // An --adresse option with no value is a usage error, code 2, distinct from the code 1 of a
    // failed update.
    void optionsMalFormees()
    {
        const ExecutionOutil s =
            LancerOutil({QStringLiteral("--mettre-a-jour-indices"), QStringLiteral("--adresse")});
        QCOMPARE(s.code, 2);
        QVERIFY(s.erreurs.startsWith("Usage : varonel-calcul --mettre-a-jour-indices"));
    }
};

VARONEL_TEST(TestCliMajIndices)
#include "TestCliMajIndices.moc"
