// Mise à jour des indices contre un serveur HTTP de l'essai, sur 127.0.0.1 :
// le vrai téléchargement, la fusion, l'écriture, le rechargement et ce que
// montrent ensuite la fenêtre de consultation, l'échéancier et l'onglet.
#include "FichiersEssai.h"
#include "../../core/indices/ReponsesInsee.h"
#include "DialoguesEnregistres.h"
#include "EnvironnementQt.h"
#include "FrmConsult.h"
#include "LanceurTests.h"
#include "MajIndicesQt.h"
#include "PageMaintenance.h"
#include "ServeurHttpEssai.h"
#include "TelechargeurQt.h"
#include "etat/CommandesDossier.h"
#include "etat/EtatVaronel.h"
#include "etat/MajIndices.h"
#include "indices/AvisIndices.h"
#include "indices/IndicesEnService.h"
#include "indices/TablesIndices.h"
#include "schedule/Echeancier.h"
#include "shell/Environnement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

namespace {
// Request paths on the local test server. A series is asked for as the configured address plus its
// identifier. CheminFichier is used only when the address names a whole file instead of the series
// folder.
const QString CheminIrl = QStringLiteral("/SERIES_BDM/001515333");
const QString CheminIcc = QStringLiteral("/SERIES_BDM/000008630");
const QString CheminFichier = QStringLiteral("/telechar/INDINSEE.TXT");
const QString CheminIlc = QStringLiteral("/SERIES_BDM/001532540");
const QString CheminIlat = QStringLiteral("/SERIES_BDM/001617112");

// Bodies are built from (period, value, publication date) triples, and an empty date gives an
// observation without one. 2026-Q3 is newer than the test file's first quarter, 22026, so a
// successful update adds it at the top.
const QByteArray ReponseIrl = ReponseSdmx("001515333", {{"2026-Q3", "149.10", "2026-10-15"},
                                                        {"2026-Q2", "148.37", "2026-07-12"},
                                                        {"2026-Q1", "146.60", "2026-04-16"}});
// The 2025-Q2 ICC fills the empty ICC field of the 22025 row. miseAJour expects that row to read
// 2180 afterwards.
const QByteArray ReponseIcc = ReponseSdmx("000008630", {{"2025-Q2", "2180", ""}, {"2025-Q1", "2146", ""}});
// The second test file has no 2025-Q3 ILC, so 137.09 becomes a new row in INDSERIES.TXT. It never
// goes into INDINSEE.TXT.
const QByteArray ReponseIlc = ReponseSdmx("001532540", {{"2025-Q3", "137.09", ""}, {"2025-Q2", "136.81", ""}});
const QByteArray ReponseIlat = ReponseSdmx("001617112", {{"2025-Q1", "137.29", ""}});
// Second fichier d'essai : l'ILC du 3e trimestre 2025 n'y est pas encore.
const QByteArray SeriesEssai = "Trimestre\tILC\tILC date JO\tILAT\tILAT date JO\tIRL Corse\tIRL Corse date JO\t"
                               "IRL outre-mer\tIRL outre-mer date JO\r\n"
                               "22025\t136.81\t\t\t\t\t\t\t\r\n"
                               "12025\t135.87\t\t137.29\t\t141.28\t16/04/2025\t142.67\t16/04/2025\r\n";
// An HTML page served with status 200. It must be rejected even though the request itself
// succeeds.
const QByteArray PageCaptive = "<!DOCTYPE html><html><head><title>Portail</title></head>"
                               "<body><p>Connectez-vous au r\xc3\xa9seau</p></body></html>";

// Bail d'habitation de 500 € révisé chaque 1er novembre sur l'IRL du 3e trimestre :
// la révision de 2026 a besoin de l'IRL du 3e trimestre 2026.
DonneesBail BailRevise2026()
{
    // Reference quarter 3 of 2025, revised each 1 November. The row starting 01/11/2026 therefore
    // needs the IRL of the 3rd quarter 2026, which only the downloaded response supplies.
    DonneesBail b;
    b.TypeDeBail = TypeBail::Habitation;
    b.DateDebut = QDate(2025, 11, 1);
    b.DateFin = QDate(2026, 12, 31);
    b.ReferenceAuBail = true;
    b.TrimestreReference = 3;
    b.AnneeReference = 2025;
    b.DateSignature = b.DateDebut;
    b.ClauseRevision = 1;
    b.RevisionsEffectuees = true;
    b.RevisionDateConvenue = true;
    b.JourRevision = 1;
    b.MoisRevision = 11;
    b.MontantOriginel = 500;
    b.MonnaieOriginelle = Monnaie::Euros;
    b.DateInstance = b.DateFin;
    return b;
}

// Le vrai environnement de la fenêtre, dans le dossier de l'essai, avec l'état
// du réseau que Qt donnerait : aucun module, ou un état choisi.
class EnvironnementReseau : public EnvironnementQt
{
public:
    // An empty optional means no reachability module. It is used by the -1 row of etatDuReseau.
    std::optional<QNetworkInformation::Reachability> etat;
    QString dossier;
    QDate date;
    QMap<QString, QString> reglages;
    QDate aujourdhui() const override { return date; }
    // Every folder points at the test's temporary directory, so reads and writes stay inside it.
    QString dossierProgramme() const override { return dossier; }
    bool modeInstalle() const override { return false; }
    QString dossierRessources() const override { return dossier; }
    QString dossierDonnees() const override { return dossier; }
    QString dossierDossiers() const override { return dossier; }
    // Settings live in memory under the key "section/cle", for example "FTP/ADRESSEINDICES", and
    // fall back to the given default.
    QString lireReglage(const QString &section, const QString &cle, const QString &defaut) const override
    {
        return reglages.value(section + u'/' + cle, defaut);
    }
    void ecrireReglage(const QString &section, const QString &cle, const QString &valeur) override
    {
        reglages.insert(section + u'/' + cle, valeur);
    }

protected:
    // Returned to the base class in place of the state Qt would report.
    std::optional<QNetworkInformation::Reachability> etatReseau() const override { return etat; }
};

// Commentaire de la ligne de novembre 2026 de l'échéancier calculé sur les tables du programme.
QString CommentaireNovembre2026(const TablesIndices &tables)
{
    // Both grids are prepared before the computation, which fills tempo from the lease and the
    // current tables.
    Grille tempo, sauve;
    PreparerGrilleTempo(tempo);
    PreparerGrilleSauve(sauve);
    CalculerTableauTempo(BailRevise2026(), tables, tempo, sauve,
                         [](const QString &t) { return static_cast<int>(t.size()) * 100; });
    // Row 0 is the header and is skipped. An empty string means no row starts on 01/11/2026.
    for (int r = 1; r < tempo.lignes(); ++r)
        if (tempo.texte(r, ColTempo::DebutMois) == u"01/11/2026")
            return tempo.texte(r, ColTempo::Commentaire);
    return {};
}
} // namespace

