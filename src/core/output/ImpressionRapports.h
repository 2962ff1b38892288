#pragma once
// Documents imprimés : le rapport du solde, l'état complet de toutes les
// périodes et l'échéancier. Chacun imprime le résumé en entête puis son
// tableau par ImprimerTableau, et finit le document. Le choix de
// l'imprimante, la boîte de choix et le curseur restent à la fenêtre.
#include "Impression.h"
#include "schedule/LigneEcheancier.h"

#include <QString>

class Dialogues;
struct DonneesBail;

// Annonce « Erreur Imprimante » (titre « Erreur 482 », icône d'erreur) par les dialogues.
SignalerErreurImprimante SignalerParDialogues(Dialogues &dialogues);

// Entête des rapports : le résumé, sa première ligne en Arial 12, les autres
// en Arial 10, à partir de 2,5 % de la hauteur de page et au vingtième de la
// largeur, puis une ligne vide. Rend la position verticale atteinte.
double ImprimerEntete(Imprimante &imprimante, const QString &resume,
                      const SignalerErreurImprimante &signaler);

// Table imprimée de l'échéancier : période, loyer max. et loyer réglé suivis de
// leur monnaie (vides quand le montant est nul), commentaire ; largeurs de
// l'échéancier (montant et monnaie additionnés).
void RemplirTransitEcheancier(const Grille &tempo, Grille &transit);

// Rapport du solde : entête, puis GrilleSolde réduit à cinq colonnes, en-tête grisé.
void ImprimerRapportSolde(Imprimante &imprimante, const QString &resume, const Grille &solde, Grille &transit,
                          const SignalerErreurImprimante &signaler);

// État complet : toutes les lignes de l'échéancier dans `complet`, celles
// dont l'écart est retenu sur fond gris, sous le même entête que le solde.
void CalculerEtatComplet(Imprimante &imprimante, const DonneesBail &bail, const LignesEcheancier &lignes,
                         const Grille &solde, const QString &resume, Grille &complet, Grille &transit,
                         const SignalerErreurImprimante &signaler);

// Échéancier : entête, puis GrilleTempo réduit à quatre colonnes, en-tête grisé.
void ImprimerTableauLoyers(Imprimante &imprimante, const QString &resume, const Grille &tempo,
                           Grille &transit, const SignalerErreurImprimante &signaler);
