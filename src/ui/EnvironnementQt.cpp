#include "EnvironnementQt.h"

#include "Modules.h"
#include "ReseauEmbarque.h"
#include "ServicesSon.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {
ServicesSon *Son()
{
    return Module<ServicesSon>(QStringLiteral("varonel-son"));
}
} // namespace

EnvironnementQt::EnvironnementQt() = default;
EnvironnementQt::~EnvironnementQt()
{
    delete m_effet.data();
}

const QObject *EnvironnementQt::effetSonore() const
{
    return m_effet.data();
}

int EnvironnementQt::nombreSortiesAudio() const
{
    // Sans son module, pas de son : comme sans sortie audio.
    ServicesSon *son = Son();
    return son ? son->nombreSortiesAudio() : 0;
}

void EnvironnementQt::jouerFichierSon(const QString &chemin)
{
    ServicesSon *son = Son();
    if (!son)
        return;
    if (!m_effet)
        m_effet = son->creerLecteur(QCoreApplication::instance());
    son->jouer(m_effet, chemin);
}

bool EnvironnementQt::EstConnecte(std::optional<QNetworkInformation::Reachability> etat)
{
    // Seul un « déconnecté » certain dispense d'essayer : sans module d'état du
    // réseau (pas de NetworkManager) ou quand Qt ne sait pas, la demande est
    // faite, et ses délais bornent l'attente d'une machine vraiment hors ligne.
    return !etat || *etat != QNetworkInformation::Reachability::Disconnected;
}

std::optional<QNetworkInformation::Reachability> EnvironnementQt::etatReseau() const
{
    // Sans module du réseau, Qt ne sait rien de la connexion.
    ServicesReseau *reseau = ServicesDuReseau();
    return reseau ? reseau->etatReseau() : std::nullopt;
}

bool EnvironnementQt::connexionInternet() const
{
    return EstConnecte(etatReseau());
}

QUrl EnvironnementQt::AdresseAOuvrir(const QString &adresse)
{
    const QString a = adresse.trimmed();
    if (a.isEmpty())
        return {};
    if (QDir::isAbsolutePath(a) || QFileInfo::exists(a))
        return QUrl::fromLocalFile(QFileInfo(a).absoluteFilePath());
    return QUrl::fromUserInput(a);
}

bool EnvironnementQt::ouvrirSite(const QString &adresse)
{
    const QUrl url = AdresseAOuvrir(adresse);
    return url.isValid() && QDesktopServices::openUrl(url);
}
