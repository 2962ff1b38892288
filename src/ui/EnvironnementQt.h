#pragma once
// Les vrais services du système pour le cœur : son, état de la connexion,
// ouverture d'une adresse ; les réglages sont ceux de l'environnement de base.
#include "shell/Environnement.h"

#include <QNetworkInformation>
#include <QPointer>
#include <QUrl>

class QSoundEffect;

class EnvironnementQt : public Environnement
{
public:
    EnvironnementQt();
    ~EnvironnementQt() override;

    int nombreSortiesAudio() const override;
    // Joue sans attendre ; un nouveau son coupe celui qui joue.
    void jouerFichierSon(const QString &chemin) override;
    bool connexionInternet() const override;
    bool ouvrirSite(const QString &adresse) override;

    // Une connexion de tout genre compte, même locale ; l'état inconnu non.
    static bool EstConnecte(QNetworkInformation::Reachability etat);
    // Un chemin de fichier devient une adresse file:, le reste une adresse web.
    static QUrl AdresseAOuvrir(const QString &adresse);

    const QSoundEffect *effetSonore() const;

private:
    // Confié à l'application : un environnement statique qui lui survit ne
    // détruit pas le lecteur après elle.
    QPointer<QSoundEffect> m_effet;
};
