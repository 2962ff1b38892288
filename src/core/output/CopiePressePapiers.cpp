/*
 * Builds the two clipboard texts. The balance copy runs the balance grid through a five-column
 * transit grid, then writes one line per row with CR LF line ends. A table copy writes every row
 * of the grid directly, leaving out zero-width columns and ending each row with CR. The transit
 * grid is passed in by the caller and is completely overwritten each time.
 */
#include "CopiePressePapiers.h"

#include "balance/Solde.h"
#include "shell/Commun.h"
#include "shell/Grille.h"

namespace
{
// Colonnes du solde reprises, dans l'ordre de la table à cinq colonnes.
constexpr int Reprises[ColTransit::Nombre] = {ColonnesSolde::Periode, ColonnesSolde::LoyerMax,
                                              ColonnesSolde::LoyerRegle, ColonnesSolde::Ecart,
                                              ColonnesSolde::Commentaires};

// Reads the currency from the column right after the amount. A zero amount gives an empty cell, so
// no currency is shown. For example, "12,50" followed by "€" gives "12,50 €".
QString MontantEtMonnaie(const Grille &source, int r, int colonne)
{
    const QString montant = source.texte(r, colonne);
    if (ValeurNombre(montant) == 0)
        return {};
    return montant + u' ' + source.texte(r, colonne + 1);
}
} // namespace

void RemplirGrilleTransit(const Grille &source, Grille &transit)
{
    // Resets the transit grid and then gives it the same number of rows as the source, so no
    // earlier content is left behind.
    transit = Grille(ColTransit::Nombre, 0);
    transit.setLignes(source.lignes());
    for (int c = 0; c < ColTransit::Nombre; ++c) {
        // Row 0 is the header row. Both its titles and the column widths come from the source
        // columns listed in Reprises, in the same order.
        transit.setTexte(0, c, source.texte(0, Reprises[c]));
        transit.setLargeur(c, source.largeur(Reprises[c]));
    }
    for (int r = 1; r < source.lignes(); ++r) {
        transit.setTexte(r, ColTransit::Periode, source.texte(r, ColonnesSolde::Periode));
        transit.setTexte(r, ColTransit::LoyerMax, MontantEtMonnaie(source, r, ColonnesSolde::LoyerMax));
        transit.setTexte(r, ColTransit::LoyerRegle, MontantEtMonnaie(source, r, ColonnesSolde::LoyerRegle));
        transit.setTexte(r, ColTransit::Ecart, MontantEtMonnaie(source, r, ColonnesSolde::Ecart));
        transit.setTexte(r, ColTransit::Commentaires, source.texte(r, ColonnesSolde::Commentaires));
    }
}

QString TexteCopieSolde(const QString &resume, const Grille &solde, Grille &transit)
{
    // The caller's transit grid is filled here as a side effect and stays filled after the text is
    // returned.
    RemplirGrilleTransit(solde, transit);
    QString texte = resume + QStringLiteral("\r\n");
    for (int r = 0; r < transit.lignes(); ++r)
        texte += transit.ligne(r).join(u'\t') + QStringLiteral("\r\n");
    return texte;
}

QString CopierTableau(const Grille &tableau)
{
    QString texte;
    for (int r = 0; r < tableau.lignes(); ++r) {
        for (int c = 0; c < tableau.colonnes(); ++c) {
            // A zero-width column is treated as hidden and is left out of the copy.
            if (tableau.largeur(c) == 0)
                continue;
            texte += tableau.texte(r, c) + u'\t';
        }
        // Removes only the tab that follows the last cell copied in this row.
        if (texte.endsWith(u'\t'))
            texte.chop(1);
        texte += u'\r';
    }
    return texte;
}
