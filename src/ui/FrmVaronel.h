#pragma once
// Fenêtre principale : elle montre l'état de EtatVaronel et lui transmet les
// événements ; aucune règle ici.
#include <QCoreApplication>
#include <QMainWindow>
#include <functional>
#include <QPointer>
#include <memory>

class CommandesCourriers;
class CommandesDossier;

class EtatVaronel;
class Dialogues;
class FrmConsult;
struct IndicesEnService;
class PageBail;
class PageLoyers;
class PageMaintenance;
class PageSolde;
class QLabel;
class QTabWidget;
class QToolButton;

class FrmVaronel : public QMainWindow
{
    Q_OBJECT
public:
    // `indices` : ceux dont `etat` lit les tables.
    FrmVaronel(EtatVaronel &etat, IndicesEnService &indices, Dialogues &dialogues, QWidget *parent = nullptr);
    ~FrmVaronel() override;

    QTabWidget *Onglets() const { return m_onglets; }
    PageBail *pageBail() const { return m_pageBail; }
    // Les deux onglets des tableaux se construisent au premier besoin.
    PageLoyers *pageLoyers();
    PageSolde *pageSolde();
    PageMaintenance *pageMaintenance() const { return m_pageMaintenance; }
    QLabel *LabelNomdudossier() const { return m_nomDossier; }

    // Création de la fenêtre (refaite par « Effacer tout ») : état initialisé, puis position.
    void Initialiser();
    // Position de la fenêtre, en twips, dans les réglages.
    void sauverPosition();
    void restaurerPosition();

    // Commandes (aussi appelées par les tests).
    void Aide();
    void Calculatrice();
    void Calendrier();
    void ConsulterIndices();
    void CopierBalance();
    void CopierTableau(bool echeancier);
    CommandesDossier &commandes() { return *m_commandes; }
    CommandesCourriers &courriers() { return *m_courriers; }
    FrmConsult *consultation() const;
    // Fin immédiate du programme (après la mise à jour manuelle des indices) ; les essais la remplacent.
    std::function<void()> FinProgramme = [] { QCoreApplication::exit(0); };
    // Bulle montrée près du bouton après « Copier vers le presse-papiers ».
    static const QString TexteCopieFaite;

signals:
    // Une fois, juste après la première peinture : ce qui ne se voit pas
    // encore (onglets cachés, grandes icônes) peut se faire.
    void premierePeinture();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    // Ce que la création fait sur la fenêtre elle-même, après l'état.
    void apresInitialisation();
    void rafraichirEtapes();
    void rafraichirLibelles();
    void grillesRecalculees();
    void calendrierBail(int index);
    // Onglet ouvert suivant (sens 1) ou précédent (-1), en boucle.
    void ongletVoisin(int sens);
    void apresChangementOnglet();

    EtatVaronel &m_etat;
    IndicesEnService &m_indices;
    Dialogues &m_dialogues;
    QTabWidget *m_onglets;
    PageBail *m_pageBail;
    PageLoyers *m_pageLoyers = nullptr;
    PageSolde *m_pageSolde = nullptr;
    PageMaintenance *m_pageMaintenance;
    // Les pages attendent hors de la fenêtre : la première entre dans son
    // onglet avant l'apparition, les autres après la première peinture (ou au
    // premier besoin), et celles des tableaux ne sont construites qu'alors ; la
    // fenêtre s'ouvre sans construire ni mettre en page ce qui est caché.
    QWidget *m_reserve = nullptr;
    void construirePages();
    void placerPages();
    void choisirDossier();
    QWidget *pageOnglet(int i) const;
    QLabel *m_nomDossier;
    bool m_policeNom = false;
    QPointer<FrmConsult> m_consult;
    std::unique_ptr<CommandesDossier> m_commandes;
    bool m_changementParCode = false;
    CommandesCourriers *m_courriers = nullptr;
};
