/*
 * Builds the maintenance tab: three framed groups (options, Insee indices, application updates),
 * then the program name with the product page and version, and a disclaimer at the bottom. The
 * constructor only creates and lays out widgets and connects no signals. The owner reaches the
 * check boxes and buttons through the header's accessors and wires them itself. The one
 * interaction handled here is a left-button release on the product page label, which the event
 * filter turns into a call to OuvrirSite with the label's text. The indices status text is pushed
 * in from outside through afficherEtatIndices.
 */
#include "PageMaintenance.h"

#include "Apparence.h"
#include "shell/VaronelBas.h"
#include "update/ReglagesMaj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Shown by the last widget of the page. It is added after the stretch, so it stays at the bottom
// edge whatever the page height.
const QString PageMaintenance::TexteLabel12 = QStringLiteral(
    "Malgré le soin apporté à cette application, des erreurs peuvent s'être glissées: c'est pourquoi il "
    "appartient à l'utilisateur de s'assurer de la validité des informations proposées ici. L'utilisation du "
    "présent logiciel implique que l'utilisateur accepte la pleine responsabilité sur les conséquences "
    "néfastes que pourrait avoir l'application trop hâtive de ces informations.");

// Le nom du programme seulement : l'éditeur se fait connaître par la page du produit
// choisie à la construction, jamais par un contact inventé ici.
const QString PageMaintenance::TexteLabel9 = QStringLiteral(
    "Varonel\n"
    "Calcul des loyers et solde de tous comptes");

// Shown word-wrapped below the automatic update check box. The check it describes is not run by
// this page.
const QString PageMaintenance::TexteExplicationMajIndices = QStringLiteral(
    "La mise à jour automatique utilise votre connexion internet pour télécharger le fichier des derniers "
    "indices Insee : cette fonction s'active automatiquement au lancement de l'application lorsque la date "
    "courante excède celle de la publication au journal officiel du précédent indice concerné.");

// Replaces the whole status text. m_etatIndices is only created in the constructor, so callers
// must wait until the page is built.
void PageMaintenance::afficherEtatIndices(const QString &texte)
{
    m_etatIndices->setText(texte);
}

