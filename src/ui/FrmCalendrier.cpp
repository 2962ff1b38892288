/*
 * Modal month calendar. Two scroll bars pick the month (1–12) and the year (1900–2100), and a grid
 * of 37 labels shows the days as laid out by DessinerMois, each with its colour and tooltip. Each
 * day label keeps its day number in a "jour" property; a double-click caught by eventFilter turns
 * that number into a date text and accepts the dialog. choisir() runs the dialog and returns
 * either that date or the initial text unchanged. The background is a painted vertical gradient.
 */
#include "FrmCalendrier.h"

#include "Apparence.h"
#include "calendar/Calendrier.h"
#include "shell/Commun.h"
#include "shell/Environnement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Day-cell style. The colour value is written as six hex digits padded with zeros, so 0xff0000
// gives "#ff0000" and 0x80 gives "#000080".
QString styleCase(Couleur c)
{
    return QStringLiteral("QLabel { background: #%1; border: 1px solid #404040; font: bold 12pt; }")
        .arg(c, 6, 16, QLatin1Char('0'));
}
}

FrmCalendrier::FrmCalendrier(const QString &DateCalendrier, QWidget *parent)
    : QDialog(parent), m_dateCalendrier(DateCalendrier)
{
    setWindowTitle(QStringLiteral("Calendrier"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont gras = font();
    gras.setBold(true);
    setFont(gras);

    // An empty or unreadable date falls back to today, and that date is both shown first and
    // marked.
    const QDate lue = LireDate(DateCalendrier);
    m_marquee = lue.isValid() ? lue : Env().aujourdhui();

    m_mois = new QScrollBar(Qt::Horizontal, this);
    m_mois->setObjectName(QStringLiteral("HScroll1"));
    m_mois->setRange(1, 12);
    m_annee = new QScrollBar(Qt::Horizontal, this);
    m_annee->setObjectName(QStringLiteral("HScroll2"));
    m_annee->setRange(1900, 2100);
    m_caseMois = new QLabel(this);
    m_caseAnnee = new QLabel(this);
    for (QLabel *l : {m_caseMois, m_caseAnnee}) {
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(110);
        l->setStyleSheet(QStringLiteral("QLabel { background: #ffff80; border: 1px solid #808080; padding: 2px; }"));
    }
    for (QScrollBar *b : {m_mois, m_annee}) {
        b->setMinimumWidth(160);
        b->installEventFilter(this);
        // Any move of either bar redraws the month from the two bar values.
        connect(b, &QScrollBar::valueChanged, this, &FrmCalendrier::dessinerMois);
    }

    auto *selecteurs = new QGridLayout;
    selecteurs->addWidget(m_mois, 0, 0);
    selecteurs->addWidget(m_caseMois, 0, 1);
    selecteurs->addWidget(m_annee, 1, 0);
    selecteurs->addWidget(m_caseAnnee, 1, 1);

    auto *grille = new QGridLayout;
    grille->setSpacing(2);
    static const char16_t *const jours[] = {u"Lundi", u"Mardi", u"Mercredi", u"Jeudi",
                                            u"Vendredi", u"Samedi", u"Dimanche"};
    for (int c = 0; c < 7; ++c) {
        auto *titre = new QLabel(QString::fromUtf16(jours[c]), this);
        titre->setAlignment(Qt::AlignCenter);
        titre->setStyleSheet(QStringLiteral("color: white;"));
        grille->addWidget(titre, 0, c);
    }
    // Cell i goes to row i/7+1 (row 0 holds the day names) and column i%7, so cell 15 lands on row
    // 3, column 1. 37 cells cover a 31-day month that starts on a Sunday, which uses cells 6 to
    // 36.
    for (std::size_t i = 0; i < m_cases.size(); ++i) {
        auto *l = new QLabel(this);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedSize(64, 34);
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
        m_cases[i] = l;
        grille->addWidget(l, static_cast<int>(i) / 7 + 1, static_cast<int>(i) % 7);
    }

    m_moisCourant = new QPushButton(QStringLiteral("Mois courant"), this);
    m_moisCourant->setObjectName(QStringLiteral("moiscourant"));
    m_moisCourant->setToolTip(QStringLiteral("Affichage du mois courant"));
    m_moisCourant->installEventFilter(this);
    m_calculatrice = new QPushButton(IconeTheme(QStringLiteral("accessories-calculator")),
                                     QStringLiteral("Calculatrice"), this);
    m_calculatrice->setObjectName(QStringLiteral("calculatrice"));
    m_calculatrice->setToolTip(QStringLiteral("Calculatrice"));
    CurseurMain(m_moisCourant);
    CurseurMain(m_calculatrice);
    // Setting both values already redraws through valueChanged. The explicit call also covers the
    // case where neither value changes and so no signal fires.
    connect(m_moisCourant, &QPushButton::clicked, this, [this] {
        const QDate aujourdhui = Env().aujourdhui();
        m_annee->setValue(aujourdhui.year());
        m_mois->setValue(aujourdhui.month());
        dessinerMois();
    });
    auto *carre = new QLabel(this);
    carre->setFixedSize(14, 14);
    carre->setStyleSheet(QStringLiteral("background: #ff0000; border: 1px solid #404040;"));
    auto *legende = new QLabel(QStringLiteral(" = Jours fériés"), this);
    legende->setStyleSheet(QStringLiteral("color: white;"));

    auto *bas = new QHBoxLayout;
    bas->addWidget(m_moisCourant);
    bas->addWidget(m_calculatrice);
    bas->addStretch();
    bas->addWidget(carre);
    bas->addWidget(legende);
    auto *page = new QVBoxLayout(this);
    page->addLayout(selecteurs);
    page->addLayout(grille);
    page->addLayout(bas);

    {
        // Signals are blocked while the initial values are set, so the month is drawn once below
        // instead of on each setValue.
        const QSignalBlocker b1(m_mois), b2(m_annee);
        m_annee->setValue(m_marquee.year());
        m_mois->setValue(m_marquee.month());
    }
    dessinerMois();
    setFixedSize(sizeHint());
}

void FrmCalendrier::dessinerMois()
{
    const int annee = m_annee->value(), mois = m_mois->value();
    m_caseMois->setText(NomMoisCalendrier(mois));
    m_caseAnnee->setText(QString::number(annee));
    const auto cases = DessinerMois(annee, mois, m_marquee);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        QLabel *l = m_cases[i];
        const CaseCalendrier &c = cases[i];
        // Une case cachée garde sa place : la grille ne bouge pas d'un mois à l'autre.
        l->setText(c.jour > 0 ? QString::number(c.jour) : QString());
        l->setStyleSheet(c.jour > 0 ? styleCase(c.couleur) : QStringLiteral("QLabel { background: transparent; }"));
        l->setToolTip(c.bulle);
        // Empty cells store 0. eventFilter reads this property back on a double-click.
        l->setProperty("jour", c.jour);
    }
}

bool FrmCalendrier::eventFilter(QObject *objet, QEvent *evenement)
{
    // Builds the date from the bars' year and month plus the cell's day, stores it and accepts.
    // Empty cells, and filtered objects without a "jour" property such as the bars, read 0 and
    // fall through to the base filter.
    if (evenement->type() == QEvent::MouseButtonDblClick) {
        const int jour = objet->property("jour").toInt();
        if (jour > 0) {
            m_dateCalendrier = TexteDate(QDate(m_annee->value(), m_mois->value(), jour));
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void FrmCalendrier::keyPressEvent(QKeyEvent *e)
{
    // Échap ferme sans rien changer à la date.
    if (e->key() == Qt::Key_Escape) {
        // Rejecting leaves m_dateCalendrier as it was given.
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmCalendrier::paintEvent(QPaintEvent *e)
{
    // Dégradé de 256 bandes, du cyan sombre en haut au cyan en bas.
    QPainter p(this);
    // Each of the 256 bands is height/256 px tall and at least 1 px. The green-blue level is
    // k/2+128, rounded and capped at 255, so it runs from 128 to 255. With a height of 512, band
    // 10 covers y 20–21 at level 133.
    const double hauteur = static_cast<double>(height()) / 256.0;
    for (int k = 0; k < 256; ++k) {
        const int c = std::min(255, static_cast<int>(std::nearbyint(k / 2.0 + 128)));
        const int haut = static_cast<int>(k * hauteur);
        const int basBande = static_cast<int>((k + 1) * hauteur);
        p.fillRect(0, haut, width(), std::max(1, basBande - haut), QColor(0, c, c));
    }
    QDialog::paintEvent(e);
}

QString FrmCalendrier::choisir(QWidget *parent, const QString &DateCalendrier, std::function<void()> calculatrice)
{
    FrmCalendrier f(DateCalendrier, parent);
    // With no callback the button is hidden. Otherwise each click calls the callback and the
    // calendar stays open.
    if (calculatrice)
        connect(f.m_calculatrice, &QPushButton::clicked, &f, [calculatrice] { calculatrice(); });
    else
        f.m_calculatrice->hide();
    // The result of exec is not needed: a double-click has already stored the date, and any other
    // close leaves the initial text.
    f.exec();
    return f.DateCalendrier();
}
