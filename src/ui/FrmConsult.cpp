/*
 * Read-only window showing the loaded index tables as twenty-row grids of labels, in two tabs that
 * each have their own vertical scroll bar. A bar's value is the first row shown (m_premiere or
 * m_premiereSerie), and each change refills the labels through chargetableinsee() or
 * chargerSeries(). ouvrir() resets both tabs to position 0 and sizes the bars to the tables; it
 * runs again whenever the index tables announce a reload. The mouse wheel moves the bar of the
 * visible tab, and a context menu on some cells of the first tab emits copierDemande().
 */
#include "FrmConsult.h"

#include "indices/IndicesEnService.h"
#include "indices/TablesIndices.h"
#include "shell/Commun.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Look of one grid column: its heading, its background colour, black or white text, and whether
// its cells offer the copy menu.
struct ColonneConsult
{
    const char16_t *titre;
    const char *fond;
    bool texteFenetre; // sinon le texte a la couleur du fond de fenêtre
    // Only cells of a column with this flag get the event filter, and so the context menu.
    bool menu;
};
// Ordre : trimestre, ICC, moyenne, date ICC, IRL, IRL > 02/08, date IRL.
const std::array<ColonneConsult, 7> Colonnes = {{
    {u"Trimestre", "#ffff80", true, true},
    {u"Indice Insee", "#80ff80", true, true},
    {u"Moyenne des 4 derniers indices", "#c0ffc0", true, true},
    {u"Date de parution au Journal Officiel", "#00c000", false, true},
    {u"Indice de référence des loyers", "#ff80ff", true, false},
    {u"Indice de référence des loyers>02/08", "#ffc0ff", true, true},
    {u"Date de parution au Journal Officiel", "#ff00ff", false, false},
}};

// Séries complémentaires : baux commerciaux en verts, IRL régionaux en roses, comme l'onglet des indices.
const std::array<ColonneConsult, FrmConsult::ColonnesSeries> ColonnesSeries = {{
    {u"Trimestre", "#ffff80", true, false},
    {u"Indice des loyers commerciaux", "#80ff80", true, false},
    {u"Date de parution au Journal Officiel", "#00c000", false, false},
    {u"Indice des loyers des activités tertiaires", "#c0ffc0", true, false},
    {u"Date de parution au Journal Officiel", "#00c000", false, false},
    {u"IRL de la Corse", "#ff80ff", true, false},
    {u"Date de parution au Journal Officiel", "#ff00ff", false, false},
    {u"IRL d'outre-mer", "#ffc0ff", true, false},
    {u"Date de parution au Journal Officiel", "#ff00ff", false, false},
}};

// Heading is bold, centred and wrapped, at least 95 px wide, so long titles break over several
// lines.
QLabel *Titre(const ColonneConsult &col, QWidget *parent)
{
    auto *titre = new QLabel(QString::fromUtf16(col.titre), parent);
    titre->setWordWrap(true);
    titre->setAlignment(Qt::AlignCenter);
    titre->setMinimumWidth(95);
    QFont f = titre->font();
    f.setBold(true);
    titre->setFont(f);
    return titre;
}

// Each cell starts empty, with the column's background and black text when texteFenetre is set,
// white otherwise.
QLabel *Cellule(const ColonneConsult &col, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid #808080; color: %2; }")
                         .arg(QLatin1String(col.fond),
                              col.texteFenetre ? QStringLiteral("black") : QStringLiteral("white")));
    l->setMinimumHeight(18);
    return l;
}

// One row per single step, twelve rows per page step.
QScrollBar *Barre(QWidget *parent)
{
    auto *barre = new QScrollBar(Qt::Vertical, parent);
    barre->setSingleStep(1);
    barre->setPageStep(12);
    return barre;
}
}

