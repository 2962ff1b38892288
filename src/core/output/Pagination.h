#pragma once
// Pages numérotées « page x / y » : le document s'imprime deux fois, d'abord à
// blanc pour compter ses pages, puis pour de bon. Chaque page peut recevoir un
// entête (le dossier à gauche, la date d'impression à droite).
#include "Impression.h"

#include <QString>
#include <functional>

class ImprimantePaginee : public Imprimante
{
public:
    // `muet` : rien n'est dessiné, seules les mesures passent à `cible`.
    // `pages` : le nombre de pages, 0 quand on le compte encore.
    ImprimantePaginee(Imprimante &cible, bool muet, int pages, QString gauche = {}, QString droite = {});

    // Dessine l'entête de la première page ; rend le haut de ce qui suit.
    double commencerDocument();
    // Haut de ce qui suit l'entête, sur toute page.
    double hautDePage() const;
    int page() const { return m_page; }

    double largeurPage() const override { return m_cible.largeurPage(); }
    double hauteurPage() const override { return m_cible.hauteurPage(); }
    void police(const QString &nom, double taille, bool gras = false) override;
    double hauteurTexte(const QString &texte) const override { return m_cible.hauteurTexte(texte); }
    double largeurTexte(const QString &texte) const override { return m_cible.largeurTexte(texte); }
    void texte(double x, double y, const QString &texte) override;
    void ligne(double x1, double y1, double x2, double y2, Couleur couleur) override;
    void rectanglePlein(double x1, double y1, double x2, double y2, Couleur couleur) override;
    void nouvellePage() override;
    void finDocument() override;
    int erreur() const override { return m_muet ? 0 : m_cible.erreur(); }
    void effacerErreur() override
    {
        if (!m_muet)
            m_cible.effacerErreur();
    }

private:
    void entete();
    void pied();
    double hauteurEntete() const;

    Imprimante &m_cible;
    bool m_muet;
    int m_pages;
    QString m_gauche, m_droite;
    double m_hauteurLigne = 0;
    int m_page = 1;
    bool m_fini = false;
    // La police de l'appelant, rendue après l'entête et le pied.
    QString m_police;
    double m_taille = 0;
    bool m_gras = false;
};

// Le document `corps` imprimé deux fois sur `imprimante` : à blanc (sans
// message d'erreur) pour compter les pages, puis pour de bon, numéroté.
using CorpsPagine = std::function<void(ImprimantePaginee &, const SignalerErreurImprimante &)>;
void ImprimerPagine(Imprimante &imprimante, const QString &gauche, const QString &droite, const CorpsPagine &corps,
                    const SignalerErreurImprimante &signaler);

namespace TextesPagination
{
// « page 2 / 3 ».
QString Page(int page, int pages);
}
