#pragma once
// Table de textes : toutes les tables montrées, imprimées ou copiées
// (échéancier, solde, sauvegarde, transit, état complet, liste des dossiers)
// en sont une. Les calculs ne la relisent pas : l'échéancier et le solde sont
// faits de lignes typées, la table n'en est que la vue.
#include <QList>
#include <QString>
#include <QStringList>

// Couleur en rouge, vert, bleu (0xRRGGBB).
using Couleur = quint32;
namespace Couleurs {
inline constexpr Couleur Blanc = 0xFFFFFF;
inline constexpr Couleur OrangeClair = 0xFFE0C0;  // ligne de révision
inline constexpr Couleur JauneClair = 0xFFFFC0;   // loyer dû
inline constexpr Couleur VertClair = 0xC0FFC0;    // loyer réglé, saisissable
inline constexpr Couleur Vert = 0x80FF80;         // période partielle
inline constexpr Couleur Gris = 0xC0C0C0;
}

enum class Alignement { Gauche, Droite, Centre };

class Grille
{
public:
    explicit Grille(int colonnes = 0, int lignesFixes = 1);

    int lignes() const { return m_lignes; }
    int colonnes() const { return m_colonnes; }
    int lignesFixes() const { return m_lignesFixes; }
    int lignesDonnees() const { return lignes() - m_lignesFixes; }

    // Change le nombre de lignes : les nouvelles sont vides et blanches.
    void setLignes(int n);
    void setColonnes(int n);
    // Vide la table jusqu'à ses lignes fixes.
    void viderDonnees() { setLignes(m_lignesFixes); }

    // Lecture hors des bornes : texte vide, jamais de plantage. La référence
    // vaut jusqu'au prochain changement de la table.
    const QString &texte(int ligne, int colonne) const;
    void setTexte(int ligne, int colonne, const QString &t);
    void setTexte(int ligne, int colonne, QString &&t);
    // Rend le texte d'une cellule et la laisse vide (sans copie).
    QString prendreTexte(int ligne, int colonne);
    QStringList ligne(int ligne) const;

    // Ajoute une ligne à la fin (textes complétés à vide) ; rend son numéro.
    int ajouterLigne(QStringList textes = {});
    // La même chose pour des textes copiés un à un, sans liste : au plus
    // colonnes() textes, les autres sont ignorés.
    template <typename... Textes>
    int ajouterLigneDe(const Textes &...textes)
    {
        qsizetype n = 0;
        const auto ajouter = [this, &n](const QString &t) {
            if (n < m_colonnes) {
                m_textes.append(t);
                ++n;
            }
        };
        (ajouter(textes), ...);
        m_textes.resize(m_textes.size() + m_colonnes - n);
        m_couleurs.resize(m_couleurs.size() + m_colonnes, Couleurs::Blanc);
        return m_lignes++;
    }
    // Les textes de la ligne, colonnes() à la suite ; nul hors des lignes.
    // Valables jusqu'au prochain changement de la table.
    const QString *textesLigne(int ligne) const
    {
        return ligne >= 0 && ligne < m_lignes && m_colonnes > 0 ? m_textes.constData() + cellule(ligne, 0) : nullptr;
    }
    // Prévoit la place de n lignes en tout.
    void reserverLignes(int n);
    void supprimerLigne(int ligne);
    // Retire, à partir de la ligne `premiere`, chaque ligne i marquée dans
    // retirer[i - premiere] ; les autres gardent leur ordre.
    void retirerLignes(int premiere, const QList<bool> &retirer);

    Couleur couleur(int ligne, int colonne) const;
    void setCouleur(int ligne, int colonne, Couleur c);
    void setCouleurLigne(int ligne, Couleur c);

    int largeur(int colonne) const;         // en twips
    void setLargeur(int colonne, int twips);
    Alignement alignement(int colonne) const;
    void setAlignement(int colonne, Alignement a);

    const QString &tag() const { return m_tag; }
    void setTag(const QString &t) { m_tag = t; }

    bool valide(int ligne, int colonne) const
    {
        return ligne >= 0 && ligne < lignes() && colonne >= 0 && colonne < m_colonnes;
    }

private:
    qsizetype cellule(int ligne, int colonne) const
    {
        return static_cast<qsizetype>(ligne) * m_colonnes + colonne;
    }

    int m_colonnes;
    int m_lignesFixes;
    int m_lignes = 0;
    // Les cellules ligne après ligne, m_colonnes par ligne : une seule
    // allocation pour toute la table, pas une par ligne.
    QList<QString> m_textes;
    QList<Couleur> m_couleurs;   // ligne après ligne, m_colonnes par ligne
    QList<int> m_largeurs;
    QList<Alignement> m_alignements;
    QString m_tag;
};
