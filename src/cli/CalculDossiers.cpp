/*
 * Computes lease files in batch for the command-line tool. Each path is loaded into a fresh
 * EtatVaronel whose DialoguesGardes records messages and answers questions with their defaults.
 * The balance tab is then selected to run the computation, and the result is serialised as the
 * balance copy text or as one compact JSON line, optionally with a PDF report. EcrireDossiers
 * spreads CalculerDossier over worker threads in blocks, collects each result by index and writes
 * outputs and errors in argument order. The EnvironnementCalcul is shared by all threads: it
 * caches settings under a mutex and keeps each thread's writes apart, and CalculerDossier clears
 * the calling thread's writes before each file.
 */
#include "CalculDossiers.h"

#include "EcritureJson.h"

// L'imprimante QPainter de la fenêtre ne dépend que de QtGui.
#include "ImprimanteQt.h"
#include "balance/Solde.h"
#include "cases/FormatDossier.h"
#include "cases/ListeDossiers.h"
#include "shell/Fichiers.h"
#include "etat/FichierDossier.h"
#include "indices/TablesIndices.h"
#include "output/CopiePressePapiers.h"
#include "etat/ImpressionEtat.h"
#include "indices/EmplacementIndices.h"
#include "shell/Commun.h"
#include "shell/Dialogues.h"
#include "etat/EtatVaronel.h"
#include "shell/VaronelBas.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPageLayout>
#include <QPdfWriter>
#include <QBuffer>
#include <QSettings>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace
{

// Writes the bytes exactly as given; callers append their own line ends.
void Ecrire(std::FILE *f, const QByteArray &octets)
{
    std::fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), f);
}

} // namespace

// ---------------------------------------------------------------- réglages

EnvironnementCalcul::EnvironnementCalcul() : m_aujourdhui(Environnement::aujourdhui()) {}

QString EnvironnementCalcul::lireReglage(const QString &section, const QString &cle,
                                         const QString &defaut) const
{
    // Both caches are keyed by the same combined string that Environnement builds from section and
    // key, so a write and a later read of the same setting meet.
    const QString k = Environnement::cleReglage(section, cle);
    const QMutexLocker verrou(&m_verrou);
    // A value this same thread wrote earlier wins over the stored setting, so a file sees its own
    // writes but never those of a file computed on another thread.
    const auto fil = m_ecrits.constFind(std::this_thread::get_id());
    if (fil != m_ecrits.constEnd()) {
        for (const auto &[ecrite, valeur] : *fil)
            if (ecrite == k)
                return valeur;
    }
    // Each key is read from QSettings at most once and then cached for all threads, absence
    // included: a missing key is stored as nullopt and is not looked up again. Writes never reach
    // QSettings.
    auto l = m_lus.find(k);
    if (l == m_lus.end()) {
        QSettings s(QStringLiteral("VARONEL"), QStringLiteral("VARONEL"));
        l = m_lus.insert(k, s.contains(k) ? std::optional<QString>(s.value(k).toString()) : std::nullopt);
    }
    // A missing key gives the caller's default; a key stored with an empty value gives the empty
    // string, not the default.
    return l->value_or(defaut);
}

void EnvironnementCalcul::ecrireReglage(const QString &section, const QString &cle, const QString &valeur)
{
    QString k = Environnement::cleReglage(section, cle);
    const QMutexLocker verrou(&m_verrou);
    // operator[] creates this thread's list on its first write; the list then stays in the hash,
    // and oublierEcritures only empties it.
    QList<std::pair<QString, QString>> &ecrits = m_ecrits[std::this_thread::get_id()];
    // Linear search, so the list holds one entry per key: a second write of the same key replaces
    // the first in place instead of appending.
    for (auto &[ecrite, v] : ecrits) {
        if (ecrite == k) {
            v = valeur;
            return;
        }
    }
    ecrits.append({std::move(k), valeur});
}

