#include "Apparence.h"

#include <QToolButton>

QIcon IconeTheme(const QString &nom, const QString &repli)
{
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon i = QIcon::fromTheme(nom);
    if (i.isNull() && !repli.isEmpty())
        i = QIcon::fromTheme(repli);
    return i;
}

void CurseurMain(QWidget *w)
{
    w->setCursor(Qt::PointingHandCursor);
}

QToolButton *BoutonImage(const QString &icone, const QString &bulle, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(IconeTheme(icone));
    b->setIconSize(QSize(32, 32));
    b->setToolTip(bulle);
    b->setAutoRaise(true);
    b->setAccessibleName(bulle);
    CurseurMain(b);
    if (b->icon().isNull())
        b->setText(bulle);
    return b;
}
