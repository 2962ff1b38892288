#include "EtatReseau.h"

std::optional<QNetworkInformation::Reachability> EtatReseauQt()
{
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return std::nullopt;
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return std::nullopt;
    return info->reachability();
}

bool EstConnecte(std::optional<QNetworkInformation::Reachability> etat)
{
    // Seul un « déconnecté » certain dispense d'essayer : sans module d'état du
    // réseau (pas de NetworkManager) ou quand Qt ne sait pas, la demande est
    // faite, et ses délais bornent l'attente d'une machine vraiment hors ligne.
    return !etat || *etat != QNetworkInformation::Reachability::Disconnected;
}
