#pragma once
// Vue d'une Grille du cœur : la table de textes reste la seule source,
// le modèle ne fait que la montrer.
#include "shell/Grille.h"

#include <QAbstractTableModel>

class ModeleGrille : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeleGrille(const Grille *grille = nullptr, QObject *parent = nullptr);

    void setGrille(const Grille *grille);
    const Grille *grille() const { return m_grille; }
    // À appeler quand la grille a changé de forme ou de contenu.
    void rafraichir();
    void cellulesChangees(int ligneDebut, int ligneFin, int colonneDebut, int colonneFin);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Largeur d'une colonne en pixels, d'après les twips de la grille (15 twips le pixel à 96 ppp).
    static int pixelsDepuisTwips(int twips) { return (twips + 7) / 15; }

private:
    const Grille *m_grille;
};
