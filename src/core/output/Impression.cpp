/*
 * Prints a grid as a ruled table through the abstract printer, starting a new page when the next
 * text row would pass 95 % of the page height. ImprimerTableau reads the two-digit column list,
 * scales the column widths to 90 % of the page width and draws row by row. A local Moteur holds
 * the margin, the cumulative column offsets and the top (T) and current bottom (Y) of the table on
 * the current page, so the vertical rules are drawn once per page. After every drawing step the
 * printer error is checked, and the table stops on any error except 482 after a page break, which
 * is cleared and reported.
 */
#include "Impression.h"

#include <QList>
#include <cmath>
#include <limits>

// Every nonzero error is cleared, but only 482 calls the reporter, and only when one is set.
void VerifierImprimante(Imprimante &p, const SignalerErreurImprimante &signaler)
{
    const int e = p.erreur();
    if (e == 0)
        return;
    p.effacerErreur();
    if (e == ErreurImprimante482 && signaler)
        signaler();
}

// Exact halves go to the even neighbour: 2.5 gives floor 2 with remainder 0.5, and 2 is even, so
// 2; 3.5 gives 4; -2.5 gives floor -3, which is odd, so -2. NaN and infinities give 0.
int ArrondiPair(double x)
{
    if (!std::isfinite(x))
        return 0;
    double f = std::floor(x);
    const double reste = x - f;
    if (reste > 0.5 || (reste == 0.5 && std::fmod(f, 2.0) != 0.0))
        f += 1.0;
    // Un entier hors de portée ne se convertit pas sans faute.
    if (f >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (f <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// Number 7 is looked up as " 007 ", so the list must pad every entry to three digits between
// blanks.
bool DansListeGrisee(const QString &liste, int numero)
{
    return liste.contains(u' ' + QStringLiteral("%1").arg(numero, 3, 10, QChar(u'0')) + u' ');
}

namespace
{

class Moteur
{
public:
    // Only references are kept: the printer and the reporter must outlive the engine.
    Moteur(Imprimante &p, const SignalerErreurImprimante &signaler) : p(p), signaler(signaler) {}

    Imprimante &p;
    const SignalerErreurImprimante &signaler;
    double marge = 0;
    // Column boundaries relative to the margin, n + 1 entries starting at 0, so column i spans
    // decalages[i] to decalages[i + 1].
    QList<int> decalages;
    // T is where the table starts on the current page and Y is the bottom of the last row drawn;
    // the vertical rules span T to Y.
    double T = 0, Y = 0;

    // Une panne autre que l'erreur de saut de page arrête le tableau.
    bool enPanne() const { return p.erreur() != 0; }

    void traitsVerticaux()
    {
        // Rien du tableau sur cette page : pas de points isolés.
        if (Y <= T)
            return;
        for (int d : decalages)
            p.ligne(marge + d, T, marge + d, Y, CouleursImpression::Trait);
    }
};

} // namespace

void ImprimerTableau(Imprimante &imprimante, const Grille &tableau, const QString &colonnes, int haut,
                     int largeurMax, const QString &colonnesGrisees, const QString &lignesGrisees,
                     const SignalerErreurImprimante &signaler, const HabillageTableau &habillage)
{
    QList<int> grille;
    // Characters are read two at a time, and an odd trailing character is ignored.
    for (qsizetype i = 0; i + 1 < colonnes.size(); i += 2)
        grille.append(colonnes.mid(i, 2).toInt());
    const int n = static_cast<int>(grille.size());

    double somme = 0;
    for (int c : grille)
        somme += tableau.largeur(c);
    // Sans colonne ou sans largeur, les largeurs imprimées n'ont pas de sens.
    if (n == 0 || somme <= 0)
        return;

    Moteur m(imprimante, signaler);
    Imprimante &p = imprimante;
    const double Wp = p.largeurPage(), Hp = p.hauteurPage();
    // The usable width is 90 % of the page, which leaves a 5 % margin on each side.
    const double U = 0.9 * Wp;
    m.marge = 0.05 * Wp;
    const double bas = 0.95 * Hp;
    const double hautSuite = 0.025 * Hp;
    const double retrait = 0.005 * U;

    m.decalages.append(0);
    for (int c : grille) {
        // Each width is its share of U: with source widths 3000 and 1000 and U = 9000, the columns
        // get 6750 and 2250, and the offsets become 0, 6750, 9000.
        int w = ArrondiPair(tableau.largeur(c) * U / somme);
        if (largeurMax != 0 && largeurMax < w)
            w = largeurMax;
        m.decalages.append(m.decalages.last() + w);
    }
    const double droite = m.marge + m.decalages.last();

    p.police(TextesImpression::Police, 8);
    // The row height is measured once, in Arial 8.
    const double h = p.hauteurTexte(QStringLiteral("ABCD"));
    if (m.enPanne())
        return;

    // Une ligne de la grille à la hauteur Y ; faux quand l'imprimante est en panne.
    const auto imprimerLigne = [&](int r) {
        // The row bottom is one text height plus 1 % of the usable width of padding.
        const double Y2 = m.Y + h + 0.01 * U;
        if (DansListeGrisee(lignesGrisees, r)) {
            p.rectanglePlein(m.marge, m.Y, droite, Y2, CouleursImpression::GrisClair);
            if (m.enPanne())
                return false;
        }
        for (int i = 0; i < n; ++i) {
            if (DansListeGrisee(colonnesGrisees, i)) {
                p.rectanglePlein(m.marge + m.decalages[i], m.Y, m.marge + m.decalages[i + 1], Y2,
                                 CouleursImpression::GrisClair);
                if (m.enPanne())
                    return false;
            }
            const QString texte = tableau.texte(r, grille[i]);
            double x = m.marge + m.decalages[i] + retrait;
            // Row 0 keeps its titles left-aligned, and empty cells need no measurement.
            if (r != 0 && !texte.isEmpty() && DansListeGrisee(habillage.colonnesADroite, i))
                x = m.marge + m.decalages[i + 1] - retrait - p.largeurTexte(texte);
            p.texte(x, m.Y + retrait, texte);
            if (m.enPanne())
                return false;
        }
        // Each row draws its top and bottom rules, so a rule shared by two rows is drawn twice.
        p.ligne(m.marge, m.Y, droite, m.Y, CouleursImpression::Trait);
        if (m.enPanne())
            return false;
        m.Y = Y2;
        p.ligne(m.marge, m.Y, droite, m.Y, CouleursImpression::Trait);
        return !m.enPanne();
    };

    // The table starts one text line below the caller's position.
    m.T = m.Y = haut + h;
    for (int r = 0; r < tableau.lignes(); ++r) {
        // La ligne de texte, non la ligne entière, décide du saut de page.
        if (m.Y + h > bas) {
            m.traitsVerticaux();
            if (m.enPanne())
                return;
            p.nouvellePage();
            // Error 482 after a page break is cleared and reported, and printing goes on; any
            // other error stops the table.
            if (p.erreur() == ErreurImprimante482) {
                p.effacerErreur();
                if (signaler)
                    signaler();
            } else if (m.enPanne()) {
                return;
            }
            m.T = m.Y = habillage.hautPageSuivante ? habillage.hautPageSuivante() : hautSuite;
            // Chaque page se lit seule : les titres des colonnes y reviennent.
            if (habillage.repeterEntete && r > 0) {
                // The font is set again because anything drawn since the break may have changed
                // it.
                p.police(TextesImpression::Police, 8);
                if (!imprimerLigne(0))
                    return;
            }
        }
        if (!imprimerLigne(r))
            return;
    }
    // This closes the vertical rules of the last page.
    m.traitsVerticaux();
}
