#pragma once
// Position de la fenêtre principale gardée dans les réglages de l'utilisateur,
// relue avec prudence. Les réglages eux-mêmes sont dans shell/TableReglages.h.
#include "shell/TableReglages.h"

#include <QPoint>

#include <optional>

namespace Reglages {

// Position gardée de la fenêtre principale, en pixels ; rien quand une des deux
// valeurs manque, n'est pas un nombre fini ou sort de ce qu'un écran peut montrer.
std::optional<QPoint> PositionFenetre();
// "POSITION"/"LEFTVARONEL" et "TOPVARONEL", en twips (15 par pixel).
void EcrirePositionFenetre(const QPoint &pixels);

constexpr int TwipsParPixel = 15;

} // namespace Reglages
