#include "EnvironnementQt.h"

#include "Modules.h"
#include "ServicesSon.h"
#include "TelechargeurDiffere.h"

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

bool EnvironnementQt::connexionInternet() const
{
    // Sans module du réseau, la demande est faite et dira ce qui manque.
    const ServicesReseau *reseau = TelechargeurDiffere::services();
    return !reseau || reseau->connexionInternet();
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
