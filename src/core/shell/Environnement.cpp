/*
 * Default services built on QtCore alone: today's date, program folders, detached launching and
 * user settings. The three working folders all depend on modeInstalle, which is the negation of
 * DossierPortable on the executable's folder. They call it and dossierProgramme virtually, so a
 * subclass that overrides either one redirects them too. Settings go through QSettings with
 * organisation and application both "VARONEL", keyed by cleReglage so that reading and writing
 * agree. Env returns the current environment, which DefinirEnvironnement replaces.
 */
#include "Environnement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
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

bool Environnement::modeInstalle() const
{
    // A writable executable folder holding INDINSEE.TXT means portable, and then the resources,
    // data and case folders all fall back to it.
    return !DossierPortable(dossierProgramme());
}

QString Environnement::dossierRessources() const
{
    if (!modeInstalle())
        return dossierProgramme();
    // Relative to the executable: /usr/bin gives /usr/share/varonel once cleanPath folds the "..".
    return QDir::cleanPath(dossierProgramme() + QStringLiteral("/../share/varonel"));
}

QString Environnement::dossierDonnees() const
{
    if (!modeInstalle())
        return dossierProgramme();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Environnement::dossierDossiers() const
{
    if (!modeInstalle())
        return dossierProgramme();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Varonel"));
}

bool Environnement::demarrerProgramme(const QString &programme, const QStringList &arguments)
{
    return QProcess::startDetached(programme, arguments);
}

bool DossierPortable(const QString &dossier)
{
    const QFileInfo d(dossier);
    // A read-only folder holding INDINSEE.TXT still counts as installed, and isFile rejects a
    // directory of that name.
    return d.isDir() && d.isWritable() && QFileInfo(QDir(dossier).filePath(QStringLiteral("INDINSEE.TXT"))).isFile();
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
    // A relative or empty location yields an empty string, so callers get no path to write to.
    return QDir::isAbsolutePath(d) ? QDir::cleanPath(d) : QString();
}

QString Environnement::cleReglage(const QString &section, const QString &cle)
{
    // Qt écrit tout groupe nommé « general », quelle que soit sa casse, sous
    // [%General], qu'il relit « General » : écrit « GENERAL/BOUTON », un réglage
    // revenait à sa valeur par défaut au lancement suivant.
    if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return QLatin1String("General/") + cle;
    return section + u'/' + cle;
}

QString Environnement::lireReglage(const QString &section, const QString &cle, const QString &defaut) const
{
    QSettings s(QStringLiteral("VARONEL"), QStringLiteral("VARONEL"));
    return s.value(cleReglage(section, cle), defaut).toString();
}

void Environnement::ecrireReglage(const QString &section, const QString &cle, const QString &valeur)
{
    QSettings s(QStringLiteral("VARONEL"), QStringLiteral("VARONEL"));
    const QString k = cleReglage(section, cle);
    // Une valeur inchangée ne réécrit pas le fichier (le type de bail est
    // réappliqué à chaque lancement).
    if (const QVariant actuelle = s.value(k); actuelle.isValid() && actuelle.toString() == valeur)
        return;
    s.setValue(k, valeur);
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
    // The pointer is only stored and never deleted, so the caller must keep it alive while it is
    // in service.
    environnementCourant = e ? e : &environnementParDefaut;
}
