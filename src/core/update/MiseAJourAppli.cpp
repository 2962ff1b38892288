/*
 * Runs the program's self-update across three separate runs. RechercherVersion, in the running
 * program, turns the location into m_base and m_web. It fetches the version file and, when the
 * published version is newer, the executable and the help pages, each through lireSigne. It writes
 * the executable beside the program under the copy name and starts it with "/U". FinirMiseAJour,
 * run by that copy, waits for other instances, writes its own bytes over the original name and
 * starts it again. SupprimerReste, on a later start, deletes the copy.
 */
#include "MiseAJourAppli.h"

#include "InstancesVaronel.h"
#include "shell/Commun.h"
#include "shell/Environnement.h"
#include "shell/TableReglages.h"
#include "shell/Fichiers.h"
#include "shell/Telechargeur.h"
#include "shell/VaronelBas.h"
#include "update/ReglagesMaj.h"
#include "update/SignatureMinisign.h"
#include "update/VersionsMaj.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

const QString MiseAJourAppli::LibelleBouton = QStringLiteral("Rechercher une nouvelle version");
const QString MiseAJourAppli::LibelleRecherche = QStringLiteral("Recherche en cours");
const QString MiseAJourAppli::LibelleExecutable = QStringLiteral("Lecture de l'exécutable");
const QString MiseAJourAppli::LibelleAide = QStringLiteral("Lecture de l'aide");
const QString MiseAJourAppli::FichierVersion = QStringLiteral("Varonel.maj");
const QString MiseAJourAppli::ListeAide = QStringLiteral("aide.lst");
const QString MiseAJourAppli::DossierAide = QStringLiteral("aide/");
const QString MiseAJourAppli::SuffixeSignature = QStringLiteral(".minisig");
const QString MiseAJourAppli::ChampFichier = QStringLiteral("fichier");

