/*
 * Runs the modal list of dossiers: the ListeDossiers object holds the rows, the current line and
 * the chosen file, ModeleGrille shows its grid in a QTableView, and this dialog turns clicks, keys
 * and menu commands into calls on the list. Every action first needs a current line, then calls
 * the list and redraws through rafraichir, which reselects that line in the view. View rows and
 * list lines differ by `lignesFixes()`, added going to the list and subtracted coming back.
 * ChoisirDossier creates the dialog on the stack, runs it and returns the file name the list kept.
 */
#include "FrmDossier.h"

#include "Apparence.h"
#include "shell/VaronelBas.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Taille de la fenêtre : 9630 × 5565 twips, barre de titre comprise.
constexpr int LargeurTwips = 9630;
constexpr int HauteurTwips = 5565;
constexpr int HauteurBarreTitre = 28;

// Curseur d'attente le temps d'une lecture du dossier, toujours rendu.
struct CurseurAttente {
    // Sets the wait cursor on construction and restores it in the destructor, so the cursor comes
    // back even if the read throws.
    CurseurAttente() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CurseurAttente() { QApplication::restoreOverrideCursor(); }
    CurseurAttente(const CurseurAttente &) = delete;
    CurseurAttente &operator=(const CurseurAttente &) = delete;
};
} // namespace

// `m_modele` is built from `m_liste.grille()`, which works only because `m_liste` is declared
// before `m_modele` and is therefore constructed first.
FrmDossier::FrmDossier(Dialogues &dialogues, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_liste(dialogues), m_modele(&m_liste.grille())
{
    setObjectName(QStringLiteral("FrmDossier"));
    setWindowTitle(TextesListe::Titre);
    setModal(true);

    m_grille = new QTableView(this);
    m_grille->setObjectName(QStringLiteral("Grille"));
    m_grille->setModel(&m_modele);
    m_grille->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grille->setTabKeyNavigation(false);
    m_grille->setWordWrap(false);
    m_grille->setCornerButtonEnabled(false);
    m_grille->verticalHeader()->hide();
    m_grille->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grille->verticalHeader()->setDefaultSectionSize(21);
    QHeaderView *entetes = m_grille->horizontalHeader();
    entetes->setSectionsClickable(false);
    entetes->setHighlightSections(false);
    entetes->setSectionResizeMode(QHeaderView::Interactive);
    entetes->setStretchLastSection(true);
    // A column width of 0 twips in the list's grid hides the column; any other width is converted
    // to pixels for the view.
    for (int c = 0; c < ColListe::Nombre; ++c) {
        const int twips = m_liste.grille().largeur(c);
        if (twips == 0)
            m_grille->setColumnHidden(c, true);
        else
            m_grille->setColumnWidth(c, ModeleGrille::pixelsDepuisTwips(twips));
    }
    m_grille->setStyleSheet(QStringLiteral("QTableView { gridline-color: #b8b8b8; "
                                           "selection-background-color: #9cc3e6; selection-color: black; }"));
    CurseurMain(m_grille->viewport());
    CurseurMain(entetes);
    // Mouse events reach the viewport and the keyboard menu key reaches the table itself, so both
    // need the filter.
    m_grille->viewport()->installEventFilter(this);
    m_grille->installEventFilter(this);

    m_aide = new QLabel(TextesListe::Aide, this);
    m_aide->setObjectName(QStringLiteral("Label1"));
    m_aide->setTextFormat(Qt::PlainText);
    m_aide->setStyleSheet(QStringLiteral("color: #555;"));

    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(8, 8, 8, 6);
    disposition->setSpacing(5);
    disposition->addWidget(m_grille, 1);
    disposition->addWidget(m_aide);

    // Les commandes du menu ont aussi leur touche, sur la fenêtre entière.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ContextMenu"));
    // Each command is added to the menu and to the dialog itself, so with
    // WidgetWithChildrenShortcut its keys work whenever the focus is inside the dialog, even with
    // the menu closed.
    const auto commande = [this](const QString &objet, const QString &texte, const QIcon &icone,
                                 const QList<QKeySequence> &touches, void (FrmDossier::*faire)()) {
        QAction *a = m_menu->addAction(icone, texte);
        a->setObjectName(objet);
        a->setShortcuts(touches);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, faire);
        return a;
    };
    m_charge = commande(QStringLiteral("MnuCharge"), TextesListe::MnuCharge,
                        IconeTheme(QStringLiteral("document-open")),
                        {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, &FrmDossier::charger);
    m_supprime = commande(QStringLiteral("MnuSupprime"), TextesListe::MnuSupprime,
                          IconeTheme(QStringLiteral("edit-delete")), {QKeySequence(QKeySequence::Delete)},
                          &FrmDossier::supprimer);
    m_duplique = commande(QStringLiteral("MnuDuplique"), TextesListe::MnuDuplique,
                          IconeTheme(QStringLiteral("edit-copy")), {}, &FrmDossier::dupliquer);
    m_rename = commande(QStringLiteral("MnuRename"), TextesListe::MnuRename,
                        IconeTheme(QStringLiteral("edit-rename"), QStringLiteral("accessories-text-editor")),
                        {QKeySequence(Qt::Key_F2)}, &FrmDossier::renommer);
    // Marks Load as the menu's default entry, the same action as a double-click.
    m_menu->setDefaultAction(m_charge);

    connect(m_grille, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        // Converts the view row to a list line before loading, since the list counts its fixed
        // rows and the view does not.
        m_liste.setLigneCourante(i.row() + m_liste.grille().lignesFixes());
        charger();
    });
    // Double-clicking a header sorts the list on that column, then the grid is redrawn with the
    // current line kept in view.
    connect(entetes, &QHeaderView::sectionDoubleClicked, this, [this](int colonne) {
        m_liste.Trier(colonne);
        rafraichir();
    });
    // Keeps the list's current line in step with the view, whether it was moved by the mouse or by
    // the keyboard.
    connect(m_grille->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (i.isValid())
                    m_liste.setLigneCourante(i.row() + m_liste.grille().lignesFixes());
            });

    // The twips size includes the title bar, so its height is taken off the client height.
    setFixedSize(ModeleGrille::pixelsDepuisTwips(LargeurTwips),
                 ModeleGrille::pixelsDepuisTwips(HauteurTwips) - HauteurBarreTitre);
    Chargerdossier();
}

