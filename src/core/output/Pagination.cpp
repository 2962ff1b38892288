/*
 * Wraps a printer so that a document can carry numbered pages with an optional header.
 * Measurements always go to the target, but drawing goes through only when the wrapper is not
 * muted. Each page break draws the footer of the ending page, counts the page and draws the header
 * of the next. ImprimerPagine runs the body on a muted wrapper to count the pages, then on a live
 * one that knows the total. The count holds only if the body breaks pages at the same places in
 * both passes.
 */
#include "Pagination.h"

namespace
{
constexpr double TaillePage = 8;
}

QString TextesPagination::Page(int page, int pages)
{
    return QStringLiteral("page %1 / %2").arg(page).arg(pages);
}

// Measuring the line height leaves the target set to Arial 8.
ImprimantePaginee::ImprimantePaginee(Imprimante &cible, bool muet, int pages, QString gauche, QString droite)
    : m_cible(cible), m_muet(muet), m_pages(pages), m_gauche(std::move(gauche)), m_droite(std::move(droite))
{
    m_cible.police(TextesImpression::Police, TaillePage);
    m_hauteurLigne = m_cible.hauteurTexte(QStringLiteral("ABCD"));
}

void ImprimantePaginee::police(const QString &nom, double taille, bool gras)
{
    // The caller's font is kept so it can be restored after a header or footer is drawn in size 8.
    m_police = nom;
    m_taille = taille;
    m_gras = gras;
    m_cible.police(nom, taille, gras);
}

void ImprimantePaginee::texte(double x, double y, const QString &texte)
{
    if (!m_muet)
        m_cible.texte(x, y, texte);
}

void ImprimantePaginee::ligne(double x1, double y1, double x2, double y2, Couleur couleur)
{
    if (!m_muet)
        m_cible.ligne(x1, y1, x2, y2, couleur);
}

void ImprimantePaginee::rectanglePlein(double x1, double y1, double x2, double y2, Couleur couleur)
{
    if (!m_muet)
        m_cible.rectanglePlein(x1, y1, x2, y2, couleur);
}

double ImprimantePaginee::hauteurEntete() const
{
    if (m_gauche.isEmpty() && m_droite.isEmpty())
        return 0;
    // Une ligne de texte, le filet dessous et un blanc d'une ligne.
    return 2 * m_hauteurLigne;
}

double ImprimantePaginee::hautDePage() const
{
    return 0.025 * hauteurPage() + hauteurEntete();
}

double ImprimantePaginee::commencerDocument()
{
    entete();
    return hautDePage();
}

void ImprimantePaginee::entete()
{
    if (m_muet || (m_gauche.isEmpty() && m_droite.isEmpty()))
        return;
    const double y = 0.025 * hauteurPage();
    const double gauche = 0.05 * largeurPage(), droite = 0.95 * largeurPage();
    m_cible.police(TextesImpression::Police, TaillePage);
    const double h = m_hauteurLigne;
    m_cible.texte(gauche, y, m_gauche);
    m_cible.texte(droite - m_cible.largeurTexte(m_droite), y, m_droite);
    // The rule sits 1.25 lines below the header text, within the two lines reserved by
    // hauteurEntete.
    m_cible.ligne(gauche, y + 1.25 * h, droite, y + 1.25 * h, CouleursImpression::Trait);
    if (!m_police.isEmpty())
        m_cible.police(m_police, m_taille, m_gras);
}

void ImprimantePaginee::pied()
{
    // During the counting pass m_pages is 0, so no footer is drawn.
    if (m_muet || m_pages <= 0)
        return;
    const QString texte = TextesPagination::Page(m_page, m_pages);
    m_cible.police(TextesImpression::Police, TaillePage);
    // Sous la limite basse des tableaux (95 % de la page), centré.
    m_cible.texte((largeurPage() - m_cible.largeurTexte(texte)) / 2, 0.962 * hauteurPage(), texte);
    if (!m_police.isEmpty())
        m_cible.police(m_police, m_taille, m_gras);
}

void ImprimantePaginee::nouvellePage()
{
    // The footer is drawn before the break, and the new page's header after it.
    pied();
    if (!m_muet)
        m_cible.nouvellePage();
    ++m_page;
    entete();
}

void ImprimantePaginee::finDocument()
{
    // Later calls do nothing, so the last footer is never drawn twice.
    if (m_fini)
        return;
    m_fini = true;
    pied();
    if (!m_muet)
        m_cible.finDocument();
}

void ImprimerPagine(Imprimante &imprimante, const QString &gauche, const QString &droite, const CorpsPagine &corps,
                    const SignalerErreurImprimante &signaler)
{
    // The muted pass gets no reporter and no page total. Since every nouvellePage increments the
    // counter from 1, its final page() is the page count.
    ImprimantePaginee essai(imprimante, true, 0, gauche, droite);
    corps(essai, {});
    ImprimantePaginee vraie(imprimante, false, essai.page(), gauche, droite);
    corps(vraie, signaler);
}
