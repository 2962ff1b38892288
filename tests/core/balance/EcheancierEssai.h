#pragma once
// Petit échéancier écrit à la main, avec les 12 colonnes telles que le calcul
// de l'échéancier les remplit.
#include "shell/Commun.h"
#include "shell/DonneesBail.h"
#include "shell/Grille.h"

#include <QDate>
#include <QString>

inline Grille EcheancierVide(int largeurPeriode = 3000)
{
    Grille g(12, 1);
    g.setTexte(0, 0, QStringLiteral("Période"));
    g.setTexte(0, 5, QStringLiteral("Loyer max."));
    g.setTexte(0, 7, QStringLiteral("Loyer réglé"));
    g.setTexte(0, 9, QStringLiteral("Commentaires"));
    g.setLargeur(0, largeurPeriode);
    return g;
}

// Ajoute la période "jj/mm/aaaa"–"jj/mm/aaaa" d'un même mois ; le libellé est
// celui de l'échéancier.
inline int AjouterPeriode(Grille &g, const QString &debut, const QString &fin, const QString &du,
                          const QString &monnaieDue, const QString &regle, const QString &monnaieReglee,
                          const QString &commentaire = {})
{
    const QDate s = LireDate(debut), e = LireDate(fin);
    const int m = JoursDuMois(e.month(), e.year());
    const QString moisAn = NomDuMois(e.month()) + u' ' + QString::number(e.year());
    QString libelle;
    int jours = 0;
    if (s.day() == 1 && e.day() == m) {
        libelle = moisAn;
    } else if (s.day() == 1) {
        libelle = QStringLiteral("jusqu'au ") + QString::number(e.day()) + u' ' + moisAn;
        jours = e.day();
    } else {
        libelle = QStringLiteral("du ") + QString::number(s.day()) + QStringLiteral(" au ")
                  + QString::number(e.day()) + u' ' + moisAn;
        jours = e.day() - s.day() + 1;
    }
    return g.ajouterLigne({libelle, QString::number(jours), QString::number(m), QStringLiteral("1"),
                           TexteDate(QDate(e.year(), e.month(), 1)), du, monnaieDue, regle, monnaieReglee,
                           commentaire, debut, fin});
}

inline DonneesBail BailEssai(TypeBail type, const QString &dateInstance)
{
    DonneesBail b;
    b.TypeDeBail = type;
    b.DateInstance = LireDate(dateInstance);
    return b;
}
