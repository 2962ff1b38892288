#pragma once
// Une ligne de l'échéancier telle que le calcul la produit : la période, le
// loyer dû et sa monnaie, la révision et son coefficient, les marques que le
// solde lit. La table affichée (GrilleTempo) n'en est qu'une projection.
#include "indices/TablesIndices.h"
#include "shell/Monnaies.h"

#include <QDate>
#include <QList>
#include <QString>

// Indice d'une révision : les séries de INDINSEE.TXT, puis celles du second
// fichier (ILC, ILAT, IRL régionaux) et la chaîne de l'ILC plafonné d'un
// locataire PME, calculée.
enum class IndiceRevision {
    Icc,
    MoyenneIcc,
    Irl2005,
    Irl2008,
    Ilc,
    IlcPlafonne,
    Ilat,
    IrlCorse,
    IrlOutreMer,
};

// Nom court de l'indice ("ICC", "ILC plafonné"...), celui des commentaires.
inline QString NomIndice(IndiceRevision i)
{
    switch (i) {
    case IndiceRevision::Icc: return QStringLiteral("ICC");
    case IndiceRevision::MoyenneIcc: return QStringLiteral("ICC moyen");
    case IndiceRevision::Irl2005: return QStringLiteral("IRL 2005");
    case IndiceRevision::Irl2008: return QStringLiteral("IRL");
    case IndiceRevision::Ilc: return QStringLiteral("ILC");
    case IndiceRevision::IlcPlafonne: return QStringLiteral("ILC plafonné");
    case IndiceRevision::Ilat: return QStringLiteral("ILAT");
    case IndiceRevision::IrlCorse: return QStringLiteral("IRL Corse");
    case IndiceRevision::IrlOutreMer: return QStringLiteral("IRL outre-mer");
    }
    return {};
}

// Nom complet de l'indice, pour un courrier.
inline QString LibelleIndice(IndiceRevision i)
{
    switch (i) {
    case IndiceRevision::Icc: return QStringLiteral("Indice du coût de la construction");
    case IndiceRevision::MoyenneIcc:
        return QStringLiteral("Moyenne sur quatre trimestres de l'indice du coût de la construction");
    case IndiceRevision::Irl2005: return QStringLiteral("Indice de référence des loyers (définition de 2005)");
    case IndiceRevision::Irl2008: return QStringLiteral("Indice de référence des loyers");
    case IndiceRevision::Ilc: return QStringLiteral("Indice des loyers commerciaux");
    case IndiceRevision::IlcPlafonne:
        return QStringLiteral("Indice des loyers commerciaux, variation annuelle plafonnée à 3,5 %");
    case IndiceRevision::Ilat: return QStringLiteral("Indice des loyers des activités tertiaires");
    case IndiceRevision::IrlCorse: return QStringLiteral("Indice de référence des loyers de la Corse");
    case IndiceRevision::IrlOutreMer: return QStringLiteral("Indice de référence des loyers d'outre-mer");
    }
    return {};
}

// Coefficient d'une révision : indice, trimestres nouveau et précédent (positions
// dans les tables et clés "Taaaa", vides hors des tables) et leurs valeurs, 0
// quand l'indice est inconnu. Les valeurs de l'ILC plafonné sont celles de la
// chaîne, non arrondies.
struct CoefficientRevision
{
    IndiceRevision indice = IndiceRevision::Icc;
    int trimestreNouveau = -1;
    int trimestrePrecedent = -1;
    QString cleNouvelle, clePrecedente;
    double valeurNouvelle = 0;
    double valeurPrecedente = 0;

    bool connu() const { return valeurNouvelle != 0 && valeurPrecedente != 0; }
    QString nomSerie() const { return NomIndice(indice); }
    QString libelleSerie() const { return LibelleIndice(indice); }
};

struct LigneEcheancier
{
    // Constructeur écrit : chaque membre prend sa valeur initiale sans que
    // la ligne entière soit d'abord remise à zéro (des milliers par calcul).
    LigneEcheancier() noexcept {}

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