void FrmDossier::Chargerdossier()
{
    {
        const CurseurAttente attente;
        m_liste.Chargerdossier();
    }
    rafraichir();
}

void FrmDossier::rafraichir()
{
    m_modele.rafraichir();
    if (!m_liste.aLigneCourante())
        return;
    // Maps the list's current line back to a view row by subtracting the fixed rows, then selects
    // that whole row.
    const QModelIndex i = m_modele.index(m_liste.ligneCourante() - m_liste.grille().lignesFixes(), 0);
    m_grille->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    m_grille->scrollTo(i);
}

void FrmDossier::charger()
{
    if (!m_liste.aLigneCourante())
        return;
    SonBouton();
    // The dialog closes with Accepted only when the list reports that the load succeeded;
    // otherwise it stays open.
    if (m_liste.Charger())
        accept();
}

void FrmDossier::supprimer()
{
    if (!m_liste.aLigneCourante())
        return;
    SonBouton();
    // The grid is redrawn only when the list reports that the deletion happened.
    if (m_liste.Supprimer())
        rafraichir();
}

void FrmDossier::dupliquer()
{
    if (!m_liste.aLigneCourante())
        return;
    SonBouton();
    // Duplicating always redraws, whatever the list did.
    m_liste.Dupliquer();
    rafraichir();
}

void FrmDossier::renommer()
{
    if (!m_liste.aLigneCourante())
        return;
    SonBouton();
    if (m_liste.Renommer())
        rafraichir();
}

void FrmDossier::ouvrirMenu(const QPoint &global)
{
    // Le menu agit sur la ligne courante : sans ligne de données, pas de menu.
    if (m_liste.aLigneCourante())
        m_menu->exec(global);
}

bool FrmDossier::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == m_grille->viewport()) {
        switch (evenement->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Le bouton droit ouvre le menu sans changer la ligne courante.
            auto *souris = static_cast<QMouseEvent *>(evenement);
            // A left or middle click goes on to the view as usual; a right click is swallowed so
            // the selection does not move and the view never sees it.
            if (souris->button() != Qt::RightButton)
                break;
            // Only the press opens the menu; a right double-click is swallowed without opening a
            // second one.
            if (evenement->type() == QEvent::MouseButtonPress)
                ouvrirMenu(souris->globalPosition().toPoint());
            return true;
        }
        case QEvent::ContextMenu:
            // Déjà ouvert à l'appui du bouton droit.
            if (static_cast<QContextMenuEvent *>(evenement)->reason() == QContextMenuEvent::Mouse)
                return true;
            break;
        default:
            break;
        }
    } else if (objet == m_grille && evenement->type() == QEvent::ContextMenu) {
        // Touche « menu » du clavier : le menu s'ouvre sur la ligne courante.
        const QModelIndex i = m_grille->currentIndex();
        const QRect r = m_grille->visualRect(i);
        // With no current index the menu opens at the viewport's top-left corner.
        ouvrirMenu(m_grille->viewport()->mapToGlobal(i.isValid() ? r.center() : QPoint(0, 0)));
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void FrmDossier::showEvent(QShowEvent *evenement)
{
    // Centrée sur l'écran, comme à chaque ouverture.
    if (!m_centree) {
        m_centree = true;
        if (QScreen *ecran = screen()) {
            QRect cadre = frameGeometry();
            cadre.moveCenter(ecran->availableGeometry().center());
            move(cadre.topLeft());
        }
    }
    QDialog::showEvent(evenement);
}

QString ChoisirDossier(QWidget *parent, Dialogues &dialogues)
{
    FrmDossier fenetre(dialogues, parent);
    fenetre.exec();
    // The name is read whether the dialog was accepted or closed; it is empty when nothing is to
    // be loaded.
    return fenetre.DossierACharger();
}