void EnvironnementCalcul::oublierEcritures()
{
    const QMutexLocker verrou(&m_verrou);
    // Only the calling thread's list is emptied; writes held by the other threads' files in
    // progress are untouched.
    const auto fil = m_ecrits.find(std::this_thread::get_id());
    if (fil != m_ecrits.end())
        fil->clear();
}

// ---------------------------------------------------------------- textes

QString TextesCalcul::Introuvable(const QString &chemin)
{
    return QStringLiteral("Le fichier ") + chemin + QStringLiteral(" est introuvable ou illisible");
}

QString TextesCalcul::SoldeImpossible(const QString &chemin)
{
    return QStringLiteral("Le dossier ") + chemin +
           QStringLiteral(" ne permet pas le calcul du solde : les dates de début et de fin de location "
                          "sont identiques, ou le montant originel du loyer est nul");
}

QString TextesCalcul::PdfImpossible(const QString &chemin)
{
    return QStringLiteral("Le fichier PDF ") + chemin + QStringLiteral(" n'a pas pu être écrit");
}

// The unreadable terms are joined with " ; ", e.g. {"a", "b"} gives "… termes illisibles : a ; b".
QString TextesCalcul::DossierEndommage(const QString &chemin, const QStringList &termes)
{
    return QStringLiteral("Le dossier ") + chemin + QStringLiteral(" est endommagé, termes illisibles : ") +
           termes.join(QStringLiteral(" ; "));
}

QString TextesCalcul::ListeImpossible(const QString &dossier)
{
    return QStringLiteral("Le dossier ") + dossier + QStringLiteral(" ne peut pas être lu");
}

// ---------------------------------------------------------------- calcul

