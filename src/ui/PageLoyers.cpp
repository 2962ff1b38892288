/*
 * Shows the rent schedule grid in a table view and edits it in place, using a line edit for
 * amounts, a currency list and a fill handle that float over the current cell. The edit rules live
 * in a SaisieEcheancier built over the state's grid and settled totals. Clicks, keys and handle
 * drags reach eventFilter, which passes them to clicTable, deplacer, menuPoignee or finirTirage.
 * Each of these reads the edited row range first, calls SaisieEcheancier, hides the editor, then
 * lets apresSaisie repaint those rows and refresh the totals. Grid rows count lignesFixes leading
 * rows that the model does not have, so model row = grid row − lignesFixes.
 */
#include "PageLoyers.h"

#include "Apparence.h"
#include "ModeleGrille.h"
#include "etat/EtatVaronel.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Side of the visible handle square in pixels. Also the minimum height of the bar while it is
// dragged.
constexpr int TaillePoignee = 6;   // 90 twips
// Width of the bar drawn while dragging, narrower than the handle square.
constexpr int LargeurBarre = 4;    // 60 twips
// Marge invisible autour de la poignée : un carré de 6 pixels est une cible
// trop petite pour la souris, la zone qui la saisit déborde de chaque côté.
constexpr int MargePoignee = 4;
// The run of spaces in this text leaves the gap that the green swatch fills. The constructor
// measures the prefix up to that gap, so both strings must change together.
const QString TextePartiel = QStringLiteral(
    "Attention : les zones de saisie de couleur       font référence à des périodes partielles de mois");
}

// Poignée de recopie : dessinée à sa taille, au milieu d'une zone de saisie plus grande.
class PoigneeRecopie : public QToolButton
{
public:
    using QToolButton::QToolButton;
    // Place la partie visible ; la zone sensible l'entoure de sa marge.
    void placer(const QRect &visible) { setGeometry(visible.adjusted(-MargePoignee, -MargePoignee, MargePoignee, MargePoignee)); }
    // Inverse of placer: gives back the painted square in parent coordinates. Its top-left corner
    // is the origin of a drag.
    QRect visible() const { return geometry().adjusted(MargePoignee, MargePoignee, -MargePoignee, -MargePoignee); }

protected:
    // Paints only the inner square and nothing in the margin, so the area that takes the mouse is
    // larger than what is seen.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect().adjusted(MargePoignee, MargePoignee, -MargePoignee, -MargePoignee);
        p.fillRect(r, QColor(0x1f, 0x4e, 0x79));
        p.setPen(Qt::white);
        // Shrunk by one pixel so the border's right and bottom edges fall inside r rather than one
        // pixel past it.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
};

