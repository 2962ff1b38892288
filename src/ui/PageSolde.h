/*
 * Declares the balance tab. It holds the EtatVaronel by reference, so that state must outlive the
 * page. grillesRecalculees and rafraichirLibelles are the refresh entry points.
 * copierTableauDemande reports a copy chosen in the grid's context menu.
 */
#pragma once
// Onglet « 3 - Solde de tous comptes » : le tableau du solde, son total et le résumé.
#include <QWidget>

class EtatVaronel;
class ModeleGrille;
class QLabel;
class QTableView;
class QToolButton;

class PageSolde : public QWidget
{
    Q_OBJECT
public:
    explicit PageSolde(EtatVaronel &etat, QWidget *parent = nullptr);

    QTableView *GrilleSolde() const { return m_table; }
    QLabel *totalecart() const { return m_total; }
    QLabel *Resume() const { return m_resume; }
    QToolButton *CopierLaGrille() const { return m_copier; }
    QToolButton *ImprimerGrille() const { return m_imprimer; }

    void grillesRecalculees();
    void rafraichirLibelles();

signals:
    void copierTableauDemande();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void placerTotal();

    // Shared state, read by every refresh; never reseated.
    EtatVaronel &m_etat;
    QTableView *m_table;
    ModeleGrille *m_modele;
    QWidget *m_zoneTotal;
    QLabel *m_libelleTotal, *m_total, *m_monnaie, *m_resume;
    QToolButton *m_imprimer, *m_copier;
};
