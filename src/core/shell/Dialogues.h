#pragma once
// Tout ce que le programme demande ou annonce à l'utilisateur passe par ici :
// la fenêtre répond par de vraies boîtes, les tests et la ligne de commande
// par des réponses préparées.
#include <QString>
#include <QStringList>

enum class Icone { Aucune, Information, Question, Exclamation, Erreur };
enum class Boutons { Ok, OkAnnuler, OuiNon, OuiNonAnnuler };
enum class Reponse { Ok, Annuler, Oui, Non };

class Dialogues
{
public:
    virtual ~Dialogues() = default;

    // Boîte de message ; parDefaut est le bouton qui a le focus.
    virtual Reponse message(const QString &texte, const QString &titre, Icone icone,
                            Boutons boutons = Boutons::Ok, Reponse parDefaut = Reponse::Ok) = 0;

    // Dialogues de fichiers : chemin choisi, ou texte vide quand l'utilisateur annule.
    // filtres : "Simulations (*.vrn)" etc. ; dossier : dossier de départ.
    virtual QString fichierAOuvrir(const QString &titre, const QString &dossier, const QStringList &filtres)
    {
        Q_UNUSED(titre) Q_UNUSED(dossier) Q_UNUSED(filtres) return {};
    }
    virtual QString fichierAEnregistrer(const QString &titre, const QString &dossier, const QStringList &filtres)
    {
        Q_UNUSED(titre) Q_UNUSED(dossier) Q_UNUSED(filtres) return {};
    }
};

// Sans interface : les messages vont sur la sortie d'erreur, les questions
// reçoivent la réponse par défaut.
class DialoguesConsole : public Dialogues
{
public:
    Reponse message(const QString &texte, const QString &titre, Icone icone, Boutons boutons,
                    Reponse parDefaut) override;
};
