#pragma once
// varonel-calcul --mettre-a-jour-indices [--indices FICHIER] [--adresse ADRESSE] :
// la mise à jour des indices sans fenêtre (serveur, tâche planifiée).
#include <QStringList>
#include <cstdio>

inline const QString OptionMajIndices = QStringLiteral("--mettre-a-jour-indices");

// Une ligne par trimestre ajouté ou modifié sur `sortie` ; 0 quand la mise à
// jour a réussi (ou qu'il n'y avait rien de nouveau), 1 avec la raison sur
// `erreurs` sinon, 2 pour des options mal formées.
int ExecuterMajIndices(const QStringList &arguments, std::FILE *sortie, std::FILE *erreurs);
