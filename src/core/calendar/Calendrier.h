#pragma once
// Calendrier du mois : jours fériés français, Pâques, et disposition des 37 cases.
#include "shell/Grille.h"

#include <QDate>
#include <QString>
#include <array>

// Dimanche de Pâques de l'année de la date donnée (1900 à 2100).
QDate jourdepaque(const QDate &datedonnee);
// Nom du jour férié (ou "Dimanche"), vide pour un jour ordinaire.
QString isferie(const QDate &datedonnee);
// "Janvier", "Févier", "Mars"... comme l'affiche le calendrier.
QString NomMoisCalendrier(int mois);

// Une case du mois : le jour (0 pour une case cachée), sa couleur et sa bulle.
struct CaseCalendrier
{
    int jour = 0;
    Couleur couleur = Couleurs::Blanc;
    QString bulle;
};
inline constexpr int NombreCasesCalendrier = 37;
inline constexpr Couleur VertCalendrier = 0x00FF00;
inline constexpr Couleur RougeCalendrier = 0xFF0000;

// Les cases du mois, du lundi au dimanche ; la date marquée est en vert.
std::array<CaseCalendrier, NombreCasesCalendrier> DessinerMois(int annee, int mois, const QDate &marquee);
