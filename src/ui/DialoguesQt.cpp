/*
 * Implements the Dialogues interface with Qt's message, file and input boxes. The Reponse, Icone
 * and Boutons enums are turned into QMessageBox values by the two helpers and by message, and the
 * clicked button is turned back into a Reponse. message and both file dialogs use the stored
 * parent; for message, the active window is used when no parent is set. texteSaisi and
 * messageAvecAide go through parentBoite, which prefers any open modal widget, so their boxes sit
 * above a modal window such as the print choice.
 */
#include "DialoguesQt.h"

#include "FenetreAide.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
// Turns a default answer into its standard button; the return after the switch covers values
// outside the enumerators.
QMessageBox::StandardButton bouton(Reponse r)
{
    switch (r) {
    case Reponse::Ok: return QMessageBox::Ok;
    case Reponse::Annuler: return QMessageBox::Cancel;
    case Reponse::Oui: return QMessageBox::Yes;
    case Reponse::Non: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}


// Aucune and any value outside the enumerators end at NoIcon.
QMessageBox::Icon IconeQt(Icone icone)
{
    switch (icone) {
    case Icone::Aucune: break;
    case Icone::Information: return QMessageBox::Information;
    case Icone::Question: return QMessageBox::Question;
    case Icone::Exclamation: return QMessageBox::Warning;
    case Icone::Erreur: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Reponse DialoguesQt::message(const QString &texte, const QString &titre, Icone icone, Boutons boutons,
                             Reponse parDefaut)
{
    const QMessageBox::Icon i = IconeQt(icone);
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    switch (boutons) {
    case Boutons::Ok: b = QMessageBox::Ok; break;
    case Boutons::OkAnnuler: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Boutons::OuiNon: b = QMessageBox::Yes | QMessageBox::No; break;
    case Boutons::OuiNonAnnuler: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Boutons::OuiAnnuler: b = QMessageBox::Yes | QMessageBox::Cancel; break;
    }
    // Without a stored parent the active window is used, and that may itself be null.
    QMessageBox boite(i, titre, texte, b, m_parent ? m_parent : QApplication::activeWindow());
    boite.setDefaultButton(bouton(parDefaut));
    // exec returns the standard button that was clicked, which is mapped back to a Reponse.
    switch (boite.exec()) {
    case QMessageBox::Yes: return Reponse::Oui;
    case QMessageBox::No: return Reponse::Non;
    case QMessageBox::Cancel: return Reponse::Annuler;
    case QMessageBox::Ok: return Reponse::Ok;
    default:
        // Fermée par la croix : la réponse la plus prudente.
        return boutons == Boutons::OuiNon ? Reponse::Non : Reponse::Annuler;
    }
}

QString DialoguesQt::fichierAOuvrir(const QString &titre, const QString &dossier, const QStringList &filtres)
{
    return QFileDialog::getOpenFileName(m_parent, titre, dossier, filtres.join(QStringLiteral(";;")));
}

QString DialoguesQt::fichierAEnregistrer(const QString &titre, const QString &dossier, const QStringList &filtres)
{
    // Le dialogue n'ajoute pas d'extension : les commandes du dossier
    // ajoutent ".vrn" elles-mêmes et posent la question de remplacement sur
    // le nom complet.
    QFileDialog d(m_parent, titre, dossier, filtres.join(QStringLiteral(";;")));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    d.setDefaultSuffix(QString());
    // A cancelled dialog or an empty selection gives an empty string; otherwise only the first
    // selected file is returned.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().first();
}

QWidget *DialoguesQt::parentBoite() const
{
    // Au-dessus de la fenêtre modale ouverte (liste des dossiers, choix d'impression).
    if (QWidget *modale = QApplication::activeModalWidget())
        return modale;
    return m_parent ? m_parent : QApplication::activeWindow();
}

std::optional<QString> DialoguesQt::texteSaisi(const QString &invite, const QString &titre,
                                               const QString &texteInitial)
{
    QInputDialog boite(parentBoite());
    boite.setWindowTitle(titre);
    boite.setLabelText(invite);
    boite.setTextValue(texteInitial);
    boite.setInputMode(QInputDialog::TextInput);
    // The box is at least 420 pixels wide so long names stay readable, while the height stays at
    // the size hint.
    boite.resize(qMax(boite.sizeHint().width(), 420), boite.sizeHint().height());
    // Cancelling yields nullopt, which differs from an accepted empty entry, returned as an empty
    // string.
    if (boite.exec() != QDialog::Accepted)
        return std::nullopt;
    return boite.textValue();
}

void DialoguesQt::messageAvecAide(const QString &texte, const QString &titre, Icone icone, const QString &pageAide)
{
    // La boîte ne se montre pas sous le sablier.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox boite(IconeQt(icone), titre, texte, QMessageBox::Ok | QMessageBox::Help, parentBoite());
    boite.setDefaultButton(QMessageBox::Ok);
    // L'aide ne ferme pas le message : il revient jusqu'à « OK », une fois
    // la fenêtre d'aide refermée.
    while (boite.exec() == QMessageBox::Help)
        FenetreAide::montrer(pageAide, true);
    // The arrow override is popped only after the loop, so it also stays in force while the help
    // window is shown.
    QGuiApplication::restoreOverrideCursor();
}

void DialoguesQt::afficherAide(const QString &page)
{
    // Sous une fenêtre modale, l'aide ne serait pas utilisable autrement que modale.
    FenetreAide::montrer(page, QApplication::activeModalWidget() != nullptr);
}
