#pragma once
// Mise à jour du fichier des indices depuis l'adresse de publication : chaque
// série à identifiant est demandée à part (base de l'adresse + identifiant),
// ou, quand le chemin de l'adresse finit par INDINSEE.TXT, un fichier complet
// dans notre format est lu. Tout ou rien : le fichier n'est réécrit que
// quand toutes les réponses sont bonnes et que le résultat se relit sans faute.
#include <QDate>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

class TablesIndices;
class Telechargeur;

// Base des adresses des séries de l'INSEE, à laquelle l'identifiant est ajouté.
inline const QString AdresseInseeParDefaut = QStringLiteral("https://api.insee.fr/series/BDM/V1/data/SERIES_BDM/");

// Une adresse dont le chemin finit par INDINSEE.TXT donne un fichier complet.
bool AdresseFichierComplet(const QString &adresse);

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
};

// Lit `source` (le fichier en service), demande les séries et écrit le
// résultat d'un coup dans `cible`. `fin` borne la durée : passé ce délai,
// plus aucune demande n'est faite et rien n'est écrit.
ResultatMajIndices MettreAJourFichierIndices(Telechargeur &telechargeur, const QString &adresse,
                                             const QString &source, const QString &cible, const QDate &aujourdhui,
                                             QDeadlineTimer fin = QDeadlineTimer(QDeadlineTimer::Forever));

// Règle de VerifierMajIndices : un nouveau fichier est dû un an après la
// parution de l'entrée de position 3 (la quatrième plus récente), d'abord
// selon la date de l'ICC, sinon selon celle de l'IRL.
bool MajIndicesDue(const TablesIndices &tables, const QDate &aujourdhui);
