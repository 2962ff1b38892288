#pragma once
// Consultation des indices chargés, vingt trimestres à la fois, du plus récent au plus ancien.
#include <QWidget>
#include <array>

class QLabel;
class QScrollBar;
class TablesIndices;
struct IndicesEnService;

class FrmConsult : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Lignes = 20;
    static constexpr int Colonnes = 7;

    // La grille se remplit à nouveau à chaque avis de rechargement des indices.
    explicit FrmConsult(const IndicesEnService &indices, QWidget *parent = nullptr);
    // Remplit la grille à partir de la position donnée (chargetableinsee).
    void chargetableinsee();
    QScrollBar *barreinsee() const { return m_barre; }
    QString texteCellule(int ligne, int colonne) const;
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
    int m_cumulMolette = 0;
};
