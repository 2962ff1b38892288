/*
 * Runs the tool with --tables and checks the index table text, both for the installed file and for
 * files written by the test. It also checks refusals for missing, empty, commented-only, HTML or
 * directory index files, with both --tables and a --json balance. The expected text for the
 * installed file is rebuilt in-process with ChargerIndices and TexteCopieIndices, so the
 * command-line output must match that copy. Rows are separated by a lone CR, cells by tabs, with
 * decimal commas and day/month/year dates.
 */
#include "CheminsTests.h"
#include "DialoguesEnregistres.h"
#include "LanceurTests.h"
#include "ProcessusOutil.h"
#include "indices/TablesIndices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// Always writes the content to INDINSEE.TXT in d and returns that path; an empty array yields an
// empty file.
QString Ecrire(const QTemporaryDir &d, const QByteArray &contenu)
{
    const QString chemin = d.filePath(QStringLiteral("INDINSEE.TXT"));
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(contenu);
    return chemin;
}
} // namespace

class TestCliTables : public QObject
{
    Q_OBJECT
private slots:
    void tablesDuFichierLivre()
    {
        const ExecutionOutil s = LancerOutil({QStringLiteral("--tables")});
        QCOMPARE(s.code, 0);
        QCOMPARE(s.erreurs, QByteArray());
        // No '\n' anywhere: lines end with a lone CR.
        QVERIFY(!s.sortie.contains('\n'));

        TablesIndices t;
        DialoguesEnregistres dialogues;
        QVERIFY(ChargerIndices(t, QStringLiteral(VARONEL_BIN "/INDINSEE.TXT"), dialogues));
        const QList<QByteArray> lignes = s.sortie.split('\r');
        // L'en-tête, un trimestre par ligne, et rien après le dernier CR.
        QCOMPARE(lignes.size(), t.NombreIndices() + 2);
        QVERIFY(lignes.first().startsWith("Trimestre\tIndice Insee\tMoyenne des 4 derniers indices\t"));
        QCOMPARE(lignes.last(), QByteArray());
        QCOMPARE(s.sortie, TexteCopieIndices(t).toUtf8());
        // Nombres à la française, dates jour/mois/année.
        QVERIFY(s.sortie.contains("\r1er tr. 2025\t2146\t2150,5\t28/06/2025\t\t145,47\t16/04/2025\r"));
    }

    void tablesDUnFichierDonne()
    {
        QTemporaryDir d;
        // The line starting with ' is a comment and produces no row. The traced output places
        // input columns differently: 1278 and 13/01/2006 fill the Insee columns, the average
        // column shows 0, 101.8 becomes 101,8, and the 145.77 of the 32025 row falls under the
        // ">02/08" column.
        const QString chemin = Ecrire(d, "'Essai\r\n"
                                         "32025\t\t\t16/10/2025\t\t145.77\r\n"
                                         "32005\t13/01/2006\t1278\t14/10/2005\t101.8\t\r\n");
        const ExecutionOutil s =
            LancerOutil({QStringLiteral("--indices"), chemin, QStringLiteral("--tables")});
        QCOMPARE(s.code, 0);
        QCOMPARE(s.erreurs, QByteArray());
        QCOMPARE(QString::fromUtf8(s.sortie),
                 QStringLiteral("Trimestre\tIndice Insee\tMoyenne des 4 derniers indices\t"
                                "Date de parution au Journal Officiel\tIndice de référence des loyers\t"
                                "Indice de référence des loyers>02/08\tDate de parution au Journal Officiel\r"
                                "3è tr. 2025\t\t\t\t\t145,77\t16/10/2025\r"
                                "3è tr. 2005\t1278\t0\t13/01/2006\t101,8\t\t14/10/2005\r"));
    }

    void fichierDesIndicesAbsent()
    {
        QTemporaryDir d;
        const ExecutionOutil s =
            LancerOutil({QStringLiteral("--indices"), d.filePath(QStringLiteral("absent.txt")),
                         QStringLiteral("--tables")});
        // A missing file gives code 1 and nothing on standard output.
        QCOMPARE(s.code, 1);
        QCOMPARE(s.sortie, QByteArray());
        QCOMPARE(QString::fromUtf8(s.erreurs).trimmed(),
                 QStringLiteral("Fichier des indices introuvable. (Contrôler avant réinstallation la présence du "
                                "fichier INDINSEE.TXT)."));
    }

