/*
 * Builds a hand-written schedule in a Grille with the twelve columns the schedule computation
 * fills, then turns its rows into the typed LigneEcheancier records that computation would give.
 * Tests start from EcheancierVide, add rows with AjouterPeriode, then pass Lignes(g) and a lease
 * from BailEssai to the balance code; Lignes reads each column back by the index AjouterPeriode
 * wrote it at.
 */
#pragma once
// Petit échéancier écrit à la main, avec les 12 colonnes telles que le calcul
// de l'échéancier les remplit.
#include "schedule/LigneEcheancier.h"
#include "shell/Commun.h"
#include "shell/DonneesBail.h"
#include "shell/Grille.h"

#include <QDate>
#include <QString>

inline Grille EcheancierVide(int largeurPeriode = 3000)
{
    // One fixed header row; only columns 0, 5, 7 and 9 get titles, the rest stay blank.
    Grille g(12, 1);
    g.setTexte(0, 0, QStringLiteral("Période"));
    g.setTexte(0, 5, QStringLiteral("Loyer max."));
    g.setTexte(0, 7, QStringLiteral("Loyer réglé"));
    g.setTexte(0, 9, QStringLiteral("Commentaires"));
    // The period column width is kept so a test can read it back with largeur(0) and pass it on.
    g.setLargeur(0, largeurPeriode);
    return g;
}

// Ajoute la période "jj/mm/aaaa"–"jj/mm/aaaa" d'un même mois ; le libellé est
// celui de l'échéancier.
inline int AjouterPeriode(Grille &g, const QString &debut, const QString &fin, const QString &du,
                          const QString &monnaieDue, const QString &regle, const QString &monnaieReglee,
                          const QString &commentaire = {})
{
    // Month and year come from the end date only, so start and end must fall in the same month.
    const QDate s = LireDate(debut), e = LireDate(fin);
    const int m = JoursDuMois(e.month(), e.year());
    const QString moisAn = NomDuMois(e.month()) + u' ' + QString::number(e.year());
    QString libelle;
    int jours = 0;
    // A whole month gives the month label and 0 partial days; a period from the 1st ending on the
    // 15th gives "jusqu'au 15" and 15 days; otherwise a period from the 15th to the 30th gives "du
    // 15 au 30" and 30 - 15 + 1 = 16 days.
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
    // Column order: label, partial days, days in month, revision flag "1", first day of the civil
    // month, due and its currency, paid text and its currency, comment, then the start and end
    // texts as given.
    return g.ajouterLigne({libelle, QString::number(jours), QString::number(m), QStringLiteral("1"),
                           TexteDate(QDate(e.year(), e.month(), 1)), du, monnaieDue, regle, monnaieReglee,
                           commentaire, debut, fin});
}

// Les lignes typées que le calcul aurait produites pour cette table.
inline LignesEcheancier Lignes(const Grille &g)
{
    LignesEcheancier lignes;
    // Starting after the fixed rows skips the header.
    for (int r = g.lignesFixes(); r < g.lignes(); ++r) {
        LigneEcheancier &l = lignes.emplace_back();
        l.libelle = g.texte(r, 0);
        l.joursPartiels = g.texte(r, 1).toInt();
        l.joursMois = g.texte(r, 2).toInt();
        l.revision = g.texte(r, 3).toInt();
        l.loyerDu = ValeurNombre(g.texte(r, 5));
        // Any currency text other than the francs symbol counts as euros.
        l.monnaieDu = g.texte(r, 6) == Monnaies::SymboleFrancs ? Monnaie::Francs : Monnaie::Euros;
        l.texteRegle = g.texte(r, 7);
        l.monnaieRegle = g.texte(r, 8);
        // The paid amount is kept as written next to its parsed value.
        l.regle = ValeurNombre(l.texteRegle);
        l.commentaire = g.texte(r, 9);
        l.debutMoisCivil = LireDate(g.texte(r, 4));
        l.debut = LireDate(g.texte(r, 10));
        l.fin = LireDate(g.texte(r, 11));
    }
    return lignes;
}

inline DonneesBail BailEssai(TypeBail type, const QString &dateInstance)
{
    // Only type and instance date are set; every other field keeps the defaults of DonneesBail.
    DonneesBail b;
    b.TypeDeBail = type;
    b.DateInstance = LireDate(dateInstance);
    return b;
}
