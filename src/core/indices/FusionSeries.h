#pragma once
// Fusion de valeurs publiées dans le texte du second fichier des indices
// (INDSERIES.TXT), avec les règles de INDINSEE.TXT : rien ne se perd. Un
// trimestre absent s'ajoute à sa place (du plus récent au plus ancien), un
// champ vide se remplit, une valeur publiée autrement est remplacée ; les
// lignes inchangées, les commentaires et les colonnes inconnues restent tels
// quels ; une colonne qui manque s'ajoute à la fin de l'en-tête.
#include "FusionIndices.h"

// `fichier` vide : un fichier neuf, avec son en-tête. Tout ou rien : un fichier
// qui ne se relit pas sans faute, ou un résultat qui ne se relirait pas sans
// faute ou dépasserait la capacité, laisse `reussi` faux.
ResultatFusion FusionnerSeries(const QByteArray &fichier,
                               const QMap<SerieComplementaire, QList<ObservationIndice>> &series);

// Les observations que donne un second fichier complet (toutes ses séries) ;
// rien, et la raison, quand il se lit avec une faute, n'a aucun trimestre ou
// donne un trimestre pas encore achevé.
std::optional<QMap<SerieComplementaire, QList<ObservationIndice>>>
ObservationsDesSeries(const QByteArray &fichier, const QDate &aujourdhui, QString *raison = nullptr);
