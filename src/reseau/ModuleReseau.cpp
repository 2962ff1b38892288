// Le module du réseau de la fenêtre : Qt Network derrière ServicesReseau.
#include "ServicesReseau.h"
#include "TelechargeurQt.h"

namespace {
class ServicesReseauQt final : public ServicesReseau
{
public:
    std::unique_ptr<TelechargeurReglable> creerTelechargeur() override { return std::make_unique<TelechargeurQt>(); }

    std::optional<QNetworkInformation::Reachability> etatReseau() override
    {
        if (!QNetworkInformation::instance()
            && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            return std::nullopt;
        const QNetworkInformation *info = QNetworkInformation::instance();
        if (!info)
            return std::nullopt;
        return info->reachability();
    }
};
} // namespace

extern "C" Q_DECL_EXPORT ServicesReseau *varonel_services_reseau()
{
    // Le module n'est jamais déchargé : ses services vivent jusqu'à la fin.
    static ServicesReseauQt services;
    return &services;
}
