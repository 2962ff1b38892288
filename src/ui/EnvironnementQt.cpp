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

bool EnvironnementQt::EstConnecte(QNetworkInformation::Reachability etat)
{
    switch (etat) {
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        return true;
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Disconnected:
        break;
    }
    return false;
}

bool EnvironnementQt::connexionInternet() const
{
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    const QNetworkInformation *info = QNetworkInformation::instance();
    return info && EstConnecte(info->reachability());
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
