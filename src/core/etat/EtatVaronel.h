#pragma once
// État de la fenêtre principale : le bail, les tables de travail, les
// étiquettes des étapes 2 et 3, le dossier courant et l'enchaînement des
// étapes. La fenêtre s'y lie et se redessine sur ses signaux ; la ligne de
// commande s'en sert sans fenêtre.
#include "FormulaireBail.h"
#include "shell/Grille.h"
#include "balance/Solde.h"
#include "schedule/Echeancier.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Dialogues;
class TablesIndices;

class EtatVaronel : public QObject
{
    Q_OBJECT
public:
    // Onglets de la fenêtre, dans leur ordre.
    enum Onglet { OngletBail = 0, OngletLoyers = 1, OngletSolde = 2, OngletMaintenance = 3 };

    EtatVaronel(Dialogues &dialogues, const TablesIndices &tables, QObject *parent = nullptr);

    FormulaireBail &bail() { return m_bail; }
    const FormulaireBail &bail() const { return m_bail; }
    Dialogues &dialogues() { return m_dialogues; }
    const TablesIndices &tables() const { return m_tables; }

    // Largeur d'un texte en twips dans la police de la fenêtre ; par défaut,
    // une estimation grossière pour travailler sans affichage.
    void setLargeurTexte(LargeurTexte f);
    const LargeurTexte &largeurTexte() const { return m_largeurTexte; }

    // --- Tables de travail
    Grille GrilleTempo;
    Grille grillesauve;
    Grille GrilleSolde;
    Grille GrilleTransit;
    Grille GrilleComplet;

    // --- Étiquettes de l'étape 2
    QString Totaldu, MonnaieDu, Totalregle, MonnaieReglee;
    bool PartielVisible = false;    // Labelpartiel1 et LabelPartiel2
    // Bords gauches de Totaldu, MonnaieDu, Totalregle, MonnaieReglee (RecadrerTempo), twips.
    std::array<int, 4> PositionsTotaux{};
    // --- Étiquettes de l'étape 3
    QString monnaiedu2, totalecart, Resume;
    QString lblVersion;

    // Résultats du dernier calcul, lus par le résumé, l'état complet et les impressions.
    ResultatEcheancier DernierEcheancier;
    // Lignes du dernier échéancier, avec les loyers réglés saisis depuis dans GrilleTempo.
    const LignesEcheancier &LignesAJour();
    EtatSolde DernierSolde;

    // --- Dossier courant
    bool DossierModifie = false;
    bool ChargementLigneCommande = false;
    QString CheminDossier, NomFichierDossier, LabelNomdudossier;
    // Ligne de commande du programme. Le dossier qu'elle nomme est chargé par
    // qui crée l'état, après Initialiser (CommandesDossier::ChargerLigneCommande).
    QString LigneCommande;

    // --- Parties du dossier, pour les courriers : sans effet sur les calculs.
    const PartiesDossier &parties() const { return m_parties; }
    // Changées, elles font le dossier modifié ; faux quand rien ne change.
    bool definirParties(const PartiesDossier &parties);
    // Lignes qu'un autre outil a mises après le total, réécrites telles quelles.
    QStringList LignesInconnues;

    // --- Édition de l'échéancier, branchée par le code de saisie
    void brancherSaisie(std::function<bool()> enCours, std::function<void()> arreter);
    bool SaisieEnCours() const { return m_saisieEnCours ? m_saisieEnCours() : false; }
    // Valide l'éditeur ouvert, s'il y en a un.
    void ArreterSaisie();

    // --- Étapes
    bool ongletActif(int onglet) const;
    bool PasseretapeVisible(int index) const;
    int ongletCourant() const { return m_onglet; }

    // Création de la fenêtre, refaite par « Effacer tout » : tables, étapes
    // fermées, valeurs par défaut du bail, type de bail.
    void Initialiser();
    static QString TexteVersion();

    void GererPasserEtape(int noetape, bool etat);
    void PasseralEtape(int noetape, bool etat);
    // Changement d'onglet (clic ou code) ; faux quand l'onglet est fermé ou déjà choisi.
    bool SelectionnerOnglet(int onglet);
    // Bouton Passeretape(index).
    void CliquerPasseretape(int index);

    // Échéancier reconstruit avec ses étapes finales.
    void CalculerTableauTempo();
    // Loyers réglés mis de côté, puis échéancier refait s'il est marqué à refaire.
    void RafraichirEcheancier();
    // Solde, total et résumé.
    void CalculerPrescriptions();
    // Largeur de la colonne des périodes et place des totaux de l'étape 2.
    void RecadrerTempo(int largeur);
    // Marquage commun d'un changement du bail.
    void MarquerChangementBail();
    // Un loyer réglé a été validé : le solde est à recalculer, le dossier modifié.
    void MarquerSaisieValidee();

    // Texte et titre de la question posée avant l'étape 3 sans loyer réglé.
    static const QString QuestionSansLoyers;
    static const QString TitreSansLoyers;

signals:
    void grillesModifiees();
    void libellesModifies();
    void etapesModifiees();
    void ongletSelectionne(int onglet);
    void partiesModifiees();

private:
    Dialogues &m_dialogues;
    const TablesIndices &m_tables;
    FormulaireBail m_bail;
    LargeurTexte m_largeurTexte;
    std::function<bool()> m_saisieEnCours;
    std::function<void()> m_arreterSaisie;
    std::array<bool, 4> m_ongletActif{true, true, true, true};
    std::array<bool, 2> m_passeretape{false, false};
    int m_onglet = OngletBail;
    PartiesDossier m_parties;
};
