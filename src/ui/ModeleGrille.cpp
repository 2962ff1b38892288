/*
 * Exposes a Grille read-only to a QTableView. The grid's fixed rows are removed from the model
 * rows, its row 0 becomes the horizontal header, and texts, colours and column alignments are read
 * from the grid on demand. setGrille and rafraichir reset the whole model, while cellulesChangees
 * translates grid coordinates for partial updates. The model keeps only a pointer, so the grid
 * must stay alive while it is set. PreparerVueGrille and AppliquerLargeurs configure the view
 * around it.
 */
#include "ModeleGrille.h"

#include <QColor>
#include <QHeaderView>
#include <QTableView>

ModeleGrille::ModeleGrille(const Grille *grille, QObject *parent)
    : QAbstractTableModel(parent), m_grille(grille)
{
}

// The reset around the pointer swap makes views drop cached rows before the counts change; a null
// grid gives zero rows and columns.
void ModeleGrille::setGrille(const Grille *grille)
{
    beginResetModel();
    m_grille = grille;
    endResetModel();
}

// Full reset for when the grid changed in place, since the model caches nothing itself.
void ModeleGrille::rafraichir()
{
    beginResetModel();
    endResetModel();
}

void ModeleGrille::cellulesChangees(int ligneDebut, int ligneFin, int colonneDebut, int colonneFin)
{
    if (!m_grille)
        return;
    // Les lignes du modèle sont celles de la grille moins l'en-tête fixe.
    const int f = m_grille->lignesFixes();
    // Grid rows become model rows: with one fixed row, grid rows 3 to 5 become model rows 2 to 4.
    emit dataChanged(index(ligneDebut - f, colonneDebut), index(ligneFin - f, colonneFin));
}

int ModeleGrille::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_grille)
        return 0;
    return m_grille->lignesDonnees();
}

int ModeleGrille::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_grille)
        return 0;
    return m_grille->colonnes();
}

QVariant ModeleGrille::data(const QModelIndex &index, int role) const
{
    if (!m_grille || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    // Model row 0 is the first grid row after the fixed ones.
    const int ligne = index.row() + m_grille->lignesFixes();
    const int colonne = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_grille->texte(ligne, colonne);
    case Qt::BackgroundRole:
        return QColor::fromRgb(m_grille->couleur(ligne, colonne));
    // Alignment is per column; anything other than Droite or Centre is left-aligned, and text is
    // always vertically centred.
    case Qt::TextAlignmentRole: {
        const Alignement a = m_grille->alignement(colonne);
        const Qt::Alignment h = a == Alignement::Droite   ? Qt::AlignRight
                                : a == Alignement::Centre ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole:
        // Text stays black whatever the cell colour.
        return QColor(Qt::black);
    default:
        return {};
    }
}

QVariant ModeleGrille::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_grille || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_grille->lignesFixes() > 0 ? m_grille->texte(0, section) : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

void PreparerVueGrille(QTableView *vue, ModeleGrille *modele)
{
    vue->setModel(modele);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->verticalHeader()->hide();
    // Rows have a fixed height of 22 pixels that the user cannot resize.
    vue->verticalHeader()->setDefaultSectionSize(22);
    vue->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vue->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vue->horizontalHeader()->setSectionsClickable(false);
    vue->horizontalHeader()->setHighlightSections(false);
    // The last column stretches to fill the remaining width.
    vue->horizontalHeader()->setStretchLastSection(true);
    vue->setWordWrap(false);
    vue->setMouseTracking(true); // bulle : le texte entier de la cellule survolée
    vue->setContextMenuPolicy(Qt::CustomContextMenu);
    // La sélection garde les couleurs des cellules lisibles.
    vue->setStyleSheet(QStringLiteral(
        "QTableView { gridline-color: #b8b8b8; selection-background-color: #9cc3e6; selection-color: black; }"));
}

void AppliquerLargeurs(QTableView *vue, const Grille &grille)
{
    // A width of zero or less hides the column; positive widths are twips converted to pixels.
    for (int c = 0; c < grille.colonnes(); ++c) {
        const int w = grille.largeur(c);
        vue->setColumnHidden(c, w <= 0);
        if (w > 0)
            vue->setColumnWidth(c, ModeleGrille::pixelsDepuisTwips(w));
    }
}
