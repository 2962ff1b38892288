#pragma once
// Textes du dossier (messages, titres, filtres) et noms tirés d'un chemin :
// partagés par le fichier de simulation, les commandes et la liste des dossiers.
#include <QString>
#include <QStringList>

namespace TextesDossier
{
inline const QString Signature = QStringLiteral("Simulation loyers");
inline const QString TitreLectureImpossible = QStringLiteral("Lecture impossible");
inline const QString TitreSauvegardeImpossible = QStringLiteral("Sauvegarde impossible");
// "Le fichier " + chemin + " n'est pas un fichier de simulation de loyers"
QString PasUneSimulation(const QString &chemin);
inline const QString TitreDossierEndommage = QStringLiteral("Dossier endommagé");
// Fichier refusé avant toute lecture (tube, périphérique, taille démesurée).
QString FichierRefuse(const QString &chemin, const QString &raison);
// Dossier chargé en partie : les termes qui n'ont pas pu être lus.
QString DossierEndommage(const QString &chemin, const QStringList &termes);
// Message d'une sauvegarde manquée, avec sa raison.
QString SauvegardeImpossible(const QString &chemin, const QString &raison, bool ancienFichierGarde);

inline const QString TitreSauvegarde = QStringLiteral("Sauvegarde");
inline const QString InfoSauver = QStringLiteral("Sauvegarder une simulation");
inline const QString InfoCharger = QStringLiteral("Recharger une simulation");
inline const QString InfoListe = QStringLiteral("Liste des dossiers");
inline const QString InfoEffacer = QStringLiteral("Effacer tout");
// Filtres des dialogues de fichiers, le premier choisi d'office.
QStringList Filtres();
// "Le dossier " + nom + " a été modifié. Désirez-vous sauvegarder ces modifications ?"
QString QuestionModifie(const QString &nomFichier);
// "Le fichier " + chemin + " existe." CR LF "Faut-il le remplacer ?"
QString QuestionRemplacer(const QString &chemin);
// "Sauvegarde de " + chemin
QString TitreRemplacer(const QString &chemin);
} // namespace TextesDossier

// Nom du fichier (après le dernier séparateur) et nom du dossier montré
// (ce nom sans sa dernière extension).
QString NomFichierDe(const QString &chemin);
QString NomDossierDe(const QString &nomFichier);
