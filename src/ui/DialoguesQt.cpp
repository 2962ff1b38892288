#include "DialoguesQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {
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
}

Reponse DialoguesQt::message(const QString &texte, const QString &titre, Icone icone, Boutons boutons,
                             Reponse parDefaut)
{
    QMessageBox::Icon i = QMessageBox::NoIcon;
    switch (icone) {
    case Icone::Aucune: break;
    case Icone::Information: i = QMessageBox::Information; break;
    case Icone::Question: i = QMessageBox::Question; break;
    case Icone::Exclamation: i = QMessageBox::Warning; break;
    case Icone::Erreur: i = QMessageBox::Critical; break;
    }
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    switch (boutons) {
    case Boutons::Ok: b = QMessageBox::Ok; break;
    case Boutons::OkAnnuler: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Boutons::OuiNon: b = QMessageBox::Yes | QMessageBox::No; break;
    case Boutons::OuiNonAnnuler: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox boite(i, titre, texte, b, m_parent ? m_parent : QApplication::activeWindow());
    boite.setDefaultButton(bouton(parDefaut));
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
    // Pas d'extension ajoutée : le nom tapé est pris tel quel ; la question
    // de remplacement est posée par le programme lui-même.
    QFileDialog d(m_parent, titre, dossier, filtres.join(QStringLiteral(";;")));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    d.setDefaultSuffix(QString());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().first();
}
