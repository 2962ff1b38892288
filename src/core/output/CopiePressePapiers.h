#pragma once
// Textes mis dans le presse-papiers : le solde avec son résumé, et une table
// telle qu'elle est montrée (colonnes cachées omises).
#include "shell/Grille.h"

#include <QString>

// Tableau du solde réduit à cinq colonnes (GrilleTransit) : montant et monnaie réunis,
// vides quand le montant vaut 0.
void RemplirGrilleTransit(const Grille &solde, Grille &transit);
// Résumé puis CR LF, puis une ligne CR LF par ligne de GrilleTransit, en-tête compris.
QString TexteCopieBalance(const QString &resume, const Grille &solde, Grille &transit);
// Une ligne par ligne de la table, cellules séparées par TAB, fins de ligne CR.
QString TexteCopieTableau(const Grille &tableau);
