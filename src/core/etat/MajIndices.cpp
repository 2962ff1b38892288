/*
 * Keeps the indices tables up to date in two ways: an automatic download when one is due, and
 * manual editing of the user's copy of the file. A download checks the connection and builds the
 * source and target paths for the main file and the series file. It then calls MettreAJourIndices
 * and records the date of a successful check. Only the files that were rewritten are reloaded into
 * the shared IndicesEnService; the window's grids are then marked for recalculation and
 * recharges() is emitted. The manual path asks for confirmation and creates the user copy if it is
 * missing. It then opens the copy in an editor and ends with TesteDossier.
 */
#include "MajIndices.h"

#include "CommandesDossier.h"
#include "EtatVaronel.h"
#include "indices/AvisIndices.h"
#include "indices/EmplacementIndices.h"
#include "indices/IndicesEnService.h"
#include "shell/Commun.h"
#include "shell/Dialogues.h"
#include "shell/Environnement.h"
#include "shell/Fichiers.h"
#include "shell/TableReglages.h"
#include "shell/VaronelBas.h"

#include <QDir>
#include <QUrl>

namespace MajIndices {

namespace {
QString FichierEnService(const IndicesEnService &indices)
{
    // An empty path means the file in service is still the default one.
    return indices.chemin.isEmpty() ? CheminIndicesEnService() : indices.chemin;
}

void MarquerARecalculer(Grille &g)
{
    // Une table jamais calculée garde sa marque d'origine.
    if (g.tag().isEmpty())
        g.setTag(QStringLiteral("Recalcul"));
}
} // namespace

QString QuestionManuelle(const QString &chemin)
{
    return QStringLiteral("Le fichier des indices va s'ouvrir dans l'éditeur de texte :\n%1\n\n"
                          "Le programme se fermera ensuite ; il relira le fichier modifié à son prochain "
                          "démarrage. Continuer ?")
        .arg(QDir::toNativeSeparators(chemin));
}

QString EditeurAbsent(const QString &chemin)
{
    return QStringLiteral("Aucun éditeur de texte n'a pu être lancé pour ouvrir le fichier des indices :\n%1\n\n"
                          "Ouvrez ce fichier avec l'éditeur de votre choix, puis redémarrez le programme "
                          "pour qu'il relise les indices.")
        .arg(QDir::toNativeSeparators(chemin));
}

QString AdresseIndices()
{
    // Une clé présente mais vide désactive le téléchargement ; absente, l'adresse de l'INSEE.
    const QString adresse = Reglages::Lire(Reglages::AdresseIndices);
    // Trimming means a key that holds only blanks also turns the download off.
    return adresse.isNull() ? AdresseInseeParDefaut : adresse.trimmed();
}

QString TexteEtatIndices(const TablesIndices &tables, const QDate &derniere)
{
    QStringList series;
    for (const DescriptionSerie &d : SeriesIndices) {
        // Scans the positions from 0 and stops at the first nonzero value. If every value of the
        // series is zero, p reaches NombreIndices and the series shows as « aucun ».
        int p = 0;
        while (p < tables.NombreIndices() && tables.valeur(d.serie, p) == 0)
            ++p;
        series << QStringLiteral("%1 : %2").arg(d.nom, p < tables.NombreIndices() ? LibelleTrimestre(tables.textind(p))
                                                                               : QStringLiteral("aucun"));
    }
    for (const DescriptionSerieComplementaire &d : SeriesComplementaires) {
        // The complementary series keep their own keys, so the most recent key is read directly;
        // an empty key means the series has no value yet.
        const QString cle = tables.series().plusRecent(d.serie);
        series << QStringLiteral("%1 : %2").arg(d.nom, cle.isEmpty() ? QStringLiteral("aucun") : LibelleTrimestre(cle));
    }
    // Une série et son trimestre ne se coupent pas en fin de ligne (« IRL Corse : 3è tr. 2025 »).
    for (QString &s : series)
        s.replace(u' ', QChar(0x00A0));
    return QStringLiteral("Derniers indices connus — ") + series.join(QStringLiteral(" ; ")) + QStringLiteral(".\n")
           + (derniere.isValid()
                  ? QStringLiteral("Dernière mise à jour réussie des indices : le %1.").arg(TexteDate(derniere))
                  : QStringLiteral("Aucune mise à jour des indices n'a encore réussi."));
}

IdentifiantsSeries Identifiants()
{
    // Starts from the default identifiers and replaces only the complementary series that have a
    // cleIdentifiant. IrlCorse reads its own setting, and every other such series reads the
    // overseas setting. The value is trimmed.
    IdentifiantsSeries ids = IdentifiantsParDefaut();
    for (const DescriptionSerieComplementaire &d : SeriesComplementaires)
        if (!d.cleIdentifiant.isEmpty())
            ids[static_cast<std::size_t>(d.serie)] =
                Reglages::Lire(d.serie == SerieComplementaire::IrlCorse ? Reglages::IdentifiantIrlCorse
                                                                        : Reglages::IdentifiantIrlOutreMer)
                    .trimmed();
    return ids;
}

QDate DerniereMiseAJour()
{
    // Reads the setting written by TelechargerIndices in the dd/MM/yyyy form.
    return LireDate(Reglages::Lire(Reglages::DerniereMajIndices));
}

ResultatMajIndices TelechargerIndices(Telechargeur &telechargeur, IndicesEnService &indices, Dialogues &dialogues,
                                      EtatVaronel *etat, QDeadlineTimer fin)
{
    // With no connection, nothing is downloaded and only the reason is filled in.
    if (!ConnexionInternet()) {
        ResultatMajIndices r;
        r.raison = QStringLiteral("pas de connexion à internet");
        return r;
    }
    FichiersMajIndices fichiers;
    fichiers.source = FichierEnService(indices);
    fichiers.cible = CheminIndicesUtilisateur();
    fichiers.sourceSeries = CheminSeriesEnService();
    fichiers.cibleSeries = CheminSeriesUtilisateur();
    ResultatMajIndices r = MettreAJourIndices(telechargeur, AdresseIndices(), fichiers, Identifiants(),
                                              Env().aujourdhui(), fin);
    // A check that finds the file already current also counts as a success, so the status text
    // shows that date.
    if (r.etat == ResultatMajIndices::Ecrit || r.etat == ResultatMajIndices::AJour)
        Reglages::Ecrire(Reglages::DerniereMajIndices, Env().aujourdhui().toString(QStringLiteral("dd/MM/yyyy")));
    // Every result other than a rewrite returns here, with no reload and no grid marked.
    if (r.etat != ResultatMajIndices::Ecrit)
        return r;
    // Seul un fichier réécrit est relu : l'autre reste celui en service.
    if (r.principalEcrit) {
        // The path switches to the user copy before the reload, so later calls to FichierEnService
        // read the new file.
        indices.chemin = fichiers.cible;
        ChargerIndices(indices.tables, fichiers.cible, dialogues);
    }
    if (r.seriesEcrit)
        ChargerSeries(indices.tables, fichiers.cibleSeries, dialogues);
    // etat may be null; in that case only the tables and the signal are updated.
    if (etat) {
        MarquerARecalculer(etat->GrilleTempo);
        MarquerARecalculer(etat->GrilleSolde);
    }
    // Emitted last, after both reloads, so listeners see the complete new tables.
    emit indices.avis.recharges();
    return r;
}

bool VerifierMajIndices(Telechargeur &telechargeur, IndicesEnService &indices, Dialogues &dialogues, EtatVaronel *etat,
                        QDeadlineTimer fin)
{
    // Returns false without touching the network when no update is due. True only means an attempt
    // was made; the result of the download is dropped.
    if (!MajIndicesDue(indices.tables, Env().aujourdhui()))
        return false;
    TelechargerIndices(telechargeur, indices, dialogues, etat, fin);
    return true;
}

bool MiseAJourManuelle(const IndicesEnService &indices, CommandesDossier &commandes, Dialogues &dialogues)
{
    SonBouton();
    // L'utilisateur corrige sa propre copie, jamais le fichier livré.
    const QString copie = CheminIndicesUtilisateur();
    // Le programme va se fermer : rien ne se fait sans l'accord de l'utilisateur.
    if (dialogues.message(QuestionManuelle(copie), TitreManuelle, Icone::Question, Boutons::OuiAnnuler,
                          Reponse::Annuler)
        != Reponse::Oui)
        return false;
    // The copy is created only when it is missing, so an existing copy keeps its edits. Either a
    // failed bounded read of the source or a failed write fills raison, and that stops before the
    // editor opens.
    if (!EstFichierOrdinaire(copie)) {
        QByteArray contenu;
        const QString source = FichierEnService(indices);
        QString raison;
        const Lecture l = LireFichierBorne(source, TablesIndices::TailleMaxFichier, contenu);
        if (l != Lecture::Lu)
            raison = RaisonLecture(l);
        else
            EcrireFichierAtomique(copie, contenu, &raison);
        if (!raison.isEmpty()) {
            dialogues.message(QStringLiteral("Le fichier des indices %1 n'a pas pu être préparé : %2.").arg(copie, raison),
                              TitreManuelle, Icone::Erreur);
            return false;
        }
    }
    // Sans éditeur, fermer le programme ne laisserait rien à faire : il reste ouvert et dit où est le fichier.
    if (!Env().ouvrirSite(QUrl::fromLocalFile(copie).toString())) {
        dialogues.message(EditeurAbsent(copie), TitreManuelle, Icone::Erreur);
        return false;
    }
    // Reached only after the editor has been launched.
    return commandes.TesteDossier();
}

} // namespace MajIndices
