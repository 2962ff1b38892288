#pragma once
// L'état de la connexion selon Qt (QNetworkInformation).
#include <QNetworkInformation>

#include <optional>

// État du réseau selon Qt ; nullopt quand aucun module ne le donne.
std::optional<QNetworkInformation::Reachability> EtatReseauQt();

// Faux seulement pour « déconnecté » ; nullopt : pas de module d'état du réseau.
bool EstConnecte(std::optional<QNetworkInformation::Reachability> etat);
