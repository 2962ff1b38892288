#pragma once
#include "shell/Dialogues.h"

#include <QList>

// Dialogues de test : garde chaque message montré et répond dans l'ordre
// des réponses préparées (la réponse par défaut quand il n'y en a plus).
class DialoguesEnregistres : public Dialogues
{
public:
    struct Message
    {
        QString texte;
        QString titre;
        Icone icone;
        Boutons boutons;
        Reponse parDefaut;
    };
    QList<Message> messages;
    QList<Reponse> reponses;
    QStringList fichiersAOuvrir;
    QStringList fichiersAEnregistrer;
    QList<QStringList> filtresVus;
    // Réponses aux saisies de texte, dans l'ordre ; rien = annulé.
    QList<std::optional<QString>> textesSaisis;
    QList<QStringList> saisiesVues; // invite, titre, texte proposé
    QStringList pagesAide; // pages d'aide attachées aux messages ou montrées

    Reponse message(const QString &texte, const QString &titre, Icone icone, Boutons boutons,
                    Reponse parDefaut) override;
    QString fichierAOuvrir(const QString &titre, const QString &dossier, const QStringList &filtres) override;
    QString fichierAEnregistrer(const QString &titre, const QString &dossier, const QStringList &filtres) override;
    std::optional<QString> texteSaisi(const QString &invite, const QString &titre,
                                      const QString &texteInitial) override;
    void messageAvecAide(const QString &texte, const QString &titre, Icone icone, const QString &pageAide) override;
    void afficherAide(const QString &page) override { pagesAide.append(page); }
};
