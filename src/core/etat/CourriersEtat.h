#pragma once
// Les courriers sur l'état de la fenêtre principale : le dossier calculé tel
// que les étapes 2 et 3 le montrent.
#include "output/Courriers.h"

class EtatVaronel;

// Lignes à jour (loyers réglés saisis compris), bail, total et prescriptions
// du dernier solde, date du jour.
DonneesCourrier DonneesCourrierDe(EtatVaronel &etat, const PartiesDossier &parties);

// Les parties du dossier courant, pour les courriers.
PartiesDossier PartiesDuDossier(const EtatVaronel &etat);
