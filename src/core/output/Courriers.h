#pragma once
// Courriers à envoyer : la lettre de révision du loyer (ou celle qui annonce
// que le loyer n'est pas révisé, logement classé F ou G) et la lettre du
// solde de tous comptes, suivie de l'état complet. Le contenu se bâtit ici à
// partir des lignes typées de l'échéancier et du solde, sans fenêtre ; la mise
// en page passe par l'imprimante abstraite, comme les autres documents.
#include "Impression.h"
#include "balance/Solde.h"
#include "indices/TablesIndices.h"
#include "schedule/LigneEcheancier.h"
#include "shell/DonneesBail.h"
#include "shell/TermesLoi.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Une ligne du corps : un paragraphe, ou un chiffre (libellé et valeur alignée à droite).
struct ElementCourrier
{
    QString texte;
    QString valeur;   // non vide : ligne de chiffre
    bool gras = false;
    bool estChiffre() const { return !valeur.isEmpty(); }
};

struct Courrier
{
    QString titre;                 // titre du document (PDF, file d'impression)
    QStringList expediteur;        // nom puis adresse
    QStringList destinataire;
    QString lieuEtDate;            // « Lyon, le 14 décembre 2026 »
    QString objet;                 // « Objet : Révision du loyer »
    QStringList references;        // local loué, bail
    QString appel;                 // « Madame, Monsieur, »
    QList<ElementCourrier> corps;
    QString politesse;
    QStringList signature;
};

// Ce qu'un courrier lit du dossier calculé.
struct DonneesCourrier
{
    DonneesBail bail;
    const TablesIndices *tables = nullptr;
    LignesEcheancier lignes;
    PartiesDossier parties;
    QDate date;                    // date de rédaction (aujourd'hui)
    // Solde : le total de l'étape 3 tel qu'affiché, sa monnaie et les prescriptions.
    QString totalEcart, monnaieTotal;
    EtatSolde solde;
};

namespace TextesCourriers
{
// Trait laissé sur la lettre pour un champ des parties resté vide.
inline const QString ARemplir = QStringLiteral("..................................................");
inline const QString ObjetRevision = QStringLiteral("Révision du loyer");
inline const QString ObjetGel = QStringLiteral("Loyer non révisé");
inline const QString ObjetSolde = QStringLiteral("Solde de tous comptes");
// Pourquoi une ligne ne donne pas de lettre de révision (numéro compté à partir de 1).
QString PasUneRevision(int numero);
QString IndiceInconnu(int numero);
QString RevisionPrescrite(int numero);
QString AucuneRevision();
QString SoldeNul();
// « 1er trimestre 2020 » d'après une clé de trimestre « 12020 ».
QString Trimestre(const QString &cle);
// « 14 décembre 2026 ».
QString DateLongue(const QDate &date);
// « 1234,56 € » : le montant au centime puis sa monnaie, insécables.
QString Montant(double valeur, Monnaie monnaie);
} // namespace TextesCourriers

// Les lignes de révision de l'échéancier (indices dans `lignes`, à partir de 0).
QList<int> LignesDeRevision(const LignesEcheancier &lignes);
// La dernière ligne de révision dont la période commence au plus tard à la
// date d'instance (n'importe laquelle sans date) ; -1 s'il n'y en a pas.
int RevisionParDefaut(const LignesEcheancier &lignes, const QDate &instance);
// Vide quand la ligne `indice` peut recevoir une lettre ; sinon la raison.
QString RefusRevision(const LignesEcheancier &lignes, int indice);

// La lettre de la ligne de révision `indice` : révision, ou gel du loyer.
// Sans valeur quand la ligne est refusée (`erreur` dit pourquoi).
std::optional<Courrier> CourrierRevision(const DonneesCourrier &d, int indice, QString *erreur = nullptr);
// La lettre du solde ; sans valeur quand le solde est nul.
std::optional<Courrier> CourrierSolde(const DonneesCourrier &d, QString *erreur = nullptr);

// Met en page la lettre, A4, sur les pages voulues ; ne finit pas le document.
// Rend la hauteur atteinte sur la dernière page.
double ImprimerCourrier(Imprimante &imprimante, const Courrier &courrier,
                        const SignalerErreurImprimante &signaler = {});

// Coupe `texte` en lignes d'au plus `largeur` twips dans la police courante :
// aux blancs ordinaires (jamais aux insécables), un mot trop long coupé à la largeur.
QStringList CouperLignes(const Imprimante &imprimante, const QString &texte, double largeur);

// Documents finis, pages numérotées « page x / y » : la lettre seule, ou la
// lettre du solde suivie de l'état complet de toutes les périodes (le résumé
// en tête, comme à son impression), `solde` donnant ses titres et largeurs.
void ImprimerLettre(Imprimante &imprimante, const Courrier &courrier, const SignalerErreurImprimante &signaler);
void ImprimerLettreSolde(Imprimante &imprimante, const Courrier &courrier, const DonneesCourrier &d,
                         const Grille &solde, const QString &resume, const SignalerErreurImprimante &signaler);
