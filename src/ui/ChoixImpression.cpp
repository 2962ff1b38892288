/*
 * Builds a small modal tool window with two radio options and an image print button. The button
 * plays the button sound and then accepts. Because reject is emptied, Escape and closing the
 * window do not end the dialog. choix looks only at the first radio button: checked means
 * NonPrescrits, otherwise Complet.
 */
#include "ChoixImpression.h"

#include "Apparence.h"
#include "shell/VaronelBas.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

ChoixImpression::ChoixImpression(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ChoixImpression"));
    setWindowTitle(QStringLiteral("Impression"));
    setModal(true);

    m_options[0] =
        new QRadioButton(QStringLiteral("Avec tableau des élements non prescrits avec écarts"), this);
    m_options[1] = new QRadioButton(QStringLiteral("Avec tableau complet de toutes les périodes"), this);
    m_options[0]->setObjectName(QStringLiteral("Option1_0"));
    m_options[1]->setObjectName(QStringLiteral("Option1_1"));
    // Each construction checks the first option again, so each call to demander starts from
    // NonPrescrits.
    m_options[0]->setChecked(true);

    m_imprimer = BoutonImage(QStringLiteral("document-print"), QStringLiteral("Imprimer le tableau"), this);
    m_imprimer->setObjectName(QStringLiteral("ImprimerGrille"));
    connect(m_imprimer, &QToolButton::clicked, this, [this] {
        SonBouton();
        accept();
    });

    auto *options = new QVBoxLayout;
    options->addWidget(m_options[0]);
    options->addWidget(m_options[1]);
    auto *disposition = new QHBoxLayout(this);
    disposition->addLayout(options, 1);
    disposition->addWidget(m_imprimer, 0, Qt::AlignVCenter);
    // SetFixedSize pins the dialog to its layout's size hint, so the box cannot be resized and
    // follows the length of the option texts.
    disposition->setSizeConstraint(QLayout::SetFixedSize);
}

ChoixImpression::Choix ChoixImpression::choix() const
{
    return m_options[0]->isChecked() ? NonPrescrits : Complet;
}

QRadioButton *ChoixImpression::Option1(int index) const
{
    // Any index other than 0 or 1 gives null rather than reading past the two-element array.
    return index == 0 || index == 1 ? m_options[index] : nullptr;
}

ChoixImpression::Choix ChoixImpression::demander(QWidget *parent)
{
    ChoixImpression boite(parent);
    // The result of exec is ignored, since reject never closes the box; only which option is
    // checked matters.
    boite.exec();
    return boite.choix();
}

void ChoixImpression::reject() {}

void ChoixImpression::showEvent(QShowEvent *e)
{
    // The base class runs first. The move then puts the dialog's centre on the frame centre of the
    // parent's top-level window; without a parent the dialog is not moved.
    QDialog::showEvent(e);
    // Centrée sur la fenêtre principale, pas seulement sur son parent immédiat.
    if (QWidget *fenetre = parentWidget() ? parentWidget()->window() : nullptr)
        move(fenetre->frameGeometry().center() - rect().center());
}
