/*
 * Shows the program's bundled HTML help pages in one top-level window with back, forward and home
 * buttons. instance() builds that window once and keeps it; montrer() loads a page through
 * ouvrirPage(), places the window near the program's window when it is hidden, and in modal mode
 * runs a local event loop until fermee() fires or the window is destroyed. Clicked links come back
 * to lienClique(), which resolves them against the current page: local files stay in the browser,
 * everything else goes to the desktop's handler. The window title follows the title of each loaded
 * document.
 */
#include "FenetreAide.h"

#include "Apparence.h"
#include "shell/Commun.h"
#include "shell/VaronelBas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Page lookups, the browser's search path and pageCourante() all resolve against this one folder,
// so they share a base.
QString DossierAide()
{
    return CheminRessource(QStringLiteral("aide"));
}

// Le navigateur de texte ne sait pas espacer les liens de la barre du haut
// (marges de liens en ligne) : ils seraient collés les uns aux autres.
class NavigateurAide : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // Rewrites each HTML page as it loads by inserting a separator wherever one link closes and
    // the next opens with no gap. For example "X</a><a href=y>" becomes
    // "X</a>&nbsp;&nbsp;|&nbsp;&nbsp;<a href=y>". Only HTML that arrives as bytes is rewritten;
    // images and other resources pass through untouched.
    QVariant loadResource(int type, const QUrl &nom) override
    {
        QVariant r = QTextBrowser::loadResource(type, nom);
        if (type == QTextDocument::HtmlResource && r.typeId() == QMetaType::QByteArray) {
            QString html = QString::fromUtf8(r.toByteArray());
            html.replace(QStringLiteral("</a><a "), QStringLiteral("</a>&nbsp;&nbsp;|&nbsp;&nbsp;<a "));
            return html;
        }
        return r;
    }
};

// Flat toolbar button with the icon beside the text; the text also serves as the tooltip and the
// accessible name.
QToolButton *BoutonNavigation(const QString &icone, const QString &texte, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(IconeTheme(icone));
    b->setText(texte);
    b->setToolTip(texte);
    b->setAccessibleName(texte);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    CurseurMain(b);
    return b;
}
} // namespace

FenetreAide::FenetreAide(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FenetreAide"));
    setWindowTitle(QStringLiteral("Aide de Varonel"));
    setWindowIcon(IconeTheme(QStringLiteral("help-browser")));

    m_precedent = BoutonNavigation(QStringLiteral("go-previous"), QStringLiteral("Précédent"), this);
    m_suivant = BoutonNavigation(QStringLiteral("go-next"), QStringLiteral("Suivant"), this);
    m_sommaire = BoutonNavigation(QStringLiteral("go-home"), QStringLiteral("Sommaire"), this);
    // The shortcuts belong to the buttons, so they act only while a button is enabled. That state
    // follows the browser's history signals connected below.
    m_precedent->setShortcut(QKeySequence::Back);
    m_suivant->setShortcut(QKeySequence::Forward);
    // Both start disabled because there is no history until a page has been loaded.
    m_precedent->setEnabled(false);
    m_suivant->setEnabled(false);

    m_texte = new NavigateurAide(this);
    m_texte->setObjectName(QStringLiteral("navigateurAide"));
    // Les liens sont suivis ici ; ceux qui sortent de l'aide vont au navigateur du poste.
    m_texte->setOpenLinks(false);
    m_texte->setSearchPaths({DossierAide()});
    connect(m_texte, &QTextBrowser::anchorClicked, this, &FenetreAide::lienClique);
    connect(m_texte, &QTextBrowser::backwardAvailable, m_precedent, &QToolButton::setEnabled);
    connect(m_texte, &QTextBrowser::forwardAvailable, m_suivant, &QToolButton::setEnabled);
    // A page without a title puts back the default window title.
    connect(m_texte, &QTextBrowser::sourceChanged, this, [this] {
        const QString titre = m_texte->documentTitle();
        setWindowTitle(titre.isEmpty() ? QStringLiteral("Aide de Varonel") : titre);
    });
    connect(m_precedent, &QToolButton::clicked, m_texte, &QTextBrowser::backward);
    connect(m_suivant, &QToolButton::clicked, m_texte, &QTextBrowser::forward);
    connect(m_sommaire, &QToolButton::clicked, this, [this] { ouvrirPage(QStringLiteral("index.html")); });

    auto *barre = new QHBoxLayout;
    barre->addWidget(m_precedent);
    barre->addWidget(m_suivant);
    barre->addWidget(m_sommaire);
    barre->addStretch();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(barre);
    l->addWidget(m_texte, 1);
    // Escape closes the window through this shortcut as well as through keyPressEvent.
    auto *echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(echap, &QShortcut::activated, this, &QWidget::close);
    resize(760, 640);
}