PageMaintenance::PageMaintenance(const QString &version, QWidget *parent)
    : QWidget(parent)
{
    // Each frame gets a layout built with the frame as parent, which installs that layout on the
    // frame.
    auto *options = Cadre(QStringLiteral("Options"), this);
    m_bouton = new QCheckBox(QStringLiteral("Boutons sonores"), options);
    // Object names repeat the accessor names of the header, so findChild by name reaches the same
    // widgets.
    m_bouton->setObjectName(QStringLiteral("CheckBoutonSonore"));
    (new QVBoxLayout(options))->addWidget(m_bouton);

    auto *indices = Cadre(QStringLiteral("Indices Insee"), this);
    m_consulter = new QPushButton(IconeTheme(QStringLiteral("x-office-spreadsheet"), QStringLiteral("edit-find")),
                                  QStringLiteral("Consulter les indices"), indices);
    m_consulter->setObjectName(QStringLiteral("Consulter"));
    // Le bouton manuel ouvre un éditeur ; c'est l'image « Relecture » qui télécharge.
    m_manuel = new QPushButton(IconeTheme(QStringLiteral("accessories-text-editor"), QStringLiteral("text-x-generic")),
                               QStringLiteral("Mise à jour manuelle des indices Insee"), indices);
    m_manuel->setObjectName(QStringLiteral("Boutonmanuel"));
    // A tool button rather than a push button, so Image1() returns a QToolButton. It sits in the
    // third grid column.
    m_relecture = BoutonImage(QStringLiteral("emblem-downloads"), QStringLiteral("Relecture du fichier des indices"),
                              indices);
    m_relecture->setObjectName(QStringLiteral("Image1"));
    // CheckMaj(0) returns this box; any other index returns m_majAppli.
    m_majIndices = new QCheckBox(QStringLiteral("Activer la mise à jour automatique des indices"), indices);
    m_majIndices->setObjectName(QStringLiteral("CheckMaj0"));
    m_etatIndices = new QLabel(indices);
    m_etatIndices->setObjectName(QStringLiteral("EtatIndices"));
    m_etatIndices->setWordWrap(true);
    auto *explication = new QLabel(TexteExplicationMajIndices, indices);
    explication->setWordWrap(true);
    explication->setStyleSheet(QStringLiteral("color: #555;"));
    {
        // Row 0 holds the three buttons in columns 0 to 2, and row 1 holds the check box across
        // three columns. Rows 2 and 3 hold the texts across four columns. Column 3 is empty apart
        // from the texts and is the only one with stretch 1, so the buttons keep their natural
        // width on the left and the spare width goes there.
        auto *l = new QGridLayout(indices);
        l->addWidget(m_consulter, 0, 0);
        l->addWidget(m_manuel, 0, 1);
        l->addWidget(m_relecture, 0, 2);
        l->addWidget(m_majIndices, 1, 0, 1, 3);
        // Les textes prennent toute la largeur du cadre, pas seulement celle des boutons.
        l->addWidget(explication, 2, 0, 1, 4);
        l->addWidget(m_etatIndices, 3, 0, 1, 4);
        l->setColumnStretch(3, 1);
    }

    auto *application = Cadre(QStringLiteral("Application"), this);
    m_majAppli = new QCheckBox(QStringLiteral("Activer la mise à jour automatique de l'application"), application);
    m_majAppli->setObjectName(QStringLiteral("CheckMaj1"));
    m_rechercher = new QPushButton(IconeTheme(QStringLiteral("system-software-update"), QStringLiteral("view-refresh")),
                                   QStringLiteral("Rechercher une nouvelle version"), application);
    m_rechercher->setObjectName(QStringLiteral("RechercherNouvelleVersion"));
    {
        // The check box sits at the left, and the stretch pushes the search button to the right
        // edge.
        auto *l = new QHBoxLayout(application);
        l->addWidget(m_majAppli);
        l->addStretch();
        l->addWidget(m_rechercher);
    }
    // Only the three push buttons get the cursor helper; the tool button m_relecture is left out.
    for (QWidget *w : {static_cast<QWidget *>(m_consulter), static_cast<QWidget *>(m_manuel),
                       static_cast<QWidget *>(m_rechercher)})
        CurseurMain(w);
    for (QPushButton *b : {m_consulter, m_manuel, m_rechercher})
        EntreeCommeEspace(b);

    auto *editeur = new Libelle(TexteLabel9, this);
    editeur->setObjectName(QStringLiteral("Label9"));
    // The version string from the caller is shown unchanged, in bold, in the top-right corner of
    // the information row.
    m_version = new Libelle(version, this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    QFont gras = m_version->font();
    gras.setBold(true);
    m_version->setFont(gras);
    auto *avertissement = new QLabel(TexteLabel12, this);
    avertissement->setObjectName(QStringLiteral("Label12"));
    avertissement->setWordWrap(true);
    avertissement->setStyleSheet(QStringLiteral("QLabel { background: #fff8e0; border: 1px solid #e0c060; padding: 8px; }"));

    // PageProduit() may return an empty text. The label is then hidden, and eventFilter also
    // refuses it, so an empty address never reaches OuvrirSite.
    m_site = new Libelle(ReglagesMaj::PageProduit(), this);
    m_site->setObjectName(QStringLiteral("nomdusite"));
    QFont souligne = m_site->font();
    souligne.setUnderline(true);
    m_site->setFont(souligne);
    m_site->setStyleSheet(QStringLiteral("color: #1f4e79;"));
    m_site->setCursor(Qt::PointingHandCursor);
    m_site->setVisible(!m_site->text().isEmpty());
    // The page filters the label's own events, so eventFilter below sees each click before the
    // label does.
    m_site->installEventFilter(this);

    auto *informations = new QHBoxLayout;
    auto *blocEditeur = new QVBoxLayout;
    blocEditeur->addWidget(editeur);
    blocEditeur->addWidget(m_site, 0, Qt::AlignLeft);
    // Stretch factor 1 gives the spare width to the name and address block, which pushes the
    // version to the right.
    informations->addLayout(blocEditeur, 1);
    informations->addWidget(m_version, 0, Qt::AlignTop | Qt::AlignRight);
    auto *page = new QVBoxLayout(this);
    page->addWidget(options);
    page->addWidget(indices);
    page->addWidget(application);
    page->addSpacing(8);
    page->addLayout(informations);
    // This stretch takes the leftover height between the information row and the disclaimer.
    page->addStretch();
    page->addWidget(avertissement);
}

bool PageMaintenance::eventFilter(QObject *objet, QEvent *evenement)
{
    // The cast to QMouseEvent is only evaluated after the type test has matched a button release.
    // The text is checked again because the label could be given an empty text after construction.
    if (objet == m_site && evenement->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evenement)->button() == Qt::LeftButton && !m_site->text().isEmpty()) {
        OuvrirSite(m_site->text());
        // Returning true consumes the release, so the label itself never receives it.
        return true;
    }
    // Every other event, and every other watched object, goes to the base filter.
    return QWidget::eventFilter(objet, evenement);
}
