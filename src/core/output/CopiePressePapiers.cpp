#include "CopiePressePapiers.h"

#include "shell/Commun.h"
#include "shell/Grille.h"

namespace
{
// Colonnes de la source reprises, dans l'ordre de la table à cinq colonnes.
constexpr int Reprises[5] = {0, 1, 3, 5, 7};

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
    transit = Grille(5, 0);
    transit.setLignes(source.lignes());
    for (int c = 0; c < 5; ++c) {
        transit.setTexte(0, c, source.texte(0, Reprises[c]));
        transit.setLargeur(c, source.largeur(Reprises[c]));
    }
    for (int r = 1; r < source.lignes(); ++r) {
        transit.setTexte(r, 0, source.texte(r, 0));
        transit.setTexte(r, 1, MontantEtMonnaie(source, r, 1));
        transit.setTexte(r, 2, MontantEtMonnaie(source, r, 3));
        transit.setTexte(r, 3, MontantEtMonnaie(source, r, 5));
        transit.setTexte(r, 4, source.texte(r, 7));
    }
}

QString TexteCopieSolde(const QString &resume, const Grille &solde, Grille &transit)
{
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
            if (tableau.largeur(c) == 0)
                continue;
            texte += tableau.texte(r, c) + u'\t';
        }
        if (texte.endsWith(u'\t'))
            texte.chop(1);
        texte += u'\r';
    }
    return texte;
}
