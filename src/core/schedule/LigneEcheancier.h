#pragma once
// Une ligne de l'échéancier telle que le calcul la produit : la période, le
// loyer dû et sa monnaie, la révision et son coefficient, les marques que le
// solde lit. La table affichée (GrilleTempo) n'en est qu'une projection.
#include "indices/TablesIndices.h"
#include "shell/Monnaies.h"

#include <QDate>
#include <QList>
#include <QString>

// Coefficient d'une révision : série, trimestres nouveau et précédent (positions
// dans les tables) et leurs valeurs, 0 quand l'indice est inconnu.
struct CoefficientRevision
{
    Serie serie = Serie::Icc;
    int trimestreNouveau = -1;
    int trimestrePrecedent = -1;
    double valeurNouvelle = 0;
    double valeurPrecedente = 0;

    bool connu() const { return valeurNouvelle != 0 && valeurPrecedente != 0; }
};

struct LigneEcheancier
{
    QDate debut, fin;            // période, dans un même mois
    QDate debutMoisCivil;        // premier jour du mois de la période
    int joursPartiels = 0;       // jours d'une période partielle, 0 pour un mois entier
    int joursMois = 0;           // jours du mois civil
    int revision = 1;            // numéro de révision
    bool debutRevision = false;  // première ligne d'une révision
    bool revisionPrescrite = false;
    bool clauseAugmentation = false;  // la baisse n'a pas été appliquée
    bool passageEuro = false;
    bool gel = false;                 // révision non appliquée : logement classé F ou G
    bool coefficientPresent = false;  // révision calculée (ni prescrite, ni première période)
    CoefficientRevision coefficient;

    // Loyer dû au centime, la valeur même du texte affiché.
    double loyerDu = 0;
    Monnaie monnaieDu = Monnaie::Euros;
    // Loyer du mois entier en vigueur sur la période, au centime, dans la
    // monnaie du loyer dû (une période partielle n'en doit qu'une part).
    double loyerMensuel = 0;

    QString libelle;             // "mars 2020", "du 15 au 31 mars 2020"...
    QString commentaire;

    // Loyer réglé : le texte saisi et sa monnaie tels quels, la valeur lue une fois.
    QString texteRegle;
    QString monnaieRegle;
    double regle = 0;

    bool partielle() const { return joursPartiels != 0; }
};

using LignesEcheancier = QList<LigneEcheancier>;
