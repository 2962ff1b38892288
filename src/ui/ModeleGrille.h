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

    // Largeurs des grilles : 12,5 twips le pixel. Les largeurs en twips ont été
    // pensées pour une police plus petite que celles des bureaux d'aujourd'hui ;
    // ce rapport laisse lire « Loyer réglé » en entier. Les textes sont mesurés
    // avec le même rapport (twipsDepuisPixels), pour que tout reste cohérent.
    static int pixelsDepuisTwips(int twips) { return (twips * 2 + 12) / 25; }
    static int twipsDepuisPixels(int pixels) { return (pixels * 25 + 1) / 2; }

private:
    const Grille *m_grille;
};

class QTableView;
// Réglages communs des vues de grille (lecture seule, en-tête fixe, menu contextuel).
void PreparerVueGrille(QTableView *vue, ModeleGrille *modele);
// Largeurs des colonnes d'après la grille ; une largeur nulle cache la colonne.
void AppliquerLargeurs(QTableView *vue, const Grille &grille);