namespace {

// The owner and user get read, write and execute, while group and others get read and execute, so
// anyone can start the written program.
constexpr QFileDevice::Permissions PermissionsExecutable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
    | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::ExeOther;

// Écriture d'un coup ; un exécutable reçoit ses droits avant de prendre la place de
// l'ancien fichier, jamais après.
bool EcrireFichier(const QString &chemin, const QByteArray &octets, bool executable)
{
    if (!executable)
        return EcrireFichierAtomique(chemin, octets);
    // A directory at the target path is refused before a temporary file is opened.
    if (QFileInfo(chemin).isDir())
        return false;
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Permissions are set on the temporary file before commit, so the file is already executable
    // when it replaces the old one. A short write, a failed flush or a failed permission change
    // discards the temporary file and leaves the old file unchanged.
    if (f.write(octets) != octets.size() || !f.flush() || !f.setPermissions(PermissionsExecutable)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// An empty array comes back for any result other than Lecture::Lu. A file that was read but is
// empty also gives an empty array, with *ok true.
QByteArray LireBorne(const QString &chemin, qint64 tailleMax, bool *ok)
{
    QByteArray octets;
    *ok = LireFichierBorne(chemin, tailleMax, octets) == Lecture::Lu;
    return *ok ? octets : QByteArray();
}

// A missing path is not treated as an error.
void Supprimer(const QString &chemin)
{
    if (QFileInfo::exists(chemin))
        QFile::remove(chemin);
}

// Falls back to the published name when the executable path gives no file name.
QString NomProgramme()
{
    const QString nom = QFileInfo(Env().cheminExecutable()).fileName();
    return nom.isEmpty() ? ReglagesMaj::NomExecutablePublie() : nom;
}

// Attend, dans la borne, qu'aucune autre instance ne tourne ; faux quand la borne est atteinte.
bool AttendreAutresInstances(int borneMs, int intervalleMs)
{
    // Checks at least once. With the default bounds (30000 ms and 200 ms) it looks about every 200
    // ms and returns false once 30 s pass while another lock is still held. The interval is kept
    // within 1..5000 ms, so a zero value does not spin.
    const QDeadlineTimer fin(borneMs);
    while (VerrouInstance::AutreInstance()) {
        if (fin.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(qBound(1, intervalleMs, 5000)));
    }
    return true;
}

void Pause(int ms)
{
    // Kept within 0..10000 ms, so a negative value gives no pause.
    QThread::msleep(static_cast<unsigned long>(qBound(0, ms, 10000)));
}

// Nom de page d'aide accepté : un nom de fichier seul, sans dossier.
bool NomPageValide(const QString &nom)
{
    // The name must start with a letter or digit and be at most 64 characters, with no slash.
    // "index.html" passes, while "../x", ".cache" and "a/b" are refused.
    static const QRegularExpression motif(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$"));
    return motif.match(nom).hasMatch();
}

} // namespace

MiseAJourAppli::MiseAJourAppli(Telechargeur &telechargeur)
    : emplacement(EmplacementMaj()), cle(ReglagesMaj::CleMaj()), versionCourante(VersionsMaj::VersionCourante()),
      m_telechargeur(telechargeur)
{
}

QString MiseAJourAppli::EmplacementMaj()
{
    // A setting that is only whitespace counts as unset, so the location fixed at build time is
    // used.
    const QString miroir = Reglages::Lire(Reglages::EmplacementMaj).trimmed();
    return miroir.isEmpty() ? ReglagesMaj::EmplacementConstruit() : miroir;
}

bool MiseAJourAppli::EstAdresseWeb(const QString &emplacement)
{
    const QString e = emplacement.trimmed();
    return e.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
        || e.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

bool MiseAJourAppli::possible() const
{
    // All three conditions must hold, so an unreadable key alone turns updates off.
    return !emplacement.trimmed().isEmpty() && Minisign::LireClePublique(cle).valide && !Env().modeInstalle();
}

void MiseAJourAppli::afficher(const QString &libelle)
{
    if (AfficherLibelle)
        AfficherLibelle(libelle);
}

QByteArray MiseAJourAppli::lire(const QString &nom, qint64 tailleMax, bool *ok)
{
    // On the web the name is appended to m_base, which RechercherVersion ended with '/'. Success
    // is judged only by an empty error string.
    if (m_web) {
        QString erreur;
        QByteArray octets = m_telechargeur.telecharger(m_base + nom, nullptr, &erreur, tailleMax);
        *ok = erreur.isEmpty();
        return *ok ? octets : QByteArray();
    }
    return LireBorne(QDir(m_base).filePath(nom), tailleMax, ok);
}

// Un fichier publié, gardé en mémoire seulement quand sa signature est celle de
// l'éditeur et que son commentaire signé le nomme : la signature d'un fichier ne vaut
// pas pour un autre, placé sous son nom.
QByteArray MiseAJourAppli::lireSigne(const QString &nom, qint64 tailleMax, bool *ok, QString *commentaire)
{
    *ok = false;
    // Content is read first. A failed or empty read stops before the signature is fetched.
    bool lu = false;
    const QByteArray contenu = lire(nom, tailleMax, &lu);
    if (!lu || contenu.isEmpty())
        return {};
    // The signature file is read with its own small bound, TailleMaxSignature.
    const QByteArray signature = lire(nom + SuffixeSignature, Minisign::TailleMaxSignature, &lu);
    QString signe;
    // The signed "fichier" field must equal the requested name exactly. For example,
    // aide/index.html needs "fichier:aide/index.html", so a valid file served under another name
    // is refused.
    if (!lu || Minisign::Verifier(contenu, signature, cle, &signe) != Minisign::Verdict::Valide
        || Minisign::ChampCommentaire(signe, ChampFichier) != nom)
        return {};
    if (commentaire)
        *commentaire = signe;
    *ok = true;
    return contenu;
}

MiseAJourAppli::Issue MiseAJourAppli::RechercherVersion()
{
    if (!possible())
        return Issue::Impossible;
    // m_web and m_base are set again on every search, so a location changed between calls takes
    // effect.
    m_web = EstAdresseWeb(emplacement);
    m_base = emplacement.trimmed();
    if (m_web) {
        if (!m_base.endsWith(u'/'))
            m_base += u'/';
        // Sans connexion, rien n'est demandé ; un dossier n'est pas testé.
        if (!ConnexionInternet())
            return Issue::Impossible;
    } else if (m_base.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        m_base = QUrl(m_base).toLocalFile();
    }
    // The busy pointer is set around the search. The button label goes back to LibelleBouton
    // whatever the outcome.
    if (PointeurOccupe)
        PointeurOccupe(true);
    const Issue issue = rechercher();
    afficher(LibelleBouton);
    if (PointeurOccupe)
        PointeurOccupe(false);
    return issue;
}

MiseAJourAppli::Issue MiseAJourAppli::rechercher()
{
    const QString local = CheminDonnees(FichierVersion);
    // The old local version file is deleted first, so a failed check leaves no outdated copy
    // behind.
    Supprimer(local);
    bool ok = false;
    // Un fichier de version qui n'est pas celui de l'éditeur n'est pas gardé.
    const QByteArray version = lireSigne(FichierVersion, VersionsMaj::TailleMaxFichierVersion, &ok);
    if (!ok)
        return Issue::PasDeVersion;
    // The data folder may not exist yet, so it is created before the write.
    QDir().mkpath(Env().dossierDonnees());
    if (!EcrireFichier(local, version, false))
        return Issue::PasDeVersion;

    afficher(LibelleRecherche);
    const VersionsMaj::FichierVersion lu = VersionsMaj::LireFichierVersion(version);
    if (!lu.lu)
        return Issue::PasDeVersion;
    // An equal or older version gives AJour, and nothing is downloaded.
    if (!VersionsMaj::VersionPlusRecente(lu.version, versionCourante))
        return Issue::AJour;
    return installer(lu.version);
}

MiseAJourAppli::Issue MiseAJourAppli::installer(const QString &version)
{
    afficher(LibelleExecutable);
    // The copy path is derived from the running name, for example "Varonel.exe" gives
    // "Varonel2.exe" in the program folder. A copy left from an earlier attempt is deleted first.
    const QString copie = CheminProgramme(ReglagesMaj::NomCopie(NomProgramme()));
    Supprimer(copie);
    const QString publie = ReglagesMaj::NomExecutablePublie();
    bool ok = false;
    QString commentaire;
    const QByteArray executable = lireSigne(publie, TailleMaxExecutable, &ok, &commentaire);
    if (!ok)
        return Issue::Refusee;
    // L'exécutable signé doit être celui de la version annoncée : un ancien exécutable
    // signé, servi sous un fichier de version récent, ne revient pas en arrière.
    if (Minisign::ChampCommentaire(commentaire, QStringLiteral("version")) != version)
        return Issue::Refusee;
    // Écrit, et rendu exécutable, seulement une fois vérifié.
    if (!EcrireFichier(copie, executable, true)) {
        // Any file at the copy path is deleted, so no half-installed copy is left.
        Supprimer(copie);
        return Issue::Refusee;
    }

    afficher(LibelleAide);
    // The outcome of the help update is ignored, so help pages that fail do not stop the update.
    installerAide();

    // When TesteDossier is unset, the update goes on. When it returns false, the copy is deleted
    // and the program keeps running.
    if (TesteDossier && !TesteDossier()) {
        Supprimer(copie);
        return Issue::Abandonnee;
    }
    // A copy that fails to start is deleted, so the next search begins clean.
    if (!Env().demarrerProgramme(copie, {QStringLiteral("/U")})) {
        Supprimer(copie);
        return Issue::Abandonnee;
    }
    return Issue::Lancee;
}

void MiseAJourAppli::installerAide()
{
    bool ok = false;
    // The list is signed like every other published file and is limited to 64 KiB.
    const QByteArray liste = lireSigne(ListeAide, 64 * 1024, &ok);
    if (!ok)
        return;
    const QString dossierAide = CheminRessource(DossierAide);
    int pages = 0;
    const QList<QByteArray> noms = liste.split('\n');
    for (const QByteArray &ligne : noms) {
        // Trimming drops the CR of CR LF lines. Invalid names are skipped without being counted.
        const QString nom = QString::fromUtf8(ligne).trimmed();
        if (!NomPageValide(nom))
            continue;
        // Only valid names count, so the 201st valid name ends the loop.
        if (++pages > NombreMaxPagesAide)
            break;
        // Signature et contenu vérifiés en mémoire : rien n'est écrit, même en passant,
        // avant d'être accepté. Une copie qui échoue est passée.
        const QByteArray page = lireSigne(DossierAide + nom, TailleMaxAide, &ok);
        // Each page needs its own signature naming "aide/<name>" and must not be an HTML error
        // page. A failed write is ignored and the next page is tried.
        if (ok && VersionsMaj::TelechargementValide(page) && QDir().mkpath(dossierAide))
            EcrireFichier(QDir(dossierAide).filePath(nom), page, false);
    }
}

MiseAJourAppli::ResultatFin MiseAJourAppli::FinirMiseAJour(const BornesMaj &bornes)
{
    // The defaults are NomInattendu and no relaunch, which is what is returned when the running
    // name does not end in "2", for example when started as "Varonel.exe".
    ResultatFin r;
    const QString source = Env().cheminExecutable();
    const QString nomCible = ReglagesMaj::NomOriginal(NomProgramme());
    if (nomCible.isEmpty())
        return r;
    const QString cible = CheminProgramme(nomCible);
    // A wait that runs out is only recorded, and the copy is attempted anyway.
    r.attenteDepassee = !AttendreAutresInstances(bornes.attenteInstancesMs, bornes.intervalleMs);

    bool ok = false;
    // A failed or empty read of its own executable skips the loop and leaves CopieImpossible.
    const QByteArray octets = LireBorne(source, TailleMaxExecutable, &ok);
    r.fin = Fin::CopieImpossible;
    // With the defaults there are up to 10 attempts with 500 ms pauses between them, about 4.5 s
    // in total.
    for (int essai = 0; ok && !octets.isEmpty() && essai < bornes.essaisCopie; ++essai) {
        if (essai > 0)
            Pause(bornes.pauseEssaiMs);
        if (EcrireFichier(cible, octets, true)) {
            r.fin = Fin::Remplace;
            break;
        }
    }
    // Remplacé ou non, le programme en place est relancé : rien n'est perdu.
    if (QFileInfo(cible).isFile()) {
        // The target is started if it exists, whether or not it was replaced, with up to
        // essaisDemarrage attempts.
        for (int essai = 0; essai < bornes.essaisDemarrage; ++essai) {
            if (essai > 0)
                Pause(bornes.pauseEssaiMs);
            if (Env().demarrerProgramme(cible, {})) {
                r.relance = true;
                break;
            }
        }
    }
    return r;
}

MiseAJourAppli::Reste MiseAJourAppli::SupprimerReste(const BornesMaj &bornes)
{
    const QString copie = CheminProgramme(ReglagesMaj::NomCopie(NomProgramme()));
    if (!QFileInfo::exists(copie))
        return Reste::Aucun;
    // The outcome of the wait is ignored, and the removal is attempted anyway.
    AttendreAutresInstances(bornes.attenteResteMs, bornes.intervalleMs);
    for (int essai = 0; essai < bornes.essaisSuppression; ++essai) {
        if (essai > 0)
            Pause(bornes.pauseEssaiMs);
        // A copy that is already gone, for example removed by another instance in the meantime,
        // counts as removed.
        if (QFile::remove(copie) || !QFileInfo::exists(copie))
            return Reste::Supprime;
    }
    // Laissée pour le prochain démarrage.
    return Reste::Garde;
}

// Only fin and relance decide the text. attenteDepassee plays no part.
QString MiseAJourAppli::MessageFin(const ResultatFin &r)
{
    if (r.fin == Fin::Remplace && r.relance)
        return {};
    if (r.fin == Fin::NomInattendu)
        return {};
    if (r.fin == Fin::Remplace)
        return QStringLiteral("La nouvelle version est installée, mais elle n'a pas pu être lancée. "
                              "Relancez le programme ; aucun dossier n'est perdu.");
    if (r.relance)
        return QStringLiteral("La nouvelle version n'a pas pu remplacer le programme : le programme en place "
                              "est gardé et relancé. Aucun dossier n'est perdu.");
    return QStringLiteral("La nouvelle version n'a pas pu remplacer le programme, qui reste inchangé. "
                          "Relancez-le ; aucun dossier n'est perdu.");
}
