#include "Grille.h"

Grille::Grille(int colonnes, int lignesFixes)
    : m_colonnes(0), m_lignesFixes(lignesFixes)
{
    setColonnes(colonnes);
    setLignes(lignesFixes);
}

void Grille::setLignes(int n)
{
    if (n < 0)
        n = 0;
    while (lignes() > n) {
        m_textes.removeLast();
        m_couleurs.removeLast();
    }
    while (lignes() < n) {
        QStringList l;
        for (int c = 0; c < m_colonnes; ++c)
            l.append(QString());
        m_textes.append(l);
        m_couleurs.append(QList<Couleur>(m_colonnes, Couleurs::Blanc));
    }
}

void Grille::setColonnes(int n)
{
    if (n < 0)
        n = 0;
    for (int r = 0; r < lignes(); ++r) {
        while (m_textes[r].size() > n)
            m_textes[r].removeLast();
        while (m_textes[r].size() < n)
            m_textes[r].append(QString());
        m_couleurs[r].resize(n, Couleurs::Blanc);
    }
    m_largeurs.resize(n, 1000);
    m_alignements.resize(n, Alignement::Gauche);
    m_colonnes = n;
}

QString Grille::texte(int ligne, int colonne) const
{
    return valide(ligne, colonne) ? m_textes[ligne][colonne] : QString();
}

void Grille::setTexte(int ligne, int colonne, const QString &t)
{
    if (valide(ligne, colonne))
        m_textes[ligne][colonne] = t;
}

QStringList Grille::ligne(int ligne) const
{
    return ligne >= 0 && ligne < lignes() ? m_textes[ligne] : QStringList();
}

int Grille::ajouterLigne(const QStringList &textes)
{
    setLignes(lignes() + 1);
    const int r = lignes() - 1;
    for (int c = 0; c < m_colonnes && c < textes.size(); ++c)
        m_textes[r][c] = textes[c];
    return r;
}

void Grille::supprimerLigne(int ligne)
{
    if (ligne < 0 || ligne >= lignes())
        return;
    m_textes.removeAt(ligne);
    m_couleurs.removeAt(ligne);
}

Couleur Grille::couleur(int ligne, int colonne) const
{
    return valide(ligne, colonne) ? m_couleurs[ligne][colonne] : Couleurs::Blanc;
}

void Grille::setCouleur(int ligne, int colonne, Couleur c)
{
    if (valide(ligne, colonne))
        m_couleurs[ligne][colonne] = c;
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