// m_tables refers to the tables inside indices and is read at every refill, so indices must
// outlive the window.
FrmConsult::FrmConsult(const IndicesEnService &indices, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), m_tables(indices.tables)
{
    setWindowTitle(QStringLiteral("Indices Insee et de référence des loyers"));
    setStyleSheet(QStringLiteral("FrmConsult { background: #e0e0e0; }"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xe0, 0xe0, 0xe0));
    setPalette(p);
    auto *pageIndices = new QWidget(this);
    auto *grille = new QGridLayout;
    grille->setSpacing(1);
    // The loop bound is the class constant Colonnes, while ::Colonnes names the file's column
    // table; both count 7.
    for (int c = 0; c < Colonnes; ++c) {
        const ColonneConsult &col = ::Colonnes[static_cast<std::size_t>(c)];
        grille->addWidget(Titre(col, pageIndices), 0, c);
        for (int r = 0; r < Lignes; ++r) {
            QLabel *l = Cellule(col, pageIndices);
            if (col.menu)
                l->installEventFilter(this);
            m_cellules[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = l;
            grille->addWidget(l, r + 1, c);
        }
    }
    m_barre = Barre(pageIndices);
    m_barre->setObjectName(QStringLiteral("barreinsee"));
    // The bar value becomes the index of the first row shown, and the grid refills at once.
    connect(m_barre, &QScrollBar::valueChanged, this, [this](int v) {
        m_premiere = v;
        chargetableinsee();
    });
    auto *l = new QHBoxLayout(pageIndices);
    l->addLayout(grille, 1);
    l->addWidget(m_barre);

    auto *pageSeries = new QWidget(this);
    auto *grilleSeries = new QGridLayout;
    grilleSeries->setSpacing(1);
    for (int c = 0; c < ColonnesSeries; ++c) {
        const ColonneConsult &col = ::ColonnesSeries[static_cast<std::size_t>(c)];
        grilleSeries->addWidget(Titre(col, pageSeries), 0, c);
        for (int r = 0; r < Lignes; ++r) {
            QLabel *cellule = Cellule(col, pageSeries);
            m_cellulesSeries[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cellule;
            grilleSeries->addWidget(cellule, r + 1, c);
        }
    }
    m_barreSeries = Barre(pageSeries);
    m_barreSeries->setObjectName(QStringLiteral("barreseries"));
    connect(m_barreSeries, &QScrollBar::valueChanged, this, [this](int v) {
        m_premiereSerie = v;
        chargerSeries();
    });
    auto *ls = new QHBoxLayout(pageSeries);
    ls->addLayout(grilleSeries, 1);
    ls->addWidget(m_barreSeries);

    m_onglets = new QTabWidget(this);
    m_onglets->addTab(pageIndices, QStringLiteral("ICC et IRL"));
    m_onglets->addTab(pageSeries, QStringLiteral("ILC, ILAT, IRL de la Corse et d'outre-mer"));
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(m_onglets);
    // Tables rechargées après une mise à jour : les nouvelles valeurs se montrent tout de suite.
    connect(&indices.avis, &AvisIndices::recharges, this, &FrmConsult::ouvrir);
    ouvrir();
    setFixedSize(sizeHint());
}

void FrmConsult::ouvrir()
{
    m_premiere = 0;
    const QSignalBlocker blocage(m_barre);
    // The range lets the last page end on the last index: 50 indices with 20 rows give 0–30, and
    // fewer than 20 keep the bar at 0. Signals are blocked so setValue does not refill before the
    // explicit call below.
    m_barre->setRange(0, std::max(0, m_tables.NombreIndices() - Lignes));
    m_barre->setValue(0);
    chargetableinsee();

    m_premiereSerie = 0;
    // Series keys are read once here. chargerSeries reads them by position, so they stay fixed
    // until the next ouvrir().
    m_clesSeries = m_tables.series().cles();
    const QSignalBlocker blocageSeries(m_barreSeries);
    m_barreSeries->setRange(0, std::max(0, static_cast<int>(m_clesSeries.size()) - Lignes));
    m_barreSeries->setValue(0);
    chargerSeries();
}

void FrmConsult::chargerSeries()
{
    for (int r = 0; r < Lignes; ++r) {
        const int p = m_premiereSerie + r;
        // A row past the last key gets an empty key.
        const QString cle = p < m_clesSeries.size() ? m_clesSeries[p] : QString();
        auto &ligne = m_cellulesSeries[static_cast<std::size_t>(r)];
        ligne[0]->setText(LibelleTrimestre(cle));
        for (const DescriptionSerieComplementaire &d : SeriesComplementaires) {
            const TableSeries::Valeur v = m_tables.series().valeur(d.serie, cle);
            // A series numbered n fills column 1+2n with its value and column 2+2n with its
            // publication date; series 2, for example, uses columns 5 and 6. A zero value leaves
            // both cells blank.
            const std::size_t c = 1 + 2 * static_cast<std::size_t>(d.serie);
            ligne[c]->setText(v.nombre != 0 ? TexteNombreGeneral(v.nombre) : QString());
            ligne[c + 1]->setText(v.nombre != 0 ? TexteDate(v.dateJo) : QString());
        }
    }
}

QString FrmConsult::texteCelluleSeries(int ligne, int colonne) const
{
    // Out-of-range coordinates return an empty string instead of indexing outside the arrays.
    if (ligne < 0 || ligne >= Lignes || colonne < 0 || colonne >= ColonnesSeries)
        return {};
    return m_cellulesSeries[static_cast<std::size_t>(ligne)][static_cast<std::size_t>(colonne)]->text();
}

void FrmConsult::chargetableinsee()
{
    for (int r = 0; r < Lignes; ++r) {
        const int p = m_premiere + r;
        const auto ligne = static_cast<std::size_t>(r);
        // A zero ICC index blanks the ICC value and its date. The IRL date shows when either IRL
        // column is positive. irlA fills column 4 and irl fills column 5, in the order of the
        // column table.
        const bool icc = m_tables.indice(p) != 0;
        const bool irl = m_tables.irl(p) > 0 || m_tables.irlA(p) > 0;
        const std::array<QString, 7> textes = {
            LibelleTrimestre(m_tables.textind(p)),
            icc ? TexteNombreGeneral(m_tables.indice(p)) : QString(),
            m_tables.moyenne(p) != 0 ? TexteNombreGeneral(m_tables.moyenne(p)) : QString(),
            icc ? TexteDate(m_tables.Datejo(p)) : QString(),
            m_tables.irlA(p) > 0 ? TexteNombreGeneral(m_tables.irlA(p)) : QString(),
            m_tables.irl(p) > 0 ? TexteNombreGeneral(m_tables.irl(p)) : QString(),
            irl ? TexteDate(m_tables.DateJoIrl(p)) : QString(),
        };
        for (std::size_t c = 0; c < textes.size(); ++c)
            m_cellules[ligne][c]->setText(textes[c]);
    }
}

QString FrmConsult::texteCellule(int ligne, int colonne) const
{
    if (ligne < 0 || ligne >= Lignes || colonne < 0 || colonne >= Colonnes)
        return {};
    return m_cellules[static_cast<std::size_t>(ligne)][static_cast<std::size_t>(colonne)]->text();
}

void FrmConsult::wheelEvent(QWheelEvent *e)
{
    // La molette passe par la barre : le remplissage suit sa valeur, comme au clic.
    m_cumulMolette += e->angleDelta().y();
    // Deltas accumulate so that small steps from fine-grained wheels add up. With 120 per step,
    // three events of 40 make one notch on the third. The remainder keeps its sign because %
    // truncates toward zero. One notch toward the user with 3 scroll lines raises the bar by 3
    // rows.
    const int crans = m_cumulMolette / QWheelEvent::DefaultDeltasPerStep;
    m_cumulMolette %= QWheelEvent::DefaultDeltasPerStep;
    // Tab 1 is the series page.
    QScrollBar *barre = m_onglets->currentIndex() == 1 ? m_barreSeries : m_barre;
    if (crans != 0)
        barre->setValue(barre->value() - crans * QApplication::wheelScrollLines() * barre->singleStep());
    e->accept();
}

void FrmConsult::keyPressEvent(QKeyEvent *e)
{
    // Only a plain Escape closes the window; Escape with modifiers goes to the base handler.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool FrmConsult::eventFilter(QObject *objet, QEvent *evenement)
{
    // Offers the copy action over a filtered cell. The copying itself belongs to whatever is
    // connected to copierDemande(). The event is consumed whether or not the action is picked.
    if (evenement->type() == QEvent::ContextMenu) {
        QMenu menu(this);
        QAction *copier = menu.addAction(QStringLiteral("Copier le tableau"));
        if (menu.exec(static_cast<QContextMenuEvent *>(evenement)->globalPos()) == copier)
            emit copierDemande();
        return true;
    }
    return QWidget::eventFilter(objet, evenement);
}