QByteArray DossierEnJson(const EtatVaronel &etat, const EtatComplet &complet)
{
    // Les clés de chaque objet dans l'ordre alphabétique, comme QJsonObject.
    // Le tampon de chaque fil sert à tous ses dossiers ; seule la ligne finie
    // est copiée, à sa taille.
    thread_local QByteArray tampon;
    // The thread_local buffer is moved into the writer here and moved back after the line is
    // copied, so each thread keeps one growing allocation across all its files.
    EcritureJson j(std::move(tampon));
    // Size estimate: 4096 bytes plus 512 per row of the schedule grid, e.g. 120 rows reserve 4096
    // + 61440 = 65536 bytes.
    j.reserver(4096 + 512 * etat.GrilleTempo.lignes());
    // Writes a grid as an array of rows, skipping its fixed header rows, each row being an array
    // of its first `colonnes` cells as strings.
    const auto lignes = [&j](const Grille &g, int colonnes) {
        j.debutTableau();
        for (int r = g.lignesFixes(); r < g.lignes(); ++r) {
            j.debutTableau();
            for (int c = 0; c < colonnes; ++c)
                j.chaine(g.texte(r, c));
            j.finTableau();
        }
        j.finTableau();
    };
    const LignesEcheancier &lignesTempo = etat.DernierEcheancier.lignes;
    // Writes the 1-based numbers of the schedule lines the predicate marks, e.g. partial lines at
    // indices 0 and 3 give [1,4]; the captureless lambdas passed below convert to the function
    // pointer.
    const auto numeros = [&j, &lignesTempo](bool (*marque)(const LigneEcheancier &)) {
        j.debutTableau();
        for (qsizetype i = 0; i < lignesTempo.size(); ++i)
            if (marque(lignesTempo[i]))
                j.entier(i + 1);
        j.finTableau();
    };

    // A new key must go in its alphabetical place at its level, inside each nested object too, or
    // the bytes stop matching what QJsonDocument would write.
    j.debutObjet();
    j.cle("echeancier");
    j.debutObjet();
    j.cle("lignes");
    lignes(etat.GrilleTempo, ColTempo::Nombre);
    j.cle("lignesPartielles");
    numeros([](const LigneEcheancier &l) { return l.partielle(); });
    j.cle("lignesRevision");
    numeros([](const LigneEcheancier &l) { return l.debutRevision; });
    j.cle("monnaieDu");
    j.chaine(etat.MonnaieDu);
    j.cle("monnaieReglee");
    j.chaine(etat.MonnaieReglee);
    j.cle("partielVisible");
    j.booleen(etat.PartielVisible);
    j.cle("totalDu");
    j.chaine(etat.Totaldu);
    j.cle("totalRegle");
    j.chaine(etat.Totalregle);
    j.finObjet();

    j.cle("etatComplet");
    j.debutObjet();
    j.cle("lignes");
    lignes(complet.GrilleComplet, ColonnesSolde::Nombre);
    j.cle("lignesGrisees");
    j.chaine(complet.lignesGrisees);
    j.finObjet();

    j.cle("resume");
    j.chaine(etat.Resume);

    const EtatSolde &s = etat.DernierSolde;
    j.cle("solde");
    j.debutObjet();
    j.cle("dateLimiteDus");
    // Dates are written as text through TexteDate, not as JSON numbers.
    j.chaine(TexteDate(s.DateLimiteDus));
    j.cle("dateLimiteTropVerses");
    j.chaine(TexteDate(s.DateLimiteTropVerses));
    j.cle("dusPrescrits");
    j.booleen(s.DusPrescrits);
    j.cle("lignes");
    lignes(etat.GrilleSolde, ColonnesSolde::Nombre);
    j.cle("monnaie");
    j.chaine(etat.monnaiedu2);
    j.cle("totalEcart");
    j.chaine(etat.totalecart);
    j.cle("tropVersesPrescrits");
    j.booleen(s.TropVersesPrescrits);
    j.finObjet();

    // Termes du droit en vigueur retenus pour le calcul, codes du fichier :
    // ceux qu'un dossier muet reçoit, la date de début pour une conclusion non dite.
    const DonneesBail bail = etat.bail().donnees();
    QList<std::pair<QString, QString>> termes = FormatDossier::CodesTermes(bail.Termes, bail.DateDebut);
    // Sorting the (key, code) pairs puts the keys of "termes" in alphabetical order whatever order
    // CodesTermes returns them in.
    std::sort(termes.begin(), termes.end());
    j.cle("termes");
    j.debutObjet();
    for (const auto &[cle, code] : termes) {
        // The key is passed as Latin-1 bytes because the writer's cle takes a C string.
        j.cle(cle.toLatin1().constData());
        j.chaine(code);
    }
    j.finObjet();
    j.finObjet();
    // finDeLigne adds the newline, so each file yields exactly one line; copie takes only the
    // finished line, and the buffer is then handed back to the thread_local for the next file.
    j.finDeLigne();
    QByteArray ligne = j.copie();
    tampon = j.rendreTampon();
    return ligne;
}

std::optional<QByteArray> ListeEnTexte(const QString &dossier, bool json)
{
    // The list is built with the date of the environment in service; an unreadable folder gives
    // nullopt, which is passed on unchanged.
    const std::optional<QList<EntreeDossier>> entrees = LireDossiers(dossier, Env().aujourdhui());
    if (!entrees)
        return std::nullopt;
    if (json) {
        QJsonArray lignes, vertes;
        // Each entry becomes an array of its column texts; "lignesVertes" holds the 1-based
        // numbers of entries in the current month, e.g. indices 1 and 4 give [2,5].
        for (qsizetype i = 0; i < entrees->size(); ++i) {
            lignes.append(QJsonArray::fromStringList(TextesEntree(entrees->at(i))));
            if (entrees->at(i).ligne.moisCourant)
                vertes.append(static_cast<int>(i) + 1);
        }
        const QJsonObject o{
            {QStringLiteral("dossiers"), lignes},
            {QStringLiteral("lignesVertes"), vertes},
        };
        // A compact document followed by one newline: a single line of output.
        return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    }
    QByteArray texte;
    // Each entry's columns are joined by tabs and encoded as UTF-8, one line per entry; an empty
    // folder gives empty output, not nullopt.
    for (const EntreeDossier &e : *entrees)
        texte += TextesEntree(e).join(u'\t').toUtf8() + '\n';
    return texte;
}

