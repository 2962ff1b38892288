/*
 * Computes the paid-rent total in one display currency by one of the three CumulRegle methods:
 * francs when the currency text is the franc symbol, euros otherwise. AjouterAuTotalRegle is the
 * rounded single step, shared with the editor's incremental updates.
 */
#include "TotalRegle.h"

#include "shell/Commun.h"
#include "shell/Monnaies.h"

double AjouterAuTotalRegle(double total, double montant)
{
    // The sum passes through float before rounding to the cent, so a large total keeps only about
    // seven significant digits.
    return Arrondi(static_cast<float>(total + montant), 1, 2);
}

double SommeParMonnaie::total(const QString &monnaieTotal) const
{
    const bool totalEnFrancs = monnaieTotal == Monnaies::SymboleFrancs;
    // Each currency's sum is converted only once. For a franc total the euros are multiplied by
    // TauxEuro; for any other total the francs are divided by it.
    return AuCentime(totalEnFrancs ? m_francs + m_euros * TauxEuro : m_francs / TauxEuro + m_euros);
}

double TotalRegle(const QList<LoyerRegle> &loyers, const QString &monnaieTotal, CumulRegle cumul)
{
    const bool totalEnFrancs = monnaieTotal == Monnaies::SymboleFrancs;
    switch (cumul) {
    case CumulRegle::ParMonnaie: {
        SommeParMonnaie somme;
        for (const LoyerRegle &l : loyers)
            somme.ajouter(l.valeur, l.monnaie);
        return somme.total(monnaieTotal);
    }
    case CumulRegle::ArrondiParLigne: {
        double total = 0;
        for (const LoyerRegle &l : loyers) {
            double montant = l.valeur;
            const bool ligneEnFrancs = l.monnaie == Monnaies::SymboleFrancs;
            if (ligneEnFrancs && !totalEnFrancs)
                montant /= TauxEuro;
            else if (!ligneEnFrancs && totalEnFrancs)
                montant *= TauxEuro;
            total = AjouterAuTotalRegle(total, montant);
        }
        return total;
    }
    case CumulRegle::ConversionArrondie: {
        const bool totalEnEuros = monnaieTotal == Monnaies::SymboleEuros;
        double total = 0;
        for (const LoyerRegle &l : loyers) {
            // Matching is by exact text. When the total's text is neither symbol, totalEnEuros is
            // false, so every row is multiplied by TauxEuro.
            if (l.monnaie == monnaieTotal) {
                total += l.valeur;
            } else {
                const double converti = totalEnEuros ? l.valeur / TauxEuro : l.valeur * TauxEuro;
                total += Arrondi(static_cast<float>(converti), 1, 2);
            }
        }
        return total;
    }
    }
    // Reached only for a value outside the enum.
    return 0;
}
