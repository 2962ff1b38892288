#pragma once
// Fenêtre « Parties » : le bailleur, le locataire, le local loué et le lieu
// de rédaction des courriers. Tout est facultatif : un champ vide laisse une
// ligne à remplir à la main sur la lettre imprimée.
#include "shell/TermesLoi.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

class FrmParties : public QDialog
{
    Q_OBJECT
public:
    explicit FrmParties(const PartiesDossier &parties, QWidget *parent = nullptr);

    PartiesDossier parties() const;

    // Montre la fenêtre ; les parties modifiées quand l'utilisateur valide, rien s'il annule.
    static std::optional<PartiesDossier> modifier(const PartiesDossier &parties, QWidget *parent);

private:
    QLineEdit *m_bailleurNom, *m_locataireNom, *m_lieu;
    QPlainTextEdit *m_bailleurAdresse, *m_locataireAdresse, *m_adresseLocal;
};
