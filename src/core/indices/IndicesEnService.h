#pragma once
// Les indices du programme : les tables en service, le fichier d'où elles
// viennent (CheminIndices) et l'avis de leur rechargement. Créés par qui
// démarre (fenêtre, ligne de commande, essai) et passés par référence.
#include "AvisIndices.h"
#include "TablesIndices.h"

#include <QString>

struct IndicesEnService {
    TablesIndices tables;
    QString chemin;
    AvisIndices avis;
};
