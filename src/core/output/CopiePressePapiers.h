#pragma once
// Textes mis dans le presse-papiers : la copie du solde avec son résumé et
// la copie d'un tableau. La fenêtre n'a plus qu'à les y déposer.
#include <QString>

class Grille;

// Table à cinq colonnes imprimée ou copiée : période, loyer max., loyer réglé
// et écart, chacun suivi de sa monnaie (vide quand le montant est nul),
// commentaire. Source : le solde ou l'état complet (huit colonnes) ; les
// largeurs sont celles de ses colonnes 0, 1, 3, 5 et 7.
void RemplirGrilleTransit(const Grille &source, Grille &transit);

// Copie du solde : le résumé tel quel, CR LF, puis chaque ligne de la table
// à cinq colonnes (TAB entre les cellules, CR LF), en-tête compris.
QString TexteCopieSolde(const QString &resume, const Grille &solde, Grille &transit);

// Copie d'un tableau : toutes ses lignes, en-tête compris, sans les colonnes
// de largeur nulle ; TAB entre les cellules, CR à la fin de chaque ligne.
QString CopierTableau(const Grille &tableau);
