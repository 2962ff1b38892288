// Le module du réseau : Qt Network (et Kerberos, libproxy...) n'est chargé
// par les fenêtres qu'avec lui, au premier téléchargement.
#include "EtatReseau.h"
#include "ServicesReseau.h"
#include "TelechargeurQt.h"

#include <QObject>

class ModuleReseau : public QObject, public ServicesReseau
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ServicesReseau_iid)
    Q_INTERFACES(ServicesReseau)

public:
    QByteArray telecharger(const QString &adresse, int delaiInactiviteMs, int dureeMaxMs, int *codeHttp,
                           QString *erreur, qint64 tailleMax) override
    {
        TelechargeurQt reseau;
        reseau.delaiInactiviteMs = delaiInactiviteMs;
        reseau.dureeMaxMs = dureeMaxMs;
        return reseau.telecharger(adresse, codeHttp, erreur, tailleMax);
    }

    bool connexionInternet() const override { return EstConnecte(EtatReseauQt()); }
};

#include "ModuleReseau.moc"
