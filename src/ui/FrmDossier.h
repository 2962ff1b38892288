#pragma once
// Fenêtre « Dossiers » : la liste des dossiers du dossier du programme, avec
// leurs dates de révision. Un double-clic (ou Entrée) choisit le dossier à
// charger ; le menu du bouton droit le supprime, le duplique ou le renomme.
#include "ModeleGrille.h"
#include "cases/ListeDossiers.h"

#include <QDialog>

class Dialogues;
class QAction;
class QLabel;
class QMenu;
class QTableView;

class FrmDossier : public QDialog
{
    Q_OBJECT
public:
    explicit FrmDossier(Dialogues &dialogues, QWidget *parent = nullptr);

    // Nom de fichier (sans dossier) choisi ; vide quand rien n'est à charger.
    const QString &DossierACharger() const { return m_liste.DossierACharger(); }

    // Reconstruit la liste (ouverture de la fenêtre, après une duplication).
    void Chargerdossier();

    ListeDossiers &liste() { return m_liste; }
    QTableView *grille() const { return m_grille; }
    QLabel *Label1() const { return m_aide; }
    QMenu *ContextMenu() const { return m_menu; }
    QAction *MnuCharge() const { return m_charge; }
    QAction *MnuSupprime() const { return m_supprime; }
    QAction *MnuDuplique() const { return m_duplique; }
    QAction *MnuRename() const { return m_rename; }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void showEvent(QShowEvent *evenement) override;

private:
    void charger();
    void supprimer();
    void dupliquer();
    void renommer();
    void ouvrirMenu(const QPoint &global);
    // Redessine la grille après un changement et remet la ligne courante en vue.
    void rafraichir();

    ListeDossiers m_liste;
    ModeleGrille m_modele;
    QTableView *m_grille;
    QLabel *m_aide;
    QMenu *m_menu;
    QAction *m_charge;
    QAction *m_supprime;
    QAction *m_duplique;
    QAction *m_rename;
    bool m_centree = false;
};

// Montre la liste des dossiers jusqu'à ce que l'utilisateur choisisse un
// dossier ou ferme la fenêtre ; rend le nom de fichier choisi (dans le dossier
// du programme), vide quand il n'y a rien à charger.
QString ChoisirDossier(QWidget *parent, Dialogues &dialogues);
