#pragma once
// varonel-calcul --series [--indices FICHIER] : la table des séries
// complémentaires (ILC, ILAT, IRL de la Corse et d'outre-mer) en texte.
#include <QStringList>
#include <cstdio>

inline const QString OptionSeries = QStringLiteral("--series");

// Une ligne d'en-tête puis une ligne par trimestre sur `sortie`, le plus récent
// en premier. Le second fichier est celui du dossier de FICHIER quand il est
// donné, sinon celui en service. 0 quand il se lit sans faute ou qu'il manque
// (les séries sont alors inconnues), 1 quand il ne se lit pas ou a des lignes
// illisibles (dites sur `erreurs`), 2 pour des options mal formées.
int ExecuterSeries(const QStringList &arguments, std::FILE *sortie, std::FILE *erreurs);
