/*
 * Edits the parties of a dossier, meaning the landlord, the tenant, the rented premises and the
 * place of writing, in a modal form. The constructor copies a PartiesDossier into three
 * single-line fields and three address boxes, `parties()` builds a new PartiesDossier from what is
 * typed, and `modifier` ties the two together around `exec()`.
 */
#include "FrmParties.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace
{

// Builds a multi-line address box; Tab moves to the next field instead of typing a tab character.
QPlainTextEdit *ZoneAdresse(const QString &nom, const QString &texte, QWidget *parent)
{
    auto *zone = new QPlainTextEdit(texte, parent);
    zone->setObjectName(nom);
    zone->setTabChangesFocus(true);
    // Trois lignes visibles : une adresse tient sans défilement.
    zone->setFixedHeight(QFontMetrics(zone->font()).lineSpacing() * 3 + 14);
    return zone;
}

QLineEdit *Champ(const QString &nom, const QString &texte, QWidget *parent)
{
    auto *champ = new QLineEdit(texte, parent);
    champ->setObjectName(nom);
    return champ;
}

} // namespace

FrmParties::FrmParties(const PartiesDossier &p, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmParties"));
    setWindowTitle(QStringLiteral("Parties"));
    setModal(true);

    m_bailleurNom = Champ(QStringLiteral("BailleurNom"), p.bailleurNom, this);
    m_bailleurAdresse = ZoneAdresse(QStringLiteral("BailleurAdresse"), p.bailleurAdresse, this);
    m_locataireNom = Champ(QStringLiteral("LocataireNom"), p.locataireNom, this);
    m_locataireAdresse = ZoneAdresse(QStringLiteral("LocataireAdresse"), p.locataireAdresse, this);
    m_adresseLocal = ZoneAdresse(QStringLiteral("AdresseLocal"), p.adresseLocal, this);
    m_lieu = Champ(QStringLiteral("LieuRedaction"), p.lieuRedaction, this);

    auto *formulaire = new QFormLayout;
    // Because QFormLayout makes each label the buddy of its field, the `&` letter gives an Alt
    // shortcut that moves the focus to that field.
    formulaire->addRow(QStringLiteral("&Bailleur :"), m_bailleurNom);
    formulaire->addRow(QStringLiteral("Adresse du bailleur :"), m_bailleurAdresse);
    formulaire->addRow(QStringLiteral("&Locataire :"), m_locataireNom);
    formulaire->addRow(QStringLiteral("Adresse du locataire :"), m_locataireAdresse);
    formulaire->addRow(QStringLiteral("Adresse du local &loué :"), m_adresseLocal);
    formulaire->addRow(QStringLiteral("Lieu de &rédaction :"), m_lieu);

    auto *note = new QLabel(QStringLiteral("Tout est facultatif : un champ vide laisse une ligne à remplir à la "
                                           "main sur le courrier imprimé."),
                            this);
    note->setWordWrap(true);

    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *disposition = new QVBoxLayout(this);
    disposition->addLayout(formulaire);
    disposition->addWidget(note);
    disposition->addWidget(boutons);
    // The width is fixed at 520 px and the height is whatever the layout asks for.
    resize(520, sizeHint().height());
}

// Builds a new value from the widgets' current text, so it reflects any edits whatever the
// dialog's outcome; `modifier` calls it only after OK.
PartiesDossier FrmParties::parties() const
{
    PartiesDossier p;
    p.bailleurNom = m_bailleurNom->text();
    p.bailleurAdresse = m_bailleurAdresse->toPlainText();
    p.locataireNom = m_locataireNom->text();
    p.locataireAdresse = m_locataireAdresse->toPlainText();
    p.adresseLocal = m_adresseLocal->toPlainText();
    p.lieuRedaction = m_lieu->text();
    return p;
}

std::optional<PartiesDossier> FrmParties::modifier(const PartiesDossier &parties, QWidget *parent)
{
    FrmParties fenetre(parties, parent);
    // Cancel or closing the window returns no value, so the caller keeps its parties unchanged.
    if (fenetre.exec() != QDialog::Accepted)
        return std::nullopt;
    return fenetre.parties();
}
