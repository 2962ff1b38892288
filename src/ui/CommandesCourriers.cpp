/*
 * Attaches drop-down menus to the two print buttons and opens the letter and parties windows. Each
 * action works on the EtatVaronel and Dialogues held by reference, with the main window as parent.
 * The letter window reads and stores the parties through callbacks to parties and setParties,
 * which forward to the state.
 */
#include "CommandesCourriers.h"

#include "FrmParties.h"
#include "Impression.h"
#include "etat/EtatVaronel.h"
#include "shell/VaronelBas.h"

#include <QMenu>
#include <QToolButton>

CommandesCourriers::CommandesCourriers(EtatVaronel &etat, Dialogues &dialogues, QWidget *fenetre)
    : QObject(fenetre), m_etat(etat), m_dialogues(dialogues), m_fenetre(fenetre)
{
}

void CommandesCourriers::brancherMenus(QToolButton *imprimerLoyers, QToolButton *imprimerSolde)
{
    // Each menu is parented to its button and deleted with it. MenuButtonPopup keeps a plain click
    // for the button's own clicked handler, while the arrow opens the menu.
    auto *loyers = new QMenu(imprimerLoyers);
    loyers->setObjectName(QStringLiteral("MenuImpressionLoyers"));
    connect(loyers->addAction(QStringLiteral("Aperçu avant impression...")), &QAction::triggered, this,
            [this] { ApercuEcheancier(m_fenetre, m_etat, m_dialogues); });
    connect(loyers->addAction(QStringLiteral("Courrier de révision du loyer...")), &QAction::triggered, this,
            [this] { OuvrirCourrier(FrmCourrier::Revision); });
    imprimerLoyers->setMenu(loyers);
    imprimerLoyers->setPopupMode(QToolButton::MenuButtonPopup);

    auto *solde = new QMenu(imprimerSolde);
    solde->setObjectName(QStringLiteral("MenuImpressionSolde"));
    connect(solde->addAction(QStringLiteral("Aperçu avant impression...")), &QAction::triggered, this,
            [this] { ApercuSolde(m_fenetre, m_etat, m_dialogues); });
    connect(solde->addAction(QStringLiteral("Courrier du solde de tous comptes...")), &QAction::triggered, this,
            [this] { OuvrirCourrier(FrmCourrier::Solde); });
    imprimerSolde->setMenu(solde);
    imprimerSolde->setPopupMode(QToolButton::MenuButtonPopup);
}

void CommandesCourriers::OuvrirCourrier(FrmCourrier::Type type, int ligne)
{
    SonBouton();
    // Le loyer en cours de saisie compte, comme pour l'impression.
    m_etat.ArreterSaisie();
    // exec blocks until the letter window closes. During that time the two lambdas let it read the
    // current parties and store edited ones through this object.
    FrmCourrier fenetre(m_etat, m_dialogues, type, ligne, [this] { return parties(); },
                        [this](const PartiesDossier &p) { setParties(p); }, m_fenetre);
    fenetre.exec();
}

void CommandesCourriers::ModifierParties()
{
    SonBouton();
    // An empty optional from FrmParties::modifier, as when the edit is abandoned, leaves the
    // stored parties untouched and the dossier unmodified.
    if (const std::optional<PartiesDossier> p = FrmParties::modifier(parties(), m_fenetre))
        setParties(*p);
}

PartiesDossier CommandesCourriers::parties() const
{
    return m_etat.parties();
}

void CommandesCourriers::setParties(const PartiesDossier &parties)
{
    // Le dossier les garde : changées, elles le font modifié.
    m_etat.definirParties(parties);
}
