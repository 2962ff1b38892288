#include "Apparence.h"

#include <array>

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QtMath>
#include <QTimer>
#include <QToolButton>

QString FeuilleBoutonImage()
{
    return QStringLiteral(
        "QToolButton { border: 2px solid transparent; border-radius: 4px; padding: 2px; background: transparent; }"
        "QToolButton:hover { border-color: #9fb6cf; background: #e8f0f8; }"
        "QToolButton:pressed { background: #cddbeb; }"
        "QToolButton:focus { border-color: #1f6fd0; }"
        "QToolButton:disabled { color: #8a8a8a; }"
        // Partie « menu » d'un bouton à menu (aperçu...) : sans ces règles, elle se peint en noir.
        "QToolButton[popupMode=\"1\"] { padding-right: 14px; }"
        "QToolButton::menu-button { border: none; border-left: 1px solid #c8d3df; width: 12px; background: transparent; }"
        "QToolButton::menu-button:hover { background: #e8f0f8; }");
}

namespace {
// Un bouton image survolé quand une fenêtre modale s'ouvre par-dessus ne
// reçoit pas la sortie de la souris : il resterait dessiné « survolé ». Au
// retour de la fenêtre (réactivée), et juste après la commande du clic,
// l'état de survol est remis d'après la position réelle de la souris.
class SurvolImage : public QObject
{
public:
    using QObject::QObject;
    static SurvolImage *instance()
    {
        static auto *s = new SurvolImage(QCoreApplication::instance());
        return s;
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        auto *b = qobject_cast<QToolButton *>(objet);
        if (b && (evenement->type() == QEvent::WindowActivate || evenement->type() == QEvent::Show))
            RafraichirSurvol(b);
        return QObject::eventFilter(objet, evenement);
    }
};
// Entrée sur un bouton : sans cela, seul Espace le presse hors d'une boîte de dialogue.
class ToucheEntree : public QObject
{
public:
    using QObject::QObject;
    static ToucheEntree *instance()
    {
        static auto *t = new ToucheEntree(QCoreApplication::instance());
        return t;
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() != QEvent::KeyPress)
            return QObject::eventFilter(objet, evenement);
        const auto *touche = static_cast<QKeyEvent *>(evenement);
        auto *b = qobject_cast<QAbstractButton *>(objet);
        const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers autres = touche->modifiers() & ~Qt::KeypadModifier;
        if (!b || !entree || autres != Qt::NoModifier || !b->isEnabled() || !b->isVisible())
            return QObject::eventFilter(objet, evenement);
        b->click();
        return true;
    }
};

// Un style pour tous les contrôles qui le prennent, détruit avec l'application.
template <class Style>
Style *StylePartage()
{
    static QPointer<Style> s;
    if (!s) {
        s = new Style;
        s->setParent(QCoreApplication::instance());
    }
    return s;
}

// Le dessin des cadres. Une feuille de style posée sur la fenêtre entière
// coûtait le tiers du démarrage : chaque contrôle recevait le style des
// feuilles et reconstruisait ce qui en dépend. Ici, seuls les cadres ont ce
// style, et il délègue tout ce qui les concerne à un cadre modèle, jamais
// montré, qui porte la feuille : mêmes mesures, même dessin, pixel pour pixel.
class StyleCadre : public QProxyStyle
{
public:
    StyleCadre()
    {
        m_modele = new QGroupBox;
        m_modele->setStyleSheet(QStringLiteral(
            "QGroupBox { font-weight: bold; color: #1f4e79; border: 1px solid #b9c7d6; border-radius: 4px;"
            " margin-top: 10px; padding-top: 6px; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }"));
        m_modele->ensurePolished();
    }
    ~StyleCadre() override { delete m_modele; }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w) const override
    {
        if (cc != CC_GroupBox || !estCadre(w))
            return QProxyStyle::drawComplexControl(cc, opt, p, w);
        const QStyleOptionGroupBox o = enGras(opt, w);
        p->save();
        p->setFont(gras(w));
        modele()->drawComplexControl(cc, &o, p, m_modele);
        p->restore();
    }
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override
    {
        if (cc != CC_GroupBox || !estCadre(w))
            return QProxyStyle::subControlRect(cc, opt, sc, w);
        const QStyleOptionGroupBox o = enGras(opt, w);
        return modele()->subControlRect(cc, &o, sc, m_modele);
    }
    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, const QPoint &pt,
                                     const QWidget *w) const override
    {
        if (cc != CC_GroupBox || !estCadre(w))
            return QProxyStyle::hitTestComplexControl(cc, opt, pt, w);
        const QStyleOptionGroupBox o = enGras(opt, w);
        return modele()->hitTestComplexControl(cc, &o, pt, m_modele);
    }
    QSize sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &taille,
                           const QWidget *w) const override
    {
        if (ct != CT_GroupBox || !estCadre(w))
            return QProxyStyle::sizeFromContents(ct, opt, taille, w);
        // La taille du titre, mesurée par le cadre dans sa police, l'est ici en gras.
        const QStyleOptionGroupBox o = enGras(opt, w);
        const auto *cadre = static_cast<const QGroupBox *>(w);
        const QSize titre(o.fontMetrics.horizontalAdvance(cadre->title()) + o.fontMetrics.horizontalAdvance(u' '),
                          o.fontMetrics.height());
        return modele()->sizeFromContents(ct, &o, cadre->isCheckable() ? taille : titre, m_modele);
    }
    QRect subElementRect(SubElement se, const QStyleOption *opt, const QWidget *w) const override
    {
        if (se != SE_GroupBoxLayoutItem || !estCadre(w))
            return QProxyStyle::subElementRect(se, opt, w);
        const QStyleOptionGroupBox o = enGras(opt, w);
        return modele()->subElementRect(se, &o, m_modele);
    }
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (pe != PE_FrameGroupBox || !estCadre(w))
            return QProxyStyle::drawPrimitive(pe, opt, p, w);
        modele()->drawPrimitive(pe, opt, p, m_modele);
    }
    int styleHint(StyleHint sh, const QStyleOption *opt, const QWidget *w, QStyleHintReturn *r) const override
    {
        if ((sh != SH_GroupBox_TextLabelColor && sh != SH_GroupBox_TextLabelVerticalAlignment) || !estCadre(w))
            return QProxyStyle::styleHint(sh, opt, w, r);
        return modele()->styleHint(sh, opt, m_modele, r);
    }

