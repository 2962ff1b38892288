#pragma once
// Choix de ce que l'impression de l'étape 3 imprime : le tableau des éléments
// non prescrits avec écarts, ou l'état complet de toutes les périodes. Pas
// d'annulation : l'imprimante est déjà choisie, une des deux impressions suit.
#include <QDialog>

class QRadioButton;
class QToolButton;

class ChoixImpression : public QDialog
{
    Q_OBJECT
public:
    enum Choix { NonPrescrits = 0, Complet = 1 };

    explicit ChoixImpression(QWidget *parent = nullptr);

    Choix choix() const;
    // Option1(0) et Option1(1).
    QRadioButton *Option1(int index) const;
    QToolButton *ImprimerGrille() const { return m_imprimer; }

    // Montre la boîte sur `parent` et rend le choix ; chaque appel repart de la première option.
    static Choix demander(QWidget *parent);

public slots:
    // Échap et la fermeture par le gestionnaire de fenêtres ne font rien.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QRadioButton *m_options[2];
    QToolButton *m_imprimer;
};
