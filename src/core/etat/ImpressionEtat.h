#pragma once
// Documents imprimés à partir de l'état de la fenêtre principale.
#include "output/ImpressionRapports.h"

class EtatVaronel;

// Habillage des documents de l'état : nom du dossier, date du jour, totaux
// des étapes 2 et 3 tels que la fenêtre les montre.
HabillageDocument HabillageDe(const EtatVaronel &etat);

// Les mêmes sur l'état de la fenêtre : tables de travail GrilleTransit et
// GrilleComplet, résumé de l'étape 3, tel qu'il est à l'écran, habillés.
void ImprimerRapportSolde(Imprimante &imprimante, EtatVaronel &etat,
                          const SignalerErreurImprimante &signaler);
void CalculerEtatComplet(Imprimante &imprimante, EtatVaronel &etat, const SignalerErreurImprimante &signaler);
void ImprimerTableauLoyers(Imprimante &imprimante, EtatVaronel &etat,
                           const SignalerErreurImprimante &signaler);