private:
    QGroupBox *m_modele = nullptr;

    QStyle *modele() const { return m_modele->style(); }
    static bool estCadre(const QWidget *w) { return qobject_cast<const QGroupBox *>(w) != nullptr; }
    static QFont gras(const QWidget *w)
    {
        QFont f = w->font();
        f.setBold(true);
        return f;
    }
    static QStyleOptionGroupBox enGras(const QStyleOption *opt, const QWidget *w)
    {
        QStyleOptionGroupBox o;
        if (const auto *g = qstyleoption_cast<const QStyleOptionGroupBox *>(opt))
            o = *g;
        else if (opt)
            o.QStyleOption::operator=(*opt);
        o.fontMetrics = QFontMetrics(gras(w));
        return o;
    }
};

// Le dessin des boutons images : cadre de focus, survol, appui. Une feuille
// de style par bouton se lisait et s'appliquait bouton par bouton au
// démarrage ; ici, comme pour les cadres, deux boutons modèles jamais montrés
// portent la feuille (l'un avec un menu à côté), et tout ce qui concerne un
// bouton leur est demandé : mêmes mesures, même dessin.
class StyleBouton : public QProxyStyle
{
public:
    StyleBouton()
    {
        for (std::size_t i = 0; i < m_modeles.size(); ++i) {
            m_modeles[i] = new QToolButton;
            m_modeles[i]->setStyleSheet(FeuilleBoutonImage());
            if (i == 1)
                m_modeles[i]->setPopupMode(QToolButton::MenuButtonPopup);
            m_modeles[i]->ensurePolished();
        }
    }
    ~StyleBouton() override { qDeleteAll(m_modeles); }

    using QProxyStyle::polish;
    void polish(QWidget *w) override
    {
        QProxyStyle::polish(w);
        // La feuille a une règle de survol : le bouton se redessine quand la souris passe.
        if (qobject_cast<QToolButton *>(w))
            w->setAttribute(Qt::WA_Hover, true);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w) const override
    {
        if (cc != CC_ToolButton || !modele(w))
            return QProxyStyle::drawComplexControl(cc, opt, p, w);
        modele(w)->style()->drawComplexControl(cc, opt, p, modele(w));
    }
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override
    {
        if (cc != CC_ToolButton || !modele(w))
            return QProxyStyle::subControlRect(cc, opt, sc, w);
        return modele(w)->style()->subControlRect(cc, opt, sc, modele(w));
    }
    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, const QPoint &pt,
                                     const QWidget *w) const override
    {
        if (cc != CC_ToolButton || !modele(w))
            return QProxyStyle::hitTestComplexControl(cc, opt, pt, w);
        return modele(w)->style()->hitTestComplexControl(cc, opt, pt, modele(w));
    }
    QSize sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &taille,
                           const QWidget *w) const override
    {
        if (ct != CT_ToolButton || !modele(w))
            return QProxyStyle::sizeFromContents(ct, opt, taille, w);
        return modele(w)->style()->sizeFromContents(ct, opt, taille, modele(w));
    }
    QRect subElementRect(SubElement se, const QStyleOption *opt, const QWidget *w) const override
    {
        if (se != SE_ToolButtonLayoutItem || !modele(w))
            return QProxyStyle::subElementRect(se, opt, w);
        return modele(w)->style()->subElementRect(se, opt, modele(w));
    }
    int pixelMetric(PixelMetric pm, const QStyleOption *opt, const QWidget *w) const override
    {
        if (pm != PM_MenuButtonIndicator || !modele(w))
            return QProxyStyle::pixelMetric(pm, opt, w);
        return modele(w)->style()->pixelMetric(pm, opt, modele(w));
    }
    int styleHint(StyleHint sh, const QStyleOption *opt, const QWidget *w, QStyleHintReturn *r) const override
    {
        if (sh != SH_ToolButton_PopupDelay || !modele(w))
            return QProxyStyle::styleHint(sh, opt, w, r);
        return modele(w)->style()->styleHint(sh, opt, modele(w), r);
    }

