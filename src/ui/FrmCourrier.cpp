/*
 * Dialog that prepares a letter, either a rent revision or a final balance of all accounts, and
 * sends it to preview or print. In revision mode a list shows each revision line of the up-to-date
 * schedule, with refused lines greyed and explained. courrier() builds the letter from the state,
 * the parties returned by the read callback and the chosen line. actualiser() runs it after each
 * change to enable the buttons and show why no letter is possible. Parties are edited through
 * FrmParties and saved through the write callback.
 */
#include "FrmCourrier.h"

#include "FrmParties.h"
#include "Impression.h"
#include "etat/CourriersEtat.h"
#include "etat/EtatVaronel.h"
#include "shell/Commun.h"
#include "shell/VaronelBas.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Ce que la liste dit d'une ligne refusée, en bref.
QString RefusBref(const LigneEcheancier &l)
{
    // Prescription is tested first; any other refusal is reported as an unknown index.
    if (l.revisionPrescrite)
        return QStringLiteral("révision prescrite : ne peut plus être réclamée");
    return QStringLiteral("indice inconnu : pas de courrier possible");
}
} // namespace

// ligne is the schedule line to preselect, or negative to let the default revision be chosen. When
// lire or ecrire is empty, parties are neither read nor saved.
FrmCourrier::FrmCourrier(EtatVaronel &etat, Dialogues &dialogues, Type type, int ligne, LireParties lire,
                         EcrireParties ecrire, QWidget *parent)
    : QDialog(parent), m_etat(etat), m_dialogues(dialogues), m_type(type), m_lire(std::move(lire)),
      m_ecrire(std::move(ecrire))
{
    setObjectName(QStringLiteral("FrmCourrier"));
    setWindowTitle(type == Revision ? QStringLiteral("Courrier de révision du loyer")
                                    : QStringLiteral("Courrier du solde de tous comptes"));
    setModal(true);
    auto *disposition = new QVBoxLayout(this);

    if (type == Revision) {
        auto *titre = new QLabel(QStringLiteral("Révision du loyer à annoncer :"), this);
        m_liste = new QListWidget(this);
        m_liste->setObjectName(QStringLiteral("ListeRevisions"));
        titre->setBuddy(m_liste);
        disposition->addWidget(titre);
        disposition->addWidget(m_liste, 1);
    } else {
        auto *texte = new QLabel(QStringLiteral("La lettre annonce le solde de tous comptes ; l'état complet de "
                                                "toutes les périodes la suit sur les pages suivantes."),
                                 this);
        texte->setWordWrap(true);
        disposition->addWidget(texte);
    }
    m_raison = new QLabel(this);
    m_raison->setObjectName(QStringLiteral("Raison"));
    m_raison->setWordWrap(true);
    m_raison->setStyleSheet(QStringLiteral("color: #a00000"));
    disposition->addWidget(m_raison);

    auto *ligneParties = new QHBoxLayout;
    m_etatParties = new QLabel(this);
    m_etatParties->setObjectName(QStringLiteral("EtatParties"));
    m_etatParties->setWordWrap(true);
    m_parties = new QPushButton(QStringLiteral("&Parties..."), this);
    m_parties->setObjectName(QStringLiteral("Parties"));
    m_parties->setAutoDefault(false);
    connect(m_parties, &QPushButton::clicked, this, &FrmCourrier::ModifierParties);
    ligneParties->addWidget(m_etatParties, 1);
    ligneParties->addWidget(m_parties);
    disposition->addLayout(ligneParties);

    auto *boutons = new QDialogButtonBox(this);
    m_apercu = boutons->addButton(QStringLiteral("&Aperçu..."), QDialogButtonBox::ActionRole);
    m_apercu->setObjectName(QStringLiteral("Apercu"));
    m_imprimer = boutons->addButton(QStringLiteral("&Imprimer..."), QDialogButtonBox::AcceptRole);
    m_imprimer->setObjectName(QStringLiteral("Imprimer"));
    boutons->addButton(QDialogButtonBox::Close);
    connect(m_apercu, &QPushButton::clicked, this, &FrmCourrier::Apercu);
    connect(m_imprimer, &QPushButton::clicked, this, &FrmCourrier::Imprimer);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    disposition->addWidget(boutons);

    // The list is filled before currentRowChanged is connected, so preselecting an item does not
    // trigger actualiser; it runs once below.
    if (m_liste) {
        remplirListe(ligne);
        connect(m_liste, &QListWidget::currentRowChanged, this, &FrmCourrier::actualiser);
    }
    actualiser();
    resize(560, type == Revision ? 420 : 220);
}

