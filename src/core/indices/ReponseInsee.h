#pragma once
// Lecture d'une réponse du service des séries de l'INSEE (SDMX-ML,
// « StructureSpecificData ») : un élément Series qui porte IDBANK, des
// éléments Obs qui portent TIME_PERIOD ("2026-Q2"), OBS_VALUE ("148.37") et,
// une fois parue au Journal officiel, DATE_JO ("2026-07-12"). Les préfixes
// d'espaces de noms, l'ordre des attributs et celui des observations sont libres ;
// les autres attributs sont ignorés.
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Une valeur publiée d'une série pour un trimestre.
struct ObservationIndice
{
    QString cle;    // clé du fichier des indices : chiffre du trimestre puis année ("22026")
    QString valeur; // telle que publiée, point décimal ("148.37")
    double nombre = 0;
    QDate dateJo;   // nulle quand la réponse n'en donne pas
};

// Clé "Taaaa" d'un trimestre ; 0 quand la clé n'en est pas une. Rang croissant avec le temps.
int RangTrimestre(QStringView cle);
// Clé "Taaaa" d'un rang de RangTrimestre.
QString CleDeRang(int rang);
// Premier jour du trimestre qui suit celui de la clé (date nulle pour une clé illisible).
QDate LendemainTrimestre(QStringView cle);

// Une valeur d'indice : chiffres avec au plus un point décimal, strictement
// positive et plausible (aucun indice que nous lisons n'approche ValeurMaxPlausible).
inline constexpr double ValeurMaxPlausible = 100000;
std::optional<double> ValeurPubliee(QStringView texte);

// Les observations de la série `idbank`, du trimestre le plus récent au plus
// ancien. Rien, et la raison en français, quand la réponse n'est pas une
// réponse complète et bien formée pour cette série : page HTML, XML tronqué,
// autre série ou plusieurs, aucune observation, valeur qui n'est pas un nombre
// positif plausible (une valeur "NaN", en toute casse, est une observation
// absente, passée sans refus), période qui n'est pas un trimestre, trimestre répété ou pas encore
// achevé au jour `aujourdhui`, date de parution illisible.
std::optional<QList<ObservationIndice>> LireReponseInsee(QByteArrayView reponse, QStringView idbank,
                                                         const QDate &aujourdhui, QString *raison = nullptr);
