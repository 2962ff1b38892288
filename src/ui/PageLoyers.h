#pragma once
// Onglet « 2 - Saisie des loyers » : l'échéancier, ses éditeurs flottants,
// la poignée de recopie, les totaux et le passage à l'étape 3.
#include "schedule/SaisieEcheancier.h"

#include <QWidget>
#include <memory>

class EtatVaronel;
class PoigneeRecopie;
class ModeleGrille;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

class PageLoyers : public QWidget
{
    Q_OBJECT
public:
    explicit PageLoyers(EtatVaronel &etat, QWidget *parent = nullptr);
    ~PageLoyers() override;

    QTableView *GrilleTempo() const { return m_table; }
    QLineEdit *casesaisie() const { return m_casesaisie; }
    QComboBox *ComboSaisie() const { return m_combo; }
    QToolButton *BoutonTirer() const { return m_poignee; }
    QPushButton *Passeretape1() const { return m_passeretape; }
    QToolButton *sauver() const { return m_sauver; }
    QToolButton *charger0() const { return m_charger; }
    QToolButton *Dossier1() const { return m_dossier; }
    QToolButton *ImprimerTableauLoyers() const { return m_imprimer; }
    QLabel *Totaldu() const { return m_totalDu; }
    QLabel *Totalregle() const { return m_totalRegle; }
    QLabel *LabelPartiel2() const { return m_partiel; }
    SaisieEcheancier &saisie() { return *m_saisie; }

    // L'échéancier a été recalculé : la table est remontrée, l'éditeur fermé.
    void grillesRecalculees();
    // Les étiquettes des totaux ont changé.
    void rafraichirLibelles();
    // Valide l'éditeur ouvert (tout ce qui lit l'échéancier passe par là).
    void ArreterSaisie();

    // Contrôles où la poignée tirée termine la recopie (onglets, totaux, images).
    void setFinsDeTirage(QList<QWidget *> controles) { m_finsDeTirage = std::move(controles); }

signals:
    void copierTableauDemande();
    // Bouton droit sur la ligne de révision `ligne` (indice des lignes de l'échéancier).
    void courrierRevisionDemande(int ligne);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void appliquerLargeurs();
    void montrerEditeur();
    void cacherEditeur();
    void apresSaisie(int premiereLigne, int derniereLigne);
    void clicTable(const QModelIndex &index);
    void placerCelluleCourante();
    // Touche reçue par le tableau lui-même ; vrai quand elle ouvre la saisie.
    bool toucheSurTableau(QKeyEvent *touche);
    void deplacer(bool (SaisieEcheancier::*mouvement)());
    void placerTotaux();
    void menuPoignee(const QPoint &global);
    void finirTirage(bool remplir);
    QRect rectCellule(int ligne, int colonne) const;
    PoigneeRecopie *poignee() const;

    EtatVaronel &m_etat;
    std::unique_ptr<SaisieEcheancier> m_saisie;
    QTableView *m_table;
    ModeleGrille *m_modele;
    QLineEdit *m_casesaisie;
    QComboBox *m_combo;
    QToolButton *m_poignee;
    QLabel *m_totalDu, *m_monnaieDu, *m_totalRegle, *m_monnaieReglee;
    QLabel *m_partiel, *m_pastille;
    QPushButton *m_passeretape;
    QToolButton *m_imprimer, *m_dossier, *m_sauver, *m_charger;
    QWidget *m_zoneTotaux;
    QList<QWidget *> m_finsDeTirage;
    // Tirage de la poignée
    bool m_tirage = false;
    QPoint m_poigneeDepart;      // coin haut-gauche de la poignée au départ, dans le viewport
    int m_hauteurBarre = 0;
    bool m_barreVersLeBas = true;
    bool m_defilementInterne = false;
};
