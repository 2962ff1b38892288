#pragma once
// Documents imprimés : le rapport du solde, l'état complet de toutes les
// périodes et l'échéancier. Chacun imprime le résumé en entête puis son
// tableau par ImprimerTableau, et finit le document. Le choix de
// l'imprimante, la boîte de choix et le curseur restent à la fenêtre.
#include "Impression.h"
#include "schedule/LigneEcheancier.h"

#include <QDate>
#include <QString>

class Dialogues;
struct DonneesBail;

// Ce que les documents remis à l'utilisateur ajoutent autour de l'impression
// d'origine : un entête de page (le dossier, la date d'impression), « page x /
// y » au pied, les titres des colonnes sur chaque page, les montants alignés à
// droite et, sous le tableau, les totaux que la fenêtre montre. Sans date
// d'impression, le document s'imprime nu, comme à l'origine.
struct HabillageDocument
{
    QString dossier;   // nom du dossier ; vide : pas encore enregistré
    QDate date;        // date d'impression
    // Totaux de la fenêtre, montant et monnaie ; vides : cellule vide.
    QString totalDu, totalRegle, totalEcart;

    bool actif() const { return date.isValid(); }
};

namespace TextesHabillage
{
QString Dossier(const QString &nom);
QString ImprimeLe(const QDate &date);
inline const QString Total = QStringLiteral("Total");
// L'état complet montre aussi les écarts prescrits : son total est celui retenu.
inline const QString TotalRetenu = QStringLiteral("Total retenu");
} // namespace TextesHabillage

// Annonce « Erreur Imprimante » (titre « Erreur 482 », icône d'erreur) par les dialogues.
SignalerErreurImprimante SignalerParDialogues(Dialogues &dialogues);

// Entête des rapports : le résumé, sa première ligne en Arial 12, les autres
// en Arial 10, à partir de 2,5 % de la hauteur de page et au vingtième de la
// largeur, puis une ligne vide. Rend la position verticale atteinte.
// `haut` : position de départ quand elle n'est pas négative (sous un entête de page).
double ImprimerEntete(Imprimante &imprimante, const QString &resume,
                      const SignalerErreurImprimante &signaler, double haut = -1);

// Table imprimée de l'échéancier : période, loyer max. et loyer réglé suivis de
// leur monnaie (vides quand le montant est nul), commentaire ; largeurs de
// l'échéancier (montant et monnaie additionnés).
void RemplirTransitEcheancier(const Grille &tempo, Grille &transit);

// Rapport du solde : entête, puis GrilleSolde réduit à cinq colonnes, en-tête grisé.
void ImprimerRapportSolde(Imprimante &imprimante, const QString &resume, const Grille &solde, Grille &transit,
                          const SignalerErreurImprimante &signaler, const HabillageDocument &habillage = {});

// État complet : toutes les lignes de l'échéancier dans `complet`, celles
// dont l'écart est retenu sur fond gris, sous le même entête que le solde.
void CalculerEtatComplet(Imprimante &imprimante, const DonneesBail &bail, const LignesEcheancier &lignes,
                         const Grille &solde, const QString &resume, Grille &complet, Grille &transit,
                         const SignalerErreurImprimante &signaler, const HabillageDocument &habillage = {});

// Les pages de l'état complet, sans finir le document, sous ce qui est déjà
// imprimé : le courrier du solde les joint à sa suite.
void ImprimerPagesEtatComplet(Imprimante &imprimante, const DonneesBail &bail, const LignesEcheancier &lignes,
                              const Grille &solde, const QString &resume, Grille &complet, Grille &transit,
                              const SignalerErreurImprimante &signaler, const QString &totalEcart,
                              double haut, const std::function<double()> &hautPageSuivante);

// Échéancier : entête, puis GrilleTempo réduit à quatre colonnes, en-tête grisé.
void ImprimerTableauLoyers(Imprimante &imprimante, const QString &resume, const Grille &tempo,
                           Grille &transit, const SignalerErreurImprimante &signaler,
                           const HabillageDocument &habillage = {});
