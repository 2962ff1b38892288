/*
 * Shows the balance grid of the shared EtatVaronel, a bold total lined up under the grid's Ecart
 * and MonnaieEcart columns, and a scrollable summary. The page reads m_etat but never writes it.
 * grillesRecalculees must follow any change to GrilleSolde, and rafraichirLibelles a change of
 * texts only. placerTotal recomputes the label positions on horizontal scrolling, column resizing
 * and page resizing, so the total keeps following its columns.
 */
#include "PageSolde.h"

#include "Apparence.h"
#include "ModeleGrille.h"
#include "balance/Solde.h"
#include "etat/EtatVaronel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

PageSolde::PageSolde(EtatVaronel &etat, QWidget *parent)
    : QWidget(parent), m_etat(etat)
{
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("GrilleSolde"));
    // The model gets the address of the state's grid, so it reads the data that the state holds.
    m_modele = new ModeleGrille(&etat.GrilleSolde, this);
    PreparerVueGrille(m_table, m_modele);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The signal is only emitted when MenuCopierTableau returns true; the copy is left to whoever
    // listens.
    connect(m_table, &QTableView::customContextMenuRequested, this, [this](const QPoint &p) {
        if (MenuCopierTableau(m_table->viewport()->mapToGlobal(p), this))
            emit copierTableauDemande();
    });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, &PageSolde::placerTotal);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, &PageSolde::placerTotal);

    // No layout here: the three labels get absolute geometry in placerTotal, within a fixed height
    // of 24 px.
    m_zoneTotal = new QWidget(this);
    m_zoneTotal->setFixedHeight(24);
    QFont gras = font();
    gras.setBold(true);
    m_libelleTotal = new QLabel(QStringLiteral("Solde :"), m_zoneTotal);
    m_libelleTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total = new QLabel(m_zoneTotal);
    m_total->setObjectName(QStringLiteral("totalecart"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setFont(gras);
    m_monnaie = new QLabel(m_zoneTotal);
    m_monnaie->setObjectName(QStringLiteral("monnaiedu2"));
    m_monnaie->setFont(gras);

    m_resume = new QLabel(this);
    m_resume->setObjectName(QStringLiteral("Resume"));
    m_resume->setWordWrap(true);
    m_resume->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_resume->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resume->setMargin(8);
    auto *defilement = new QScrollArea(this);
    defilement->setWidget(m_resume);
    defilement->setWidgetResizable(true);
    defilement->setMinimumHeight(150);
    defilement->setStyleSheet(QStringLiteral("QScrollArea { background: #fffdf4; border: 1px solid #c8c0a0; }"
                                             "QLabel#Resume { background: #fffdf4; }"));

    auto *indication = new QLabel(QStringLiteral("Bouton droit=menu"), this);
    indication->setStyleSheet(QStringLiteral("color: #555;"));
    m_imprimer = BoutonCommande(QStringLiteral("document-print"), QStringLiteral("Imprimer le tableau"), this);
    m_copier = BoutonCommande(QStringLiteral("edit-copy"), QStringLiteral("Copier vers le presse-papiers"), this);

    auto *ligneIndication = new QHBoxLayout;
    ligneIndication->addStretch();
    ligneIndication->addWidget(indication);
    auto *bas = new QHBoxLayout;
    bas->addWidget(m_imprimer);
    bas->addWidget(m_copier);
    bas->addStretch();
    auto *page = new QVBoxLayout(this);
    page->setSpacing(4);
    page->addWidget(m_table, 3);
    page->addWidget(m_zoneTotal);
    page->addLayout(ligneIndication);
    page->addWidget(defilement, 2);
    page->addLayout(bas);
    // Fills the grid and labels from the current state before any recalculation is announced.
    grillesRecalculees();
}

void PageSolde::grillesRecalculees()
{
    m_modele->rafraichir();
    AppliquerLargeurs(m_table, m_etat.GrilleSolde);
    rafraichirLibelles();
}

void PageSolde::rafraichirLibelles()
{
    m_total->setText(m_etat.totalecart);
    m_monnaie->setText(m_etat.monnaiedu2);
    m_resume->setText(m_etat.Resume);
    // Repositions last because the width the total needs depends on the text just set.
    placerTotal();
}

void PageSolde::placerTotal()
{
    // Converts grid viewport x into m_zoneTotal coordinates. Both are children of the page, so
    // with the table at x=9, a frame of 1 and the zone at x=9, origine is 1.
    const int origine = m_table->x() + m_table->frameWidth() - m_zoneTotal->x();
    const int xEcart = origine + m_table->columnViewportPosition(ColonnesSolde::Ecart);
    const int wEcart = m_table->columnWidth(ColonnesSolde::Ecart);
    // The total takes the column width unless its text is wider. For a column of 80 and text of
    // 95, besoin is 99, so the label starts 19 px left of the column, right edges still aligned.
    const int besoin = std::max(wEcart, m_total->fontMetrics().horizontalAdvance(m_total->text()) + 4);
    m_total->setGeometry(xEcart + wEcart - besoin, 0, besoin, m_zoneTotal->height());
    // The currency label is 24 px wide, starting at the MonnaieEcart column.
    m_monnaie->setGeometry(origine + m_table->columnViewportPosition(ColonnesSolde::MonnaieEcart), 0, 24,
                           m_zoneTotal->height());
    const int wLibelle = m_libelleTotal->fontMetrics().horizontalAdvance(m_libelleTotal->text()) + 8;
    // The caption ends where the total begins, at text width plus 8, so it moves left when the
    // total overhangs its column.
    m_libelleTotal->setGeometry(m_total->x() - wLibelle, 0, wLibelle, m_zoneTotal->height());
    // The caption is hidden while the state has no total text.
    m_libelleTotal->setVisible(!m_etat.totalecart.isEmpty());
}

void PageSolde::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placerTotal();
}
