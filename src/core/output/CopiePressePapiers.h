#pragma once
// Textes mis dans le presse-papiers : la copie du solde avec son résumé et
// la copie d'un tableau. La fenêtre n'a plus qu'à les y déposer.
#include <QString>

class Grille;

// Colonnes de GrilleTransit quand elle reprend le solde.
namespace ColTransit {
inline constexpr int Periode = 0;
inline constexpr int LoyerMax = 1;
inline constexpr int LoyerRegle = 2;
inline constexpr int Ecart = 3;
inline constexpr int Commentaires = 4;
inline constexpr int Nombre = 5;
}

// Colonnes de GrilleTransit quand elle reprend l'échéancier (la cinquième reste vide).
namespace ColTransitEcheancier {
inline constexpr int Periode = 0;
inline constexpr int LoyerDu = 1;
inline constexpr int LoyerRegle = 2;
inline constexpr int Commentaire = 3;
}

// Table à cinq colonnes imprimée ou copiée : période, loyer max., loyer réglé
// et écart, chacun suivi de sa monnaie (vide quand le montant est nul),
// commentaire. Source : le solde ou l'état complet (huit colonnes) ; les
// largeurs sont celles des colonnes reprises.
void RemplirGrilleTransit(const Grille &source, Grille &transit);

// Copie du solde : le résumé tel quel, CR LF, puis chaque ligne de la table
// à cinq colonnes (TAB entre les cellules, CR LF), en-tête compris.
QString TexteCopieSolde(const QString &resume, const Grille &solde, Grille &transit);

// Copie d'un tableau : toutes ses lignes, en-tête compris, sans les colonnes
// de largeur nulle ; TAB entre les cellules, CR à la fin de chaque ligne.
QString CopierTableau(const Grille &tableau);
