/*
 * Converts the main window's stored position between twips in the settings and screen pixels. Each
 * coordinate is read through PixelsLus, and writing multiplies by TwipsParPixel in 64-bit
 * arithmetic.
 */
#include "Reglages.h"

namespace Reglages {

namespace {
// Bien au-delà de tout écran, bien en deçà des limites d'un int.
constexpr double LimitePixels = 1.0e6;

std::optional<int> PixelsLus(const Mesure &r)
{
    const std::optional<double> twips = Lire(r);
    if (!twips)
        return std::nullopt;
    const double pixels = *twips / TwipsParPixel;
    // The range test is negated so that a NaN, for which every comparison is false, is refused
    // too; 1.5e7 twips gives 1e6 pixels, already out of range.
    if (!(pixels > -LimitePixels && pixels < LimitePixels))
        return std::nullopt;
    return static_cast<int>(pixels);
}
} // namespace

std::optional<QPoint> PositionFenetre()
{
    const std::optional<int> x = PixelsLus(GaucheFenetre);
    const std::optional<int> y = PixelsLus(HautFenetre);
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

void EcrirePositionFenetre(const QPoint &pixels)
{
    Ecrire(GaucheFenetre, qint64{pixels.x()} * TwipsParPixel);
    Ecrire(HautFenetre, qint64{pixels.y()} * TwipsParPixel);
}

} // namespace Reglages