private:
    std::array<QToolButton *, 2> m_modeles{};

    // Le modèle du bouton `w` : avec ou sans menu à côté ; nul pour un autre contrôle.
    const QToolButton *modele(const QWidget *w) const
    {
        const auto *b = qobject_cast<const QToolButton *>(w);
        if (!b)
            return nullptr;
        return m_modeles[b->popupMode() == QToolButton::MenuButtonPopup ? 1 : 0];
    }
};
} // namespace

QGroupBox *Cadre(const QString &titre, QWidget *parent)
{
    auto *g = new QGroupBox(titre, parent);
    g->setStyle(StylePartage<StyleCadre>());
    return g;
}

void EntreeCommeEspace(QAbstractButton *b)
{
    b->installEventFilter(ToucheEntree::instance());
}

void RafraichirSurvol(QWidget *w)
{
    if (!w || !w->testAttribute(Qt::WA_UnderMouse))
        return;
    if (w->isVisible() && w->rect().contains(w->mapFromGlobal(QCursor::pos())))
        return;
    w->setAttribute(Qt::WA_UnderMouse, false);
    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(w, &sortie);
    w->update();
}

void MarqueFocus(QToolButton *b)
{
    // Le style du bureau ne dessine pas le focus d'un bouton plat : sans ce
    // cadre, une tabulation qui s'y arrête semble ne rien faire.
    b->setStyle(StylePartage<StyleBouton>());
    b->setFocusPolicy(Qt::TabFocus);
}

void SuivreSurvol(QToolButton *b)
{
    b->installEventFilter(SurvolImage::instance());
    QObject::connect(b, &QToolButton::clicked, b, [b] {
        QTimer::singleShot(0, b, [b] { RafraichirSurvol(b); });
    });
}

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
    b->setIconSize(QSize(24, 24));
    b->setToolTip(bulle);
    b->setAutoRaise(true);
    b->setAccessibleName(bulle);
    // Une image seule ne dit pas ce qu'elle fait : les mots de la bulle l'accompagnent.
    b->setText(bulle);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    CurseurMain(b);
    MarqueFocus(b);
    SuivreSurvol(b);
    EntreeCommeEspace(b);
    return b;
}

QToolButton *BoutonCommande(const QString &icone, const QString &texte, QWidget *parent)
{
    return BoutonImage(icone, texte, parent);
}

bool MenuCopierTableau(const QPoint &global, QWidget *parent)
{
    QMenu menu(parent);
    QAction *copier = menu.addAction(IconeTheme(QStringLiteral("edit-copy")), QStringLiteral("Copier le tableau"));
    return menu.exec(global) == copier;
}

QSize ListeDeroulante::sizeHint() const
{
    return calculer(m_taille, false);
}

QSize ListeDeroulante::minimumSizeHint() const
{
    return calculer(m_tailleMinimale, true);
}

void ListeDeroulante::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::StyleChange) {
        m_taille = {};
        m_tailleMinimale = {};
    } else if (e->type() == QEvent::FontChange) {
        m_taille = {};
    }
    QComboBox::changeEvent(e);
}

void ListeDeroulante::showEvent(QShowEvent *e)
{
    if (!m_montree && sizeAdjustPolicy() == AdjustToContentsOnFirstShow)
        m_taille = {};
    m_montree = true;
    QComboBox::showEvent(e);
}