// Each test gets a fresh temporary folder, test files, an in-memory environment and a listening
// local server, all built in init and torn down in cleanup. Each test tells the server what to
// answer per path, runs an update, then checks the request log, both files byte for byte, the
// reloaded tables and the widgets fed by them.
class TestMajIndicesReseau : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dossier;
    // Installed as the global environment through DefinirEnvironnement. It is reassigned in init
    // so that one test's date, connection or install flags never reach the next.
    EnvironnementMemoire m_env;
    // Records each requested path in demandes and answers each path with the responses given to
    // repondre.
    std::unique_ptr<ServeurHttpEssai> m_serveur;
    // Stores every message shown and hands out the queued reponses. An empty messages list after
    // an update means no dialog appeared.
    DialoguesEnregistres m_dialogues;
    // Released in cleanup before the temporary folder that holds its files.
    std::unique_ptr<IndicesEnService> m_indices;
    // INDINSEE.TXT, which holds the ICC and IRL quarters.
    QString m_fichier;

    // INDSERIES.TXT, the second file, which holds ILC, ILAT and the regional IRL.
    QString m_series;

    QString chemin(const QString &nom) const { return m_dossier->filePath(nom); }

    // Rewrites the whole ini file with the update check on and the given address. An empty value
    // turns the update off, as rienDemande and adresseParDefaut show.
    void adresse(const QString &valeur)
    {
        QVERIFY(Ecrire(m_env.fichierIni(), "[FTP]\r\nCHECKMAJ=1\r\nADRESSEINDICES=" + valeur.toUtf8() + "\r\n"));
    }

