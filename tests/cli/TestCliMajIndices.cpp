// varonel-calcul --mettre-a-jour-indices contre le serveur HTTP de l'essai.
#include "../core/indices/ReponsesInsee.h"
#include "CheminsTests.h"
#include "LanceurTests.h"
#include "ProcessusOutil.h"
#include "ServeurHttpEssai.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
QByteArray Lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestCliMajIndices : public QObject
{
    Q_OBJECT
private slots:
    void miseAJour_data()
    {
        QTest::addColumn<QByteArray>("irl");
        QTest::addColumn<QByteArray>("icc");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("sortie");
        QTest::addColumn<QString>("erreur");
        const QByteArray iccConnu = ReponseSdmx("000008630", {{"2025-Q1", "2146", ""}});
        QTest::newRow("nouveau trimestre et trou comblé")
            << ReponseSdmx("001515333", {{"2026-Q3", "149.10", "2026-10-15"}, {"2026-Q2", "148.37", "2026-07-12"}})
            << ReponseSdmx("000008630", {{"2025-Q2", "2180", ""}, {"2025-Q1", "2146", ""}}) << 0
            << QByteArray("3è tr. 2026 ajouté : IRL 2008 149,10, parution 15/10/2026\n"
                          "2è tr. 2025 modifié : ICC 2180\n")
            << QString();
        QTest::newRow("rien de nouveau") << ReponseSdmx("001515333", {{"2026-Q2", "148.37", "2026-07-12"}}) << iccConnu
                                         << 0 << QByteArray("Aucun changement") << QString();
        QTest::newRow("page HTML") << QByteArray("<html><body>Portail</body></html>") << iccConnu << 1 << QByteArray()
                                   << QStringLiteral("Mise à jour des indices impossible : ");
    }
    void miseAJour()
    {
        QFETCH(QByteArray, irl);
        QFETCH(QByteArray, icc);
        QFETCH(int, code);
        QFETCH(QByteArray, sortie);
        QFETCH(QString, erreur);
        // Seul le fichier donné change, et seulement quand la mise à jour réussit.
        QTemporaryDir d;
        const QString chemin = d.filePath(QStringLiteral("indices.txt"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(FichierEssai);
        f.close();
        ServeurHttpEssai serveur;
        QVERIFY(serveur.ecoute());
        serveur.repondre(QStringLiteral("/SERIES_BDM/001515333"), ServeurHttpEssai::Xml(irl));
        serveur.repondre(QStringLiteral("/SERIES_BDM/000008630"), ServeurHttpEssai::Xml(icc));
        const ExecutionOutil s =
            LancerOutil({QStringLiteral("--mettre-a-jour-indices"), QStringLiteral("--indices"), chemin,
                         QStringLiteral("--adresse"), serveur.base() + QStringLiteral("/SERIES_BDM/")});
        QCOMPARE(s.code, code);
        QVERIFY2(s.sortie.startsWith(sortie), s.sortie.constData());
        if (erreur.isEmpty()) {
            QCOMPARE(s.erreurs, QByteArray());
        } else {
            QVERIFY2(QString::fromUtf8(s.erreurs).startsWith(erreur), s.erreurs.constData());
            QCOMPARE(s.erreurs.count('\n'), 1);
        }
        const bool change = sortie.endsWith('\n');
        if (change)
            QVERIFY(Lire(chemin).contains("\r\n32026\t\t\t15/10/2026\t\t149.10\r\n22026\t"));
        else
            QCOMPARE(Lire(chemin), FichierEssai);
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
        const ExecutionOutil s =
            LancerOutil({QStringLiteral("--mettre-a-jour-indices"), QStringLiteral("--indices"), chemin,
                         QStringLiteral("--adresse"), serveur.base() + QStringLiteral("/SERIES_BDM")});
        QVERIFY2(s.code == 0, s.erreurs.constData());
        QCOMPARE(serveur.demandes.size(), 2);
        for (const QString &demande : serveur.demandes)
            QVERIFY2(demande == u"/SERIES_BDM/001515333" || demande == u"/SERIES_BDM/000008630",
                     qPrintable(demande));
    }

    // Les échecs du réseau se disent en français et par leur nature ; le fichier ne change pas.
    void echecsDuReseau_data()
    {
        QTest::addColumn<int>("statut"); // 0 : personne n'écoute à l'adresse
        QTest::addColumn<QString>("raison");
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
        if (statut == 0) {
            QTcpServer libre;
            QVERIFY(libre.listen(QHostAddress::LocalHost, 0));
            base = QStringLiteral("http://127.0.0.1:%1").arg(libre.serverPort());
        } else {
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
        QVERIFY2(erreurs.endsWith(QStringLiteral(". Le fichier %1 n'a pas changé.\n").arg(chemin)),
                 qPrintable(erreurs));
        QCOMPARE(Lire(chemin), FichierEssai);
    }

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
