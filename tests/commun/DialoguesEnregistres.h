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

    Reponse message(const QString &texte, const QString &titre, Icone icone, Boutons boutons,
                    Reponse parDefaut) override;
    QString fichierAOuvrir(const QString &titre, const QString &dossier, const QStringList &filtres) override;
    QString fichierAEnregistrer(const QString &titre, const QString &dossier, const QStringList &filtres) override;
};
