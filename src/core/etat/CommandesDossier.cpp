#include "CommandesDossier.h"

#include "FichierDossier.h"
#include "shell/Commun.h"
#include "shell/Dialogues.h"
#include "shell/Environnement.h"
#include "etat/EtatVaronel.h"
#include "shell/VaronelBas.h"

#include <QDir>


CommandesDossier::CommandesDossier(EtatVaronel &etat) : m_etat(etat) {}

bool CommandesDossier::EstDossierLigneCommande(const QString &ligne)
{
    return ligne.right(4).toUpper() == QStringLiteral(".VRN");
}

bool CommandesDossier::TesteDossier()
{
    if (m_etat.LabelNomdudossier.isEmpty() || !m_etat.DossierModifie)
        return true;
    const Reponse r = m_etat.dialogues().message(TextesDossier::QuestionModifie(m_etat.NomFichierDossier),
                                                 TextesDossier::TitreSauvegarde, Icone::Question,
                                                 Boutons::OuiNon, Reponse::Oui);
    if (r != Reponse::Oui)
        return true;
    return SauveDossier(m_etat);
}

bool CommandesDossier::Sauvegarder()
{
    SonBouton();
    m_etat.ArreterSaisie();
    m_dernierNom = m_etat.CheminDossier;
    const QString chemin = m_etat.dialogues().fichierAEnregistrer(
        TextesDossier::InfoSauver, m_etat.CheminDossier, TextesDossier::Filtres());
    if (chemin.isEmpty())
        return false;
    m_dernierNom = chemin;
    if (FichierExiste(chemin)) {
        const Reponse r = m_etat.dialogues().message(TextesDossier::QuestionRemplacer(chemin),
                                                     TextesDossier::TitreRemplacer(chemin), Icone::Question,
                                                     Boutons::OuiNon, Reponse::Oui);
        if (r != Reponse::Oui)
            return false;
    }
    m_etat.CheminDossier = chemin;
    m_etat.NomFichierDossier = NomFichierDe(chemin);
    m_etat.LabelNomdudossier = NomDossierDe(m_etat.NomFichierDossier);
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
    m_etat.DossierModifie = false;
}

void CommandesDossier::ChargerDepuisListe(const QString &nomFichier)
{
    if (nomFichier.isEmpty())
        return;
    if (!TesteDossier())
        return;
    ChargerleFichier(m_etat, QDir(Env().dossierDossiers()).filePath(nomFichier));
}

void CommandesDossier::EffacerTout()
{
    SonBouton();
    if (!TesteDossier())
        return;
    if (SauverPosition)
        SauverPosition();
    m_etat.Initialiser();
    m_etat.CheminDossier.clear();
    m_etat.NomFichierDossier.clear();
    m_etat.LabelNomdudossier.clear();
    m_etat.DossierModifie = false;
    emit m_etat.libellesModifies();
}

bool CommandesDossier::Fermer()
{
    if (SauverPosition)
        SauverPosition();
    return TesteDossier();
}
