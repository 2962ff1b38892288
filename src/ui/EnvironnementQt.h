#pragma once
// Les vrais services du système pour le cœur : son, état de la connexion,
// ouverture d'une adresse ; les réglages sont ceux de l'environnement de base.
// Le son passe par son module, chargé au premier son.
#include "shell/Environnement.h"

#include <QNetworkInformation>
#include <QPointer>
#include <QUrl>

#include <optional>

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

    // Faux seulement pour « déconnecté » ; nullopt : pas de module d'état du réseau.
    static bool EstConnecte(std::optional<QNetworkInformation::Reachability> etat);
    // Un chemin de fichier devient une adresse file:, le reste une adresse web.
    static QUrl AdresseAOuvrir(const QString &adresse);

    // Le lecteur du son (un QSoundEffect du module), nul avant le premier son.
    const QObject *effetSonore() const;

protected:
    // État du réseau selon Qt ; nullopt quand aucun module ne le donne.
    virtual std::optional<QNetworkInformation::Reachability> etatReseau() const;

private:
    // Confié à l'application : un environnement statique qui lui survit ne
    // détruit pas le lecteur après elle.
    QPointer<QObject> m_effet;
};
