#pragma once
// Commandes des indices de l'onglet « Maintenance » et vérification du démarrage,
// avec le vrai réseau et le pointeur d'attente.
#include "indices/MiseAJourIndices.h"

#include <functional>

class CommandesDossier;
class Dialogues;
class EtatVaronel;
class PageMaintenance;
class Telechargeur;
struct IndicesEnService;

// Image1 lance TelechargerIndices, Boutonmanuel la mise à jour à la main (qui
// finit le programme par `finir`, QCoreApplication::exit quand il est vide) ;
// l'état des indices de l'onglet suit chaque rechargement.
// `telechargeur` : celui des essais ; nul, celui du réseau.
void BrancherMajIndices(PageMaintenance *page, IndicesEnService &indices, EtatVaronel &etat,
                        CommandesDossier &commandes, Dialogues &dialogues, Telechargeur *telechargeur = nullptr,
                        std::function<void()> finir = {});

// Étape 13 du démarrage : quand la case est cochée et qu'un fichier est dû,
// télécharge, en quinze secondes au plus quoi que fasse le réseau.
void VerifierIndicesAuDemarrage(bool caseCochee, IndicesEnService &indices, EtatVaronel &etat,
                                Dialogues &dialogues, Telechargeur *telechargeur = nullptr);
