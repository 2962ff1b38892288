/*
 * Thin wrappers that route sound, network and path requests through the current environment Env().
 * Every path helper joins a file name to one of the environment's folders with QDir::filePath.
 */
#include "VaronelBas.h"

#include "Commun.h"
#include "Environnement.h"
#include "TableReglages.h"

#include <QDir>
#include <QFileInfo>

void SonBouton()
{
    // Le réglage d'abord : son coupé, la sortie audio n'est jamais cherchée.
    if (Reglages::Lire(Reglages::BoutonSonore) && Env().sonPossible())
        JouerSon(QStringLiteral("bouton"));
}

void JouerSon(const QString &nom)
{
    if (!Env().sonPossible())
        return;
    const QString chemin = CheminRessource(nom + QStringLiteral(".wav"));
    // A missing sound file is skipped silently rather than reported.
    if (FichierExiste(chemin))
        Env().jouerFichierSon(chemin);
}

// A path that does not exist gives an empty text.
QString CheminCourt(const QString &chemin)
{
    // Pas de forme courte des chemins ici : le chemin existant tel quel.
    return QFileInfo::exists(chemin) ? chemin : QString();
}

bool ConnexionInternet()
{
    return Env().connexionInternet();
}

void OuvrirSite(const QString &adresse)
{
    Env().ouvrirSite(adresse);
}

QString DossierTemporaire()
{
    QString d = Env().dossierTemporaire();
    // The separator is added only when absent, so a folder already ending with one is not doubled.
    if (!d.endsWith(QDir::separator()))
        d += QDir::separator();
    return d;
}

QString CheminProgramme(const QString &nomFichier)
{
    return QDir(Env().dossierProgramme()).filePath(nomFichier);
}

QString CheminRessource(const QString &nomFichier)
{
    return QDir(Env().dossierRessources()).filePath(nomFichier);
}

QString CheminDonnees(const QString &nomFichier)
{
    return QDir(Env().dossierDonnees()).filePath(nomFichier);
}

QString CheminDossiers(const QString &nomFichier)
{
    return QDir(Env().dossierDossiers()).filePath(nomFichier);
}
