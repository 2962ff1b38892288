#pragma once
// Routines communes à tout le programme : nombres, arrondis, mois, dates,
// fichiers et fichiers INI.
#include "Monnaies.h"

#include <QDate>
#include <QString>

// Texte vers nombre, sans égard aux réglages régionaux (virgule ou point).
double ValeurNombre(const QString &texte);

// Produit a × b arrondi à n décimales, moitiés vers le haut ; facteurs en
// simple précision. 0 après une faute arithmétique.
double Arrondi(float a, float b, short n);

QString NomDuMois(int mois);
int JoursDuMois(int mois, int annee);

bool FichierExiste(const QString &chemin);

// Lecture et écriture d'une clé de fichier INI : les autres lignes du fichier
// sont gardées ; au plus 999 caractères sont lus. Un fichier de plus de
// TailleMaximaleIni octets, ou qui n'est pas un fichier ordinaire, n'est ni
// lu ni réécrit ; d'une ligne, seuls les LongueurMaximaleLigneIni premiers
// octets comptent. L'écriture se fait d'un coup : en cas d'échec l'ancien
// fichier reste entier, EcrireIni rend faux et la raison.
inline constexpr qint64 TailleMaximaleIni = 1024 * 1024;
inline constexpr qsizetype LongueurMaximaleLigneIni = 4096;
QString LireIni(const QString &section, const QString &cle, const QString &fichier);
bool EcrireIni(const QString &section, const QString &cle, const QString &valeur, const QString &fichier,
               QString *raison = nullptr);

// Date construite en laissant déborder jours et mois : 31/04 donne le 1er mai,
// le mois 0 est décembre de l'année d'avant, le jour 0 le dernier jour du mois d'avant.
QDate DateDebordante(int annee, int mois, int jour);

// Textes des nombres et des dates, dans la langue de l'utilisateur (QLocale()).
QString TexteMontant(double valeur);         // motif "0.00", sans séparateur de milliers
QString TexteNombreGeneral(double valeur);   // forme la plus courte qui relit la même valeur
QString TexteDate(const QDate &date);        // "dd/MM/yyyy"
QDate LireDate(const QString &texte);        // "dd/MM/yyyy" (ou j/m/aaaa) ; date nulle sinon

