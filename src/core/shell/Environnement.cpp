#include "Environnement.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

QDate Environnement::aujourdhui() const
{
    return QDate::currentDate();
}

QString Environnement::dossierProgramme() const
{
    return QCoreApplication::applicationDirPath();
}

QString Environnement::dossierTemporaire() const
{
    return QDir::toNativeSeparators(QDir::tempPath());
}

QString Environnement::cheminExecutable() const
{
    return QCoreApplication::applicationFilePath();
}

QString Environnement::dossierDonneesUtilisateur() const
{
    const QString d = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::isAbsolutePath(d) ? QDir::cleanPath(d) : QString();
}

QString Environnement::lireReglage(const QString &section, const QString &cle, const QString &defaut) const
{
    QSettings s(QStringLiteral("VARONEL"), QStringLiteral("VARONEL"));
    return s.value(section + u'/' + cle, defaut).toString();
}

void Environnement::ecrireReglage(const QString &section, const QString &cle, const QString &valeur)
{
    QSettings s(QStringLiteral("VARONEL"), QStringLiteral("VARONEL"));
    s.setValue(section + u'/' + cle, valeur);
}

namespace {
Environnement environnementParDefaut;
Environnement *environnementCourant = &environnementParDefaut;
}

Environnement &Env()
{
    return *environnementCourant;
}

void DefinirEnvironnement(Environnement *e)
{
    environnementCourant = e ? e : &environnementParDefaut;
}