QString EcrirePdf(const QString &chemin, const QString &titre, const DessinPdf &dessin)
{
    // Les polices viennent de QtGui : sans application graphique, pas de PDF.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return TextesCalcul::PdfImpossible(chemin);
    // Le document se fait en mémoire puis s'écrit d'un coup : un échec laisse
    // le PDF précédent tel quel.
    QBuffer tampon;
    // The in-memory buffer collects the whole PDF; the target file is touched only at the final
    // atomic write.
    tampon.open(QIODevice::WriteOnly);
    bool enErreur = false;
    {
        // The inner scope destroys imprimante and then pdf before the buffer's bytes are checked
        // and written.
        QPdfWriter pdf(&tampon);
        // 1200 dots per inch, so the printer's device units are 1/1200 inch.
        pdf.setResolution(1200);
        // A4 avec les marges non imprimables d'une imprimante ordinaire.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
        pdf.setCreator(QStringLiteral("Varonel"));
        pdf.setTitle(titre);
        ImprimanteQt imprimante(&pdf);
        // The drawing gets a callback that only sets enErreur; an error signalled by the drawing
        // is checked after it returns.
        dessin(imprimante, [&enErreur] { enErreur = true; });
        // Any of four signs fails the PDF: an error signalled by the drawing, aEchoue(), a nonzero
        // erreur(), or a printer that never began.
        enErreur = enErreur || imprimante.aEchoue() || imprimante.erreur() != 0 || !imprimante.commence();
    }
    // An empty buffer also counts as failure; only a complete document reaches the file.
    if (enErreur || tampon.data().isEmpty() || !EcrireFichierAtomique(chemin, tampon.data()))
        return TextesCalcul::PdfImpossible(chemin);
    // The empty string means the file was written.
    return {};
}

QString ImprimerSoldePdf(EtatVaronel &etat, const QString &chemin)
{
    // The lambda holds the state by reference and runs within EcrirePdf, while etat is still
    // alive.
    return EcrirePdf(chemin, QStringLiteral("Solde de tous comptes"),
                     [&etat](Imprimante &imprimante, const SignalerErreurImprimante &signaler) {
                         ImprimerRapportSolde(imprimante, etat, signaler);
                     });
}

ResultatCalcul CalculerDossier(const QString &chemin, const TablesIndices &tables, bool json,
                               EnvironnementCalcul &environnement, const QString &pdf)
{
    // The environment is shared and threads reuse it from file to file, so what this thread's
    // previous file wrote is dropped first.
    environnement.oublierEcritures();
    DialoguesGardes dialogues;
    // Un état neuf par dossier, comme une fenêtre qui vient d'être créée.
    EtatVaronel etat(dialogues, tables);
    etat.Initialiser();

    ResultatCalcul r;
    QStringList illisibles;
    // illisibles is filled with the unreadable terms, which the Endommage case reports.
    switch (ChargerleFichier(etat, chemin, &illisibles)) {
    case ResultatChargement::Illisible:
        r.erreur = TextesCalcul::Introuvable(chemin);
        return r;
    case ResultatChargement::Endommage:
        // Un dossier endommagé ne donne pas de solde : il serait faux sans le dire.
        r.erreur = TextesCalcul::DossierEndommage(chemin, illisibles);
        return r;
    case ResultatChargement::Refuse:
    case ResultatChargement::PasUneSimulation:
        // The first message recorded while loading explains the refusal; without one, the generic
        // "not a simulation" text is used.
        r.erreur = dialogues.messages.isEmpty() ? TextesDossier::PasUneSimulation(chemin)
                                                : dialogues.messages.first();
        return r;
    case ResultatChargement::Charge:
        break;
    }
    // Ce que fait la fenêtre quand l'onglet du solde est choisi ; l'onglet
    // fermé (dates égales, loyer nul) ne se choisit pas, et rien ne serait calculé.
    if (!etat.SelectionnerOnglet(EtatVaronel::OngletSolde)) {
        r.erreur = TextesCalcul::SoldeImpossible(chemin);
        return r;
    }
    // Le calcul du solde vient de relever les loyers réglés dans les lignes.
    const EtatComplet complet =
        ConstruireEtatComplet(etat.bail().donnees(), etat.DernierEcheancier.lignes, etat.GrilleSolde);
    etat.GrilleComplet = complet.GrilleComplet;

    // The PDF comes before the output: if it fails, the file gets only the error and counts as
    // failed even though the balance was computed.
    if (!pdf.isEmpty()) {
        r.erreur = ImprimerSoldePdf(etat, pdf);
        if (!r.erreur.isEmpty())
            return r;
    }
    if (json)
        r.sortie = DossierEnJson(etat, complet);
    else
        r.sortie = TexteCopieSolde(etat.Resume, etat.GrilleSolde, etat.GrilleTransit).toUtf8();
    return r;
}

