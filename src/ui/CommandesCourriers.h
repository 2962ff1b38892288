#pragma once
// Courriers, aperçus et parties depuis la fenêtre principale : les menus des
// boutons d'impression (un clic imprime comme avant ; la flèche propose
// l'aperçu et le courrier), le bouton droit d'une ligne de révision et le
// bouton « Parties » de l'onglet 1.
#include "FrmCourrier.h"

#include <QObject>

class Dialogues;
class EtatVaronel;
class QToolButton;
class QWidget;

class CommandesCourriers : public QObject
{
    Q_OBJECT
public:
    CommandesCourriers(EtatVaronel &etat, Dialogues &dialogues, QWidget *fenetre);

    // Menus des boutons d'impression des onglets 2 et 3.
    void brancherMenus(QToolButton *imprimerLoyers, QToolButton *imprimerSolde);

    // `ligne` : indice des lignes de l'échéancier, -1 pour la révision par défaut.
    void OuvrirCourrier(FrmCourrier::Type type, int ligne = -1);
    void ModifierParties();

    PartiesDossier parties() const;
    void setParties(const PartiesDossier &parties);

private:
    EtatVaronel &m_etat;
    Dialogues &m_dialogues;
    QWidget *m_fenetre;
};
