#pragma once
// Le total des loyers réglés, seul endroit où il se calcule. Le programme le
// cumule de trois façons, selon le moment : elles diffèrent à dessein (la
// simple précision de la saisie, la monnaie reconnue par son texte) et
// l'utilisateur voit chacun de ces totaux tel quel.
#include "shell/Monnaies.h"

#include <QList>
#include <QString>

// Un loyer réglé vu par le total : sa valeur lue et le texte de sa monnaie.
struct LoyerRegle
{
    double valeur = 0;
    QString monnaie;
};

enum class CumulRegle {
    // Après le calcul de l'échéancier : une somme par monnaie (« F » ou toute
    // autre), une seule conversion dans la monnaie du total, au centime.
    ParMonnaie,
    // Au chargement d'un dossier : chaque ligne convertie sans arrondi quand
    // elle n'est pas en francs et le total l'est (ou l'inverse), le total
    // arrondi au centime en simple précision après chaque ligne.
    ArrondiParLigne,
    // Après une recopie : une ligne dont la monnaie est le texte même de
    // celle du total compte telle quelle ; toute autre est convertie (vers
    // l'euro quand le total est en euros, vers le franc sinon) et arrondie au
    // centime en simple précision. La somme n'est pas arrondie.
    ConversionArrondie,
};

double TotalRegle(const QList<LoyerRegle> &loyers, const QString &monnaieTotal, CumulRegle cumul);

// Le cumul ParMonnaie tenu ligne après ligne, sans liste des loyers.
class SommeParMonnaie
{
public:
    void ajouter(double valeur, const QString &monnaie)
    {
        if (valeur != 0)
            (monnaie == Monnaies::SymboleFrancs ? m_francs : m_euros) += valeur;
    }
    double total(const QString &monnaieTotal) const;

private:
    double m_francs = 0, m_euros = 0;
};

// Un pas de la saisie : total + montant, au centime en simple précision.
double AjouterAuTotalRegle(double total, double montant);
