/*
 * Draws a paged document on a QPagedPaintDevice with a QPainter, taking every position and size in
 * twips and converting to device pixels through the device's logical DPI. The painter opens lazily
 * in commencer, which each drawing call and nouvellePage go through. After finDocument sets
 * m_fini, or after a failed begin sets m_horsService, no later call reopens it. Each failure sets
 * m_echec and the code ErreurImprimante482; effacerErreur clears the code but never m_echec.
 */
#include "ImprimanteQt.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>

namespace
{
// Twips per inch: on a 300 dpi device, px(1440) gives 300 pixels.
constexpr double TwipsParPouce = 1440;
// Traits fins mais visibles sur papier : un point d'une imprimante à 1200 ppp
// serait presque invisible.
constexpr double EpaisseurTrait = 5; // twips, un quart de point

QColor EnQColor(Couleur c)
{
    return QColor::fromRgb(static_cast<QRgb>(c));
}
} // namespace

ImprimanteQt::ImprimanteQt(QPagedPaintDevice *appareil) : m_appareil(appareil)
{
    m_police.setStyleHint(QFont::SansSerif);
    // Mesures et dessin identiques quelle que soit la résolution.
    m_police.setHintingPreference(QFont::PreferNoHinting);
}

ImprimanteQt::~ImprimanteQt()
{
    if (m_peintre.isActive())
        m_peintre.end();
}

// 720 twips at 600 dpi give 720 × 600 / 1440 = 300 pixels.
double ImprimanteQt::px(double twips) const
{
    return twips * m_appareil->logicalDpiX() / TwipsParPouce;
}

double ImprimanteQt::py(double twips) const
{
    return twips * m_appareil->logicalDpiY() / TwipsParPouce;
}

double ImprimanteQt::largeurPage() const
{
    // The inverse of px: a page 4960 pixels wide at 600 dpi is 4960 × 1440 / 600 = 11904 twips.
    return m_appareil->width() * TwipsParPouce / m_appareil->logicalDpiX();
}

double ImprimanteQt::hauteurPage() const
{
    return m_appareil->height() * TwipsParPouce / m_appareil->logicalDpiY();
}

void ImprimanteQt::police(const QString &nom, double taille, bool gras)
{
    m_police.setFamily(nom);
    m_police.setPointSizeF(taille);
    m_police.setBold(gras);
    // Before the painter starts, only m_police changes; commencer hands it to the painter at
    // begin.
    if (m_peintre.isActive())
        m_peintre.setFont(m_police);
}

double ImprimanteQt::hauteurTexte(const QString &texte) const
{
    const QFontMetricsF m(m_police, m_appareil);
    // An empty string still counts as one line, and "a\nb" counts as two.
    const qsizetype lignes = texte.count(u'\n') + 1;
    return lignes * m.height() * TwipsParPouce / m_appareil->logicalDpiY();
}

double ImprimanteQt::largeurTexte(const QString &texte) const
{
    const QFontMetricsF m(m_police, m_appareil);
    return m.horizontalAdvance(texte) * TwipsParPouce / m_appareil->logicalDpiX();
}

bool ImprimanteQt::commencer()
{
    if (m_peintre.isActive())
        return true;
    // Once the document is finished or could not start, every drawing call silently does nothing.
    if (m_horsService || m_fini)
        return false;
    if (!m_peintre.begin(m_appareil)) {
        // Un seul message : les opérations suivantes n'ont plus rien à dire.
        m_horsService = true;
        m_echec = true;
        m_erreur = ErreurImprimante482;
        return false;
    }
    m_commence = true;
    m_peintre.setFont(m_police);
    return true;
}

void ImprimanteQt::texte(double x, double y, const QString &texte)
{
    if (!commencer() || texte.isEmpty())
        return;
    m_peintre.setPen(Qt::black);
    const QFontMetricsF m(m_police, m_appareil);
    // drawText places the baseline at the point, so adding the ascent makes y the top of the text.
    m_peintre.drawText(QPointF(px(x), py(y) + m.ascent()), texte);
}

void ImprimanteQt::ligne(double x1, double y1, double x2, double y2, Couleur couleur)
{
    if (!commencer())
        return;
    QPen crayon(EnQColor(couleur));
    // Five twips at 600 dpi give about 2.08 pixels; the vertical resolution sets the width in both
    // directions.
    crayon.setWidthF(py(EpaisseurTrait));
    crayon.setCapStyle(Qt::FlatCap);
    m_peintre.setPen(crayon);
    m_peintre.drawLine(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2)));
}

void ImprimanteQt::rectanglePlein(double x1, double y1, double x2, double y2, Couleur couleur)
{
    if (!commencer())
        return;
    // normalized() lets the two corners come in any order.
    m_peintre.fillRect(QRectF(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2))).normalized(),
                       EnQColor(couleur));
}

void ImprimanteQt::nouvellePage()
{
    if (!commencer())
        return;
    // A failed page only raises the flags; later drawing still goes to the device.
    if (!m_appareil->newPage()) {
        m_echec = true;
        m_erreur = ErreurImprimante482;
    }
}

void ImprimanteQt::finDocument()
{
    // Set before ending, so a call made after this one cannot start a new document even if nothing
    // was drawn.
    m_fini = true;
    if (m_peintre.isActive() && !m_peintre.end()) {
        m_echec = true;
        m_erreur = ErreurImprimante482;
    }
}
