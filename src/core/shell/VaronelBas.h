#pragma once
// Valeurs du module partagé, fixées au démarrage et lues de partout.
#include <QString>

namespace VaronelBas {
inline int AnneeBase = 1956;
inline QString CheminIndices;
inline QString FichierIni;
inline bool SonPossible = false;
inline bool BoutonSonore = false;
inline bool MajAutoAppli = false;
}

// Son du clic des commandes, quand l'utilisateur le veut et qu'il y a une sortie audio.
void SonBouton();
// Joue le fichier livré nom + ".wav", sans attendre la fin.
void JouerSon(const QString &nom);
QString CheminCourt(const QString &chemin);
bool ConnexionInternet();
void OuvrirSite(const QString &adresse);
// Dossier temporaire, toujours terminé par le séparateur du système.
QString DossierTemporaire();
// Chemin d'un fichier du dossier de l'exécutable.
QString CheminProgramme(const QString &nomFichier);
// Chemin d'un fichier livré (aide, son, indices d'origine).
QString CheminRessource(const QString &nomFichier);
// Chemin d'un fichier des données de l'utilisateur (indices en service, Varonel.ini).
QString CheminDonnees(const QString &nomFichier);
// Chemin d'un dossier de simulation.
QString CheminDossiers(const QString &nomFichier);
