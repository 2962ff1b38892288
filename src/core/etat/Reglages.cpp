#include "Reglages.h"

#include "shell/Environnement.h"
#include "shell/VaronelBas.h"

#include <cmath>

namespace Reglages {

namespace {
// Bien au-delà de tout écran, bien en deçà des limites d'un int.
constexpr double LimitePixels = 1.0e6;

std::optional<int> PixelsLus(const QString &cle)
{
    bool ok = false;
    const double twips = Env().lireReglage(QStringLiteral("POSITION"), cle).toDouble(&ok);
    if (!ok || !std::isfinite(twips))
        return std::nullopt;
    const double pixels = twips / TwipsParPixel;
    if (!(pixels > -LimitePixels && pixels < LimitePixels))
        return std::nullopt;
    return static_cast<int>(pixels);
}
} // namespace

void EcrireBoutonSonore(bool coche)
{
    VaronelBas::BoutonSonore = coche;
    Env().ecrireReglage(QStringLiteral("GENERAL"), QStringLiteral("BOUTON"),
                        coche ? QStringLiteral("1") : QStringLiteral("0"));
}

void EcrireMajAutoAppli(bool coche)
{
    VaronelBas::MajAutoAppli = coche;
    Env().ecrireReglage(QStringLiteral("MAJ"), QStringLiteral("AUTOMATIQUE"),
                        coche ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<QPoint> PositionFenetre()
{
    const std::optional<int> x = PixelsLus(QStringLiteral("LEFTVARONEL"));
    const std::optional<int> y = PixelsLus(QStringLiteral("TOPVARONEL"));
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

void EcrirePositionFenetre(const QPoint &pixels)
{
    Env().ecrireReglage(QStringLiteral("POSITION"), QStringLiteral("LEFTVARONEL"),
                        QString::number(pixels.x() * TwipsParPixel));
    Env().ecrireReglage(QStringLiteral("POSITION"), QStringLiteral("TOPVARONEL"),
                        QString::number(pixels.y() * TwipsParPixel));
}

} // namespace Reglages
