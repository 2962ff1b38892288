/*
 * Carries out the commands on the current dossier held by EtatVaronel. Before current data is
 * dropped, the commands call TesteDossier, which may save in place (SauveDossier) or through
 * Sauvegarder's dialog. Files are loaded through ChargerleFichier. Sauvegarder renames the state
 * (path, file name, label) before writing, then emits libellesModifies so the window updates.
 * m_dernierNom keeps the last chosen path to seed the next open dialog.
 */
#include "CommandesDossier.h"

#include "FichierDossier.h"
#include "shell/Commun.h"
#include "shell/Dialogues.h"
#include "shell/Environnement.h"
#include "etat/EtatVaronel.h"
#include "shell/VaronelBas.h"

#include <QDir>
#include <QFileInfo>

const QString CommandesDossier::QuestionSansNom =
    QStringLiteral("Les loyers saisis dans ce nouveau dossier n'ont pas été sauvegardés. "
                   "Désirez-vous sauvegarder ce dossier ?");


CommandesDossier::CommandesDossier(EtatVaronel &etat) : m_etat(etat) {}

bool CommandesDossier::EstDossierLigneCommande(const QString &ligne)
{
    // right(4) returns the whole string when it is shorter, and toUpper makes the test
    // case-insensitive, so "x.Vrn" matches.
    return ligne.right(4).toUpper() == QStringLiteral(".VRN");
}

void CommandesDossier::ChargerLigneCommande()
{
    if (!EstDossierLigneCommande(m_etat.LigneCommande))
        return;
    // Le calcul de l'échéancier de ce chargement ne marque pas le dossier modifié.
    m_etat.ChargementLigneCommande = true;
    ChargerleFichier(m_etat, m_etat.LigneCommande);
    m_etat.ChargementLigneCommande = false;
    m_etat.DossierModifie = false;
}

QString CommandesDossier::AvecExtension(const QString &chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    // A path ending in a separator has an empty file name and is returned unchanged.
    if (nom.isEmpty())
        return chemin;
    // « M. Dupont » n'a pas d'extension : ce qui suit le point contient un blanc.
    const qsizetype point = nom.lastIndexOf(u'.');
    const QString extension = point < 0 ? QString() : nom.mid(point + 1);
    if (point >= 0 && !extension.isEmpty() && !extension.contains(u' '))
        return chemin;
    // Un point final ne ferait pas une extension : il est remplacé.
    return (chemin.endsWith(u'.') ? chemin.chopped(1) : chemin) + QStringLiteral(".vrn");
}

bool CommandesDossier::LoyersSaisis() const
{
    // Any data row in grillesauve counts as entered rents. Otherwise the data rows of GrilleTempo
    // are scanned, and a LoyerRegle cell holding only blanks does not count.
    if (m_etat.grillesauve.lignesDonnees() > 0)
        return true;
    const Grille &tempo = m_etat.GrilleTempo;
    for (int r = tempo.lignesFixes(); r < tempo.lignes(); ++r)
        if (!tempo.texte(r, ColTempo::LoyerRegle).trimmed().isEmpty())
            return true;
    return false;
}

bool CommandesDossier::TesteDossier()
{
    if (!m_etat.DossierModifie)
        return true;
    if (m_etat.LabelNomdudossier.isEmpty()) {
        // Un nouveau dossier sans loyers saisis se refait en un instant : il
        // part sans question. Avec des loyers, ce serait un travail perdu.
        if (!LoyersSaisis())
            return true;
        const Reponse r = m_etat.dialogues().message(QuestionSansNom, TextesDossier::TitreSauvegarde,
                                                     Icone::Question, Boutons::OuiNon, Reponse::Oui);
        // "Non" returns true and the changes are dropped. "Oui" returns Sauvegarder's result, so a
        // cancelled dialog or a failed write stops the caller.
        return r != Reponse::Oui || Sauvegarder();
    }
    const Reponse r = m_etat.dialogues().message(TextesDossier::QuestionModifie(m_etat.NomFichierDossier),
                                                 TextesDossier::TitreSauvegarde, Icone::Question,
                                                 Boutons::OuiNon, Reponse::Oui);
    if (r != Reponse::Oui)
        return true;
    // A named dossier is written to its known path with no file dialog.
    return SauveDossier(m_etat);
}

