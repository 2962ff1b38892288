#pragma once
// Fusion de valeurs publiées dans le texte d'un fichier des indices, sans
// jamais rien perdre : les trimestres plus récents que le plus récent du
// fichier s'ajoutent en tête, les champs vides se remplissent, une valeur
// publiée autrement est remplacée. Aucun trimestre ni aucune valeur n'est
// retiré, les séries sans identifiant (IRL de 2005) ne sont jamais touchées,
// les commentaires restent tels quels.
#include "ReponseInsee.h"
#include "SeriesIndices.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

struct ResultatFusion
{
    bool reussi = false;
    QString raison;            // quand !reussi
    QByteArray contenu;        // le nouveau fichier (Windows-1252, CR LF)
    QStringList changements;   // une ligne par trimestre ajouté ou modifié
};

// Le fichier `fichier` (vide : un fichier sans trimestre) et les observations
// de chaque série, du plus récent au plus ancien. Tout ou rien : un fichier en
// service qui ne se relit pas sans faute, ou un résultat qui ne se relirait pas
// sans faute, laisse `reussi` faux.
ResultatFusion FusionnerIndices(const QByteArray &fichier, const QMap<Serie, QList<ObservationIndice>> &series);

// Les observations des séries à identifiant que donne un fichier des indices
// complet, dans notre format ; rien, et la raison, quand il se lit avec une
// faute, n'a aucun trimestre ou donne un trimestre pas encore achevé.
std::optional<QMap<Serie, QList<ObservationIndice>>> ObservationsDuFichier(const QByteArray &fichier,
                                                                           const QDate &aujourdhui,
                                                                           QString *raison = nullptr);
