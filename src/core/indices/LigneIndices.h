#pragma once
// Lignes et champs des fichiers des indices : un seul découpage, pour la
// lecture et pour la fusion, afin qu'un champ se lise partout de la même façon.
#include "SeriesIndices.h"
#include "shell/Fichiers.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

// Une ligne que la lecture d'un fichier des indices n'a pas pu prendre en entier.
struct LigneIllisible
{
    int numero = 0; // ligne du fichier, à partir de 1
    QString texte;  // son début
};

// Lecture d'un fichier des indices : résultat du chargement, sans message.
struct ResultatLecture
{
    bool lisible = false; // le fichier a pu être ouvert
    Lecture lecture = Lecture::Absent;
    int lignesCorrompues = 0; // lignes illisibles en partie ou en tout
    int lignesEnTrop = 0;     // lignes au-delà de la capacité
    // Les lignes corrompues et en trop, dans l'ordre du fichier.
    QList<LigneIllisible> illisibles;
};

namespace LigneIndices {

// Une marque d'ordre UTF-8, laissée par un éditeur de texte, ferait de la
// première ligne une donnée illisible : elle est ignorée.
QByteArrayView SansMarqueOrdre(QByteArrayView texte);

// Un enregistrement tel que la lecture le prend, avec sa ligne (à partir de 1).
struct Enregistrement
{
    QByteArrayView texte;
    int ligne = 0;
};

// Enregistrements du texte : chacun finit à une fin de ligne (CR LF, LF ou CR
// seul) et, quand virguleCoupe, aussi à une virgule (INDINSEE.TXT : une virgule
// décimale coupe la ligne en deux). Le dernier n'a pas besoin de fin de ligne.
// Les vues pointent dans `texte`.
QList<Enregistrement> Enregistrements(QByteArrayView texte, bool virguleCoupe);

// Lignes physiques (sans leur fin de ligne), pour une réécriture qui garde
// tel quel ce qu'elle ne change pas.
QList<QByteArray> LignesPhysiques(QByteArrayView texte);

// Vrai pour une donnée : ni vide ni commentaire (apostrophe en tête).
inline bool EstDonnee(QByteArrayView enregistrement)
{
    return !enregistrement.isEmpty() && enregistrement.front() != '\'';
}

// Champs d'une ligne de INDINSEE.TXT : le premier est le texte avant la
// première tabulation ; les champs 2 à 5 ne sont pris que suivis d'une
// tabulation ; le sixième est tout le reste après la cinquième. `pris` compte
// les champs pris (0 : aucune tabulation, la ligne est corrompue).
struct ChampsIndices
{
    std::array<QByteArray, ChampsFichier> champs;
    int pris = 0;
};
ChampsIndices Decouper(QByteArrayView ligne);
// La ligne des six champs, séparés par des tabulations.
QByteArray Assembler(const std::array<QByteArray, ChampsFichier> &champs);

// Champs séparés par des tabulations, tous pris (fichier des séries complémentaires).
QList<QByteArray> ChampsTabules(QByteArrayView ligne);
QByteArray AssemblerTabules(const QList<QByteArray> &champs);

// Le début d'un enregistrement illisible, tel que le message le montre.
LigneIllisible Illisible(const Enregistrement &e);

} // namespace LigneIndices
