#pragma once
// Où est le fichier des indices en service. Copie portable : celui du dossier
// de l'exécutable. Programme installé : la copie des données de l'utilisateur
// (mise à jour ou retouchée) quand elle existe et n'est pas plus ancienne que
// le fichier livré avec le programme, sinon le fichier livré.
#include <QString>

// Trimestre le plus récent d'un fichier des indices, en année * 10 + trimestre
// (2T2026 donne 20262) ; 0 quand le fichier est illisible ou n'en a aucun.
int TrimestreLePlusRecent(const QString &chemin);

QString CheminIndicesEnService();
// Chemin de la copie de l'utilisateur, celle qu'une mise à jour écrit.
QString CheminIndicesUtilisateur();
// Chemin du fichier livré avec le programme.
QString CheminIndicesLivre();

// Le second fichier, celui des séries complémentaires (INDSERIES.TXT), se
// choisit par la même règle, de son côté : la copie de l'utilisateur quand elle
// existe et n'est pas plus ancienne que le fichier livré.
inline const QString NomFichierSeries = QStringLiteral("INDSERIES.TXT");
// Trimestre le plus récent du second fichier, même forme ; 0 sans trimestre lisible.
int TrimestreLePlusRecentSeries(const QString &chemin);
QString CheminSeriesEnService();
QString CheminSeriesUtilisateur();
QString CheminSeriesLivre();
// Le second fichier qui va avec un fichier des indices donné : celui de son dossier.
QString CheminSeriesACote(const QString &cheminIndices);
