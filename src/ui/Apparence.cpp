#include "Apparence.h"

#include <QMenu>
#include <QToolButton>

QIcon IconeTheme(const QString &nom, const QString &repli)
{
    // Sans bureau (Xvfb, session minimale), Qt ne connaît que le thème hicolor :
    // le thème du bureau installé avec le programme prend le relais.
    if (QIcon::fallbackThemeName() != QStringLiteral("Adwaita"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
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

QToolButton *BoutonCommande(const QString &icone, const QString &texte, QWidget *parent)
{
    QToolButton *b = BoutonImage(icone, texte, parent);
    b->setText(texte);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

bool MenuCopierTableau(const QPoint &global, QWidget *parent)
{
    QMenu menu(parent);
    QAction *copier = menu.addAction(IconeTheme(QStringLiteral("edit-copy")), QStringLiteral("Copier le tableau"));
    return menu.exec(global) == copier;
}
