#pragma once
// Saisie des loyers réglés dans l'échéancier : l'éditeur flottant (montant et
// monnaie du loyer réglé), la validation sur une plage de lignes, les
// déplacements au clavier, la poignée de recopie et les commandes de copie.
// Tout ce qui décide se trouve ici ; la fenêtre ne fait que montrer l'éditeur.
#include "schedule/Echeancier.h"
#include "shell/Grille.h"

#include <QString>
#include <functional>

// Texte d'un nombre à n décimales, ou vide quand il vaut 0 ou n'est pas un nombre.
QString FormatNombre(const QString &valeur, int n);

class SaisieEcheancier
{
public:
    static constexpr int ColonneMontant = ColTempo::LoyerRegle;
    static constexpr int ColonneMonnaie = ColTempo::MonnaieRegle;

    // tempo : l'échéancier ; Totalregle et MonnaieReglee : les étiquettes du total réglé ;
    // marquer : met le solde à recalculer et le dossier à « modifié ».
    SaisieEcheancier(Grille &tempo, QString &Totalregle, const QString &MonnaieReglee,
                     std::function<void()> marquer);

    // --- état de l'édition
    bool SaisieEnCours = false;
    int LigneSaisie = 1;
    int ColonneSaisie = ColonneMontant;
    int LigneSelection = 1;
    bool zoneTexteVisible = false;   // casesaisie
    bool listeVisible = false;       // ComboSaisie
    QString texteSaisie;             // texte de casesaisie
    QString monnaieListe;            // "F" ou "€" choisi dans ComboSaisie

    // Cellule courante de la table (celle que montre la fenêtre).
    int ligneCourante = 1;
    int colonneCourante = ColonneMontant;

    int derniereLigne() const { return m_tempo.lignes() - 1; }

    // Clic sur la table, sur la cellule (ligne, colonne), la sélection allant
    // jusqu'à ligneSelection : valide l'édition ouverte, puis ouvre un éditeur
    // en colonne 7 ou 8. Vrai quand un éditeur s'est ouvert.
    bool cliquer(int ligne, int colonne, int ligneSelection);
    void SaisirValeur();
    void ArreterSaisie();
    void place(int ligne, const QString &texte);

    // Touches de l'éditeur : la touche e/E est refusée dans le montant, choisit "€" dans la liste.
    static bool toucheRefuseeMontant(QChar c) { return c == u'e' || c == u'E'; }

    // Déplacements ; vrai quand l'éditeur s'est rouvert sur la nouvelle cellule.
    bool pb();
    bool ph();
    bool pd();
    bool pg();

    // Menu de la poignée : valide l'édition et rend la ligne source.
    int ouvrirMenuPoignee();
    int ligneSource() const { return LigneSaisie - 1; }
    bool copierVersLeHautPossible() const { return ligneSource() > 1; }
    bool copierVersLeBasPossible() const { return ligneSource() < derniereLigne(); }
    // 0 : "Copier sur 12 mois", 1 : "Copier complètement vers le bas", 2 : "Copier complétement vers le haut".
    void Copier(int index);

    // Recopie par la poignée tirée : hauteur de la barre h, hauteur de l'en-tête H,
    // versLeBas quand la souris est au-dessous du point de départ de la poignée.
    void tirerPoignee(double h, double H, bool versLeBas);

    // Total des loyers réglés refait ligne par ligne, dans la monnaie affichée.
    void reconstruireTotal();

private:
    bool deplacer(int ligne, int colonne);
    void corrigerTotal(double correction);

    Grille &m_tempo;
    QString &m_totalRegle;
    const QString &m_monnaieReglee;
    std::function<void()> m_marquer;
};
