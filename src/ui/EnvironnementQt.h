#pragma once
// Les vrais services du système pour le cœur : son, état de la connexion,
// ouverture d'une adresse ; les réglages sont ceux de l'environnement de base.
// Le son et la connexion passent par leurs modules, chargés au premier usage.
#include "shell/Environnement.h"

#include <QPointer>
#include <QUrl>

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

    // Un chemin de fichier devient une adresse file:, le reste une adresse web.
    static QUrl AdresseAOuvrir(const QString &adresse);

    // Le lecteur du son (un QSoundEffect du module), nul avant le premier son.
    const QObject *effetSonore() const;

private:
    // Confié à l'application : un environnement statique qui lui survit ne
    // détruit pas le lecteur après elle.
    QPointer<QObject> m_effet;
};
