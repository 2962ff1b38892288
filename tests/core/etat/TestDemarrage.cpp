/*
 * Checks Demarrage's start-up steps against an in-memory EnvironnementMemoire rooted in a fresh
 * temporary program folder. AvantFenetre loads INDINSEE.TXT and the settings. ApresFenetre reports
 * the two update boxes and chooses between Varonel.ini and the fallback Indinsee.ini.
 * AssocierExtension writes the per-user desktop entry and MIME package for .vrn files and starts
 * the database tools. init installs the environment with DefinirEnvironnement and writes a
 * one-line index file before creating IndicesEnService, and cleanup detaches it before freeing
 * both. The local helpers create, date and read files, with an empty read meaning the file is
 * absent.
 */
#include "CheminsTests.h"
#include "DialoguesEnregistres.h"
#include "LanceurTests.h"
#include "indices/IndicesEnService.h"
#include "shell/Ini.h"
#include "etat/Demarrage.h"
#include "shell/Environnement.h"
#include "shell/TableReglages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "shell/Fichiers.h"

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Creates missing parent folders, then overwrites the file; a failed open only leaves this helper.
void Ecrire(const QString &chemin, const QByteArray &contenu)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}
// An empty file is created first so that a cache file that never existed can still be given a
// modification time.
void Dater(const QString &chemin, const QDateTime &t)
{
    QFile f(chemin);
    if (!f.exists())
        Ecrire(chemin, "");
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(t, QFileDevice::FileModificationTime));
}
// An empty result also stands for a missing file in the comparisons below.
QByteArray Lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class TestDemarrage : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dossier;
    // The fake environment: tests set its fields (folder, settings map, audio outputs, install
    // flag) and read back what was asked of it, such as audio lookups and started programs.
    EnvironnementMemoire m_env;
    // Created in init after INDINSEE.TXT exists, and destroyed in cleanup before the folder.
    std::unique_ptr<IndicesEnService> m_indices;

    QString programme(const QString &nom) const { return m_dossier->filePath(nom); }

