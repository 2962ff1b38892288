#pragma once
// Routines communes à tout le programme : nombres, arrondis, mois, dates,
// fichiers. Les fichiers INI ont les leurs (Ini.h).
#include "Monnaies.h"

#include <QDate>
#include <QLocale>
#include <QString>

// Texte vers nombre, sans égard aux réglages régionaux (virgule ou point).
double ValeurNombre(const QString &texte);

// Produit a × b arrondi à n décimales, moitiés vers le haut ; facteurs en
// simple précision. 0 après une faute arithmétique.
double Arrondi(float a, float b, short n);

QString NomDuMois(int mois);
int JoursDuMois(int mois, int annee);

bool FichierExiste(const QString &chemin);

// Date construite en laissant déborder jours et mois : 31/04 donne le 1er mai,
// le mois 0 est décembre de l'année d'avant, le jour 0 le dernier jour du mois d'avant.
QDate DateDebordante(int annee, int mois, int jour);

// Textes des nombres et des dates, dans la langue de l'utilisateur (QLocale()).
QString TexteMontant(double valeur);         // motif "0.00", sans séparateur de milliers
QString TexteNombreGeneral(double valeur);   // forme la plus courte qui relit la même valeur

// La façon dont une langue écrit les nombres, relevée une fois : un calcul qui
// écrit des milliers de nombres la prend au début plutôt qu'à chaque texte.
// Elle ne suit pas un changement de la langue par défaut fait ensuite.
class FormeNombres
{
public:
    FormeNombres() : FormeNombres(QLocale()) {}
    explicit FormeNombres(const QLocale &langue);

    const QLocale &langue() const { return m_langue; }
    QString montant(double valeur) const;          // le texte de TexteMontant
    QString nombreGeneral(double valeur) const;    // le texte de TexteNombreGeneral
    // ValeurNombre(montant(valeur)) : le montant au centime tel qu'on le
    // relit, calculé sans écrire le texte quand la langue le permet.
    double valeurMontant(double valeur) const;

private:
    // Centimes entiers de |valeur|, arrondis comme le motif "0.00" ; faux
    // quand le texte ne peut pas s'écrire sans la langue.
    bool centimes(double valeur, qint64 &c) const;
    QString chiffres(qint64 c, int decimales, bool negatif) const;

    QLocale m_langue;
    QString m_virgule, m_moins;
    bool m_direct = false;        // chiffres latins : les textes s'écrivent directement
    bool m_lisible = false;       // virgule ou point, que ValeurNombre lit directement
    bool m_moinsSimple = false;   // signe « - »
};
QString TexteDate(const QDate &date);        // "dd/MM/yyyy"
QDate LireDate(const QString &texte);        // "dd/MM/yyyy" (ou j/m/aaaa) ; date nulle sinon

