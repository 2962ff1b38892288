#include "CopiePressePapiers.h"

#include "shell/Commun.h"

#include <QStringList>

void RemplirGrilleTransit(const Grille &solde, Grille &transit)
{
    static const int colonnes[] = {0, 1, 3, 5, 7};
    transit = Grille(5, 0);
    transit.setLignes(std::max(solde.lignes(), 1));
    for (int i = 0; i < 5; ++i) {
        transit.setTexte(0, i, solde.texte(0, colonnes[i]));
        transit.setLargeur(i, solde.largeur(colonnes[i]));
    }
    for (int r = 1; r < solde.lignes(); ++r) {
        auto montant = [&](int c) {
            const QString t = solde.texte(r, c);
            return ValeurNombre(t) == 0 ? QString() : t + u' ' + solde.texte(r, c + 1);
        };
        transit.setTexte(r, 0, solde.texte(r, 0));
        transit.setTexte(r, 1, montant(1));
        transit.setTexte(r, 2, montant(3));
        transit.setTexte(r, 3, montant(5));
        transit.setTexte(r, 4, solde.texte(r, 7));
    }
}

QString TexteCopieBalance(const QString &resume, const Grille &solde, Grille &transit)
{
    RemplirGrilleTransit(solde, transit);
    QString texte = resume + QStringLiteral("\r\n");
    for (int r = 0; r < transit.lignes(); ++r)
        texte += transit.ligne(r).join(u'\t') + QStringLiteral("\r\n");
    return texte;
}

QString TexteCopieTableau(const Grille &tableau)
{
    QString texte;
    for (int r = 0; r < tableau.lignes(); ++r) {
        for (int c = 0; c < tableau.colonnes(); ++c) {
            if (tableau.largeur(c) == 0)
                continue;
            texte += tableau.texte(r, c) + u'\t';
        }
        if (texte.endsWith(u'\t'))
            texte[texte.size() - 1] = u'\r';
        else
            texte += u'\r';
    }
    return texte;
}
