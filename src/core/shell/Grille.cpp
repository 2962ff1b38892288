/*
 * Keeps a table's texts and colours in two flat lists, row after row with m_colonnes cells each,
 * so cell (r, c) sits at r × m_colonnes + c. Widths and alignments are kept per column. Changing
 * the row count only grows or cuts the lists at their end, while changing the column count
 * rebuilds both lists because every index moves. Reads outside the table give an empty text, white
 * or zero, and writes there are ignored.
 */
#include "Grille.h"

#include <algorithm>
#include <utility>

Grille::Grille(int colonnes, int lignesFixes)
    : m_colonnes(0), m_lignesFixes(lignesFixes)
{
    // m_colonnes starts at 0 and there are no rows yet, so setColonnes only sizes the per-column
    // lists before setLignes creates the fixed rows.
    setColonnes(colonnes);
    setLignes(lignesFixes);
}

void Grille::setLignes(int n)
{
    if (n < 0)
        n = 0;
    // Growing adds empty texts and white cells at the end; shrinking drops the last rows.
    m_textes.resize(static_cast<qsizetype>(n) * m_colonnes);
    m_couleurs.resize(static_cast<qsizetype>(n) * m_colonnes, Couleurs::Blanc);
    m_lignes = n;
}

void Grille::setColonnes(int n)
{
    if (n < 0)
        n = 0;
    // Cells are copied into new lists: going from 3 to 2 columns, cell (1, 1) moves from index 4
    // to 3, and column 2 is dropped.
    QList<QString> textes(static_cast<qsizetype>(lignes()) * n);
    QList<Couleur> couleurs(static_cast<qsizetype>(lignes()) * n, Couleurs::Blanc);
    for (int r = 0; r < lignes(); ++r) {
        for (int c = 0; c < n && c < m_colonnes; ++c) {
            textes[static_cast<qsizetype>(r) * n + c] = std::move(m_textes[cellule(r, c)]);
            couleurs[static_cast<qsizetype>(r) * n + c] = m_couleurs[cellule(r, c)];
        }
    }
    m_textes = std::move(textes);
    m_couleurs = std::move(couleurs);
    // New columns get a width of 1000 twips and left alignment.
    m_largeurs.resize(n, 1000);
    m_alignements.resize(n, Alignement::Gauche);
    m_colonnes = n;
}

const QString &Grille::texte(int ligne, int colonne) const
{
    static const QString vide;
    return valide(ligne, colonne) ? m_textes[cellule(ligne, colonne)] : vide;
}

void Grille::setTexte(int ligne, int colonne, const QString &t)
{
    if (valide(ligne, colonne))
        m_textes[cellule(ligne, colonne)] = t;
}

void Grille::setTexte(int ligne, int colonne, QString &&t)
{
    if (valide(ligne, colonne))
        m_textes[cellule(ligne, colonne)] = std::move(t);
}

QString Grille::prendreTexte(int ligne, int colonne)
{
    return valide(ligne, colonne) ? std::exchange(m_textes[cellule(ligne, colonne)], QString()) : QString();
}

QStringList Grille::ligne(int ligne) const
{
    if (ligne < 0 || ligne >= lignes())
        return {};
    return m_textes.mid(cellule(ligne, 0), m_colonnes);
}

int Grille::ajouterLigne(QStringList textes)
{
    // Texts past colonnes() are discarded and missing ones become empty: with 3 columns, one text
    // gives that text plus two empty cells. The row number returned is the count before adding.
    const qsizetype n = std::min<qsizetype>(textes.size(), m_colonnes);
    for (qsizetype c = 0; c < n; ++c)
        m_textes.append(std::move(textes[c]));
    m_textes.resize(m_textes.size() + m_colonnes - n);
    m_couleurs.resize(m_couleurs.size() + m_colonnes, Couleurs::Blanc);
    return m_lignes++;
}

void Grille::reserverLignes(int n)
{
    m_textes.reserve(static_cast<qsizetype>(n) * m_colonnes);
    m_couleurs.reserve(static_cast<qsizetype>(n) * m_colonnes);
}

void Grille::supprimerLigne(int ligne)
{
    if (ligne < 0 || ligne >= lignes())
        return;
    m_textes.remove(cellule(ligne, 0), m_colonnes);
    m_couleurs.remove(cellule(ligne, 0), m_colonnes);
    --m_lignes;
}

void Grille::retirerLignes(int premiere, const QList<bool> &retirer)
{
    if (premiere < 0)
        return;
    // Compacts in place: kept rows move up to ecrite, and rows beyond retirer's size are kept.
    // With premiere 1, retirer {true, false} and rows 1 to 3, row 1 goes, rows 2 and 3 become 1
    // and 2, and setLignes(3) cuts the tail.
    int ecrite = premiere;
    for (int r = premiere; r < lignes(); ++r) {
        const qsizetype i = r - premiere;
        if (i < retirer.size() && retirer[i])
            continue;
        if (ecrite != r) {
            for (int c = 0; c < m_colonnes; ++c) {
                m_textes[cellule(ecrite, c)] = std::move(m_textes[cellule(r, c)]);
                m_couleurs[cellule(ecrite, c)] = m_couleurs[cellule(r, c)];
            }
        }
        ++ecrite;
    }
    setLignes(ecrite);
}

Couleur Grille::couleur(int ligne, int colonne) const
{
    return valide(ligne, colonne) ? m_couleurs[cellule(ligne, colonne)] : Couleurs::Blanc;
}

void Grille::setCouleur(int ligne, int colonne, Couleur c)
{
    if (valide(ligne, colonne))
        m_couleurs[cellule(ligne, colonne)] = c;
}

void Grille::setCouleurLigne(int ligne, Couleur c)
{
    for (int col = 0; col < m_colonnes; ++col)
        setCouleur(ligne, col, c);
}

int Grille::largeur(int colonne) const
{
    return colonne >= 0 && colonne < m_colonnes ? m_largeurs[colonne] : 0;
}

void Grille::setLargeur(int colonne, int twips)
{
    if (colonne >= 0 && colonne < m_colonnes)
        m_largeurs[colonne] = twips;
}

Alignement Grille::alignement(int colonne) const
{
    return colonne >= 0 && colonne < m_colonnes ? m_alignements[colonne] : Alignement::Gauche;
}

void Grille::setAlignement(int colonne, Alignement a)
{
    if (colonne >= 0 && colonne < m_colonnes)
        m_alignements[colonne] = a;
}
