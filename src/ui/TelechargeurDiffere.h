#pragma once
// Le téléchargement des fenêtres : celui de TelechargeurQt, par le module du
// réseau chargé à la première demande.
#include "ServicesReseau.h"
#include "shell/Telechargeur.h"

class TelechargeurDiffere : public Telechargeur
{
public:
    int delaiInactiviteMs = ServicesReseau::DelaiInactiviteParDefautMs; // sans octet reçu
    int dureeMaxMs = ServicesReseau::DureeMaxParDefautMs;               // pour une réponse entière

    QByteArray telecharger(const QString &adresse, int *codeHttp = nullptr, QString *erreur = nullptr,
                           qint64 tailleMax = TailleMaxParDefaut) override;

    // Le module du réseau ; nul quand il manque.
    static ServicesReseau *services();
};