PageLoyers::PageLoyers(EtatVaronel &etat, QWidget *parent)
    : QWidget(parent), m_etat(etat)
{
    // The callback lets the edit logic report a validated entry to the state.
    m_saisie = std::make_unique<SaisieEcheancier>(etat.GrilleTempo, etat.Totalregle, etat.MonnaieReglee,
                                                  [this] { m_etat.MarquerSaisieValidee(); });
    // Gives the state two hooks: one asks whether an edit is open, one closes it. The destructor
    // clears them.
    etat.brancherSaisie([this] { return m_saisie->SaisieEnCours; }, [this] { ArreterSaisie(); });

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("GrilleTempo"));
    m_modele = new ModeleGrille(&etat.GrilleTempo, this);
    PreparerVueGrille(m_table, m_modele);
    // clicTable reads only the first range of the selection, so a single contiguous block keeps
    // that range meaningful.
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab quitte le tableau (les flèches s'y déplacent) : le clavier seul
    // atteint aussi les commandes du bas de la page.
    m_table->setTabKeyNavigation(false);
    // Table key presses drive typing to start an edit. Viewport mouse releases open the editor on
    // the clicked cell.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    connect(m_table, &QTableView::customContextMenuRequested, this, [this](const QPoint &p) {
        // Sur une ligne de révision, le menu propose aussi son courrier.
        const int i = m_table->indexAt(p).isValid() ? m_table->indexAt(p).row() : -1;
        const LignesEcheancier &lignes = m_etat.DernierEcheancier.lignes;
        if (i < 0 || i >= lignes.size() || !lignes[i].debutRevision) {
            if (MenuCopierTableau(m_table->viewport()->mapToGlobal(p), this))
                emit copierTableauDemande();
            return;
        }
        QMenu menu(this);
        QAction *copier = menu.addAction(IconeTheme(QStringLiteral("edit-copy")), QStringLiteral("Copier le tableau"));
        QAction *courrier = menu.addAction(QStringLiteral("Courrier de révision du loyer..."));
        QAction *choix = menu.exec(m_table->viewport()->mapToGlobal(p));
        if (choix == copier)
            emit copierTableauDemande();
        else if (choix == courrier)
            emit courrierRevisionDemande(i);
    });
    // A scroll made by the user closes and commits the open edit. deplacer sets
    // m_defilementInterne around its own scroll so the edit it is about to reopen survives.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_defilementInterne && m_saisie->SaisieEnCours)
            ArreterSaisie();
    });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_defilementInterne && m_saisie->SaisieEnCours)
            ArreterSaisie();
        // The totals follow the columns' viewport positions, so a horizontal scroll moves them
        // too.
        placerTotaux();
    });

    // Éditeurs flottants au-dessus de la cellule.
    m_casesaisie = new QLineEdit(m_table->viewport());
    m_casesaisie->setObjectName(QStringLiteral("casesaisie"));
    m_casesaisie->setMaxLength(10);
    m_casesaisie->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_casesaisie->hide();
    m_casesaisie->installEventFilter(this);
    // textEdited fires only on user typing. The setText in montrerEditeur therefore does not write
    // back into texteSaisie.
    connect(m_casesaisie, &QLineEdit::textEdited, this, [this](const QString &t) { m_saisie->texteSaisie = t; });
    m_combo = new QComboBox(m_table->viewport());
    m_combo->setObjectName(QStringLiteral("ComboSaisie"));
    m_combo->addItems({QStringLiteral("F"), QStringLiteral("€")});
    m_combo->setToolTip(QStringLiteral("F:francs E:euros"));
    m_combo->hide();
    m_combo->installEventFilter(this);
    // The list's text is copied only while it is the open editor. montrerEditeur blocks this
    // signal when it loads the list from the model.
    connect(m_combo, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (m_saisie->listeVisible)
            m_saisie->monnaieListe = t;
    });
    m_poignee = new PoigneeRecopie(m_table->viewport());
    m_poignee->setObjectName(QStringLiteral("BoutonTirer"));
    m_poignee->setToolTip(QStringLiteral("Etendre pour recopier. Bouton droit=menu."));
    m_poignee->setCursor(Qt::SizeVerCursor);
    m_poignee->setFocusPolicy(Qt::NoFocus);
    // Le bouton droit sur la poignée ouvre son propre menu ; l'événement de
    // menu contextuel qui le suit ne doit pas remonter au tableau, qui
    // ouvrirait « Copier le tableau » par-dessus.
    m_poignee->setContextMenuPolicy(Qt::PreventContextMenu);
    m_poignee->hide();
    m_poignee->installEventFilter(this);

    // Totaux sous leurs colonnes.
    m_zoneTotaux = new QWidget(this);
    m_zoneTotaux->setFixedHeight(24);
    // Builds a bold label inside the totals strip. Alignment is horizontal only; vertical centring
    // is added here.
    auto etiquette = [this](const char *nom, Qt::Alignment a) {
        auto *l = new QLabel(m_zoneTotaux);
        l->setObjectName(QString::fromLatin1(nom));
        l->setAlignment(a | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    m_totalDu = etiquette("Totaldu", Qt::AlignRight);
    m_monnaieDu = etiquette("MonnaieDu", Qt::AlignLeft);
    m_totalRegle = etiquette("Totalregle", Qt::AlignRight);
    m_monnaieReglee = etiquette("MonnaieReglee", Qt::AlignLeft);
    // Resizing a column moves the totals placed under it.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, &PageLoyers::placerTotaux);

    auto *indication = new QLabel(QStringLiteral("Bouton droit=menu"), this);
    indication->setStyleSheet(QStringLiteral("color: #555;"));
    m_partiel = new QLabel(TextePartiel, this);
    m_partiel->setObjectName(QStringLiteral("LabelPartiel2"));
    // A child of the warning label, so it moves and hides with that label.
    m_pastille = new QLabel(m_partiel);
    m_pastille->setObjectName(QStringLiteral("Labelpartiel1"));
    m_pastille->setAutoFillBackground(true);
    m_pastille->setStyleSheet(QStringLiteral("background: #80ff80; border: 1px solid #4a4;"));
    {
        // La pastille verte se glisse dans le blanc laissé par la phrase.
        const QFontMetrics fm(m_partiel->font());
        const QString avant = QStringLiteral("Attention : les zones de saisie de couleur ");
        // x is the width of the prefix, ending with its first space. The swatch then covers five
        // of the seven spaces that follow, minus 2 pixels, and is never narrower than 10.
        const int x = fm.horizontalAdvance(avant);
        const int largeur = fm.horizontalAdvance(QStringLiteral("     ")) - 2;
        m_pastille->setGeometry(x + 1, 2, std::max(10, largeur), fm.height() - 2);
    }

    m_passeretape = new QPushButton(QStringLiteral("Vous pouvez passer à l'étape 3"), this);
    m_passeretape->setObjectName(QStringLiteral("Passeretape1"));
    m_passeretape->setIcon(IconeTheme(QStringLiteral("go-next")));
    QFont gras = m_passeretape->font();
    gras.setBold(true);
    m_passeretape->setFont(gras);
    CurseurMain(m_passeretape);
    EntreeCommeEspace(m_passeretape);
    m_imprimer = BoutonCommande(QStringLiteral("document-print"), QStringLiteral("Imprimer le tableau"), this);
    m_dossier = BoutonCommande(QStringLiteral("folder-open"), QStringLiteral("Liste des dossiers"), this);
    m_sauver = BoutonCommande(QStringLiteral("document-save"), QStringLiteral("Sauvegarder une simulation"), this);
    m_charger = BoutonCommande(QStringLiteral("document-open"), QStringLiteral("Recharger une simulation"), this);

    auto *ligneIndications = new QHBoxLayout;
    ligneIndications->addWidget(m_partiel);
    ligneIndications->addStretch();
    ligneIndications->addWidget(indication);
    auto *bas = new QHBoxLayout;
    bas->addWidget(m_dossier);
    bas->addWidget(m_charger);
    bas->addWidget(m_sauver);
    bas->addWidget(m_imprimer);
    bas->addStretch();
    bas->addWidget(m_passeretape);
    auto *page = new QVBoxLayout(this);
    page->addWidget(m_table, 1);
    page->setSpacing(4);
    page->addWidget(m_zoneTotaux);
    page->addLayout(ligneIndications);
    page->addLayout(bas);

    // First fill: loads the model, column widths, totals and a current cell.
    grillesRecalculees();
}

PoigneeRecopie *PageLoyers::poignee() const
{
    // m_poignee is always created as a PoigneeRecopie in the constructor. The header only stores
    // it as a QToolButton.
    return static_cast<PoigneeRecopie *>(m_poignee);
}

PageLoyers::~PageLoyers()
{
    // Empty functions, so the state no longer calls into this page once it is destroyed.
    m_etat.brancherSaisie({}, {});
}

void PageLoyers::appliquerLargeurs()
{
    AppliquerLargeurs(m_table, m_etat.GrilleTempo);
    placerTotaux();
}

// The edit flags are cleared directly, without going through ArreterSaisie, before the model
// reloads.
void PageLoyers::grillesRecalculees()
{
    cacherEditeur();
    m_saisie->SaisieEnCours = false;
    m_saisie->zoneTexteVisible = false;
    m_saisie->listeVisible = false;
    m_modele->rafraichir();
    appliquerLargeurs();
    rafraichirLibelles();
    placerCelluleCourante();
}

void PageLoyers::placerCelluleCourante()
{
    // Sans cellule courante, le clavier n'aurait rien à saisir : la première
    // ligne, colonne du loyer réglé, sans la sélectionner.
    if (m_table->currentIndex().isValid() || m_modele->rowCount() == 0)
        return;
    // NoUpdate makes the cell current without selecting it. A later clicTable then sees no
    // selection, so the other end of the range is the row itself.
    m_table->selectionModel()->setCurrentIndex(m_modele->index(0, SaisieEcheancier::ColonneMontant),
                                               QItemSelectionModel::NoUpdate);
}

bool PageLoyers::toucheSurTableau(QKeyEvent *touche)
{
    const QModelIndex courant = m_table->currentIndex();
    const int colonne = courant.isValid() ? courant.column() : -1;
    // Only the amount and currency columns can be typed into. Other keys are left to the table.
    if (colonne != SaisieEcheancier::ColonneMontant && colonne != SaisieEcheancier::ColonneMonnaie)
        return false;
    // Shortcuts such as Ctrl+C are left to the table.
    if (touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (touche->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
    case Qt::Key_Space:
        // La saisie s'ouvre sur le texte de la cellule, tout sélectionné.
        clicTable(courant);
        return true;
    default:
        break;
    }
    const QString t = touche->text();
    // Arrows, Tab and other keys without one printable character keep normal table navigation.
    if (t.size() != 1 || !t[0].isPrint())
        return false;
    const QChar c = t[0];
    const bool montant = colonne == SaisieEcheancier::ColonneMontant;
    // For example '5' or ',' in the amount column starts an edit; 'x' is returned to the table. In
    // the currency column only e, f or € start one.
    const bool admis = montant ? (c.isDigit() || QStringLiteral("+-,.").contains(c))
                               : QStringLiteral("eEfF€").contains(c);
    if (!admis)
        return false;
    // Le premier caractère tapé commence la saisie, comme dans un tableur :
    // l'éditeur s'ouvre et reçoit la touche elle-même.
    clicTable(courant);
    QWidget *editeur = montant ? static_cast<QWidget *>(m_casesaisie) : static_cast<QWidget *>(m_combo);
    // cliquer may refuse to open an editor. The key is resent only if one is shown. Because
    // montrerEditeur selects all the text, a resent '5' replaces the cell text. The copy also
    // passes through this page's filter on the editor.
    if (editeur->isVisible()) {
        QKeyEvent copie(QEvent::KeyPress, touche->key(), touche->modifiers(), t);
        QCoreApplication::sendEvent(editeur, &copie);
    }
    return true;
}

void PageLoyers::rafraichirLibelles()
{
    // Labels only mirror the state's strings. The state computes the totals.
    m_totalDu->setText(m_etat.Totaldu);
    m_monnaieDu->setText(m_etat.MonnaieDu);
    m_totalRegle->setText(m_etat.Totalregle);
    m_monnaieReglee->setText(m_etat.MonnaieReglee);
    m_partiel->setVisible(m_etat.PartielVisible);
    m_passeretape->setVisible(m_etat.PasseretapeVisible(1));
    placerTotaux();
}

// Converts a column's viewport x into totals-strip coordinates. Example: table at x 0 with frame
// 1, strip at x 0, column at viewport x 300 gives a label at x 301.
void PageLoyers::placerTotaux()
{
    const int origine = m_table->x() + m_table->frameWidth() - m_zoneTotaux->x();
    auto placer = [&](QLabel *l, int colonne, int largeurMin) {
        const int x = origine + m_table->columnViewportPosition(colonne);
        const int w = std::max(m_table->columnWidth(colonne), largeurMin);
        l->setGeometry(x, 0, w, m_zoneTotaux->height());
    };
    placer(m_totalDu, ColTempo::LoyerDu, 0);
    // The currency labels get at least 20 pixels, even under a narrower column.
    placer(m_monnaieDu, ColTempo::MonnaieDu, 20);
    placer(m_totalRegle, ColTempo::LoyerRegle, 0);
    placer(m_monnaieReglee, ColTempo::MonnaieRegle, 20);
    // Un total trop long pour sa colonne déborde vers la gauche plutôt que d'être coupé.
    for (QLabel *l : {m_totalDu, m_totalRegle}) {
        // Example: a total that needs 80 pixels in a 60-pixel label at x 301 moves to x 281 with
        // width 80. Its right edge stays under the column.
        const int besoin = l->fontMetrics().horizontalAdvance(l->text()) + 4;
        if (besoin > l->width())
            l->setGeometry(l->x() + l->width() - besoin, 0, besoin, l->height());
    }
}

void PageLoyers::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placerTotaux();
}

QRect PageLoyers::rectCellule(int ligne, int colonne) const
{
    // Takes a grid row. Example: with one fixed row, grid row 5 is model row 4.
    return m_table->visualRect(m_modele->index(ligne - m_etat.GrilleTempo.lignesFixes(), colonne));
}

void PageLoyers::montrerEditeur()
{
    const SaisieEcheancier &s = *m_saisie;
    QRect editeur;
    // SaisieEcheancier decides which editor is open. With neither flag set, nothing is shown, not
    // even the handle.
    if (s.zoneTexteVisible) {
        editeur = rectCellule(s.LigneSaisie, SaisieEcheancier::ColonneMontant);
        m_casesaisie->setGeometry(editeur);
        m_casesaisie->setText(s.texteSaisie);
        m_casesaisie->show();
        m_casesaisie->raise();
        m_casesaisie->setFocus();
        m_casesaisie->selectAll();
        m_combo->hide();
    } else if (s.listeVisible) {
        const QRect cellule = rectCellule(s.LigneSaisie, SaisieEcheancier::ColonneMonnaie);
        // The list is at least 48 pixels wide, so it may spill past a narrow currency cell.
        const QSize taille(std::max(48, m_combo->sizeHint().width()), cellule.height());
        editeur = QRect(cellule.topLeft(), taille);
        m_combo->setGeometry(editeur);
        {
            const QSignalBlocker blocage(m_combo);
            // Any value other than "F" shows €.
            m_combo->setCurrentIndex(s.monnaieListe == QStringLiteral("F") ? 0 : 1);
        }
        m_combo->show();
        m_combo->raise();
        m_combo->setFocus();
        m_casesaisie->hide();
    } else {
        return;
    }
    // The handle sits in the editor's bottom-right corner. Example: editor right 199, bottom 59
    // puts the square at 194,54 and the mouse zone at 190,50, 14 pixels wide.
    poignee()->placer(QRect(editeur.right() - TaillePoignee + 1, editeur.bottom() - TaillePoignee + 1,
                            TaillePoignee, TaillePoignee));
    m_poignee->show();
    m_poignee->raise();
}

void PageLoyers::cacherEditeur()
{
    // Focus is read before hiding, because hiding a focused child moves focus. It is returned to
    // the table only if an editor had it, so closing from elsewhere takes nobody's focus.
    const bool avaitFocus = m_casesaisie->hasFocus() || m_combo->hasFocus();
    m_casesaisie->hide();
    m_combo->hide();
    m_poignee->hide();
    if (avaitFocus)
        m_table->setFocus();
}

void PageLoyers::apresSaisie(int premiereLigne, int derniereLigne)
{
    // Rows above lignesFixes are not in the model. Example: one fixed row, 10 grid rows, range
    // 0–12 becomes 1–9. The totals are refreshed even when the range is empty.
    const int f = m_etat.GrilleTempo.lignesFixes();
    premiereLigne = std::max(premiereLigne, f);
    derniereLigne = std::min(derniereLigne, m_etat.GrilleTempo.lignes() - 1);
    if (premiereLigne <= derniereLigne)
        m_modele->cellulesChangees(premiereLigne, derniereLigne, SaisieEcheancier::ColonneMontant,
                                   SaisieEcheancier::ColonneMonnaie);
    rafraichirLibelles();
}

void PageLoyers::ArreterSaisie()
{
    if (!m_saisie->SaisieEnCours)
        return;
    // Read before the call so the rows repainted are the ones that were being edited.
    const int a = std::min(m_saisie->LigneSaisie, m_saisie->LigneSelection);
    const int b = std::max(m_saisie->LigneSaisie, m_saisie->LigneSelection);
    m_saisie->ArreterSaisie();
    cacherEditeur();
    apresSaisie(a, b);
}

void PageLoyers::clicTable(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int f = m_etat.GrilleTempo.lignesFixes();
    // Converts to a grid row. The other end of the range is the far edge of the selection.
    // Example: one fixed row, rows 3–7 selected, click on row 3 gives ligne 4 and autreBout 8.
    const int ligne = index.row() + f;
    int autreBout = ligne;
    const QItemSelection selection = m_table->selectionModel()->selection();
    if (!selection.isEmpty()) {
        const QItemSelectionRange &plage = selection.first();
        autreBout = (plage.top() + f == ligne ? plage.bottom() : plage.top()) + f;
    }
    const int a = std::min(m_saisie->LigneSaisie, m_saisie->LigneSelection);
    const int b = std::max(m_saisie->LigneSaisie, m_saisie->LigneSelection);
    const bool etaitOuvert = m_saisie->SaisieEnCours;
    const bool ouvert = m_saisie->cliquer(ligne, index.column(), autreBout);
    // A previously open edit is closed and its rows repainted before the new editor appears.
    if (etaitOuvert) {
        cacherEditeur();
        apresSaisie(a, b);
    }
    if (ouvert)
        montrerEditeur();
}

// mouvement is one of pg, pd, ph or pb. The old range is repainted whether or not the move leaves
// an editor open.
void PageLoyers::deplacer(bool (SaisieEcheancier::*mouvement)())
{
    const int a = std::min(m_saisie->LigneSaisie, m_saisie->LigneSelection);
    const int b = std::max(m_saisie->LigneSaisie, m_saisie->LigneSelection);
    const bool ouvert = ((*m_saisie).*mouvement)();
    cacherEditeur();
    apresSaisie(a, b);
    if (!ouvert)
        return;
    const int f = m_etat.GrilleTempo.lignesFixes();
    const QModelIndex cible = m_modele->index(m_saisie->ligneCourante - f, m_saisie->colonneCourante);
    // Une ligne cachée sous le bord bas (ou sur le point de l'être) ou au-dessus
    // devient la première ligne visible.
    const int haut = m_table->rowViewportPosition(cible.row());
    const int hauteur = m_table->rowHeight(cible.row());
    // Example: viewport 400 high, row top 370, height 20 gives 410 > 400, so the view scrolls.
    // Doubling the height keeps one row of margin below.
    if (m_table->viewport()->height() < haut + 2 * hauteur || haut < 0) {
        m_defilementInterne = true;
        m_table->scrollTo(cible, QAbstractItemView::PositionAtTop);
        m_defilementInterne = false;
    }
    // The selection follows the editor, so the next clicTable computes its range from the new
    // cell.
    m_table->selectionModel()->setCurrentIndex(cible, QItemSelectionModel::ClearAndSelect);
    montrerEditeur();
}

void PageLoyers::menuPoignee(const QPoint &global)
{
    const int a = std::min(m_saisie->LigneSaisie, m_saisie->LigneSelection);
    const int b = std::max(m_saisie->LigneSaisie, m_saisie->LigneSelection);
    // The edit is closed and repainted before the menu opens, so neither editor nor handle stays
    // over the menu.
    m_saisie->ouvrirMenuPoignee();
    cacherEditeur();
    apresSaisie(a, b);
    QMenu menu(this);
    QAction *douze = menu.addAction(QStringLiteral("Copier sur 12 mois"));
    QAction *bas = menu.addAction(QStringLiteral("Copier complètement vers le bas"));
    QAction *haut = menu.addAction(QStringLiteral("Copier complétement vers le haut"));
    // Copying over 12 months and copying fully down are enabled by the same test.
    douze->setEnabled(m_saisie->copierVersLeBasPossible());
    bas->setEnabled(m_saisie->copierVersLeBasPossible());
    haut->setEnabled(m_saisie->copierVersLeHautPossible());
    QAction *choix = menu.exec(global);
    if (!choix)
        return;
    // The index follows the order the actions were added: 0, 1, 2. A copy can reach any row, so
    // the whole grid is repainted; apresSaisie clamps row 1 to lignesFixes.
    m_saisie->Copier(choix == douze ? 0 : choix == bas ? 1 : 2);
    apresSaisie(1, m_etat.GrilleTempo.lignes() - 1);
}

void PageLoyers::finirTirage(bool remplir)
{
    if (!m_tirage)
        return;
    m_tirage = false;
    if (!remplir) {
        // A cancelled drag puts the square back at its starting corner and size.
        poignee()->placer(QRect(m_poigneeDepart, QSize(TaillePoignee, TaillePoignee)));
        return;
    }
    // The start row is read before tirerPoignee so the repainted range covers both the source row
    // and the new selection end.
    const int a0 = m_saisie->ligneCourante;
    const double H = m_table->verticalHeader()->defaultSectionSize();
    // Passes the bar length in pixels with the default row height and the drag direction.
    m_saisie->tirerPoignee(m_hauteurBarre, H, m_barreVersLeBas);
    const int a = std::min(a0, m_saisie->LigneSelection);
    const int b = std::max(a0, m_saisie->LigneSelection);
    cacherEditeur();
    apresSaisie(a, b);
}

bool PageLoyers::eventFilter(QObject *objet, QEvent *evenement)
{
    // The result is returned as is; unconsumed keys go on to the table.
    if (objet == m_table && evenement->type() == QEvent::KeyPress)
        return toucheSurTableau(static_cast<QKeyEvent *>(evenement));
    if (objet == m_table && evenement->type() == QEvent::FocusIn)
        placerCelluleCourante();
    if (objet == m_table->viewport() && evenement->type() == QEvent::MouseButtonRelease) {
        const auto *souris = static_cast<QMouseEvent *>(evenement);
        // The press has already moved the current index. The release opens the edit there and
        // returns false so the view still handles it.
        if (souris->button() == Qt::LeftButton)
            clicTable(m_table->currentIndex());
        return false;
    }
    if ((objet == m_casesaisie || objet == m_combo) && evenement->type() == QEvent::KeyPress) {
        const auto *touche = static_cast<QKeyEvent *>(evenement);
        switch (touche->key()) {
        case Qt::Key_Return:
        // Enter commits. The arrows commit and move to the neighbouring cell.
        case Qt::Key_Enter: ArreterSaisie(); return true;
        case Qt::Key_Left: deplacer(&SaisieEcheancier::pg); return true;
        case Qt::Key_Right: deplacer(&SaisieEcheancier::pd); return true;
        // Dans la liste, haut et bas ne changent pas la monnaie : ils déplacent.
        case Qt::Key_Up: deplacer(&SaisieEcheancier::ph); return true;
        case Qt::Key_Down: deplacer(&SaisieEcheancier::pb); return true;
        default: break;
        }
        const QString t = touche->text();
        if (objet == m_combo) {
            // 'e' picks € in the list. Other keys go to the list's own handling.
            if (t.size() == 1 && (t[0] == u'e' || t[0] == u'E')) {
                m_combo->setCurrentIndex(1);
                return true;
            }
            return false;
        }
        // Characters refused for an amount are swallowed.
        return t.size() == 1 && SaisieEcheancier::toucheRefuseeMontant(t[0]);
    }
    if (objet == m_poignee) {
        switch (evenement->type()) {
        // Swallowed together with PreventContextMenu, so the table's copy menu does not open over
        // the handle's menu.
        case QEvent::ContextMenu: return true;
        case QEvent::MouseButtonPress: {
            const auto *souris = static_cast<QMouseEvent *>(evenement);
            if (souris->button() == Qt::RightButton) {
                menuPoignee(souris->globalPosition().toPoint());
                return true;
            }
            if (souris->button() == Qt::LeftButton) {
                // A left press starts a drag from the handle's visible corner. While the button is
                // held, the handle keeps receiving the moves.
                m_tirage = true;
                m_poigneeDepart = poignee()->visible().topLeft();
                m_hauteurBarre = 0;
                m_barreVersLeBas = true;
                return true;
            }
            return false;
        }
        case QEvent::MouseMove: {
            if (!m_tirage)
                return false;
            const auto *souris = static_cast<QMouseEvent *>(evenement);
            const QPoint global = souris->globalPosition().toPoint();
            const QPoint p = m_table->viewport()->mapFromGlobal(global);
            // Example: start y 100, cursor y 160 gives a downward bar at y 100, 60 high. Cursor y
            // 70 gives an upward bar at y 70, 30 high. The height is never below TaillePoignee.
            if (m_table->viewport()->rect().contains(p)) {
                const int haut = m_poigneeDepart.y();
                m_barreVersLeBas = p.y() >= haut;
                m_hauteurBarre = m_barreVersLeBas ? p.y() - haut : haut - p.y();
                poignee()->placer(QRect(m_poigneeDepart.x(), m_barreVersLeBas ? haut : p.y(), LargeurBarre,
                                        std::max(m_hauteurBarre, TaillePoignee)));
                return true;
            }
            // Au-dessus de la page hors du tableau, des onglets, des totaux ou des
            // images d'enregistrement : la recopie s'arrête là, avec la barre telle
            // qu'elle était sur le tableau. Les autres contrôles ne font rien.
            QWidget *sous = QApplication::widgetAt(global);
            // Walks from the widget under the cursor up through its parents. Totals, save and load
            // buttons, the registered end widgets, or bare page background directly under the
            // cursor finish the drag and fill. The walk stops at the page itself.
            for (QWidget *w = sous; w; w = w->parentWidget()) {
                const bool fin = w == m_totalDu || w == m_totalRegle || w == m_zoneTotaux || w == m_sauver ||
                                 w == m_charger || m_finsDeTirage.contains(w) || (w == this && w == sous);
                if (fin) {
                    finirTirage(true);
                    break;
                }
                if (w == this)
                    break;
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!m_tirage)
                return false;
            const auto *souris = static_cast<QMouseEvent *>(evenement);
            const QPoint p = m_table->viewport()->mapFromGlobal(souris->globalPosition().toPoint());
            // Released inside the viewport, the copy fills. Released outside, the handle goes back
            // to its start.
            finirTirage(m_table->viewport()->rect().contains(p));
            return true;
        }
        default: return false;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}