private slots:
    void initTestCase()
    {
        // Rien ne doit passer par un mandataire de la machine.
        for (const char *v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(v);
    }

    // Builds the fixture in a fixed order: the environment first, because every later step reads
    // its folder and settings, then the server, the files, the ini and finally the loaded tables.
    void init()
    {
        m_dossier = std::make_unique<QTemporaryDir>();
        // Fresh environment values: connected, and dated 14/12/2026, past the publication dates in
        // the test files, so an update is due.
        m_env = EnvironnementMemoire();
        m_env.dossier = m_dossier->path();
        m_env.connecte = true;
        m_env.date = QDate(2026, 12, 14);
        // Installed before anything reads settings or folders.
        DefinirEnvironnement(&m_env);
        m_serveur = std::make_unique<ServeurHttpEssai>();
        // Fails the test at once if the server cannot listen, since every later request would
        // otherwise go nowhere.
        QVERIFY(m_serveur->ecoute());
        m_fichier = chemin(QStringLiteral("INDINSEE.TXT"));
        QVERIFY(Ecrire(m_fichier, FichierEssai));
        m_series = chemin(QStringLiteral("INDSERIES.TXT"));
        QVERIFY(Ecrire(m_series, SeriesEssai));
        m_indices = std::make_unique<IndicesEnService>();
        m_indices->chemin = m_fichier;
        // The ini path must be set before adresse writes to m_env.fichierIni().
        m_env.fixerFichierIni(chemin(QStringLiteral("Varonel.ini")));
        // With this base, the IRL series is requested as CheminIrl, for example.
        adresse(m_serveur->base() + QStringLiteral("/SERIES_BDM/"));
        // L'ILC et l'ILAT répondent toujours ; chaque essai dit ce que font les autres.
        m_serveur->repondre(CheminIlc, ServeurHttpEssai::Xml(ReponseIlc));
        m_serveur->repondre(CheminIlat, ServeurHttpEssai::Xml(ReponseIlat));
        // Cleared so that messages from one test never count in the next.
        m_dialogues.messages.clear();
        // The tables start from both test files, so every comparison measures what the update
        // changed.
        QVERIFY(ChargerIndices(m_indices->tables, m_fichier, m_dialogues));
        QVERIFY(ChargerSeries(m_indices->tables, m_series, m_dialogues));
    }

    // Stops the server first, then clears the global environment pointer. The indices are released
    // before the temporary folder is deleted under their files.
    void cleanup()
    {
        m_serveur.reset();
        DefinirEnvironnement(nullptr);
        m_indices.reset();
        m_dossier.reset();
    }

    // Chaque réponse du serveur, et ce que devient le fichier en service.
    void miseAJour_data()
    {
        using R = ServeurHttpEssai::Reponse;
        // Each list is served in order for its path, one response per request. demandesIrl is the
        // number of IRL requests expected.
        QTest::addColumn<QList<R>>("irl");
        QTest::addColumn<QList<R>>("icc");
        QTest::addColumn<bool>("reussie");
        QTest::addColumn<int>("demandesIrl");
        const R bonne = ServeurHttpEssai::Xml(ReponseIrl);
        const R icc = ServeurHttpEssai::Xml(ReponseIcc);
        // One good IRL answer: the new quarter goes on top and the missing 2025-Q2 ICC is filled
        // in.
        QTest::newRow("nouveau trimestre en tête, trou comblé") << QList<R>{bonne} << QList<R>{icc} << true << 1;
        QTest::newRow("page d'un portail captif") << QList<R>{ServeurHttpEssai::Page(200, PageCaptive)} << QList<R>{icc}
                                                  << false << 1;
        QTest::newRow("404") << QList<R>{ServeurHttpEssai::Page(404, "<html>Not Found</html>")} << QList<R>{icc} << false << 1;
        QTest::newRow("500") << QList<R>{ServeurHttpEssai::Page(500, "<html>Erreur</html>")} << QList<R>{icc} << false << 1;
        // A silent answer exceeds the inactivity delay. A second request then gets the good
        // answer, so two requests are made and the update succeeds.
        QTest::newRow("délai dépassé puis réussite") << QList<R>{ServeurHttpEssai::Muette(), bonne} << QList<R>{icc}
                                                     << true << 2;
        // After two silent answers the update gives up. The third, good answer is never requested,
        // so the count stays at 2.
        QTest::newRow("deux délais dépassés")
            << QList<R>{ServeurHttpEssai::Muette(), ServeurHttpEssai::Muette(), bonne} << QList<R>{icc} << false << 2;
        // Half a valid body cannot be parsed, so the update fails.
        QTest::newRow("XML tronqué") << QList<R>{ServeurHttpEssai::Xml(ReponseIrl.left(ReponseIrl.size() / 2))}
                                     << QList<R>{icc} << false << 1;
        // An ICC body on the IRL path carries the wrong series identifier and is refused.
        QTest::newRow("réponse d'une autre série") << QList<R>{ServeurHttpEssai::Xml(ReponseIcc)} << QList<R>{icc}
                                                   << false << 1;
        QTest::newRow("corps vide") << QList<R>{ServeurHttpEssai::Xml({})} << QList<R>{icc} << false << 1;
        // Une série manque : l'autre, bonne, n'est pas appliquée non plus.
        QTest::newRow("ICC en erreur, IRL bon") << QList<R>{bonne}
                                                << QList<R>{ServeurHttpEssai::Page(500, "<html>Erreur</html>")} << false
                                                << 0;
    }
    // For each row, runs one update through the real downloader. It checks either that nothing
    // changed anywhere or that the files, tables, consultation window, schedule tags and
    // last-update date all moved together.
    void miseAJour()
    {
        using R = ServeurHttpEssai::Reponse;
        QFETCH(QList<R>, irl);
        QFETCH(QList<R>, icc);
        QFETCH(bool, reussie);
        QFETCH(int, demandesIrl);
        m_serveur->repondre(CheminIrl, irl);
        m_serveur->repondre(CheminIcc, icc);

        EtatVaronel etat(m_dialogues, m_indices->tables);
        // Empty tags mark the schedule and balance as computed. A successful update must set them
        // to "Recalcul".
        etat.GrilleTempo.setTag(QString()); // échéancier déjà calculé
        etat.GrilleSolde.setTag(QString());
        FrmConsult consult(*m_indices);
        // State before the update: the top quarter is 2026-Q2 and the November 2026 revision has
        // no IRL.
        QCOMPARE(consult.texteCellule(0, 0), QStringLiteral("2è tr. 2026"));
        QVERIFY(CommentaireNovembre2026(m_indices->tables).contains(QStringLiteral("Coeff. IRL : 1 (indice inconnu)")));
        // Counts reload notifications; exactly one is expected on success and none on failure.
        QSignalSpy rechargement(&m_indices->avis, &AvisIndices::recharges);

        TelechargeurQt reseau;
        // A 300 ms inactivity delay keeps the rows with silent answers short, while 5000 ms bounds
        // a whole request.
        reseau.delaiInactiviteMs = 300;
        reseau.dureeMaxMs = 5000;
        const ResultatMajIndices r = MajIndices::TelechargerIndices(reseau, *m_indices, m_dialogues, &etat);
        QCOMPARE(m_serveur->demandes.count(CheminIrl), demandesIrl);
        // No dialog either way: failures are reported only through r.raison.
        QVERIFY(m_dialogues.messages.isEmpty());
        // On failure, both files must match the test data byte for byte, and no reload, retagging
        // or last-update date may happen.
        if (!reussie) {
            QCOMPARE(r.etat, ResultatMajIndices::Echec);
            QVERIFY(!r.raison.isEmpty());
            QCOMPARE(Lire(m_fichier), FichierEssai);
            QCOMPARE(Lire(m_series), SeriesEssai);
            QCOMPARE(m_indices->tables.textind(0), QStringLiteral("22026"));
            QCOMPARE(rechargement.size(), 0);
            QCOMPARE(etat.GrilleTempo.tag(), QString());
            QCOMPARE(consult.texteCellule(0, 0), QStringLiteral("2è tr. 2026"));
            QVERIFY(!MajIndices::DerniereMiseAJour().isValid());
            return;
        }
        QVERIFY2(r.etat == ResultatMajIndices::Ecrit, qPrintable(r.raison));
        const QByteArray apres = Lire(m_fichier);
        // The new row goes right after the header comments. Following the column order trimestre /
        // date ICC / ICC / date IRL / IRL 2005 / IRL 2008, observation 2026-Q3 with date
        // 2026-10-15 and value 149.10 becomes "32026", empty, empty, "15/10/2026", empty,
        // "149.10".
        QVERIFY(apres.startsWith("'Indices d'essai\r\n'Colonnes : trimestre / date ICC / ICC / date IRL / IRL 2005 / "
                                 "IRL 2008\r\n32026\t\t\t15/10/2026\t\t149.10\r\n22026\t"));
        // The 22025 row keeps its IRL fields and gains ICC 2180.
        QVERIFY(apres.contains("\r\n22025\t\t2180\t13/07/2025\t\t146.68\r\n"));
        // The section of the 2005 law quarters at the end is left as it was.
        QVERIFY(apres.endsWith("'Trimestres de la loi de 2005\r\n42007\t10/04/2008\t1445\t15/01/2008\t109.01\t\r\n"));
        // Tables rechargées, fenêtre de consultation remplie à nouveau, échéancier et solde à recalculer.
        QCOMPARE(m_indices->tables.irl(0), 149.10);
        QCOMPARE(rechargement.size(), 1);
        // The consultation window reloaded by itself. Column 5 shows the IRL with a decimal comma
        // and trailing zeros dropped: 149.10 becomes "149,1". Column 6 shows the publication date.
        QCOMPARE(consult.texteCellule(0, 0), QStringLiteral("3è tr. 2026"));
        QCOMPARE(consult.texteCellule(0, 5), QStringLiteral("149,1"));
        QCOMPARE(consult.texteCellule(0, 6), QStringLiteral("15/10/2026"));
        QCOMPARE(etat.GrilleTempo.tag(), QStringLiteral("Recalcul"));
        QCOMPARE(etat.GrilleSolde.tag(), QStringLiteral("Recalcul"));
        // The recomputed revision now uses the new index as the numerator of the IRL coefficient.
        QVERIFY2(CommentaireNovembre2026(m_indices->tables).contains(QStringLiteral("Coeff. IRL :149,1/145,77")),
                 qPrintable(CommentaireNovembre2026(m_indices->tables)));
        // The success date is the environment's date, not the system clock.
        QCOMPARE(MajIndices::DerniereMiseAJour(), QDate(2026, 12, 14));
    }

    // Un fichier sans trimestre reçoit toute l'histoire des séries.
    void toutelHistoireDansUnFichierVide()
    {
        // A file holding only a comment line has no quarter, so the whole downloaded history is
        // written.
        QVERIFY(Ecrire(m_fichier, "'Indices\r\n"));
        QList<ObsEssai> irl, icc;
        // Years 2026 down to 1998, four quarters each, skipping 2026-Q4: 29 × 4 − 1 = 115 ICC
        // observations. ICC is 1000 + (annee − 1998) × 4 + t, so 1998-Q1 gives 1001 and 2026-Q3
        // gives 1000 + 112 + 3 = 1115.
        for (int annee = 2026; annee >= 1998; --annee)
            for (int t = 4; t >= 1; --t) {
                if (annee == 2026 && t == 4)
                    continue;
                const QByteArray periode = QByteArray::number(annee) + "-Q" + QByteArray::number(t);
                icc.append({periode, QByteArray::number(1000 + (annee - 1998) * 4 + t), ""});
                // IRL starts at 2002-Q4. Its text is 100 + annee − 2002 followed by ".0" and the
                // quarter, so 2002-Q4 gives "100.04" and 2026-Q3 gives "124.03".
                if (annee > 2002 || (annee == 2002 && t == 4))
                    irl.append({periode, QByteArray::number(100 + annee - 2002) + ".0" + QByteArray::number(t), ""});
            }
        m_serveur->repondre(CheminIrl, ServeurHttpEssai::Xml(ReponseSdmx("001515333", irl)));
        m_serveur->repondre(CheminIcc, ServeurHttpEssai::Xml(ReponseSdmx("000008630", icc)));
        TelechargeurQt reseau;
        const ResultatMajIndices r = MajIndices::TelechargerIndices(reseau, *m_indices, m_dialogues, nullptr);
        QVERIFY2(r.etat == ResultatMajIndices::Ecrit, qPrintable(r.raison));
        const TablesIndices &t = m_indices->tables;
        QCOMPARE(t.NombreIndices(), 29 * 4 - 1);
        QCOMPARE(t.textind(0), QStringLiteral("32026"));
        QCOMPARE(t.textind(t.NombreIndices() - 1), QStringLiteral("11998"));
        QCOMPARE(t.indice(t.NombreIndices() - 1), 1001.0);
        QCOMPARE(t.irl(t.PositionTrimestre(QStringLiteral("42002"))), 100.04);
        // 2002-Q3 exists through the ICC but has no IRL, so its IRL reads 0.
        QCOMPARE(t.irl(t.PositionTrimestre(QStringLiteral("32002"))), 0.0);
        QVERIFY(m_dialogues.messages.isEmpty());
        // No publication dates were sent, so both date fields of the first row are empty.
        QVERIFY(Lire(m_fichier).startsWith("'Indices\r\n32026\t\t1115\t\t\t124.03\r\n"));
    }

    // Un dossier des données où rien ne peut s'écrire : l'ancien fichier et les tables restent.
    void dossierDesDonneesInaccessible()
    {
        // Programme installé : le fichier livré est en service, la copie de l'utilisateur
        // irait dans un dossier qui ne peut exister (sous un fichier ordinaire).
        QDir(m_dossier->path()).mkdir(QStringLiteral("ressources"));
        // Installed mode: the delivered file is in service. The user's copy would go under
        // "bloque", which is an ordinary file, so its folder cannot be created.
        const QString livre = chemin(QStringLiteral("ressources/INDINSEE.TXT"));
        QVERIFY(Ecrire(livre, FichierEssai));
        QVERIFY(Ecrire(chemin(QStringLiteral("bloque")), "un fichier"));
        m_env.installe = true;
        m_env.ressources = chemin(QStringLiteral("ressources"));
        m_env.donnees = chemin(QStringLiteral("bloque/donnees"));
        m_indices->chemin = livre;
        QVERIFY(ChargerIndices(m_indices->tables, livre, m_dialogues));
        m_serveur->repondre(CheminIrl, ServeurHttpEssai::Xml(ReponseIrl));
        m_serveur->repondre(CheminIcc, ServeurHttpEssai::Xml(ReponseIcc));
        TelechargeurQt reseau;
        const ResultatMajIndices r = MajIndices::TelechargerIndices(reseau, *m_indices, m_dialogues, nullptr);
        // The reason names the path that could not be written. The delivered file, the path in
        // service and the loaded tables are all left as they were.
        QCOMPARE(r.etat, ResultatMajIndices::Echec);
        QVERIFY2(r.raison.contains(QStringLiteral("bloque/donnees/INDINSEE.TXT")), qPrintable(r.raison));
        QCOMPARE(Lire(livre), FichierEssai);
        QCOMPARE(m_indices->chemin, livre);
        QCOMPARE(m_indices->tables.textind(0), QStringLiteral("22026"));
    }

    // Adresse d'un fichier complet dans notre format : la règle « Not Found » s'y applique.
    void fichierComplet_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("reussie");
        // A body saying "Not Found" is refused even with status 200.
        QTest::newRow("page Not Found") << QByteArray("<html><body><h1>Not Found</h1>The requested URL was not found.</body></html>")
                                        << false;
        QTest::newRow("page HTML") << QByteArray(PageCaptive) << false;
        // A valid body in the program's own format, starting with a comment line, replaces the
        // file.
        QTest::newRow("fichier des indices") << QByteArray("'Republié\r\n32026\t\t\t15/10/2026\t\t149.10\r\n") << true;
    }
    void fichierComplet()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, reussie);
        // An address naming a file switches to downloading that whole file in one request.
        adresse(m_serveur->base() + CheminFichier);
        m_serveur->repondre(CheminFichier, ServeurHttpEssai::Page(200, page));
        TelechargeurQt reseau;
        const ResultatMajIndices r = MajIndices::TelechargerIndices(reseau, *m_indices, m_dialogues, nullptr);
        // Exactly one request: no series is asked for in this mode.
        QCOMPARE(m_serveur->demandes, QStringList{CheminFichier});
        QCOMPARE(r.etat, reussie ? ResultatMajIndices::Ecrit : ResultatMajIndices::Echec);
        if (!reussie)
            QCOMPARE(Lire(m_fichier), FichierEssai);
        else
            QCOMPARE(m_indices->tables.irl(0), 149.10);
    }

    // Sans connexion, ou avec une adresse vide, rien n'est demandé.
    void rienDemande_data()
    {
        QTest::addColumn<bool>("connecte");
        QTest::addColumn<bool>("adresseVide");
        QTest::newRow("sans connexion") << false << false;
        QTest::newRow("adresse vide") << true << true;
    }
    void rienDemande()
    {
        QFETCH(bool, connecte);
        QFETCH(bool, adresseVide);
        // Without a connection the update fails without any request. With an empty address it is
        // reported as switched off.
        m_env.connecte = connecte;
        if (adresseVide)
            adresse(QString());
        m_serveur->repondre(CheminIrl, ServeurHttpEssai::Xml(ReponseIrl));
        TelechargeurQt reseau;
        const ResultatMajIndices r = MajIndices::TelechargerIndices(reseau, *m_indices, m_dialogues, nullptr);
        QCOMPARE(r.etat, adresseVide ? ResultatMajIndices::Desactive : ResultatMajIndices::Echec);
        QVERIFY(m_serveur->demandes.isEmpty());
        QCOMPARE(Lire(m_fichier), FichierEssai);
    }

    void adresseParDefaut()
    {
        // With no ADRESSEINDICES key, the default public series address applies.
        QVERIFY(Ecrire(m_env.fichierIni(), "[FTP]\r\nCHECKMAJ=1\r\n"));
        QCOMPARE(MajIndices::AdresseIndices(), QStringLiteral("https://api.insee.fr/series/BDM/V1/data/SERIES_BDM/"));
        // A key present but empty gives an empty address, which turns the update off.
        adresse(QString());
        QCOMPARE(MajIndices::AdresseIndices(), QString());
    }

    // Au démarrage, quoi que fasse le réseau, la vérification tient dans sa borne ;
    // case décochée ou fichier pas encore dû, rien n'est demandé.
    void demarrage()
    {
        // Both series stay silent, so a started check can only end through the downloader's time
        // limits.
        m_serveur->repondre(CheminIrl, ServeurHttpEssai::Muette());
        m_serveur->repondre(CheminIcc, ServeurHttpEssai::Muette());
        EtatVaronel etat(m_dialogues, m_indices->tables);
        // The box is unchecked, so nothing is requested.
        VerifierIndicesAuDemarrage(false, *m_indices, etat, m_dialogues);
        QVERIFY(m_serveur->demandes.isEmpty());

        m_env.date = QDate(2026, 10, 15); // un an après la parution de la position 3 (16/10/2025) : pas encore
        VerifierIndicesAuDemarrage(true, *m_indices, etat, m_dialogues);
        QVERIFY(m_serveur->demandes.isEmpty());

        // The update is due on this date. Even against silent series the check must return within
        // 16 s and leave the file untouched.
        m_env.date = QDate(2026, 12, 14);
        QElapsedTimer chrono;
        chrono.start();
        VerifierIndicesAuDemarrage(true, *m_indices, etat, m_dialogues);
        QVERIFY2(chrono.elapsed() < 16000, qPrintable(QString::number(chrono.elapsed())));
        QVERIFY(!m_serveur->demandes.isEmpty());
        QCOMPARE(Lire(m_fichier), FichierEssai);
    }

    // L'onglet « Maintenance » : l'explication, Image1 qui met à jour, l'état des indices.
    void ongletMaintenance()
    {
        // Version text shown by the page.
        PageMaintenance page(QStringLiteral("1.1.8"));
        EtatVaronel etat(m_dialogues, m_indices->tables);
        CommandesDossier commandes(etat);
        TelechargeurQt reseau;
        // Wires the page's button and state label to the update with these indices, state and
        // downloader.
        BrancherMajIndices(&page, *m_indices, etat, commandes, m_dialogues, &reseau);
        bool trouvee = false;
        // Searches every label for the explanation text; one exact match is enough.
        for (const QLabel *l : page.findChildren<QLabel *>())
            trouvee = trouvee
                      || l->text() == QStringLiteral(
                             "La mise à jour automatique utilise votre connexion internet pour télécharger le fichier "
                             "des derniers indices Insee : cette fonction s'active automatiquement au lancement de "
                             "l'application lorsque la date courante excède celle de la publication au journal "
                             "officiel du précédent indice concerné.");
        // L'état des indices, espaces insécables compris comme des espaces.
        const auto texteEtat = [&page] { return page.EtatIndices()->text().replace(QChar(0x00A0), u' '); };
        // State before any update: the newest quarter of each series comes from the two test
        // files, and there is no success date yet.
        QVERIFY(trouvee);
        QVERIFY(page.Image1()->isEnabled());
        QCOMPARE(page.Image1()->toolTip(), QStringLiteral("Relecture du fichier des indices"));
        QVERIFY2(texteEtat().contains(QStringLiteral("IRL 2008 : 2è tr. 2026")),
                 qPrintable(texteEtat()));
        QVERIFY(texteEtat().contains(QStringLiteral("ICC : 1er tr. 2025")));
        QVERIFY(texteEtat().contains(QStringLiteral("IRL 2005 : 4è tr. 2007")));
        QVERIFY(texteEtat().contains(
            QStringLiteral("ILC : 2è tr. 2025 ; ILAT : 1er tr. 2025 ; IRL Corse : 1er tr. 2025 ; IRL outre-mer : 1er tr. 2025.")));
        QVERIFY(texteEtat().contains(QStringLiteral("Aucune mise à jour des indices n'a encore réussi")));

        m_serveur->repondre(CheminIrl, ServeurHttpEssai::Xml(ReponseIrl));
        m_serveur->repondre(CheminIcc, ServeurHttpEssai::Xml(ReponseIcc));
        // The click runs the update. Four requests are made (ICC, IRL, ILC, ILAT) because the
        // regional IRL have no identifier.
        QTest::mouseClick(page.Image1(), Qt::LeftButton);
        QCOMPARE(m_serveur->demandes.size(), 4);
        // The state label is refreshed after the click, with the new quarter, the success date and
        // the change made.
        QVERIFY2(texteEtat().contains(QStringLiteral("IRL 2008 : 3è tr. 2026")),
                 qPrintable(texteEtat()));
        QVERIFY(texteEtat().contains(QStringLiteral("Dernière mise à jour réussie des indices : le 14/12/2026.")));
        QVERIFY(texteEtat().contains(QStringLiteral("3è tr. 2026 ajouté")));
        QVERIFY(texteEtat().contains(QStringLiteral("ILC : 3è tr. 2025 ;")));
    }

    // L'ILC et l'ILAT vont dans le second fichier, l'ICC et l'IRL dans INDINSEE.TXT ;
    // les tables et la fenêtre de consultation suivent.
    void seriesDansLeSecondFichier()
    {
        m_serveur->repondre(CheminIrl, ServeurHttpEssai::Xml(ReponseIrl));
        m_serveur->repondre(CheminIcc, ServeurHttpEssai::Xml(ReponseIcc));
        FrmConsult consult(*m_indices);
        // Before the update, the newest ILC quarter in the second file is 2025-Q2.
        QCOMPARE(consult.texteCelluleSeries(0, 0), QStringLiteral("2è tr. 2025"));
        TelechargeurQt reseau;
        const ResultatMajIndices r = MajIndices::TelechargerIndices(reseau, *m_indices, m_dialogues, nullptr);
        QVERIFY2(r.etat == ResultatMajIndices::Ecrit, qPrintable(r.raison));
        // Series are asked for in this order: ICC, IRL, ILC, ILAT.
        QCOMPARE(m_serveur->demandes, QStringList({CheminIcc, CheminIrl, CheminIlc, CheminIlat}));
        const QByteArray indices = Lire(m_fichier);
        QVERIFY(indices.contains("\r\n32026\t\t\t15/10/2026\t\t149.10\r\n"));
        // The ILC value stays out of INDINSEE.TXT.
        QVERIFY(!indices.contains("137.09"));
        // Newest first: the 32025 row is inserted just before the 22025 row. Every other byte of
        // the second file is unchanged.
        QCOMPARE(Lire(m_series), QByteArray(SeriesEssai).insert(SeriesEssai.indexOf("22025"),
                                                                "32025\t137.09\t\t\t\t\t\t\t\r\n"));
        // The change list gives the quarter, the series and the raw value.
        QVERIFY(r.changements.contains(QStringLiteral("3è tr. 2025 ajouté : ILC 137.09")));
        QCOMPARE(m_indices->tables.valeurTrimestre(SerieComplementaire::Ilc, QStringLiteral("32025")), 137.09);
        QCOMPARE(m_indices->tables.irl(0), 149.10);
        // The consultation window's second tab reloaded with the new ILC quarter on top.
        QCOMPARE(consult.texteCelluleSeries(0, 0), QStringLiteral("3è tr. 2025"));
        QCOMPARE(consult.texteCelluleSeries(0, 1), QStringLiteral("137,09"));
        QVERIFY(m_dialogues.messages.isEmpty());
    }

    // Une seule série en échec, quelle qu'elle soit : les deux fichiers restent octet pour octet.
    void uneSerieEnEchec_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::newRow("ICC") << CheminIcc;
        QTest::newRow("IRL") << CheminIrl;
        QTest::newRow("ILC") << CheminIlc;
        QTest::newRow("ILAT") << CheminIlat;
    }
    void uneSerieEnEchec()
    {
        QFETCH(QString, chemin);
        m_serveur->repondre(CheminIrl, ServeurHttpEssai::Xml(ReponseIrl));
        m_serveur->repondre(CheminIcc, ServeurHttpEssai::Xml(ReponseIcc));
        // For the chosen path, a 500 is registered last, after the good answers.
        m_serveur->repondre(chemin, ServeurHttpEssai::Page(500, "<html>Erreur</html>"));
        TelechargeurQt reseau;
        const ResultatMajIndices r = MajIndices::TelechargerIndices(reseau, *m_indices, m_dialogues, nullptr);
        // Whichever series fails, nothing is written: the update applies all series or none.
        QCOMPARE(r.etat, ResultatMajIndices::Echec);
        QVERIFY(m_serveur->demandes.contains(chemin));
        QCOMPARE(Lire(m_fichier), FichierEssai);
        QCOMPARE(Lire(m_series), SeriesEssai);
        // The ILC table still ends at 2025-Q2.
        QCOMPARE(m_indices->tables.series().plusRecent(SerieComplementaire::Ilc), QStringLiteral("22025"));
    }

    // Une observation "NaN" d'un trimestre connu : le reste est mis à jour, la valeur connue reste.
    void valeurManquante()
    {
        // A "NaN" value for 2026-Q1, a quarter the file already holds, is skipped.
        m_serveur->repondre(CheminIrl, ServeurHttpEssai::Xml(ReponseSdmx(
                                           "001515333", {{"2026-Q3", "149.10", "2026-10-15"}, {"2026-Q1", "NaN", ""}})));
        m_serveur->repondre(CheminIcc, ServeurHttpEssai::Xml(ReponseIcc));
        // "nan" in lower case is skipped the same way.
        m_serveur->repondre(CheminIlc, ServeurHttpEssai::Xml(ReponseSdmx(
                                           "001532540", {{"2025-Q3", "137.09", ""}, {"2025-Q2", "nan", ""}})));
        TelechargeurQt reseau;
        const ResultatMajIndices r = MajIndices::TelechargerIndices(reseau, *m_indices, m_dialogues, nullptr);
        QVERIFY2(r.etat == ResultatMajIndices::Ecrit, qPrintable(r.raison));
        QVERIFY(Lire(m_fichier).contains("\r\n32026\t\t\t15/10/2026\t\t149.10\r\n"));
        // The 2026-Q1 row keeps its earlier date and value.
        QVERIFY(Lire(m_fichier).contains("\r\n12026\t\t\t16/04/2026\t\t146.60\r\n"));
        QVERIFY(Lire(m_series).contains("\r\n32025\t137.09\t"));
        // The 2025-Q2 ILC keeps its earlier value.
        QVERIFY(Lire(m_series).contains("\r\n22025\t136.81\t"));
        QCOMPARE(m_indices->tables.irl(m_indices->tables.PositionTrimestre(QStringLiteral("12026"))), 146.60);
    }

    // Les IRL régionaux n'ont pas d'identifiant par défaut : jamais demandés,
    // jusqu'à ce qu'un réglage en donne un.
    void identifiantVide()
    {
        m_serveur->repondre(CheminIrl, ServeurHttpEssai::Xml(ReponseIrl));
        m_serveur->repondre(CheminIcc, ServeurHttpEssai::Xml(ReponseIcc));
        TelechargeurQt reseau;
        QCOMPARE(MajIndices::TelechargerIndices(reseau, *m_indices, m_dialogues, nullptr).etat, ResultatMajIndices::Ecrit);
        // Without identifiers, only the four default series are asked for.
        QCOMPARE(m_serveur->demandes, QStringList({CheminIcc, CheminIrl, CheminIlc, CheminIlat}));

        // The log is cleared so that only the second update's requests are counted.
        m_serveur->demandes.clear();
        // The Corsican identifier is written with spaces around it. The request path has none, so
        // the value is trimmed before use.
        QVERIFY(Ecrire(m_env.fichierIni(), "[FTP]\r\nADRESSEINDICES=" + m_serveur->base().toUtf8()
                                                   + "/SERIES_BDM/\r\nIDENTIFIANTIRLCORSE= 001777777 \r\n"));
        m_serveur->repondre(QStringLiteral("/SERIES_BDM/001777777"),
                            ServeurHttpEssai::Xml(ReponseSdmx("001777777", {{"2025-Q2", "142.01", "2025-07-20"}})));
        const ResultatMajIndices r = MajIndices::TelechargerIndices(reseau, *m_indices, m_dialogues, nullptr);
        QVERIFY2(r.etat == ResultatMajIndices::Ecrit, qPrintable(r.raison));
        // The Corsican series is asked for last, making five requests.
        QCOMPARE(m_serveur->demandes.last(), QStringLiteral("/SERIES_BDM/001777777"));
        QCOMPARE(m_serveur->demandes.size(), 5);
        // The value and publication date are stored for that quarter in the second file's series.
        QCOMPARE(m_indices->tables.valeurTrimestre(SerieComplementaire::IrlCorse, QStringLiteral("22025")), 142.01);
        QCOMPARE(m_indices->tables.datePublicationTrimestre(SerieComplementaire::IrlCorse, QStringLiteral("22025")),
                 QDate(2025, 7, 20));
    }

    // Sans module d'état du réseau, ou quand Qt ne sait pas, la fenêtre tente la
    // mise à jour ; seul « déconnecté » l'en dispense.
    void etatDuReseau_data()
    {
        // -1 leaves the optional empty; other values are a Reachability cast to int.
        QTest::addColumn<int>("etat"); // -1 : aucun module
        QTest::addColumn<bool>("tentee");
        QTest::newRow("aucun module") << -1 << true;
        QTest::newRow("inconnu") << static_cast<int>(QNetworkInformation::Reachability::Unknown) << true;
        QTest::newRow("déconnecté") << static_cast<int>(QNetworkInformation::Reachability::Disconnected) << false;
    }
    void etatDuReseau()
    {
        QFETCH(int, etat);
        QFETCH(bool, tentee);
        // Uses the real Qt environment class, so the reachability check runs in production code.
        EnvironnementReseau env;
        env.dossier = m_dossier->path();
        env.date = m_env.date;
        // Only a real state is set; -1 leaves the optional empty.
        if (etat >= 0)
            env.etat = static_cast<QNetworkInformation::Reachability>(etat);
        DefinirEnvironnement(&env);
        m_serveur->repondre(CheminIrl, ServeurHttpEssai::Xml(ReponseIrl));
        m_serveur->repondre(CheminIcc, ServeurHttpEssai::Xml(ReponseIcc));
        PageMaintenance page(QStringLiteral("1.1.8"));
        EtatVaronel etatVaronel(m_dialogues, m_indices->tables);
        CommandesDossier commandes(etatVaronel);
        TelechargeurQt reseau;
        BrancherMajIndices(&page, *m_indices, etatVaronel, commandes, m_dialogues, &reseau);
        QTest::mouseClick(page.Image1(), Qt::LeftButton);
        // Restored before the checks: a failing QCOMPARE returns at once, and nothing after the
        // test body may reach the local env once it is destroyed.
        DefinirEnvironnement(&m_env);
        QCOMPARE(m_serveur->demandes.size(), tentee ? 4 : 0);
        // The file changes exactly when the update was tried.
        QCOMPARE(Lire(m_fichier) != FichierEssai, tentee);
    }

    // Mise à jour à la main : la copie de l'utilisateur, faite depuis le fichier
    // livré, s'ouvre dans l'éditeur du bureau ; le dossier est proposé à l'enregistrement.
    void miseAJourManuelle()
    {
        // Installed mode with a writable data folder, so the copy can be made there from the
        // delivered file.
        QDir(m_dossier->path()).mkdir(QStringLiteral("ressources"));
        QDir(m_dossier->path()).mkdir(QStringLiteral("donnees"));
        const QString livre = chemin(QStringLiteral("ressources/INDINSEE.TXT"));
        QVERIFY(Ecrire(livre, FichierEssai));
        m_env.installe = true;
        m_env.ressources = chemin(QStringLiteral("ressources"));
        m_env.donnees = chemin(QStringLiteral("donnees"));
        m_indices->chemin = livre;
        EtatVaronel etat(m_dialogues, m_indices->tables);
        CommandesDossier commandes(etat);
        // The open folder is marked as modified, so the command offers to save it.
        etat.DossierModifie = true;
        etat.CheminDossier = m_dossier->path();
        etat.NomFichierDossier = QStringLiteral("essai.vrn");
        etat.LabelNomdudossier = QStringLiteral("essai.vrn");
        // Oui accepts the manual update; Non then declines the save.
        m_dialogues.reponses.append(Reponse::Oui);
        m_dialogues.reponses.append(Reponse::Non);
        QVERIFY(MajIndices::MiseAJourManuelle(*m_indices, commandes, m_dialogues));
        const QString copie = chemin(QStringLiteral("donnees/INDINSEE.TXT"));
        // The copy is made from the delivered file, byte for byte.
        QCOMPARE(Lire(copie), FichierEssai);
        // The copy is opened as a file URL through the environment.
        QCOMPARE(m_env.sitesOuverts, QStringList{QUrl::fromLocalFile(copie).toString()});
        QCOMPARE(m_dialogues.messages.size(), 2); // l'accord, puis la question d'enregistrement
        QCOMPARE(m_dialogues.messages[0].boutons, Boutons::OuiAnnuler);
        QCOMPARE(m_dialogues.messages[1].boutons, Boutons::OuiNon);
    }
};

VARONEL_TEST(TestMajIndicesReseau)
#include "TestMajIndicesReseau.moc"