FenetreAide *FenetreAide::instance()
{
    // QPointer becomes null once the window is deleted, for example by deleteLater at quit. A
    // later call then builds a fresh window instead of using a dangling pointer.
    static QPointer<FenetreAide> aide;
    if (!aide) {
        aide = new FenetreAide;
        // Closing only hides the window, so its history and current page are still there at the
        // next montrer().
        aide->setAttribute(Qt::WA_DeleteOnClose, false);
        // La fenêtre sans parent disparaît avec le programme.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, aide.data(), &QObject::deleteLater);
    }
    return aide;
}

void FenetreAide::montrer(const QString &page, bool modale)
{
    FenetreAide *aide = instance();
    aide->ouvrirPage(page);
    // Qt ignores a modality change on a window that is already visible. Hiding it first lets the
    // new modality apply when show() runs below.
    if (aide->isVisible() && aide->isModal() != modale)
        aide->hide();
    aide->setWindowModality(modale ? Qt::ApplicationModal : Qt::NonModal);
    if (!aide->isVisible()) {
        // Au-dessus de la fenêtre du programme, un peu décalée pour la laisser voir.
        const QWidget *active = QApplication::activeWindow();
        // When nothing is active, or only the help window is, the first visible plain top-level
        // window other than help is used as the reference.
        if (!active || active == aide) {
            active = nullptr;
            for (const QWidget *w : QApplication::topLevelWidgets())
                if (w != aide && w->isVisible() && w->windowType() == Qt::Window && !active)
                    active = w;
        }
        if (active) {
            const QRect r = active->frameGeometry();
            // Centres help on the reference window, then shifts it 60 px right and 40 px down.
            // Example: reference centre (500,400) and help 760×640 give a top-left corner of
            // (500−380+60, 400−320+40) = (180,120).
            aide->move(r.center() - QPoint(aide->width() / 2, aide->height() / 2) + QPoint(60, 40));
        }
    }
    aide->show();
    aide->raise();
    aide->activateWindow();
    // The call blocks here. The nested loop ends when the window closes (fermee) or is destroyed,
    // so the caller resumes only once the help is gone.
    if (modale) {
        QEventLoop attente;
        connect(aide, &FenetreAide::fermee, &attente, &QEventLoop::quit);
        connect(aide, &QObject::destroyed, &attente, &QEventLoop::quit);
        attente.exec(QEventLoop::DialogExec);
    }
}

bool FenetreAide::ouvrirPage(const QString &page)
{
    // "impression.html#erreur" splits into file "impression.html" and anchor "erreur". With no '#'
    // the anchor is empty, and an empty file part means index.html, so "#erreur" alone opens
    // index.html at that anchor.
    const QString fichier = page.section(u'#', 0, 0);
    const QString ancre = page.section(u'#', 1);
    const QString chemin = QDir(DossierAide()).filePath(fichier.isEmpty() ? QStringLiteral("index.html") : fichier);
    // A missing page replaces the view with a short notice and the method reports false.
    if (!QFileInfo(chemin).isFile()) {
        m_texte->setHtml(QStringLiteral("<p>Fichier d'aide absent</p>"));
        return false;
    }
    QUrl url = QUrl::fromLocalFile(chemin);
    if (!ancre.isEmpty())
        url.setFragment(ancre);
    // When the same URL is already shown, the view only scrolls and the page is not set again.
    if (m_texte->source() == url)
        m_texte->scrollToAnchor(ancre);
    else
        m_texte->setSource(url, QTextDocument::HtmlResource);
    return true;
}

QString FenetreAide::pageCourante() const
{
    const QUrl source = m_texte->source();
    // The path is made relative to the help folder and "#anchor" is appended when present. For
    // example …/aide/impression.html#erreur gives "impression.html#erreur".
    QString page = QDir(DossierAide()).relativeFilePath(source.toLocalFile());
    if (source.hasFragment())
        page += u'#' + source.fragment();
    return page;
}

void FenetreAide::lienClique(const QUrl &lien)
{
    // Un lien vers le web ou une adresse de courrier : le programme du poste.
    const QUrl cible = m_texte->source().resolved(lien);
    if (!cible.isLocalFile()) {
        QDesktopServices::openUrl(cible);
        return;
    }
    // A local link to a file that does not exist is ignored, and the current page stays.
    if (!QFileInfo(cible.toLocalFile()).isFile())
        return;
    m_texte->setSource(cible, QTextDocument::HtmlResource);
}

void FenetreAide::closeEvent(QCloseEvent *e)
{
    // The base class handles the close first; the signal that follows is what ends montrer()'s
    // modal loop.
    QWidget::closeEvent(e);
    emit fermee();
}

void FenetreAide::keyPressEvent(QKeyEvent *e)
{
    // Escape closes the window instead of reaching the base handler.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
