#pragma once
// Ce que le module du réseau (Qt Network) offre aux fenêtres : le téléchargement
// de TelechargeurQt et l'état de la connexion.
#include <QByteArray>
#include <QString>
#include <QtPlugin>

class ServicesReseau
{
public:
    // Bornes d'un téléchargement : sans octet reçu, puis pour une réponse entière.
    static constexpr int DelaiInactiviteParDefautMs = 15000;
    static constexpr int DureeMaxParDefautMs = 300000;

    virtual ~ServicesReseau() = default;
    // Comme TelechargeurQt::telecharger, avec ces deux bornes.
    virtual QByteArray telecharger(const QString &adresse, int delaiInactiviteMs, int dureeMaxMs, int *codeHttp,
                                   QString *erreur, qint64 tailleMax) = 0;
    // Faux seulement quand Qt sait la machine déconnectée.
    virtual bool connexionInternet() const = 0;
};

#define ServicesReseau_iid "org.varonel.ServicesReseau/1"
Q_DECLARE_INTERFACE(ServicesReseau, ServicesReseau_iid)
