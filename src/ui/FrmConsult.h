#pragma once
// Consultation des indices chargés, vingt trimestres à la fois, du plus récent
// au plus ancien : un onglet pour ceux de INDINSEE.TXT, un pour les séries
// complémentaires (ILC, ILAT, IRL de la Corse et d'outre-mer).
#include <QStringList>
#include <QWidget>
#include <array>

class QLabel;
class QScrollBar;
class QTabWidget;
class TablesIndices;
struct IndicesEnService;

class FrmConsult : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Lignes = 20;
    static constexpr int Colonnes = 7;
    static constexpr int ColonnesSeries = 1 + 2 * 4; // trimestre, puis valeur et date de chaque série

    // La grille se remplit à nouveau à chaque avis de rechargement des indices.
    explicit FrmConsult(const IndicesEnService &indices, QWidget *parent = nullptr);
    // Remplit la grille à partir de la position donnée (chargetableinsee).
    void chargetableinsee();
    QScrollBar *barreinsee() const { return m_barre; }
    QString texteCellule(int ligne, int colonne) const;
    // Onglet des séries complémentaires.
    void chargerSeries();
    QScrollBar *barreSeries() const { return m_barreSeries; }
    QString texteCelluleSeries(int ligne, int colonne) const;
    QTabWidget *onglets() const { return m_onglets; }
    // Ouverture : première position 0, barre remise à la taille des tables.
    void ouvrir();

signals:
    void copierDemande();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    const TablesIndices &m_tables;
    QScrollBar *m_barre;
    std::array<std::array<QLabel *, Colonnes>, Lignes> m_cellules{};
    int m_premiere = 0;
    QTabWidget *m_onglets;
    QScrollBar *m_barreSeries;
    std::array<std::array<QLabel *, ColonnesSeries>, Lignes> m_cellulesSeries{};
    QStringList m_clesSeries; // clés des trimestres de l'onglet des séries, du plus récent au plus ancien
    int m_premiereSerie = 0;
    int m_cumulMolette = 0;
};
