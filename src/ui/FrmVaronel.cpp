/*
 * Runs the main window: a bar of buttons, the dossier name and four tabs that sit on top of
 * EtatVaronel, with CommandesDossier for load and save and CommandesCourriers for the letters. The
 * bail and maintenance pages are built at once; the loans and balance pages are built later by
 * construirePages, either at the tab bar's first paint or on first need, and they wait in the
 * hidden `m_reserve` widget until placerPages moves them into their tabs and deletes it. Tab
 * changes go both ways: the user's choice is passed to the state, and the state's choice is
 * applied with `m_changementParCode` set so it is not echoed back. Signals from the state trigger
 * the refresh methods, which skip the lazy pages until they exist.
 */
#include "FrmVaronel.h"

#include "Apparence.h"
#include "CommandesCourriers.h"
#include "FrmCalendrier.h"
#include "FrmConsult.h"
#include "MajIndicesQt.h"
#include "FrmDossier.h"
#include "Impression.h"
#include "ModeleGrille.h"
#include "PageBail.h"
#include "PageLoyers.h"
#include "PageMaintenance.h"
#include "PageSolde.h"
#include "etat/CommandesDossier.h"
#include "indices/IndicesEnService.h"
#include "output/CopiePressePapiers.h"
#include "shell/Commun.h"
#include "etat/Demarrage.h"
#include "shell/Dialogues.h"
#include "shell/Environnement.h"
#include "etat/EtatVaronel.h"
#include "etat/Reglages.h"
#include "shell/VaronelBas.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Used as the window title and as the title of this window's messages.
const QString Titre = QStringLiteral("Varonel : Calcul de solde de tous comptes");
}

const QString FrmVaronel::TexteCopieFaite = QStringLiteral("Solde copié dans le presse-papiers");