int EcrireDossiers(const QStringList &dossiers, const TablesIndices &tables, bool json, const QString &pdf,
                   EnvironnementCalcul &environnement, std::FILE *sortie, std::FILE *erreurs, int fils)
{
    int code = 0;
    // Headers separate files only in text mode with more than one file; JSON lines stand alone.
    const bool entetes = !json && dossiers.size() > 1;
    // Thread count: zero or less means one per core. A PDF forces one thread, then the count is
    // clamped to [1, number of files]; e.g. 8 cores and 3 files give 3, and 0 files gives 1.
    if (fils <= 0)
        fils = static_cast<int>(std::thread::hardware_concurrency());
    // Le PDF demande l'application graphique : il se fait sur le fil principal.
    if (!pdf.isEmpty())
        fils = 1;
    fils = static_cast<int>(std::max<qsizetype>(1, std::min<qsizetype>(fils, dossiers.size())));
    // Par blocs : la mémoire reste bornée, la sortie avance.
    const qsizetype taille = fils == 1 ? 1 : 32 * fils;
    std::vector<ResultatCalcul> resultats;
    for (qsizetype debut = 0; debut < dossiers.size(); debut += taille) {
        const qsizetype n = std::min(taille, dossiers.size() - debut);
        // Results are reset for each block, so no slot keeps a previous block's output.
        resultats.assign(static_cast<std::size_t>(n), {});
        // The atomic post-increment gives each index to exactly one worker, and each worker writes
        // only its own slot, so the results need no lock.
        std::atomic<qsizetype> suivant = 0;
        const auto travail = [&] {
            for (qsizetype i; (i = suivant++) < n;)
                resultats[static_cast<std::size_t>(i)] =
                    CalculerDossier(dossiers[debut + i], tables, json, environnement, pdf);
        };
        std::vector<std::thread> aides;
        // fils − 1 helper threads plus the calling thread make fils workers; with one thread, and
        // so always with a PDF, everything runs on the calling thread. All helpers are joined
        // before any result is read.
        for (int f = 1; f < fils; ++f)
            aides.emplace_back(travail);
        travail();
        for (std::thread &t : aides)
            t.join();
        // Output follows argument order, whatever order the workers finished in.
        for (qsizetype i = 0; i < n; ++i) {
            const QString &chemin = dossiers[debut + i];
            const ResultatCalcul &r = resultats[static_cast<std::size_t>(i)];
            // A failure sets exit code 1 and writes its reason to the error stream at once. In
            // JSON mode an {"erreur": …} line also keeps one output line per file. No header is
            // written for a failed file.
            if (!r.erreur.isEmpty()) {
                code = 1;
                Ecrire(erreurs, (r.erreur + u'\n').toUtf8());
                std::fflush(erreurs);
                if (json)
                    Ecrire(sortie, QJsonDocument(QJsonObject{{QStringLiteral("erreur"), r.erreur}})
                                           .toJson(QJsonDocument::Compact) +
                                       '\n');
                continue;
            }
            if (entetes)
                Ecrire(sortie, (QStringLiteral("==> ") + chemin + QStringLiteral(" <==\r\n")).toUtf8());
            Ecrire(sortie, r.sortie);
        }
    }
    // Returns 0 when every file was computed, 1 otherwise.
    std::fflush(sortie);
    return code;
}
