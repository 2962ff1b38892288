/*
 * Declares the Qt-backed Dialogues, whose parent can be set after construction because the
 * dialogues object is created before the main window it is later attached to.
 */
#pragma once
// Les vraies boîtes de message et de fichiers, au-dessus de la fenêtre principale.
#include "shell/Dialogues.h"

class QWidget;

class DialoguesQt : public Dialogues
{
public:
    explicit DialoguesQt(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    Reponse message(const QString &texte, const QString &titre, Icone icone, Boutons boutons,
                    Reponse parDefaut) override;
    QString fichierAOuvrir(const QString &titre, const QString &dossier, const QStringList &filtres) override;
    QString fichierAEnregistrer(const QString &titre, const QString &dossier, const QStringList &filtres) override;
    std::optional<QString> texteSaisi(const QString &invite, const QString &titre,
                                      const QString &texteInitial) override;
    void messageAvecAide(const QString &texte, const QString &titre, Icone icone, const QString &pageAide) override;
    void afficherAide(const QString &page) override;

private:
    QWidget *parentBoite() const;
    // Not owned and may be null. In that case message and parentBoite fall back to the active
    // window, while the file dialogs are opened with no parent.
    QWidget *m_parent;
};