private slots:
    void init()
    {
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        // Reassigned so that counters and started programs from the previous test do not carry
        // over.
        m_env = EnvironnementMemoire();
        m_env.dossier = m_dossier->path();
        m_env.donneesUtilisateur = m_dossier->filePath(QStringLiteral("share"));
        m_env.executable = m_dossier->filePath(QStringLiteral("varonel"));
        // One audio output by default; rows in reglages change it.
        m_env.sortiesAudio = 1;
        DefinirEnvironnement(&m_env);
        // A single index line, so that loading yields exactly one index.
        Ecrire(programme(QStringLiteral("INDINSEE.TXT")), "12005\t15/07/2005\t1270\t\t\t\r\n");
        m_indices = std::make_unique<IndicesEnService>();
    }
    void cleanup()
    {
        // The environment is detached first, then the index object and the temporary folder are
        // released.
        DefinirEnvironnement(nullptr);
        m_indices.reset();
        m_dossier.reset();
    }

    void sansAucunReglage()
    {
        DialoguesEnregistres dialogues;
        QVERIFY(Demarrage::AvantFenetre(*m_indices, dialogues));
        QCOMPARE(dialogues.messages.size(), 0);
        QCOMPARE(m_indices->chemin, programme(QStringLiteral("INDINSEE.TXT")));
        QCOMPARE(m_indices->tables.NombreIndices(), 1);
        // La sortie audio n'est cherchée qu'au premier son, une seule fois.
        QCOMPARE(m_env.demandesAudio, 0);
        QVERIFY(m_env.sonPossible());
        QVERIFY(m_env.sonPossible());
        QCOMPARE(m_env.demandesAudio, 1);
        QVERIFY(Reglages::Lire(Reglages::BoutonSonore));

        // With no ini files, neither box is ticked, Indinsee.ini is the ini in use, and
        // Varonel.ini is not created.
        const Demarrage::CasesMaj cases = Demarrage::ApresFenetre(false);
        QVERIFY(!cases.indices);
        QVERIFY(!cases.appli);
        QCOMPARE(m_env.fichierIni(), programme(QStringLiteral("Indinsee.ini")));
        QVERIFY(!QFile::exists(programme(QStringLiteral("Varonel.ini"))));
        // Lire n'écrit rien dans les réglages.
        QVERIFY(m_env.reglages.isEmpty());
    }

    void reglages_data()
    {
        // "-" leaves a setting out of the map. The sound button is on unless GENERAL/BOUTON is "0"
        // or empty. Automatic update is on only for MAJ/AUTOMATIQUE "1". Sound is possible
        // whenever at least one audio output exists.
        QTest::addColumn<QString>("bouton");       // "-" : réglage absent
        QTest::addColumn<QString>("automatique");
        QTest::addColumn<int>("sorties");
        QTest::addColumn<bool>("boutonSonore");
        QTest::addColumn<bool>("majAuto");
        QTest::addColumn<bool>("sonPossible");
        QTest::newRow("son coupé") << QStringLiteral("0") << QStringLiteral("-") << 1 << false << false << true;
        QTest::newRow("son voulu") << QStringLiteral("1") << QStringLiteral("-") << 1 << true << false << true;
        QTest::newRow("bouton vide") << QString() << QStringLiteral("-") << 1 << false << false << true;
        QTest::newRow("sans sortie audio") << QStringLiteral("1") << QStringLiteral("-") << 0 << true << false << false;
        QTest::newRow("deux sorties audio") << QStringLiteral("-") << QStringLiteral("-") << 2 << true << false << true;
        QTest::newRow("mise à jour automatique") << QStringLiteral("-") << QStringLiteral("1") << 1 << true << true << true;
        QTest::newRow("mise à jour coupée") << QStringLiteral("-") << QStringLiteral("0") << 1 << true << false << true;
        QTest::newRow("mise à jour vide") << QStringLiteral("-") << QString() << 1 << true << false << true;
    }
    void reglages()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, automatique);
        QFETCH(int, sorties);
        QFETCH(bool, boutonSonore);
        QFETCH(bool, majAuto);
        QFETCH(bool, sonPossible);
        if (bouton != u"-")
            m_env.reglages.insert(QStringLiteral("GENERAL/BOUTON"), bouton);
        if (automatique != u"-")
            m_env.reglages.insert(QStringLiteral("MAJ/AUTOMATIQUE"), automatique);
        m_env.sortiesAudio = sorties;
        DialoguesEnregistres dialogues;
        QVERIFY(Demarrage::AvantFenetre(*m_indices, dialogues));
        const Demarrage::CasesMaj cases = Demarrage::ApresFenetre(false);
        QCOMPARE(Reglages::Lire(Reglages::BoutonSonore), boutonSonore);
        QCOMPARE(cases.appli, majAuto);
        QCOMPARE(m_env.sonPossible(), sonPossible);
    }

    void fichierDesIndicesAbsent()
    {
        QFile::remove(programme(QStringLiteral("INDINSEE.TXT")));
        m_env.reglages.insert(QStringLiteral("GENERAL/BOUTON"), QStringLiteral("1"));
        DialoguesEnregistres dialogues;
        // Without INDINSEE.TXT, AvantFenetre fails with one error message and loads no index.
        QVERIFY(!Demarrage::AvantFenetre(*m_indices, dialogues));
        QCOMPARE(dialogues.messages.size(), 1);
        QCOMPARE(dialogues.messages[0].texte,
                 QStringLiteral("Fichier des indices introuvable. (Contrôler avant réinstallation la présence du "
                                "fichier INDINSEE.TXT)."));
        QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Installation incomplète, ou mauvais paramètres"));
        QCOMPARE(dialogues.messages[0].icone, Icone::Erreur);
        QCOMPARE(m_indices->tables.NombreIndices(), 0);
    }

    void checkMaj_data()
    {
        // CHECKMAJ in section FTP: an existing Varonel.ini wins even without the key; otherwise
        // Indinsee.ini is read, and only a value of exactly 1 there is copied into a new
        // Varonel.ini. "oui" does not tick the box.
        QTest::addColumn<QByteArray>("indinsee"); // vide : fichier absent
        QTest::addColumn<QByteArray>("varonel");
        QTest::addColumn<bool>("coche");
        QTest::addColumn<QString>("fichierIni");
        QTest::addColumn<QByteArray>("varonelApres"); // vide : fichier absent
        QTest::newRow("1 dans Indinsee.ini seul, recopié dans Varonel.ini")
            << QByteArray("[FTP]\r\nCHECKMAJ=1\r\n") << QByteArray() << true << QStringLiteral("Indinsee.ini")
            << QByteArray("[FTP]\r\nCHECKMAJ=1\r\n");
        QTest::newRow("0 dans Indinsee.ini seul, rien écrit")
            << QByteArray("[FTP]\r\nCHECKMAJ=0\r\n") << QByteArray() << false << QStringLiteral("Indinsee.ini")
            << QByteArray();
        QTest::newRow("Varonel.ini l'emporte sur Indinsee.ini")
            << QByteArray("[FTP]\r\nCHECKMAJ=1\r\n") << QByteArray("[FTP]\r\nCHECKMAJ=0\r\n") << false
            << QStringLiteral("Varonel.ini") << QByteArray("[FTP]\r\nCHECKMAJ=0\r\n");
        QTest::newRow("Varonel.ini sans la clé")
            << QByteArray("[FTP]\r\nCHECKMAJ=1\r\n") << QByteArray("[Autre]\r\nX=1\r\n") << false
            << QStringLiteral("Varonel.ini") << QByteArray("[Autre]\r\nX=1\r\n");
        QTest::newRow("valeur autre que 1")
            << QByteArray("[FTP]\r\nCHECKMAJ=oui\r\n") << QByteArray() << false << QStringLiteral("Indinsee.ini")
            << QByteArray();
        // When Varonel.ini already holds 1, its comment and other keys are kept byte for byte.
        QTest::newRow("1 dans Varonel.ini, autres lignes gardées")
            << QByteArray() << QByteArray("; note\r\n[FTP]\r\nCHECKMAJ=1\r\nHOTE=x\r\n") << true
            << QStringLiteral("Varonel.ini") << QByteArray("; note\r\n[FTP]\r\nCHECKMAJ=1\r\nHOTE=x\r\n");
    }
    void checkMaj()
    {
        QFETCH(QByteArray, indinsee);
        QFETCH(QByteArray, varonel);
        QFETCH(bool, coche);
        QFETCH(QString, fichierIni);
        QFETCH(QByteArray, varonelApres);
        if (!indinsee.isEmpty())
            Ecrire(programme(QStringLiteral("Indinsee.ini")), indinsee);
        if (!varonel.isEmpty())
            Ecrire(programme(QStringLiteral("Varonel.ini")), varonel);
        // ApresFenetre reports the box and also selects the ini file the environment uses
        // afterwards.
        QCOMPARE(Demarrage::ApresFenetre(false).indices, coche);
        QCOMPARE(m_env.fichierIni(), programme(fichierIni));
        const QString varonelIni = programme(QStringLiteral("Varonel.ini"));
        QCOMPARE(QFile::exists(varonelIni), !varonelApres.isEmpty());
        QCOMPARE(Lire(varonelIni), varonelApres);
    }

    void varonelIniLuAuLancementSuivant()
    {
        Ecrire(programme(QStringLiteral("Indinsee.ini")), "[FTP]\r\nCHECKMAJ=1\r\n");
        // The first call copies the fallback value into Varonel.ini; the second finds it there,
        // and Varonel.ini becomes the ini in use.
        QVERIFY(Demarrage::ApresFenetre(false).indices);
        QVERIFY(Demarrage::ApresFenetre(false).indices);
        QCOMPARE(m_env.fichierIni(), programme(QStringLiteral("Varonel.ini")));
    }

    void clicSurLaCase()
    {
        Ecrire(programme(QStringLiteral("Indinsee.ini")), "[FTP]\r\nCHECKMAJ=1\r\n");
        // Unticking while the fallback holds 1 writes 0 to Varonel.ini, and ticking again
        // overwrites it with 1.
        Demarrage::EcrireCheckMaj(false);
        // Toujours dans Varonel.ini, jamais dans le fichier de repli.
        QCOMPARE(LireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), programme(QStringLiteral("Varonel.ini"))),
                 QStringLiteral("0"));
        QCOMPARE(Lire(programme(QStringLiteral("Indinsee.ini"))), QByteArray("[FTP]\r\nCHECKMAJ=1\r\n"));
        Demarrage::EcrireCheckMaj(true);
        QCOMPARE(LireIni(QStringLiteral("FTP"), QStringLiteral("CHECKMAJ"), programme(QStringLiteral("Varonel.ini"))),
                 QStringLiteral("1"));
    }

    void associationEcriteUneFois()
    {
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
        QSKIP("Association freedesktop seulement");
#endif
        const QString bureau = m_dossier->filePath(QStringLiteral("share/applications/varonel.desktop"));
        const QString mime = m_dossier->filePath(QStringLiteral("share/mime/packages/varonel.xml"));
        const QStringList majMime{u"update-mime-database"_s, m_dossier->filePath(u"share/mime"_s)};
        const QStringList majBureau{u"update-desktop-database"_s, m_dossier->filePath(u"share/applications"_s)};
        // The first run writes an entry with a quoted Exec path followed by %f, and a MIME package
        // matching *.vrn, under the user data folder.
        QCOMPARE(Demarrage::AssocierExtension(), Demarrage::Association::Ecrite);
        const QByteArray entree = Lire(bureau);
        QVERIFY(entree.startsWith("[Desktop Entry]\n"));
        QVERIFY(entree.contains("\nExec=\"" + m_env.executable.toUtf8() + "\" %f\n"));
        QVERIFY(entree.contains("\nMimeType=application/x-varonel-simulation;\n"));
        QVERIFY(Lire(mime).contains("<glob pattern=\"*.vrn\"/>"));
        QVERIFY(Lire(mime).contains("type=\"application/x-varonel-simulation\""));
        // Les bases de l'utilisateur sont refaites, sinon le double-clic ne sait rien.
        QCOMPARE(m_env.programmesDemarres, (QList<QStringList>{majMime, majBureau}));

        // Les outils ont tourné : leurs bases sont plus récentes que nos fichiers.
        const QDateTime t = QDateTime::currentDateTime();
        Dater(mime, t.addSecs(-60));
        Dater(bureau, t.addSecs(-60));
        Dater(m_dossier->filePath(u"share/mime/mime.cache"_s), t.addSecs(-30));
        Dater(m_dossier->filePath(u"share/applications/mimeinfo.cache"_s), t.addSecs(-30));
        m_env.programmesDemarres.clear();
        QCOMPARE(Demarrage::AssocierExtension(), Demarrage::Association::DejaAJour);
        QCOMPARE(m_env.programmesDemarres, QList<QStringList>());

        // Le programme a changé de place : l'entrée suit, seule sa base est refaite.
        m_env.executable = m_dossier->filePath(QStringLiteral("ailleurs/varonel"));
        QCOMPARE(Demarrage::AssocierExtension(), Demarrage::Association::Ecrite);
        QVERIFY(Lire(bureau).contains("ailleurs/varonel\" %f\n"));
        QCOMPARE(m_env.programmesDemarres, QList<QStringList>{majBureau});
    }

    // Outils absents au premier lancement : les bases sont refaites au suivant,
    // une fois les outils là, bien que les fichiers n'aient pas changé.
    void basesRefaitesQuandLesOutilsManquaient()
    {
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
        QSKIP("Association freedesktop seulement");
#endif
        // With tool starts failing, the second call finds the files unchanged but still reruns
        // both tools, in MIME-then-desktop order.
        m_env.demarrageReussi = false;
        QCOMPARE(Demarrage::AssocierExtension(), Demarrage::Association::Ecrite);
        QCOMPARE(m_env.programmesDemarres.size(), 2);
        m_env.demarrageReussi = true;
        m_env.programmesDemarres.clear();
        QCOMPARE(Demarrage::AssocierExtension(), Demarrage::Association::DejaAJour);
        QCOMPARE(m_env.programmesDemarres.size(), 2);
        QCOMPARE(m_env.programmesDemarres.at(0).first(), u"update-mime-database"_s);
        QCOMPARE(m_env.programmesDemarres.at(1).first(), u"update-desktop-database"_s);
    }

    void installeParUnPaquetNEcritRien()
    {
        // For an installed package the association comes from the package: the user data folder is
        // not even created.
        m_env.installe = true;
        QCOMPARE(Demarrage::AssocierExtension(), Demarrage::Association::ParLePaquet);
        QVERIFY(!QFileInfo::exists(m_env.donneesUtilisateur));
        QCOMPARE(m_env.programmesDemarres, QList<QStringList>());
    }

    // Une copie portable et le paquet déclarent le même type : qui a les deux
    // voit les mêmes fichiers reconnus de la même façon.
    void typeMimeDuPaquet()
    {
        // Compared byte for byte with the packaged MIME file from the source tree.
        QCOMPARE(Demarrage::TexteTypeMime().toUtf8(), Lire(QStringLiteral(VARONEL_SOURCES "/packaging/varonel.xml")));
    }

    // Disque plein : les fichiers de l'association déjà là restent entiers,
    // et l'échec est rendu.
    void associationDisquePlein()
    {
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
        QSKIP("Association freedesktop seulement");
#endif
        const QString bureau = m_dossier->filePath(QStringLiteral("share/applications/varonel.desktop"));
        QCOMPARE(Demarrage::AssocierExtension(), Demarrage::Association::Ecrite);
        const QByteArray avant = Lire(bureau);
        m_env.executable = m_dossier->filePath(QStringLiteral("ailleurs/varonel"));
        // Disk-full simulation is switched off before any check, so a failing comparison cannot
        // leave it on for later tests.
        SimulerDisquePlein(true);
        const Demarrage::Association a = Demarrage::AssocierExtension();
        SimulerDisquePlein(false);
        QCOMPARE(a, Demarrage::Association::Impossible);
        QCOMPARE(Lire(bureau), avant);
    }

    // La case des indices qui ne peut pas s'écrire le dit, et Varonel.ini reste entier.
    void checkMajDisquePlein()
    {
        const QString ini = programme(QStringLiteral("Varonel.ini"));
        // A first normal write gives a Varonel.ini to compare against.
        QVERIFY(Demarrage::EcrireCheckMaj(true));
        const QByteArray avant = Lire(ini);
        DialoguesEnregistres dialogues;
        SimulerDisquePlein(true);
        const bool ecrit = Demarrage::EcrireCheckMaj(false, &dialogues);
        SimulerDisquePlein(false);
        QVERIFY(!ecrit);
        QCOMPARE(Lire(ini), avant);
        QCOMPARE(dialogues.messages.size(), 1);
        QCOMPARE(dialogues.messages.first().titre, QStringLiteral("Enregistrement impossible"));
        // The message names the ini path; only its start is checked.
        QVERIFY(dialogues.messages.first().texte.startsWith(QStringLiteral("Le réglage n'a pas pu être enregistré dans ") + ini));
    }

    void associationRefusee_data()
    {
        // "@" is replaced by the temporary folder. Rejected inputs: a relative or empty data
        // folder, a relative executable, and an executable whose path contains a newline or
        // control character that cannot go into one Exec line.
        QTest::addColumn<QString>("donnees");
        QTest::addColumn<QString>("executable");
        QTest::newRow("dossier de données relatif") << QStringLiteral("share") << QStringLiteral("/opt/varonel");
        QTest::newRow("dossier de données vide") << QString() << QStringLiteral("/opt/varonel");
        QTest::newRow("exécutable relatif") << QStringLiteral("@/share") << QStringLiteral("bin/varonel");
        QTest::newRow("saut de ligne dans le chemin")
            << QStringLiteral("@/share") << QStringLiteral("/opt/x\nExec=/bin/sh");
        QTest::newRow("caractère de contrôle") << QStringLiteral("@/share") << QStringLiteral("/opt/x\x01y");
    }
    void associationRefusee()
    {
        QFETCH(QString, donnees);
        QFETCH(QString, executable);
        m_env.donneesUtilisateur = donnees.replace(u'@', m_dossier->path());
        m_env.executable = executable;
        // Un chemin relatif tomberait dans le dossier courant : on l'y surveille aussi.
        const QString courant = QDir::currentPath();
        // The current directory is moved to the temporary folder so that files written through
        // relative paths would appear there; it is restored before the comparisons.
        QVERIFY(QDir::setCurrent(m_dossier->path()));
        const QStringList contenuAvant = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const Demarrage::Association a = Demarrage::AssocierExtension();
        const QStringList contenuApres = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QDir::setCurrent(courant);
        QCOMPARE(a, Demarrage::Association::Impossible);
        QCOMPARE(contenuApres, contenuAvant);
    }

    void ligneExec_data()
    {
        // The Exec value is always double-quoted. Inside it, $ and " get two backslashes in the
        // file, a backslash becomes four, and % becomes %%; e.g. /x\y is written as "/x" + four
        // backslashes + "y". Accented letters pass unchanged.
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("chemin simple") << QStringLiteral("/opt/varonel/varonel")
                                       << QStringLiteral("Exec=\"/opt/varonel/varonel\" %f");
        QTest::newRow("blanc") << QStringLiteral("/home/a b/varonel") << QStringLiteral("Exec=\"/home/a b/varonel\" %f");
        QTest::newRow("dollar et guillemet")
            << QStringLiteral("/x/$HOME\"/v") << QStringLiteral("Exec=\"/x/\\\\$HOME\\\\\"/v\" %f");
        QTest::newRow("barre oblique inverse") << QStringLiteral("/x\\y") << QStringLiteral("Exec=\"/x\\\\\\\\y\" %f");
        QTest::newRow("pourcent") << QStringLiteral("/x/100%f") << QStringLiteral("Exec=\"/x/100%%f\" %f");
        QTest::newRow("accent") << QStringLiteral("/home/élodie/varonel")
                                << QStringLiteral("Exec=\"/home/élodie/varonel\" %f");
    }
    void ligneExec()
    {
        QFETCH(QString, executable);
        QFETCH(QString, ligne);
        // Splitting on newlines checks that the Exec line is a complete line of the entry.
        const QStringList lignes = Demarrage::TexteEntreeBureau(executable).split(u'\n');
        QVERIFY(lignes.contains(ligne));
    }
};

VARONEL_TEST(TestDemarrage)
#include "TestDemarrage.moc"