FrmVaronel::FrmVaronel(EtatVaronel &etat, IndicesEnService &indices, Dialogues &dialogues, QWidget *parent)
    : QMainWindow(parent), m_etat(etat), m_indices(indices), m_dialogues(dialogues),
      m_commandes(std::make_unique<CommandesDossier>(etat))
{
    setWindowTitle(Titre);
    // Bordure fixe, sans agrandissement ni réduction.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    // Les largeurs de texte des calculs sont mesurées dans la police de la fenêtre.
    const QFontMetrics mesure(font());
    // Text widths are measured in pixels with a copy of this font's metrics and handed to the
    // state in twips.
    m_etat.setLargeurTexte(LargeurTexteMemorisee(
        [mesure](const QString &t) { return ModeleGrille::twipsDepuisPixels(mesure.horizontalAdvance(t)); }));

    auto *central = new QWidget(this);
    auto *barre = new QHBoxLayout;
    auto *calendrier = BoutonImage(QStringLiteral("x-office-calendar"), QStringLiteral("Calendrier"), central);
    calendrier->setObjectName(QStringLiteral("Calendrier"));
    auto *calculatrice =
        BoutonImage(QStringLiteral("accessories-calculator"), QStringLiteral("Calculatrice"), central);
    calculatrice->setObjectName(QStringLiteral("calculatrice"));
    auto *aide = BoutonImage(QStringLiteral("help-browser"), QStringLiteral("Aide (ou F1)"), central);
    aide->setObjectName(QStringLiteral("Picture1"));
    m_nomDossier = new QLabel(central);
    m_nomDossier->setObjectName(QStringLiteral("LabelNomdudossier"));
    m_nomDossier->setStyleSheet(QStringLiteral("color: #1f4e79;"));
    barre->addWidget(calendrier);
    barre->addWidget(calculatrice);
    barre->addWidget(aide);
    barre->addSpacing(16);
    barre->addWidget(m_nomDossier, 1);

    m_onglets = new QTabWidget(central);
    m_onglets->setObjectName(QStringLiteral("Onglets"));
    // The hidden parent holds the pages until placerPages moves them into their tabs.
    m_reserve = new QWidget(this);
    m_reserve->hide();
    m_pageBail = new PageBail(etat.bail(), m_reserve);
    m_pageMaintenance = new PageMaintenance(EtatVaronel::TexteVersion(), m_reserve);
    for (const QString &titre : {QStringLiteral("1 - Bail"), QStringLiteral("2 - Saisie des loyers"),
                                 QStringLiteral("3 - Solde de tous comptes"), QStringLiteral("Maintenance")}) {
        auto *place = new QWidget;
        (new QVBoxLayout(place))->setContentsMargins(0, 0, 0, 0);
        m_onglets->addTab(place, titre);
    }
    // Entré dans son onglet après coup, le premier ne se met en page qu'une
    // fois, à l'apparition, ses listes remplies.
    m_onglets->widget(0)->layout()->addWidget(m_pageBail);
    // La barre des onglets se peint dans la première image, quel que soit l'onglet montré.
    m_onglets->tabBar()->installEventFilter(this);

    auto *disposition = new QVBoxLayout(central);
    disposition->addLayout(barre);
    disposition->addWidget(m_onglets, 1);
    setCentralWidget(central);
    // --- Événements vers l'état
    connect(m_onglets, &QTabWidget::currentChanged, this, [this](int i) {
        if (i > 0)
            placerPages();
        // Une date tapée juste avant compte pour le calcul.
        m_pageBail->validerChoixEnAttente();
        // When the state itself asked for the tab, it is not told back about its own choice.
        if (!m_changementParCode)
            m_etat.SelectionnerOnglet(i);
        apresChangementOnglet();
    });
    // The flag is set only for the duration of setCurrentIndex, which emits currentChanged
    // synchronously, so the handler above can see it.
    connect(&m_etat, &EtatVaronel::ongletSelectionne, this, [this](int i) {
        m_changementParCode = true;
        m_onglets->setCurrentIndex(i);
        m_changementParCode = false;
    });
    // Onglets au clavier, où que soit le focus : Ctrl+Tab et Ctrl+PgSuiv vers
    // la droite, avec Maj ou Ctrl+PgPréc vers la gauche ; un onglet fermé est sauté.
    const auto raccourci = [this](const QKeySequence &touches, int sens) {
        auto *r = new QShortcut(touches, this);
        connect(r, &QShortcut::activated, this, [this, sens] { ongletVoisin(sens); });
    };
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    raccourci(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    raccourci(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
    connect(&m_etat, &EtatVaronel::etapesModifiees, this, &FrmVaronel::rafraichirEtapes);
    connect(&m_etat, &EtatVaronel::libellesModifies, this, &FrmVaronel::rafraichirLibelles);
    connect(&m_etat, &EtatVaronel::grillesModifiees, this, &FrmVaronel::grillesRecalculees);
    connect(m_pageBail->Passeretape0(), &QPushButton::clicked, this, [this] { m_etat.CliquerPasseretape(0); });
    connect(m_pageBail, &PageBail::calendrierDemande, this, &FrmVaronel::calendrierBail);
    connect(calendrier, &QToolButton::clicked, this, &FrmVaronel::Calendrier);
    connect(calculatrice, &QToolButton::clicked, this, &FrmVaronel::Calculatrice);
    connect(aide, &QToolButton::clicked, this, &FrmVaronel::Aide);
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &FrmVaronel::Aide);

    // --- Commandes du dossier
    m_commandes->SauverPosition = [this] { sauverPosition(); };
    connect(m_pageBail->charger1(), &QToolButton::clicked, this, [this] { m_commandes->Recharger(); });
    connect(m_pageBail->Effacer(), &QToolButton::clicked, this, [this] {
        m_commandes->EffacerTout();
        apresInitialisation();
    });
    connect(m_pageBail->Dossier0(), &QToolButton::clicked, this, &FrmVaronel::choisirDossier);

    m_courriers = new CommandesCourriers(m_etat, m_dialogues, this);
    connect(m_pageBail->Parties(), &QToolButton::clicked, m_courriers, &CommandesCourriers::ModifierParties);

    // --- Maintenance
    PageMaintenance *m = m_pageMaintenance;
    connect(m->CheckBoutonSonore(), &QCheckBox::toggled, this,
            [](bool coche) { Reglages::Ecrire(Reglages::BoutonSonore, coche); });
    // Turning the indices update on or off goes through Demarrage, which gets the dialogs; the
    // other two boxes write their setting directly.
    connect(m->CheckMaj(0), &QCheckBox::toggled, this, [this](bool coche) { Demarrage::EcrireCheckMaj(coche, &m_dialogues); });
    connect(m->CheckMaj(1), &QCheckBox::toggled, this,
            [](bool coche) { Reglages::Ecrire(Reglages::MajAutoAppli, coche); });
    connect(m->Consulter(), &QPushButton::clicked, this, &FrmVaronel::ConsulterIndices);
    BrancherMajIndices(m, m_indices, m_etat, *m_commandes, m_dialogues, nullptr, [this] { FinProgramme(); });
    // The search for a new version is always disabled in this window.
    m->RechercherNouvelleVersion()->setEnabled(false);

    setFixedSize(1060, 720);
}

FrmVaronel::~FrmVaronel()
{
    // Plus rien ne doit arriver jusqu'ici pendant la destruction des onglets.
    disconnect(&m_etat, nullptr, this, nullptr);
    const auto enfants = findChildren<QObject *>();
    for (QObject *o : enfants)
        disconnect(o, nullptr, this, nullptr);
}

bool FrmVaronel::eventFilter(QObject *objet, QEvent *evenement)
{
    // La fenêtre peinte, les onglets cachés se mettent en place juste après.
    if (objet == m_onglets->tabBar() && evenement->type() == QEvent::Paint) {
        // The filter removes itself, so this runs for the first paint only.
        objet->removeEventFilter(this);
        // Deferred with a zero timer so the pages are placed after the first frame has been
        // painted; premierePeinture is emitted once they are in place.
        QTimer::singleShot(0, this, [this] {
            placerPages();
            emit premierePeinture();
        });
    }
    return QMainWindow::eventFilter(objet, evenement);
}

void FrmVaronel::construirePages()
{
    // Both pages are created together, so a non-null `m_pageLoyers` also means `m_pageSolde`
    // exists.
    if (m_pageLoyers)
        return;
    // Les deux onglets des tableaux sont les plus lourds à construire : ils
    // attendent la première peinture, ou le premier besoin (un onglet choisi, une commande).
    m_pageLoyers = new PageLoyers(m_etat, m_reserve);
    m_pageSolde = new PageSolde(m_etat, m_reserve);
    m_pageLoyers->setFinsDeTirage({m_onglets->tabBar(), m_pageBail, m_pageSolde, m_pageMaintenance});
    connect(m_pageLoyers->Passeretape1(), &QPushButton::clicked, this, [this] { m_etat.CliquerPasseretape(1); });
    connect(m_pageLoyers, &PageLoyers::copierTableauDemande, this, [this] { CopierTableau(true); });
    connect(m_pageSolde, &PageSolde::copierTableauDemande, this, [this] { CopierTableau(false); });
    connect(m_pageSolde->CopierLaGrille(), &QToolButton::clicked, this, &FrmVaronel::CopierBalance);
    connect(m_pageLoyers->sauver(), &QToolButton::clicked, this, [this] { m_commandes->Sauvegarder(); });
    connect(m_pageLoyers->charger0(), &QToolButton::clicked, this, [this] { m_commandes->Recharger(); });
    connect(m_pageLoyers->Dossier1(), &QToolButton::clicked, this, &FrmVaronel::choisirDossier);
    connect(m_pageSolde->ImprimerGrille(), &QToolButton::clicked, this,
            [this] { ImprimerSolde(this, m_etat, m_dialogues); });
    connect(m_pageLoyers->ImprimerTableauLoyers(), &QToolButton::clicked, this,
            [this] { ImprimerEcheancier(this, m_etat, m_dialogues); });
    m_courriers->brancherMenus(m_pageLoyers->ImprimerTableauLoyers(), m_pageSolde->ImprimerGrille());
    connect(m_pageLoyers, &PageLoyers::courrierRevisionDemande, this,
            [this](int ligne) { m_courriers->OuvrirCourrier(FrmCourrier::Revision, ligne); });
    // Chaque page se construit d'après l'état du moment : rien à rattraper.
}

// Any caller that needs the page gets it built first.
PageLoyers *FrmVaronel::pageLoyers()
{
    construirePages();
    return m_pageLoyers;
}

PageSolde *FrmVaronel::pageSolde()
{
    construirePages();
    return m_pageSolde;
}

void FrmVaronel::choisirDossier()
{
    SonBouton();
    // Typing in progress is stopped before the list opens; an empty name from the list is still
    // passed on to ChargerDepuisListe.
    m_etat.ArreterSaisie();
    m_commandes->ChargerDepuisListe(ChoisirDossier(this, m_dialogues));
}

void FrmVaronel::placerPages()
{
    // After the first call `m_reserve` is null, so placing the pages happens only once.
    if (!m_reserve)
        return;
    construirePages();
    // Starts at 1 because tab 0 already holds the bail page; adding a page to a tab's layout
    // reparents it, so deleting the reserve afterwards does not delete the pages.
    for (int i = 1; i < m_onglets->count(); ++i) {
        QWidget *page = pageOnglet(i);
        m_onglets->widget(i)->layout()->addWidget(page);
        page->show();
    }
    delete m_reserve;
    m_reserve = nullptr;
}

QWidget *FrmVaronel::pageOnglet(int i) const
{
    // The order follows the tabs; the loans and balance entries are null until construirePages has
    // run.
    const QList<QWidget *> pages{m_pageBail, m_pageLoyers, m_pageSolde, m_pageMaintenance};
    return i >= 0 && i < pages.size() ? pages[i] : nullptr;
}

void FrmVaronel::Initialiser()
{
    // The state is set up first, then any dossier named on the command line is loaded, then the
    // whole window is refreshed from the result.
    m_etat.Initialiser();
    m_commandes->ChargerLigneCommande();
    apresInitialisation();
}

void FrmVaronel::apresInitialisation()
{
    {
        // The blocker keeps the setting just read from being written straight back through the
        // toggled signal.
        const QSignalBlocker blocage(m_pageMaintenance->CheckBoutonSonore());
        m_pageMaintenance->CheckBoutonSonore()->setChecked(Reglages::Lire(Reglages::BoutonSonore));
    }
    restaurerPosition();
    rafraichirEtapes();
    rafraichirLibelles();
    grillesRecalculees();
    apresChangementOnglet();
}

void FrmVaronel::restaurerPosition()
{
    const QScreen *ecran = screen() ? screen() : QApplication::primaryScreen();
    const QRect disponible = ecran ? ecran->availableGeometry() : QRect(0, 0, 1280, 1024);
    const QSize taille = frameGeometry().size().expandedTo(size());
    // The default is the centre of the available area; with the 1280 × 1024 fallback and a 1060 ×
    // 720 window this gives (110, 152).
    QPoint centre((disponible.width() - taille.width()) / 2 + disponible.x(),
                  (disponible.height() - taille.height()) / 2 + disponible.y());
    QPoint cible = centre;
    if (const std::optional<QPoint> position = Reglages::PositionFenetre()) {
        const QPoint lu = *position;
        // Une position hors de tout écran (écran débranché...) est ignorée.
        for (const QScreen *s : QApplication::screens()) {
            // The saved position is used only if the window, shrunk by 40 px on each side, still
            // overlaps the available area of some screen.
            if (s->availableGeometry().intersects(QRect(lu, taille).adjusted(40, 40, -40, -40))) {
                cible = lu;
                break;
            }
        }
    }
    move(cible);
}

void FrmVaronel::sauverPosition()
{
    Reglages::EcrirePositionFenetre(pos());
}

void FrmVaronel::rafraichirEtapes()
{
    // The state decides which of the four tabs can be chosen and which next-step buttons are
    // shown.
    for (int i = 0; i < 4; ++i)
        m_onglets->setTabEnabled(i, m_etat.ongletActif(i));
    m_pageBail->Passeretape0()->setVisible(m_etat.PasseretapeVisible(0));
    if (m_pageLoyers)
        m_pageLoyers->Passeretape1()->setVisible(m_etat.PasseretapeVisible(1));
}

void FrmVaronel::rafraichirLibelles()
{
    // La grande police du nom, au premier nom montré : vide, le libellé ne la
    // mesurerait que pour une hauteur moindre que celle des boutons de la barre,
    // et son chargement retarderait l'ouverture de la fenêtre.
    if (!m_policeNom && !m_etat.LabelNomdudossier.isEmpty()) {
        QFont grand = m_nomDossier->font();
        grand.setBold(true);
        grand.setPointSizeF(grand.pointSizeF() * 1.25);
        m_nomDossier->setFont(grand);
        m_policeNom = true;
    }
    m_nomDossier->setText(m_etat.LabelNomdudossier);
    // The balance page is refreshed under the same check because both pages are created together.
    if (m_pageLoyers) {
        m_pageLoyers->rafraichirLibelles();
        m_pageSolde->rafraichirLibelles();
    }
}

void FrmVaronel::grillesRecalculees()
{
    if (m_pageLoyers) {
        m_pageLoyers->grillesRecalculees();
        m_pageSolde->grillesRecalculees();
    }
}

void FrmVaronel::ongletVoisin(int sens)
{
    const int n = m_onglets->count();
    const int courant = m_onglets->currentIndex();
    // Tries each other tab in the given direction, wrapping around; with 4 tabs, going left from
    // tab 0 gives ((0 − 1) % 4 + 4) % 4 = 3. If no other tab is enabled, nothing changes.
    for (int k = 1; k < n; ++k) {
        const int i = ((courant + sens * k) % n + n) % n;
        if (m_onglets->isTabEnabled(i)) {
            m_onglets->setCurrentIndex(i);
            return;
        }
    }
}

void FrmVaronel::apresChangementOnglet()
{
    // Le clavier suit l'onglet montré, plutôt que de rester dans la barre du haut ;
    // sur l'échéancier, il va au tableau : les loyers se tapent aussitôt.
    QWidget *page = pageOnglet(m_onglets->currentIndex());
    QWidget *focus = QApplication::focusWidget();
    // If the focus is already inside the shown page, it is left where it is.
    if (!page || (focus && page->isAncestorOf(focus)))
        return;
    if (page == m_pageLoyers) {
        m_pageLoyers->GrilleTempo()->setFocus(Qt::TabFocusReason);
        return;
    }
    // Otherwise the focus goes to the first child in the focus chain that takes Tab focus and is
    // visible and enabled.
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void FrmVaronel::calendrierBail(int index)
{
    SonBouton();
    FormulaireBail &bail = m_etat.bail();
    // The calendar opens on the date of that field, and its choice is written back through Selcal;
    // the calendar can also open the calculator.
    const QString choisi = FrmCalendrier::choisir(this, bail.DateCalendrier(index), [this] { Calculatrice(); });
    bail.Selcal(index, choisi);
}

void FrmVaronel::Calendrier()
{
    SonBouton();
    FrmCalendrier::choisir(this, QString(), [this] { Calculatrice(); });
}

void FrmVaronel::Calculatrice()
{
    SonBouton();
    static const char16_t *const calculatrices[] = {u"gnome-calculator", u"kcalc", u"galculator",
                                                    u"qalculate-gtk", u"mate-calc", u"xcalc"};
    // The first program that is found and starts wins; if none does, a message is shown.
    for (const char16_t *nom : calculatrices) {
        const QString chemin = QStandardPaths::findExecutable(QString::fromUtf16(nom));
        if (!chemin.isEmpty() && Env().demarrerProgramme(chemin, {}))
            return;
    }
    m_dialogues.message(QStringLiteral("Aucune calculatrice n'a été trouvée sur ce poste."), Titre,
                        Icone::Information);
}

void FrmVaronel::Aide()
{
    SonBouton();
    static const char16_t *const pages[] = {u"bail.html", u"loyers.html", u"solde.html", u"maintenance.html"};
    const int i = m_onglets->currentIndex();
    // An index outside 0–3 falls back to the first page, and a missing page falls back to
    // index.html before the message.
    QString page = QString::fromUtf16(pages[i >= 0 && i < 4 ? i : 0]);
    if (!FichierExiste(CheminRessource(QStringLiteral("aide/") + page)))
        page = QStringLiteral("index.html");
    if (!FichierExiste(CheminRessource(QStringLiteral("aide/") + page))) {
        m_dialogues.message(QStringLiteral("Fichier d'aide absent"), Titre, Icone::Information);
        return;
    }
    m_dialogues.afficherAide(page);
}

void FrmVaronel::ConsulterIndices()
{
    SonBouton();
    // A single consultation window is kept: it is created once and reopened through ouvrir after
    // that.
    if (!m_consult) {
        m_consult = new FrmConsult(m_indices, this);
        m_consult->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_consult, &FrmConsult::copierDemande, this, [this] {
            QApplication::clipboard()->setText(TexteCopieIndices(m_etat.tables()));
        });
    } else {
        m_consult->ouvrir();
    }
    // Only a hidden window is moved; it is centred over the main window, with `decalage` making up
    // the gap between its frame and its position.
    if (!m_consult->isVisible()) {
        // Au-dessus de la fenêtre principale, pas dans un coin de l'écran.
        m_consult->adjustSize();
        const QRect cadre = m_consult->frameGeometry();
        const QPoint decalage = m_consult->pos() - cadre.topLeft();
        m_consult->move(frameGeometry().center() - QPoint(cadre.width() / 2, cadre.height() / 2) + decalage);
    }
    m_consult->show();
    m_consult->raise();
    m_consult->activateWindow();
}

FrmConsult *FrmVaronel::consultation() const
{
    return m_consult;
}

void FrmVaronel::CopierBalance()
{
    SonBouton();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The text is built from the summary and the two grids under a wait cursor.
    QApplication::clipboard()->setText(TexteCopieSolde(m_etat.Resume, m_etat.GrilleSolde, m_etat.GrilleTransit));
    QApplication::restoreOverrideCursor();
    // Un signe que la copie est faite, sans boîte à fermer : une bulle qui s'efface seule.
    QToolButton *bouton = pageSolde()->CopierLaGrille();
    QToolTip::showText(bouton->mapToGlobal(QPoint(bouton->width() / 2, -bouton->height() / 2)),
                       TexteCopieFaite, bouton, {}, 2500);
}

void FrmVaronel::CopierTableau(bool echeancier)
{
    // The `::` prefix calls the free function and not this method; the schedule grid is copied
    // when `echeancier` is true, otherwise the balance grid.
    QApplication::clipboard()->setText(::CopierTableau(echeancier ? m_etat.GrilleTempo : m_etat.GrilleSolde));
}

void FrmVaronel::closeEvent(QCloseEvent *e)
{
    // A date still being typed and any entry in progress are settled before Fermer decides whether
    // the window may close.
    m_pageBail->validerChoixEnAttente();
    m_etat.ArreterSaisie();
    // Un enregistrement demandé mais manqué garde la fenêtre ouverte : rien n'est perdu.
    if (m_commandes->Fermer())
        e->accept();
    else
        e->ignore();
}
