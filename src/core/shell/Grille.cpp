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
    if (lignes() > n)
        m_textes.resize(n);
    while (lignes() < n)
        m_textes.append(QStringList(m_colonnes));
    m_couleurs.resize(static_cast<qsizetype>(n) * m_colonnes, Couleurs::Blanc);
}

void Grille::setColonnes(int n)
{
    if (n < 0)
        n = 0;
    QList<Couleur> couleurs(static_cast<qsizetype>(lignes()) * n, Couleurs::Blanc);
    for (int r = 0; r < lignes(); ++r) {
        m_textes[r].resize(n);
        for (int c = 0; c < n && c < m_colonnes; ++c)
            couleurs[static_cast<qsizetype>(r) * n + c] = m_couleurs[static_cast<qsizetype>(r) * m_colonnes + c];
    }
    m_couleurs = std::move(couleurs);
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

int Grille::ajouterLigne(QStringList textes)
{
    textes.resize(m_colonnes);
    m_textes.append(std::move(textes));
    m_couleurs.resize(m_couleurs.size() + m_colonnes, Couleurs::Blanc);
    return lignes() - 1;
}

void Grille::reserverLignes(int n)
{
    m_textes.reserve(n);
    m_couleurs.reserve(static_cast<qsizetype>(n) * m_colonnes);
}

void Grille::supprimerLigne(int ligne)
{
    if (ligne < 0 || ligne >= lignes())
        return;
    m_textes.removeAt(ligne);
    m_couleurs.remove(static_cast<qsizetype>(ligne) * m_colonnes, m_colonnes);
}

void Grille::retirerLignes(int premiere, const QList<bool> &retirer)
{
    if (premiere < 0)
        return;
    int ecrite = premiere;
    for (int r = premiere; r < lignes(); ++r) {
        const qsizetype i = r - premiere;
        if (i < retirer.size() && retirer[i])
            continue;
        if (ecrite != r) {
            m_textes[ecrite] = std::move(m_textes[r]);
            for (int c = 0; c < m_colonnes; ++c)
                m_couleurs[static_cast<qsizetype>(ecrite) * m_colonnes + c] =
                    m_couleurs[static_cast<qsizetype>(r) * m_colonnes + c];
        }
        ++ecrite;
    }
    setLignes(ecrite);
}

Couleur Grille::couleur(int ligne, int colonne) const
{
    return valide(ligne, colonne) ? m_couleurs[static_cast<qsizetype>(ligne) * m_colonnes + colonne]
                                  : Couleurs::Blanc;
}

void Grille::setCouleur(int ligne, int colonne, Couleur c)
{
    if (valide(ligne, colonne))
        m_couleurs[static_cast<qsizetype>(ligne) * m_colonnes + colonne] = c;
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
