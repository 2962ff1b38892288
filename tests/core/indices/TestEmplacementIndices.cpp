/*
 * Checks where the index file is looked for, using the inherited folder logic of Environnement
 * driven only by the executable folder that EnvironnementDossier reports. In a portable layout
 * everything lives beside the executable. In an installed layout, with the executable under
 * usr/bin, resources come from a share folder next to it, and a user copy in the data folder wins
 * when its newest quarter, as read by TrimestreLePlusRecent, is not older than the shipped file's.
 */
#include "LanceurTests.h"
#include "indices/EmplacementIndices.h"
#include "shell/Environnement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Le vrai choix des dossiers, sur un dossier d'exécutable de test.
class EnvironnementDossier : public Environnement
{
public:
    // Set before DefinirEnvironnement. The resource, data and folder paths checked below are all
    // derived from this one value.
    QString programme;
    QString dossierProgramme() const override { return programme; }
};

// Creates missing parent folders first so that nested paths such as usr/share/... can be written.
// A QVERIFY in this void helper returns only from the helper and records the failure.
void Ecrire(const QString &chemin, const QByteArray &contenu)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// Builds a minimal index file: a comment, a blank line, then one record whose first field is the
// given quarter key, so files differ only by how recent they are.
QByteArray Fichier(const QByteArray &cle)
{
    return "' Indices\r\n\r\n" + cle + "\t01/01/2026\t2100\t01/01/2026\t\t146.2\r\n";
}
} // namespace

class TestEmplacementIndices : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function, including failed ones, so the global never keeps pointing at
    // a destroyed local env.
    void cleanup() { DefinirEnvironnement(nullptr); }

    // Copie portable : tout vit dans le dossier de l'exécutable, la copie de
    // l'utilisateur n'est jamais lue.
    void portable()
    {
        QTemporaryDir d;
        EnvironnementDossier env;
        env.programme = d.path();
        Ecrire(d.filePath(u"INDINSEE.TXT"_s), Fichier("12026"));
        DefinirEnvironnement(&env);
        QVERIFY(!env.modeInstalle());
        QCOMPARE(env.dossierRessources(), d.path());
        QCOMPARE(env.dossierDonnees(), d.path());
        QCOMPARE(env.dossierDossiers(), d.path());
        QCOMPARE(CheminIndicesEnService(), d.filePath(u"INDINSEE.TXT"_s));
    }

    // Installé : ressources dans ../share/varonel, données de l'utilisateur à
    // part ; la copie de l'utilisateur sert quand elle n'est pas plus ancienne.
    void installe_data()
    {
        QTest::addColumn<QByteArray>("copie"); // vide : pas de copie
        QTest::addColumn<bool>("copieEnService");
        // Equal quarters count as "not older", so the copy is used. A copy with no readable
        // quarter never wins, whatever its content.
        QTest::newRow("pas de copie") << QByteArray() << false;
        QTest::newRow("copie plus récente") << Fichier("22026") << true;
        QTest::newRow("copie du même trimestre") << Fichier("12026") << true;
        QTest::newRow("copie plus ancienne") << Fichier("42025") << false;
        QTest::newRow("copie sans trimestre") << QByteArray("<html>portail</html>\r\n") << false;
    }
    void installe()
    {
        QFETCH(QByteArray, copie);
        QFETCH(bool, copieEnService);
        QTemporaryDir d;
        EnvironnementDossier env;
        env.programme = d.filePath(u"usr/bin"_s);
        QVERIFY(QDir().mkpath(env.programme));
        const QString livre = d.filePath(u"usr/share/varonel/INDINSEE.TXT"_s);
        Ecrire(livre, Fichier("12026"));
        DefinirEnvironnement(&env);
        QVERIFY(env.modeInstalle());
        QCOMPARE(env.dossierRessources(), d.filePath(u"usr/share/varonel"_s));
        QVERIFY(env.dossierDonnees() != env.dossierProgramme());
        QVERIFY(env.dossierDossiers().endsWith(u"/Varonel"_s));
        QCOMPARE(CheminIndicesLivre(), livre);
        const QString utilisateur = CheminIndicesUtilisateur();
        QVERIFY(utilisateur.startsWith(env.dossierDonnees()));
        // The user data folder is outside the temporary directory, so a copy left by an earlier
        // row or a real run is removed before and after each row.
        QFile::remove(utilisateur);
        if (!copie.isEmpty())
            Ecrire(utilisateur, copie);
        QCOMPARE(CheminIndicesEnService(), copieEnService ? utilisateur : livre);
        QFile::remove(utilisateur);
    }

    void trimestreLePlusRecent_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<int>("trimestre");
        // The key is the quarter digit followed by the year, and the result is year*10+quarter:
        // "32025" gives 20253, skipping the comment and blank lines.
        QTest::newRow("commentaires puis données") << Fichier("32025") << 20253;
        // A comma before the key is tolerated: ",12024" still gives 20241.
        QTest::newRow("virgule avant la clé") << QByteArray(",12024\t\t\t\t\t\r\n") << 20241;
        // Quarter 5 is not a quarter, so the result is 0, the same as for an empty file.
        QTest::newRow("clé illisible") << QByteArray("52024\t\t\t\t\t\r\n") << 0;
        QTest::newRow("vide") << QByteArray() << 0;
    }
    void trimestreLePlusRecent()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(int, trimestre);
        QTemporaryDir d;
        Ecrire(d.filePath(u"I.TXT"_s), contenu);
        QCOMPARE(TrimestreLePlusRecent(d.filePath(u"I.TXT"_s)), trimestre);
    }
};

VARONEL_TEST(TestEmplacementIndices)
#include "TestEmplacementIndices.moc"
