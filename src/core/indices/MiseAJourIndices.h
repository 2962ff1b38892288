#pragma once
// Mise à jour des deux fichiers des indices depuis l'adresse de publication :
// chaque série à identifiant est demandée à part (base de l'adresse +
// identifiant) et fusionnée dans le fichier qui la tient ; ou, quand le chemin
// de l'adresse finit par INDINSEE.TXT ou INDSERIES.TXT, ce fichier complet,
// dans notre format, est lu et fusionné dans son pareil. Tout ou rien : les
// fichiers ne sont réécrits que quand toutes les réponses sont bonnes et que
// chaque résultat se relit sans faute ; un échec les laisse tous deux intacts.
#include "SeriesIndices.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <array>

class TablesIndices;
class Telechargeur;

// Base des adresses des séries de l'INSEE, à laquelle l'identifiant est ajouté.
inline const QString AdresseInseeParDefaut = QStringLiteral("https://api.insee.fr/series/BDM/V1/data/SERIES_BDM/");

// Une adresse dont le chemin finit par INDINSEE.TXT donne un fichier complet.
bool AdresseFichierComplet(const QString &adresse);
// Une adresse dont le chemin finit par INDSERIES.TXT donne un second fichier complet.
bool AdresseFichierSeries(const QString &adresse);

// Un identifiant de série : lettres et chiffres, 20 au plus (il entre dans l'adresse).
bool IdentifiantValide(QStringView identifiant);

// Identifiant de chaque série complémentaire ; vide : jamais demandée.
using IdentifiantsSeries = std::array<QString, NombreSeriesComplementaires>;
// Ceux de la table des séries (ILC, ILAT) ; vides pour les autres.
IdentifiantsSeries IdentifiantsParDefaut();

struct FichiersMajIndices
{
    QString source; // INDINSEE.TXT en service
    QString cible;  // où l'écrire quand il change
    // Le second fichier en service et où l'écrire ; vides : il n'est pas mis à
    // jour et ses séries ne sont pas demandées. Absent, il est créé.
    QString sourceSeries;
    QString cibleSeries;
};

struct ResultatMajIndices
{
    enum Etat {
        Ecrit,        // le fichier a changé et a été écrit
        AJour,        // rien de nouveau : le fichier n'est pas réécrit
        Desactive,    // adresse vide
        Echec         // rien n'a changé ; raison dit pourquoi
    };
    Etat etat = Echec;
    QString raison;
    QStringList changements; // un trimestre ajouté ou modifié par ligne
    bool principalEcrit = false; // INDINSEE.TXT réécrit
    bool seriesEcrit = false;    // le second fichier réécrit
};

// Lit les fichiers en service, demande les séries et écrit chaque résultat
// d'un coup dans sa cible. `fin` borne la durée : passé ce délai, plus aucune
// demande n'est faite et rien n'est écrit.
ResultatMajIndices MettreAJourIndices(Telechargeur &telechargeur, const QString &adresse,
                                      const FichiersMajIndices &fichiers, const IdentifiantsSeries &identifiants,
                                      const QDate &aujourdhui,
                                      QDeadlineTimer fin = QDeadlineTimer(QDeadlineTimer::Forever));

// INDINSEE.TXT seul : `source` en service, réécrit dans `cible`.
ResultatMajIndices MettreAJourFichierIndices(Telechargeur &telechargeur, const QString &adresse,
                                             const QString &source, const QString &cible, const QDate &aujourdhui,
                                             QDeadlineTimer fin = QDeadlineTimer(QDeadlineTimer::Forever));

// Règle de VerifierMajIndices : un nouveau fichier est dû un an après la
// parution de l'entrée de position 3 (la quatrième plus récente), d'abord
// selon la date de l'ICC, sinon selon celle de l'IRL.
bool MajIndicesDue(const TablesIndices &tables, const QDate &aujourdhui);
