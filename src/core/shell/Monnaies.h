#pragma once
// Les deux monnaies des baux : symboles, taux de conversion et arrondi au
// centime. Tout le programme les prend ici.
#include <QString>
#include <cmath>

enum class Monnaie { Francs = 0, Euros = 1 };

// Francs pour un euro.
inline constexpr double TauxEuro = 6.55957;

namespace Monnaies {
inline const QString SymboleFrancs = QStringLiteral("F");
inline const QString SymboleEuros = QStringLiteral("€");

inline const QString &Symbole(Monnaie m)
{
    return m == Monnaie::Euros ? SymboleEuros : SymboleFrancs;
}
} // namespace Monnaies

// Valeur d'une somme « prise au centime » : plus grand entier ≤ x × 100 + 0,5, divisé par 100.
inline double AuCentime(double x)
{
    return std::floor(x * 100 + 0.5) / 100;
}

// Conversions entre francs et euros, prises au centime.
inline double FrancsEnEurosAuCentime(double francs)
{
    return AuCentime(francs / TauxEuro);
}
inline double EurosEnFrancsAuCentime(double euros)
{
    return AuCentime(euros * TauxEuro);
}
