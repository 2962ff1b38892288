#pragma once
// Routines du module partagé. Ce que le démarrage fixe vit ailleurs : la
// sortie audio et le fichier INI lu dans l'environnement (Environnement.h),
// les réglages dans leur table (TableReglages.h), les indices chez qui les charge.
#include <QString>

namespace VaronelBas {
// Première année de la liste de l'année de référence ; les autres listes
// d'années commencent l'année suivante.
inline constexpr int AnneeBase = 1956;
}

// Son du clic des commandes, quand l'utilisateur le veut (réglage "BOUTON")
// et qu'il y a une sortie audio.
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
