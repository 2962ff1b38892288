#pragma once
// Le réseau tel que la fenêtre le reçoit de son module. La fenêtre ne lie pas
// Qt Network, qui tire neuf bibliothèques de plus (Kerberos, libproxy...) à
// charger avant qu'elle ne s'ouvre : ces services viennent d'un module chargé
// au premier besoin. varonel-calcul lie TelechargeurQt directement.
#include "shell/Telechargeur.h"

#include <QNetworkInformation> // l'énumération seule : rien n'est lié

#include <memory>
#include <optional>

class TelechargeurReglable : public Telechargeur
{
public:
    // Délai sans octet reçu, durée maximale d'une réponse entière.
    virtual void reglerDelais(int inactiviteMs, int dureeMaxMs) = 0;
};

class ServicesReseau
{
public:
    virtual ~ServicesReseau() = default;
    virtual std::unique_ptr<TelechargeurReglable> creerTelechargeur() = 0;
    // État de la connexion selon Qt ; nullopt quand aucun module d'état ne le donne.
    virtual std::optional<QNetworkInformation::Reachability> etatReseau() = 0;
};

// La seule fonction que le module exporte : ServicesReseau *varonel_services_reseau().
#define VARONEL_SERVICES_RESEAU "varonel_services_reseau"