bool CommandesDossier::Sauvegarder()
{
    SonBouton();
    m_etat.ArreterSaisie();
    // Set before the dialog so a cancel still leaves the current path. After a choice it holds the
    // path with its extension, even when replacement is then declined.
    m_dernierNom = m_etat.CheminDossier;
    const QString choisi = m_etat.dialogues().fichierAEnregistrer(
        TextesDossier::InfoSauver, m_etat.CheminDossier, TextesDossier::Filtres());
    if (choisi.isEmpty())
        return false;
    const QString chemin = AvecExtension(choisi);
    m_dernierNom = chemin;
    if (FichierExiste(chemin)) {
        const Reponse r = m_etat.dialogues().message(TextesDossier::QuestionRemplacer(chemin),
                                                     TextesDossier::TitreRemplacer(chemin), Icone::Question,
                                                     Boutons::OuiNon, Reponse::Oui);
        // Declining returns false before any state has changed.
        if (r != Reponse::Oui)
            return false;
    }
    m_etat.CheminDossier = chemin;
    m_etat.NomFichierDossier = NomFichierDe(chemin);
    m_etat.LabelNomdudossier = NomDossierDe(m_etat.NomFichierDossier);
    // Cleared before writing, whatever SauveDossier then returns. The labels signal below is
    // emitted even when the write fails.
    m_etat.DossierModifie = false;
    const bool ecrit = SauveDossier(m_etat);
    emit m_etat.libellesModifies();
    return ecrit;
}

void CommandesDossier::Recharger()
{
    SonBouton();
    m_etat.ArreterSaisie();
    if (!TesteDossier())
        return;
    // Le dialogue s'ouvre sur le dossier du programme, avec le nom choisi la dernière fois.
    const QString dossier = Env().dossierDossiers();
    const QString depart =
        m_dernierNom.isEmpty() ? dossier : QDir(dossier).filePath(NomFichierDe(m_dernierNom));
    const QString chemin =
        m_etat.dialogues().fichierAOuvrir(TextesDossier::InfoCharger, depart, TextesDossier::Filtres());
    if (!chemin.isEmpty()) {
        m_dernierNom = chemin;
        ChargerleFichier(m_etat, chemin);
    }
    // Also cleared when the dialog is cancelled.
    m_etat.DossierModifie = false;
}

void CommandesDossier::ChargerDepuisListe(const QString &nomFichier)
{
    if (nomFichier.isEmpty())
        return;
    if (!TesteDossier())
        return;
    // nomFichier is a bare name from the list, joined to the program's folder.
    ChargerleFichier(m_etat, QDir(Env().dossierDossiers()).filePath(nomFichier));
}

void CommandesDossier::EffacerTout()
{
    SonBouton();
    if (!TesteDossier())
        return;
    // The callback is optional and is only run when the window has attached one.
    if (SauverPosition)
        SauverPosition();
    m_etat.Initialiser();
    // This reloads the command-line dossier, if any, after the reset. The clears below then leave
    // it without a name, so a later save asks for a path.
    ChargerLigneCommande();
    m_etat.CheminDossier.clear();
    m_etat.NomFichierDossier.clear();
    m_etat.LabelNomdudossier.clear();
    m_etat.DossierModifie = false;
    emit m_etat.libellesModifies();
}

bool CommandesDossier::Fermer()
{
    // The position is saved before the question, so it is kept even when the window stays open.
    if (SauverPosition)
        SauverPosition();
    return TesteDossier();
}
