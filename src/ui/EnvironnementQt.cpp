#include "EnvironnementQt.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

EnvironnementQt::EnvironnementQt() = default;
EnvironnementQt::~EnvironnementQt()
{
    delete m_effet.data();
}

const QSoundEffect *EnvironnementQt::effetSonore() const
{
    return m_effet.data();
}

int EnvironnementQt::nombreSortiesAudio() const
{
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

void EnvironnementQt::jouerFichierSon(const QString &chemin)
{
    if (!m_effet)
        m_effet = new QSoundEffect(QCoreApplication::instance());
    m_effet->stop();
    const QUrl source = QUrl::fromLocalFile(chemin);
    if (m_effet->source() != source)
        m_effet->setSource(source);
    m_effet->play();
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
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return std::nullopt;
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return std::nullopt;
    return info->reachability();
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
