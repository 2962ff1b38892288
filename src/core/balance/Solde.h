#pragma once
// Solde de tous comptes : prescriptions, tableau du solde, résumé et état
// complet de toutes les périodes. Fonctions pures sur des entrées explicites :
// la fenêtre principale garde l'état et appelle ces calculs.
#include "indices/TablesIndices.h"
#include "schedule/LigneEcheancier.h"
#include "shell/DonneesBail.h"
#include "shell/Grille.h"

#include <QDate>
#include <QString>
#include <functional>

// Largeur d'un texte en twips dans la police de la fenêtre.
using LargeurTexteSolde = std::function<int(const QString &)>;

// Colonnes de GrilleSolde (et de GrilleComplet).
namespace ColonnesSolde {
inline constexpr int Periode = 0;
inline constexpr int LoyerMax = 1;
inline constexpr int MonnaieDue = 2;
inline constexpr int LoyerRegle = 3;
inline constexpr int MonnaieReglee = 4;
inline constexpr int Ecart = 5;
inline constexpr int MonnaieEcart = 6;
inline constexpr int Commentaires = 7;
inline constexpr int Nombre = 8;
}

// Position des étiquettes du total sous les colonnes "Ecart" et sa monnaie,
// à ajouter à la largeur de la colonne des périodes (twips).
inline constexpr int DecalageTotalEcart = 2520;
inline constexpr int DecalageMonnaieDu2 = 3540;

struct LimitesPrescription
{
    QDate DateLimiteDus;
    QDate DateLimiteTropVerses;
    // Vrai quand les dispositions transitoires ont changé une des deux dates.
    bool transitoires = false;
};

// Dates limites selon le type de bail et la date d'introduction de l'instance.
// Avec les transitions, une réforme qui raccourcit un délai ne le fait courir
// que de son entrée en vigueur, sans dépasser l'ancien.
LimitesPrescription CalculerLimitesPrescription(TypeBail type, const QDate &dateInstance,
                                                bool transitions = false);
// Les mêmes, d'après le bail et ses termes.
LimitesPrescription CalculerLimitesPrescription(const DonneesBail &bail);

struct EtatSolde
{
    QDate DateLimiteDus, DateLimiteTropVerses;
    bool DusPrescrits = false, TropVersesPrescrits = false;
    QString totalecart;          // texte de l'étiquette totalecart ("0.00")
    int largeurPeriode = 0;      // largeur de la colonne des périodes (RecadrerSolde), twips
    bool LimitesTransitoires = false;  // les transitions ont changé une date limite
    QDate PremierGel;            // début de la première révision gelée ; nulle sans gel
};

// 8 colonnes, en-têtes, largeurs, alignements ; vide les données.
void PreparerGrilleSolde(Grille &solde);

// Largeur de la colonne des périodes ; les étiquettes totalecart et monnaiedu2
// se placent à largeur + DecalageTotalEcart et largeur + DecalageMonnaieDu2.
void RecadrerSolde(Grille &solde, int largeur);

// Remplit `solde` d'après les lignes de l'échéancier ; largeurPeriode est la
// largeur de sa colonne des périodes, monnaiedu2 la monnaie du total ("F" ou
// "€") écrite par l'échéancier. Vide l'étiquette de recalcul de `solde`. Le
// résumé s'obtient ensuite par AfficherResume.
EtatSolde CalculerPrescriptions(const DonneesBail &bail, const LignesEcheancier &lignes, int largeurPeriode,
                                const QString &monnaiedu2, Grille &solde,
                                const LargeurTexteSolde &largeurTexte = {});

// Texte de l'étiquette Résumé, chaque ligne terminée par "\n" ; vide quand le
// total est nul. Le trimestre de référence pris d'après la date de signature
// se lit dans les tables à PositionTrimestreReference.
QString AfficherResume(const DonneesBail &bail, const EtatSolde &etat, const QString &monnaiedu2,
                       const TablesIndices &tables, int PositionTrimestreReference);

// État complet : toutes les périodes de l'échéancier, et la liste des lignes
// imprimées sur fond gris (" 000 " puis " nnn" par ligne retenue, et un blanc final).
struct EtatComplet
{
    Grille GrilleComplet{ColonnesSolde::Nombre, 1};
    QString lignesGrisees;
    QDate DateLimiteDus, DateLimiteTropVerses;
    bool DusPrescrits = false, TropVersesPrescrits = false;
};

// En-têtes et largeurs repris de `solde` (GrilleSolde).
EtatComplet ConstruireEtatComplet(const DonneesBail &bail, const LignesEcheancier &lignes, const Grille &solde);

namespace TextesSolde {
// Libellés des options de la clause de révision, cités par le résumé.
inline const QString ClauseAugmente =
    QStringLiteral("Le bail mentionne que le montant du loyer sera \"augmenté\"...");
inline const QString ClauseRevise =
    QStringLiteral("Le bail mentionne que le loyer sera \"révisé\", \"réévalué\", ...");
// Libellés de la liste des trimestres.
QString Trimestre(int trimestre);
}