void FrmCourrier::remplirListe(int ligne)
{
    const LignesEcheancier &lignes = m_etat.LignesAJour();
    // For a negative request, RevisionParDefaut picks the line from the schedule and the instance
    // date.
    if (ligne < 0)
        ligne = RevisionParDefaut(lignes, m_etat.bail().donnees().DateInstance);
    for (int i : LignesDeRevision(lignes)) {
        const LigneEcheancier &l = lignes[i];
        const QString refus = RefusRevision(lignes, i);
        // Text reads "libellé — à compter du date", then the refusal, or the frozen rent, or
        // "previous rent → new rent". For the first line the previous rent is 0 in that line's
        // currency.
        QString texte = l.libelle + QStringLiteral(" — à compter du ") + TexteDate(l.debut);
        if (!refus.isEmpty())
            texte += QStringLiteral(" — ") + RefusBref(l);
        else if (l.gel)
            texte += QStringLiteral(" — loyer gelé : ") + TextesCourriers::Montant(l.loyerMensuel, l.monnaieDu);
        else
            texte += QStringLiteral(" : ") + TextesCourriers::Montant(i > 0 ? lignes[i - 1].loyerMensuel : 0,
                                                                     i > 0 ? lignes[i - 1].monnaieDu : l.monnaieDu) +
                     QStringLiteral(" → ") + TextesCourriers::Montant(l.loyerMensuel, l.monnaieDu);
        auto *element = new QListWidgetItem(texte, m_liste);
        // The item keeps its schedule index, which ligneChoisie() reads back.
        element->setData(Qt::UserRole, i);
        // Une ligne refusée reste visible, grisée, avec sa raison : l'utilisateur sait pourquoi.
        if (!refus.isEmpty()) {
            element->setFlags(element->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            element->setToolTip(refus);
        }
        // Only an accepted line is preselected.
        if (i == ligne && refus.isEmpty())
            m_liste->setCurrentItem(element);
    }
    // La ligne demandée est refusée : on le dit, sans en choisir une autre en silence.
    if (ligne >= 0 && !m_liste->currentItem())
        m_raison->setText(RefusRevision(lignes, ligne));
}

int FrmCourrier::ligneChoisie() const
{
    // Returns -1 in balance mode (no list) or when nothing is selected.
    if (!m_liste || !m_liste->currentItem())
        return -1;
    return m_liste->currentItem()->data(Qt::UserRole).toInt();
}

std::optional<Courrier> FrmCourrier::courrier(QString *erreur) const
{
    // Parties are read at each call, so changes made through the Parties button apply to the next
    // letter.
    const DonneesCourrier d = DonneesCourrierDe(m_etat, m_lire ? m_lire() : PartiesDossier());
    if (m_type == Solde)
        return CourrierSolde(d, erreur);
    const int i = ligneChoisie();
    if (i < 0) {
        // The error is the refusal already shown in m_raison, or the generic "no revision" text
        // when that label is empty.
        if (erreur)
            *erreur = m_raison->text().isEmpty() ? TextesCourriers::AucuneRevision() : m_raison->text();
        return std::nullopt;
    }
    return CourrierRevision(d, i, erreur);
}

void FrmCourrier::actualiser()
{
    QString erreur;
    const bool possible = courrier(&erreur).has_value();
    // In balance mode a possible letter leaves the message untouched. In revision mode the message
    // is cleared once a letter is possible. The label is hidden while empty.
    if (!possible || m_liste)
        m_raison->setText(possible ? QString() : erreur);
    m_raison->setVisible(!m_raison->text().isEmpty());
    m_apercu->setEnabled(possible);
    m_imprimer->setEnabled(possible);
    // With no read callback or empty parties, a warning shows and Parties becomes the default
    // button, so Enter opens it.
    const bool vides = !m_lire || m_lire().vide();
    m_etatParties->setText(vides ? QStringLiteral("Parties non renseignées : les noms et adresses resteront à "
                                                  "remplir à la main sur la lettre.")
                                 : QStringLiteral("Parties du dossier reprises sur la lettre."));
    m_parties->setDefault(vides);
}

void FrmCourrier::dessiner(Imprimante &imprimante, const SignalerErreurImprimante &signaler, const Courrier &c) const
{
    if (m_type == Solde) {
        const DonneesCourrier d = DonneesCourrierDe(m_etat, m_lire ? m_lire() : PartiesDossier());
        // The balance letter needs the state's grid and summary as well, and reads the parties
        // again at drawing time.
        ImprimerLettreSolde(imprimante, c, d, m_etat.GrilleSolde, m_etat.Resume, signaler);
    } else {
        ImprimerLettre(imprimante, c, signaler);
    }
}

void FrmCourrier::Apercu()
{
    SonBouton();
    // The letter is rebuilt at each click and copied into the lambda, so every redraw of the
    // preview uses the same letter.
    const std::optional<Courrier> c = courrier();
    if (!c)
        return;
    ApercuDocument(this, c->titre, m_dialogues,
                   [this, c](Imprimante &p, const SignalerErreurImprimante &s) { dessiner(p, s, *c); });
}

void FrmCourrier::Imprimer()
{
    SonBouton();
    const std::optional<Courrier> c = courrier();
    if (!c)
        return;
    ImprimerDocument(this, c->titre, m_dialogues,
                     [this, c](Imprimante &p, const SignalerErreurImprimante &s) { dessiner(p, s, *c); });
}

void FrmCourrier::ModifierParties()
{
    SonBouton();
    // An empty result (cancel) saves nothing. actualiser() refreshes the parties notice and the
    // buttons either way.
    const std::optional<PartiesDossier> p = FrmParties::modifier(m_lire ? m_lire() : PartiesDossier(), this);
    if (p && m_ecrire)
        m_ecrire(*p);
    actualiser();
}
