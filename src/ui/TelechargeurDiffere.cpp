/*
 * Downloads through the network module given by Module<ServicesReseau>, passing both delays each
 * call; without it returns empty, HTTP code 0, and an error.
 */
#include "TelechargeurDiffere.h"

#include "Modules.h"

ServicesReseau *TelechargeurDiffere::services()
{
    return Module<ServicesReseau>(QStringLiteral("varonel-reseau"));
}

QByteArray TelechargeurDiffere::telecharger(const QString &adresse, int *codeHttp, QString *erreur, qint64 tailleMax)
{
    if (ServicesReseau *reseau = services())
        return reseau->telecharger(adresse, delaiInactiviteMs, dureeMaxMs, codeHttp, erreur, tailleMax);
    if (codeHttp)
        *codeHttp = 0;
    if (erreur)
        *erreur = QStringLiteral("le module du réseau est introuvable (programme mal installé)");
    return {};
}
