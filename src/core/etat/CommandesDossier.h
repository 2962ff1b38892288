#pragma once
// Commandes sur le dossier courant : sauvegarder, recharger, charger depuis la
// liste des dossiers, effacer tout, fermer. Aucune fenêtre ici : les questions
// et les dialogues de fichiers passent par Dialogues.
#include "cases/TextesDossier.h"

#include <QString>
#include <QStringList>
#include <functional>

class EtatVaronel;


class CommandesDossier
{
public:
    explicit CommandesDossier(EtatVaronel &etat);

    // Enregistrement de la position de la fenêtre (« Effacer tout » et fermeture) :
    // l'affaire de la fenêtre, qui branche ici sa routine.
    std::function<void()> SauverPosition;

    // Propose d'enregistrer un dossier modifié : nommé, ou sans nom mais avec
    // des loyers saisis (Oui ouvre alors le dialogue d'enregistrement). Faux
    // quand l'utilisateur a voulu enregistrer et que rien n'a été écrit
    // (écriture manquée, dialogue annulé) : la commande qui a demandé
    // s'arrête alors, pour ne pas perdre le dossier.
    bool TesteDossier();

    // « Sauvegarder une simulation » ; vrai quand le fichier est écrit.
    bool Sauvegarder();
    // « Recharger une simulation » ; DossierModifie effacé quoi qu'il arrive,
    // sauf quand l'enregistrement demandé par TesteDossier a échoué.
    void Recharger();
    // « Liste des dossiers », après que la liste a rendu un nom de fichier du
    // dossier du programme. Rien quand le nom est vide.
    void ChargerDepuisListe(const QString &nomFichier);
    // « Effacer tout » : valeurs par défaut, dossier sans nom.
    void EffacerTout();
    // Fermeture de la fenêtre principale ; faux quand elle doit rester ouverte
    // (enregistrement demandé mais manqué).
    bool Fermer();

    // Nom proposé la dernière fois par les dialogues de fichiers.
    QString DernierNom() const { return m_dernierNom; }

    // Ligne de commande qui désigne un dossier : se termine par ".VRN", en
    // majuscules ou non.
    static bool EstDossierLigneCommande(const QString &ligne);
    // Dernière étape de la création de la fenêtre, après EtatVaronel::Initialiser :
    // le dossier que nomme la ligne de commande (LigneCommande) est chargé, sans
    // être marqué modifié. Rien quand la ligne ne désigne pas un dossier.
    void ChargerLigneCommande();
    // Un nom tapé sans extension reçoit ".vrn" : sans elle, la liste des
    // dossiers ne montrerait jamais le fichier.
    static QString AvecExtension(const QString &chemin);
    // Le dossier à l'écran contient des loyers réglés saisis.
    bool LoyersSaisis() const;

    // Question posée avant d'abandonner un dossier sans nom qui a des loyers saisis.
    static const QString QuestionSansNom;

private:
    EtatVaronel &m_etat;
    QString m_dernierNom;
};