QSize ListeDeroulante::calculer(QSize &retenue, bool minimale) const
{
    const auto regleDeQt = [this, minimale] {
        return minimale ? QComboBox::minimumSizeHint() : QComboBox::sizeHint();
    };
    // Autre ajustement : Qt efface ses tailles à chaque élément ajouté, sa règle s'applique telle quelle.
    if (sizeAdjustPolicy() != AdjustToContentsOnFirstShow || minimumContentsLength() != 0) {
        retenue = {};
        return regleDeQt();
    }
    if (retenue.isValid())
        return retenue;
    // Texte d'attente ou icône : la règle de Qt, retenue comme il la retient.
    if (!placeholderText().isEmpty())
        return retenue = regleDeQt();
    const QFontMetrics fm = fontMetrics();
    // Une table par police (et résolution) : la largeur d'un texte ne dépend de rien d'autre.
    static QHash<QString, QHash<QString, int>> tables;
    QHash<QString, int> &largeurs = tables[font().key() + QLatin1Char('@') + QString::number(logicalDpiY())];
    int largeur = 0;
    if (count() == 0) {
        largeur = 7 * fm.horizontalAdvance(u'x');
    } else {
        for (int i = 0; i < count(); ++i) {
            if (!itemIcon(i).isNull())
                return retenue = regleDeQt();
            const QString texte = itemText(i);
            auto it = largeurs.constFind(texte);
            if (it == largeurs.cend())
                it = largeurs.insert(texte, fm.boundingRect(texte).width());
            largeur = qMax(largeur, *it);
        }
    }
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QSize contenu(largeur, qMax(qCeil(QFontMetricsF(fm).height()), 14) + 2);
    return retenue = style()->sizeFromContents(QStyle::CT_ComboBox, &opt, contenu, this);
}

FormeLibelle::FormeLibelle(const QLabel &l)
    : texte(l.text()), format(l.textFormat()), marge(l.margin()), retrait(l.indent()), bords(l.contentsMargins()),
      alignement(l.alignment()), aLaLigne(l.wordWrap()), politique(l.sizePolicy())
{
}

bool Libelle::mesureUnique() const
{
    if (wordWrap() || text().isEmpty() || !pixmap().isNull() || !picture().isNull() || movie())
        return false;
    // Texte riche ou sélectionnable : Qt le met en page autrement.
    if (textFormat() != Qt::PlainText && (textFormat() != Qt::AutoText || Qt::mightBeRichText(text())))
        return false;
    if (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        return false;
    // Raccourci souligné : Qt mesure le texte sans ses « & ».
    return !(buddy() && text().contains(u'&'));
}

QSize Libelle::taille() const
{
    ensurePolished();
    FormeLibelle f(*this);
    if (m_taille.isValid() && f == m_forme)
        return m_taille;
    // La règle de QLabel pour un texte simple, avec la largeur de sa mesure libre.
    const QFontMetrics fm = fontMetrics();
    const int alignement =
        QStyle::visualAlignment(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment());
    int hExtra = 2 * margin();
    int vExtra = hExtra;
    int retrait = indent();
    if (retrait < 0 && frameWidth())
        retrait = fm.horizontalAdvance(u'x') - margin() * 2;
    if (retrait > 0) {
        if (alignement & (Qt::AlignLeft | Qt::AlignRight))
            hExtra += retrait;
        if (alignement & (Qt::AlignTop | Qt::AlignBottom))
            vExtra += retrait;
    }
    const QMargins bords = contentsMargins();
    // Sans retour à la ligne, la largeur offerte ne change rien à la mesure.
    const int largeur = 2000 - hExtra - (bords.left() + bords.right());
    const int drapeaux = alignement & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QRect r = fm.boundingRect(0, 0, largeur, 2000, drapeaux, text());
    m_taille = QSize(r.width() + hExtra + bords.left() + bords.right(), r.height() + vExtra + bords.top() + bords.bottom())
                   .expandedTo(minimumSize());
    m_forme = std::move(f);
    return m_taille;
}

QSize Libelle::sizeHint() const
{
    return mesureUnique() ? taille() : QLabel::sizeHint();
}

QSize Libelle::minimumSizeHint() const
{
    return mesureUnique() ? taille() : QLabel::minimumSizeHint();
}

void Libelle::changeEvent(QEvent *e)
{
    // Les mêmes événements que ceux où QLabel remesure.
    const QEvent::Type t = e->type();
    if (t == QEvent::FontChange || t == QEvent::ApplicationFontChange || t == QEvent::ContentsRectChange)
        m_taille = {};
    QLabel::changeEvent(e);
}

LibelleALaLigne::LibelleALaLigne(const QString &texte, QWidget *parent) : QLabel(texte, parent)
{
    setWordWrap(true);
}

int LibelleALaLigne::heightForWidth(int largeur) const
{
    FormeLibelle f(*this);
    if (!(f == m_forme)) {
        m_hauteurs.clear();
        m_forme = std::move(f);
    }
    auto it = m_hauteurs.constFind(largeur);
    if (it == m_hauteurs.cend())
        it = m_hauteurs.insert(largeur, QLabel::heightForWidth(largeur));
    return *it;
}

void LibelleALaLigne::changeEvent(QEvent *e)
{
    // Police, style, ce qui touche au dessin du texte : tout se remesure.
    m_hauteurs.clear();
    QLabel::changeEvent(e);
}