    // Des tables vides ou illisibles ne donnent ni table ni solde : code 1, la
    // raison sur la sortie d'erreur, rien sur la sortie (un solde de 0,00 serait faux).
    void indicesInutilisables_data()
    {
        QTest::addColumn<QString>("nom"); // fichier créé dans un dossier temporaire
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("dossier"); // un dossier à la place du fichier
        QTest::addColumn<QStringList>("commande");
        QTest::addColumn<QString>("raison"); // vide : celle du fichier sans indice
        const QString introuvable = QStringLiteral("Fichier des indices introuvable. (Contrôler avant "
                                                   "réinstallation la présence du fichier INDINSEE.TXT).");
        const QStringList tables{QStringLiteral("--tables")};
        const QStringList solde{QStringLiteral("--json"),
                                QStringLiteral(VARONEL_FIXTURES "/dossiers/Dupont-francs-2002.vrn")};
        // Each case runs twice, once with --tables and once as a --json balance on a fixture case,
        // so both commands must refuse unusable tables the same way. Row names read like "fichier
        // vide, tables".
        for (const auto &[libelle, commande] : {std::pair{"tables", tables}, std::pair{"solde", solde}}) {
            const auto ligne = [libelle](const char *cas) -> QTestData & {
                return QTest::addRow("%s, %s", cas, libelle);
            };
            ligne("fichier vide") << u"INDINSEE.TXT"_s << QByteArray() << false << commande << QString();
            ligne("commentaires seuls") << u"INDINSEE.TXT"_s << QByteArray("'Indices\r\n\r\n'Rien\r\n")
                                        << false << commande << QString();
            ligne("page HTML") << u"INDINSEE.TXT"_s
                               << QByteArray("<html>\r\n<body>Portail captif</body>\r\n</html>\r\n") << false
                               << commande << QString();
            ligne("fichier absent") << u"absent.txt"_s << QByteArray() << false << commande << introuvable;
            ligne("un dossier") << u"INDINSEE.TXT"_s << QByteArray() << true << commande << introuvable;
        }
    }
    void indicesInutilisables()
    {
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        QFETCH(bool, dossier);
        QFETCH(QStringList, commande);
        QFETCH(QString, raison);
        QTemporaryDir d;
        const QString chemin = d.filePath(nom);
        // The "un dossier" row creates a directory named INDINSEE.TXT, and the absent.txt row
        // writes nothing. Every other row writes its content, even an empty one.
        if (dossier)
            QVERIFY(QDir(d.path()).mkdir(nom));
        else if (nom != u"absent.txt"_s)
            QCOMPARE(Ecrire(d, contenu), chemin);
        const ExecutionOutil s = LancerOutil(QStringList{QStringLiteral("--indices"), chemin} + commande);
        QCOMPARE(s.code, 1);
        QCOMPARE(s.sortie, QByteArray());
        const QString erreurs = QString::fromUtf8(s.erreurs);
        // An empty reason stands for the message about a file with no index, which names the exact
        // path.
        if (raison.isEmpty())
            raison = u"Le fichier des indices "_s + chemin +
                     u" ne contient aucun indice : aucun calcul n'est possible"_s;
        // Only the end is checked, so earlier lines on standard error are allowed.
        QVERIFY2(erreurs.endsWith(raison + u'\n'), qPrintable(erreurs));
    }

    void fichierCorrompuSignaleMaisLu()
    {
        QTemporaryDir d;
        const QString chemin = Ecrire(d, "42015\t15/01/2016\t1629\t15/01/2016\t\t125,28\r\n");
        const ExecutionOutil s =
            LancerOutil({QStringLiteral("--indices"), chemin, QStringLiteral("--tables")});
        // Corruption is reported on standard error, yet the run succeeds with code 0. This differs
        // from indicesInutilisables, where unusable tables give code 1.
        QCOMPARE(s.code, 0);
        QCOMPARE(QString::fromUtf8(s.erreurs).trimmed(), QStringLiteral("Fichier des indices corrompu"));
        // La fin de la valeur, coupée à la virgule, prend une ligne à part.
        QCOMPARE(s.sortie.count('\r'), 3);
        QVERIFY(s.sortie.contains("\r4è tr. 2015\t1629\t0\t15/01/2016\t\t125\t15/01/2016\r\t\t\t\t\t\t\r"));
    }
};

VARONEL_TEST(TestCliTables)
#include "TestCliTables.moc"
