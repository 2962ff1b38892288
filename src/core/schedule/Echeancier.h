#pragma once
// L'échéancier du bail : découpage des périodes, révisions du loyer, montants
// dus et totaux. Le calcul produit des lignes typées ; GrilleTempo, la table
// de la fenêtre, de l'impression et de la copie, en est la projection.
#include "LigneEcheancier.h"
#include "indices/TablesIndices.h"
#include "shell/DonneesBail.h"
#include "shell/Grille.h"

#include <QDate>
#include <QString>
#include <functional>

// Largeur d'un texte en twips dans la police de la fenêtre.
using LargeurTexte = std::function<int(const QString &)>;

// La même mesure, gardée par texte : les libellés des périodes reviennent à
// chaque recalcul. À refaire quand la police change.
LargeurTexte LargeurTexteMemorisee(LargeurTexte mesure);

// Colonnes de GrilleTempo.
namespace ColTempo {
inline constexpr int Periode = 0;
inline constexpr int JoursPartiels = 1;   // jours d'une période partielle, 0 pour un mois entier
inline constexpr int JoursMois = 2;       // jours du mois civil
inline constexpr int Revision = 3;        // numéro de révision
inline constexpr int DebutMois = 4;       // premier jour du mois civil
inline constexpr int LoyerDu = 5;
inline constexpr int MonnaieDu = 6;
inline constexpr int LoyerRegle = 7;
inline constexpr int MonnaieRegle = 8;
inline constexpr int Commentaire = 9;
inline constexpr int DebutPeriode = 10;
inline constexpr int FinPeriode = 11;
inline constexpr int Nombre = 12;
}

// Colonnes de grillesauve.
namespace ColSauve {
inline constexpr int LoyerRegle = 0;
inline constexpr int MonnaieRegle = 1;
inline constexpr int DebutPeriode = 2;
inline constexpr int FinPeriode = 3;
inline constexpr int Nombre = 4;
}

namespace TextesEcheancier {
inline const QString NonCalcule = QStringLiteral("Noncalculé");
inline const QString RevisionPrescrite = QStringLiteral("Révision prescrite");
inline const QString CoeffIrl = QStringLiteral("Coeff. IRL :");
inline const QString CoeffIrla = QStringLiteral("Coeff. IRLA :");
inline const QString CoeffII = QStringLiteral("Coeff. II :");
inline const QString CoeffMII = QStringLiteral("Coeff. MII :");
inline const QString CoeffIlc = QStringLiteral("Coeff. ILC :");
inline const QString CoeffIlcPlafonne = QStringLiteral("Coeff. ILC plafonné :");
inline const QString CoeffIlat = QStringLiteral("Coeff. ILAT :");
inline const QString CoeffIrlCorse = QStringLiteral("Coeff. IRL Corse :");
inline const QString CoeffIrlOutreMer = QStringLiteral("Coeff. IRL outre-mer :");
inline const QString GelLoyer = QStringLiteral("Gel du loyer : logement classé ");
inline const QString IndiceInconnu = QStringLiteral(" 1 (indice inconnu)");
inline const QString ClauseAugmentation = QStringLiteral("Clause d'augmentation");
inline const QString PassageEuro = QStringLiteral("Passage à l'euro");
inline const QString CalculPartiel = QStringLiteral("Calcul partiel : ");
inline const QString Liaison = QStringLiteral(" & ");
}

// Libellés de l'étape 2 écrits par le calcul des montants.
struct LibellesEcheancier
{
    QString Totaldu, MonnaieDu, Totalregle, MonnaieReglee, monnaiedu2;
    bool partielVisible = false;   // Labelpartiel1 / LabelPartiel2
};

struct ResultatEcheancier
{
    LibellesEcheancier libelles;
    int largeurPeriode = 0;              // libellé de période le plus large + 120, twips
    int PositionTrimestreReference = 0;  // lu par le résumé
    QDate DateLimiteRevision;            // lu par le résumé
    int JourRevision = 0, MoisRevision = 0; // jour et mois de révision retenus
    // Faux quand le trimestre de référence manque aux tables : aucune
    // révision ne lit alors les indices.
    bool ReferenceConnue = false;
    LignesEcheancier lignes;
};

// Chaîne de l'ILC d'un locataire PME au trimestre de clé "Taaaa" : l'ILC
// jusqu'au 1er trimestre 2022, puis la valeur d'un an avant multipliée par la
// variation annuelle de l'ILC, plafonnée à 3,5 % du 2e trimestre 2022 au 1er
// trimestre 2024. Non arrondie ; 0 quand une valeur nécessaire manque.
double IlcPlafonne(const TablesIndices &tables, const QString &cle);

// Premier jour des révisions gelées d'un logement classé F ou G dont le
// contrat a été conclu ou renouvelé depuis le gel : la date de conclusion ou
// de renouvellement. Nulle quand rien n'est gelé.
QDate DateGelLoyers(const DonneesBail &bail);

// 12 colonnes, en-têtes, largeurs, alignements, étiquette "Noncalculé".
void PreparerGrilleTempo(Grille &tempo);
// 4 colonnes, une ligne fixe.
void PreparerGrilleSauve(Grille &sauve);
// Reconstruit grillesauve avec les loyers réglés de GrilleTempo et les dates de leur période.
void sauvegarderlesdonnees(const Grille &tempo, Grille &sauve);
// Première ligne de grillesauve dont la période est exactement [d1, d2] ; -1 sinon.
int recherche(const Grille &sauve, const QDate &d1, const QDate &d2);

// Passe des lignes puis passe des montants : les lignes typées, avec les loyers
// réglés de sauve remis à leur période (ses lignes reprises sont consommées).
// Remplit aussi les autres champs de `res`.
LignesEcheancier CalculerLignesEcheancier(const DonneesBail &bail, const TablesIndices &tables, Grille &sauve,
                                          const LargeurTexte &largeurTexte, ResultatEcheancier &res);

// La projection des lignes dans GrilleTempo : vide la table jusqu'à son
// en-tête, écrit chaque cellule et chaque couleur. Seule fonction qui écrit
// les textes de l'échéancier.
void ProjeterEcheancier(const LignesEcheancier &lignes, Grille &tempo);

// Reprend dans les lignes les loyers réglés saisis dans GrilleTempo (texte et
// monnaie tels quels, valeur lue une fois).
void ReleverLoyersRegles(const Grille &tempo, LignesEcheancier &lignes);

// Lignes, projection dans tempo, résultat. Les étapes finales (étiquettes,
// DossierModifie, RecadrerTempo, nouvelle sauvegarde) reviennent à l'appelant.
ResultatEcheancier CalculerTableauTempo(const DonneesBail &bail, const TablesIndices &tables,
                                        Grille &tempo, Grille &sauve, const LargeurTexte &largeurTexte);
