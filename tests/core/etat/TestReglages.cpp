/*
 * Checks how Reglages reads and writes settings through an in-memory environment. Each test
 * installs an EnvironnementMemoire with DefinirEnvironnement, works through Reglages, then resets
 * the global with DefinirEnvironnement(nullptr), mostly before comparing, so a failed comparison
 * does not leave it pointing at a destroyed local. User settings come from env.reglages under
 * "SECTION/KEY" names. INI settings come from files in env.dossier, where
 * Demarrage::ChoisirFichierIni must run first to fix which file is read.
 */
#include "FichiersEssai.h"
#include "LanceurTests.h"
#include "etat/Demarrage.h"
#include "etat/Reglages.h"
#include "shell/Environnement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestReglages : public QObject
{
    Q_OBJECT
private slots:
    // Réglages de l'utilisateur : la valeur par défaut quand la clé manque,
    // sinon la lecture propre à leur genre.
    void reglagesUtilisateur_data()
    {
        QTest::addColumn<QString>("cle");    // "SECTION/CLE"
        QTest::addColumn<QString>("valeur"); // nul : absente
        QTest::addColumn<QString>("lu");
        QTest::newRow("son, absent : oui") << u"GENERAL/BOUTON"_s << QString() << u"1"_s;
        QTest::newRow("son coupé") << u"GENERAL/BOUTON"_s << u"0"_s << u"0"_s;
        // An empty stored value is not the same as a missing one: the missing key gives the
        // default true, while the empty text reads false.
        QTest::newRow("son, valeur vide : non") << u"GENERAL/BOUTON"_s << u""_s << u"0"_s;
        QTest::newRow("mise à jour, absente : non") << u"MAJ/AUTOMATIQUE"_s << QString() << u"0"_s;
        // A word such as "oui" reads false; only the row with "1" reads true.
        QTest::newRow("mise à jour, « oui » : non") << u"MAJ/AUTOMATIQUE"_s << u"oui"_s << u"0"_s;
        QTest::newRow("mise à jour voulue") << u"MAJ/AUTOMATIQUE"_s << u"1"_s << u"1"_s;
        QTest::newRow("type absent : habitation") << u"GENERAL/TYPE"_s << QString() << u"0"_s;
        // Surrounding spaces are tolerated: " 1 " still reads as 1.
        QTest::newRow("type commercial") << u"GENERAL/TYPE"_s << u" 1 "_s << u"1"_s;
        QTest::newRow("type illisible : 0") << u"GENERAL/TYPE"_s << u"commercial"_s << u"0"_s;
        // TypeBail comes back as a number and is printed with QString::number, so "1,5" showing as
        // "1.5" means the comma was read as the decimal separator.
        QTest::newRow("type 1,5 lu tel quel") << u"GENERAL/TYPE"_s << u"1,5"_s << u"1.5"_s;
    }
    void reglagesUtilisateur()
    {
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        QFETCH(QString, lu);
        EnvironnementMemoire env;
        // A null valeur leaves the key out to exercise the default; an empty string is still
        // inserted.
        if (!valeur.isNull())
            env.reglages.insert(cle, valeur);
        DefinirEnvironnement(&env);
        QString obtenu;
        // The key chooses which Reglages entry to read. Booleans become "1" or "0" so that every
        // row compares as text.
        if (cle == u"GENERAL/BOUTON")
            obtenu = Reglages::Lire(Reglages::BoutonSonore) ? u"1"_s : u"0"_s;
        else if (cle == u"MAJ/AUTOMATIQUE")
            obtenu = Reglages::Lire(Reglages::MajAutoAppli) ? u"1"_s : u"0"_s;
        else
            obtenu = QString::number(Reglages::Lire(Reglages::TypeBail));
        // Reset before comparing: env is a local, and a failing QCOMPARE returns before any later
        // reset could run.
        DefinirEnvironnement(nullptr);
        QCOMPARE(obtenu, lu);
    }

    // Les réglages des fichiers INI se lisent dans le fichier choisi au
    // démarrage (ici le fichier de repli, faute de Varonel.ini) et s'écrivent
    // toujours dans Varonel.ini ; l'emplacement des versions ne se lit que
    // dans Varonel.ini. Une clé vide n'est pas une clé absente.
    void fichiersIni()
    {
        QTemporaryDir dossier;
        EnvironnementMemoire env;
        env.dossier = dossier.path();
        DefinirEnvironnement(&env);
        const QString repli = dossier.filePath(Reglages::NomFichierIniRepli);
        const QString varonel = dossier.filePath(Reglages::NomFichierIni);
        // The fallback holds an empty ADRESSEINDICES, CHECKMAJ=1, and an EMPLACEMENT in [MAJ]. It
        // is compared byte for byte at the end to prove that writes never touch it.
        const QByteArray contenuRepli = "[FTP]\r\nADRESSEINDICES=\r\nCHECKMAJ=1\r\n[MAJ]\r\nEMPLACEMENT=x\r\n";
        QVERIFY(Ecrire(repli, contenuRepli));
        // Only the fallback exists in the folder, so the startup choice falls on it, as the next
        // comparison confirms.
        Demarrage::ChoisirFichierIni();
        QCOMPARE(Reglages::FichierIniLu(), repli);

        // Reads true from CHECKMAJ=1 in the fallback. Writing false later produces CHECKMAJ=0 in
        // the main file.
        QVERIFY(Reglages::Lire(Reglages::MajAutoIndices));
        const QString adresse = Reglages::Lire(Reglages::AdresseIndices);
        const QString derniere = Reglages::Lire(Reglages::DerniereMajIndices);
        // Null even though the fallback has EMPLACEMENT=x, because this entry is read only from
        // the main INI file, which does not exist yet.
        const QString emplacement = Reglages::Lire(Reglages::EmplacementMaj);
        // Writes go to the main INI file and create it. The expected content is just these two
        // keys, in write order, under [FTP].
        QVERIFY(Reglages::Ecrire(Reglages::DerniereMajIndices, u"15/06/2026"_s));
        QVERIFY(Reglages::Ecrire(Reglages::MajAutoIndices, false));
        // Still null after the write, because reads keep using the file chosen at startup rather
        // than the file just written.
        const QString relue = Reglages::Lire(Reglages::DerniereMajIndices);
        DefinirEnvironnement(nullptr);

        QVERIFY(!adresse.isNull());
        // ADRESSEINDICES= is present but empty, so the result is a non-null empty string.
        // DerniereMajIndices is absent, so it gives null.
        QVERIFY(adresse.isEmpty());
        QVERIFY(derniere.isNull());
        QVERIFY(emplacement.isNull());
        QCOMPARE(Lire(varonel), QByteArray("[FTP]\r\nDERNIEREMAJINDICES=15/06/2026\r\nCHECKMAJ=0\r\n"));
        QCOMPARE(Lire(repli), contenuRepli);
        // Le fichier lu reste celui du démarrage pendant toute la séance.
        QVERIFY(relue.isNull());
    }

    // Position de la fenêtre relue des réglages de l'utilisateur : une valeur
    // démesurée ou qui n'est pas un nombre (1e300, "nan") donnait une conversion
    // en entier sans définition ; elle donne maintenant la fenêtre centrée.
    void positionFenetre_data()
    {
        QTest::addColumn<QString>("gauche");
        QTest::addColumn<QString>("haut");
        QTest::addColumn<std::optional<QPoint>>("attendu");
        // Stored values are fifteen times the pixel position: 1500 / 15 = 100 and -300 / 15 = -20.
        QTest::newRow("ordinaire") << u"1500"_s << u"-300"_s << std::optional<QPoint>(QPoint(100, -20));
        QTest::newRow("1e300") << u"1e300"_s << u"0"_s << std::optional<QPoint>();
        QTest::newRow("-1e300") << u"0"_s << u"-1e300"_s << std::optional<QPoint>();
        QTest::newRow("nan") << u"nan"_s << u"0"_s << std::optional<QPoint>();
        QTest::newRow("inf") << u"0"_s << u"inf"_s << std::optional<QPoint>();
        QTest::newRow("texte") << u"gauche"_s << u"0"_s << std::optional<QPoint>();
        // A missing left key alone is enough to give no position, even though the top key is
        // present.
        QTest::newRow("absente") << QString() << u"0"_s << std::optional<QPoint>();
        // 14999985 / 15 = 999999 is accepted, while 15000000, which would give 1000000, is
        // refused. The bound therefore lies at a quotient of one million.
        QTest::newRow("juste sous la limite") << u"14999985"_s << u"0"_s << std::optional<QPoint>(QPoint(999999, 0));
        QTest::newRow("à la limite") << u"15000000"_s << u"0"_s << std::optional<QPoint>();
    }
    void positionFenetre()
    {
        QFETCH(QString, gauche);
        QFETCH(QString, haut);
        QFETCH(std::optional<QPoint>, attendu);
        EnvironnementMemoire env;
        // A null gauche leaves the left key out; the top key is always stored.
        if (!gauche.isNull())
            env.reglages.insert(u"POSITION/LEFTVARONEL"_s, gauche);
        env.reglages.insert(u"POSITION/TOPVARONEL"_s, haut);
        DefinirEnvironnement(&env);
        const std::optional<QPoint> lu = Reglages::PositionFenetre();
        DefinirEnvironnement(nullptr);
        QCOMPARE(lu, attendu);
    }

    // Writing applies the same factor: -7 is stored as "-105" and 200000 as "3000000". Reading
    // those back returns the original point, so both directions use one scale.
    void positionEcrite()
    {
        EnvironnementMemoire env;
        DefinirEnvironnement(&env);
        Reglages::EcrirePositionFenetre(QPoint(-7, 200000));
        const std::optional<QPoint> relue = Reglages::PositionFenetre();
        DefinirEnvironnement(nullptr);
        QCOMPARE(env.reglages.value(u"POSITION/LEFTVARONEL"_s), u"-105"_s);
        QCOMPARE(env.reglages.value(u"POSITION/TOPVARONEL"_s), u"3000000"_s);
        QCOMPARE(relue, std::optional<QPoint>(QPoint(-7, 200000)));
    }
};

VARONEL_TEST(TestReglages)
#include "TestReglages.moc"
