#pragma once
// Tout ce que le programme demande ou annonce à l'utilisateur passe par ici :
// la fenêtre répond par de vraies boîtes, les tests et la ligne de commande
// par des réponses préparées.
#include <QString>
#include <QStringList>

#include <optional>

enum class Icone { Aucune, Information, Question, Exclamation, Erreur };
enum class Boutons { Ok, OkAnnuler, OuiNon, OuiNonAnnuler, OuiAnnuler };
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

    // Texte tapé par l'utilisateur ; rien quand il annule.
    virtual std::optional<QString> texteSaisi(const QString &invite, const QString &titre,
                                              const QString &texteInitial)
    {
        Q_UNUSED(invite) Q_UNUSED(titre) Q_UNUSED(texteInitial) return std::nullopt;
    }

    // Message d'erreur avec un bouton « Aide » qui montre la page d'aide donnée
    // (nom d'une page du dossier aide, avec son ancre) sans fermer le message.
    virtual void messageAvecAide(const QString &texte, const QString &titre, Icone icone, const QString &pageAide)
    {
        Q_UNUSED(pageAide) message(texte, titre, icone);
    }

    // Montre une page de l'aide (« bail.html », « impression.html#choix »).
    virtual void afficherAide(const QString &page) { Q_UNUSED(page) }
};

// Sans interface : les messages vont sur la sortie d'erreur, les questions
// reçoivent la réponse par défaut.
class DialoguesConsole : public Dialogues
{
public:
    Reponse message(const QString &texte, const QString &titre, Icone icone, Boutons boutons,
                    Reponse parDefaut) override;
};
