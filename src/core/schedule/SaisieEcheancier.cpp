/*
 * Edits the paid-rent cells of the schedule grid, the ColonneMontant and ColonneMonnaie columns,
 * and keeps the paid-total label in step with them. A click or an arrow key opens an editor on one
 * cell through SaisirValeur. ArreterSaisie writes the editor's value over the rows between
 * LigneSaisie and LigneSelection and adjusts the total row by row. Copier and tirerPoignee spread
 * a source row further. Each change calls m_marquer, and the click and move methods validate any
 * open edit before changing cell.
 */
#include "SaisieEcheancier.h"

#include "TotalRegle.h"
#include "shell/Commun.h"

#include <QLocale>
#include <cmath>

// A comma is accepted as the decimal separator by turning it into a dot before parsing. A value
// read as 0 gives an empty text. The result uses the current locale's decimal mark without group
// separators, so 1234.5 with n = 2 gives 1234,50 under a French locale.
QString FormatNombre(const QString &valeur, int n)
{
    QString t = valeur;
    t.replace(u',', u'.');
    const double v = ValeurNombre(t);
    if (v == 0)
        return {};
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', n < 0 ? 0 : n);
}

namespace {
const QString &Franc = Monnaies::SymboleFrancs;
const QString &Euro = Monnaies::SymboleEuros;

// Texte d'un double qui relit exactement la même valeur, quelle que soit la langue.
QString TexteExact(double v)
{
    return QString::number(v, 'g', 17);
}
}

SaisieEcheancier::SaisieEcheancier(Grille &tempo, QString &Totalregle, const QString &MonnaieReglee,
                                   std::function<void()> marquer)
    : m_tempo(tempo), m_totalRegle(Totalregle), m_monnaieReglee(MonnaieReglee), m_marquer(std::move(marquer))
{
}

bool SaisieEcheancier::cliquer(int ligne, int colonne, int ligneSelection)
{
    // An open edit is validated first, so its value lands in its own range before the cell
    // changes. The current cell is recorded even when no editor opens.
    if (SaisieEnCours)
        ArreterSaisie();
    ligneCourante = ligne;
    colonneCourante = colonne;
    if (colonne != ColonneMontant && colonne != ColonneMonnaie)
        return false;
    // Row 0 lies outside the editable rows 1..derniereLigne, so a click there opens nothing.
    if (ligne < 1 || ligne > derniereLigne())
        return false;
    LigneSaisie = ligne;
    ColonneSaisie = colonne;
    LigneSelection = ligneSelection;
    SaisirValeur();
    return true;
}

void SaisieEcheancier::SaisirValeur()
{
    if (ColonneSaisie == ColonneMontant) {
        texteSaisie = m_tempo.texte(LigneSaisie, ColonneMontant);
        zoneTexteVisible = true;
        listeVisible = false;
    } else {
        // Any text other than the franc symbol, an empty cell included, opens the list on the
        // euro.
        monnaieListe = m_tempo.texte(LigneSaisie, ColonneMonnaie) == Franc ? Franc : Euro;
        listeVisible = true;
        zoneTexteVisible = false;
    }
    SaisieEnCours = true;
}

void SaisieEcheancier::place(int ligne, const QString &texte)
{
    // The amount is rounded to the cent through float, as AjouterAuTotalRegle does, then written
    // with TexteExact so that FormatNombre receives the rounded value. A zero amount leaves the
    // cell empty.
    const double montant = Arrondi(static_cast<float>(ValeurNombre(texte)), 1, 2);
    m_tempo.setTexte(ligne, ColonneMontant, FormatNombre(TexteExact(montant), 2));
}

void SaisieEcheancier::corrigerTotal(double correction)
{
    m_totalRegle = TexteMontant(AjouterAuTotalRegle(ValeurNombre(m_totalRegle), correction));
}

void SaisieEcheancier::ArreterSaisie()
{
    // With no editor open there is nothing to validate, so the repeated calls from the move
    // methods change nothing.
    if (!zoneTexteVisible && !listeVisible)
        return;
    // The range runs between the edited row and the end of the selection, in either order, clamped
    // to the editable rows.
    const int a = std::max(1, std::min(LigneSaisie, LigneSelection));
    const int b = std::min(derniereLigne(), std::max(LigneSaisie, LigneSelection));
    const bool affichageEuro = m_monnaieReglee == Euro;
    if (zoneTexteVisible) {
        const double nouveau = ValeurNombre(texteSaisie);
        for (int r = a; r <= b; ++r) {
            const double ancien = ValeurNombre(m_tempo.texte(r, ColonneMontant));
            place(r, texteSaisie);
            // Only changed rows touch the total. The difference is converted into the display
            // currency: it is divided by TauxEuro when a non-euro row feeds a euro total, and
            // multiplied when a non-franc row feeds a franc total.
            if (nouveau != ancien) {
                m_marquer();
                const QString monnaie = m_tempo.texte(r, ColonneMonnaie);
                double correction = nouveau - ancien;
                if (affichageEuro && monnaie != Euro)
                    correction /= TauxEuro;
                else if (!affichageEuro && monnaie != Franc)
                    correction *= TauxEuro;
                corrigerTotal(correction);
            }
        }
    } else {
        for (int r = a; r <= b; ++r) {
            const QString ancienne = m_tempo.texte(r, ColonneMonnaie);
            const double f = ValeurNombre(m_tempo.texte(r, ColonneMontant));
            m_tempo.setTexte(r, ColonneMonnaie, monnaieListe);
            if (ancienne == monnaieListe)
                continue;
            m_marquer();
            // The row's amount stays as it is; only the way it counts changes, so its old
            // contribution is removed and the new one added. With a euro display and a row of 100
            // switched to F, the total loses 100 and gains 100 / TauxEuro.
            const double total = ValeurNombre(m_totalRegle);
            double nouveauTotal;
            if (monnaieListe == Franc)
                nouveauTotal = affichageEuro ? total - f + f / TauxEuro : total - f * TauxEuro + f;
            else
                nouveauTotal = affichageEuro ? total - f / TauxEuro + f : total - f + f * TauxEuro;
            // Each row's step is rounded to the cent in float, like the other incremental updates.
            m_totalRegle = TexteMontant(Arrondi(static_cast<float>(nouveauTotal), 1, 2));
        }
    }
    // L'éditeur se ferme même quand la plage est vide : rien ne doit rester ouvert.
    zoneTexteVisible = false;
    listeVisible = false;
    SaisieEnCours = false;
    // After a non-empty range this gives b + 1, so ligneSource (LigneSaisie - 1) names the last
    // row just validated. An empty range, where a > b, leaves it at a.
    LigneSaisie = std::max(a, b + 1);
}

// The editor reopens on a single-row selection, so the next validation touches only that row. It
// always returns true; the callers do the bound checks.
bool SaisieEcheancier::deplacer(int ligne, int colonne)
{
    ligneCourante = ligne;
    colonneCourante = colonne;
    LigneSaisie = ligne;
    ColonneSaisie = colonne;
    LigneSelection = ligne;
    SaisirValeur();
    return true;
}

bool SaisieEcheancier::pb()
{
    ArreterSaisie();
    // At the last row the edit is validated but no editor reopens, and false reports it.
    if (ligneCourante >= derniereLigne())
        return false;
    return deplacer(ligneCourante + 1, colonneCourante);
}

bool SaisieEcheancier::ph()
{
    ArreterSaisie();
    if (ligneCourante <= 1)
        return false;
    return deplacer(ligneCourante - 1, colonneCourante);
}

bool SaisieEcheancier::pd()
{
    ArreterSaisie();
    if (derniereLigne() < 1)
        return false;
    // Moving right goes from amount to currency on the same row, then wraps to the next row's
    // amount. On the last row, away from the amount column, the same cell reopens.
    if (colonneCourante == ColonneMontant)
        return deplacer(ligneCourante, ColonneMonnaie);
    if (ligneCourante < derniereLigne())
        return deplacer(ligneCourante + 1, ColonneMontant);
    return deplacer(ligneCourante, colonneCourante);
}

bool SaisieEcheancier::pg()
{
    ArreterSaisie();
    if (derniereLigne() < 1)
        return false;
    // Mirror of pd: currency goes back to amount on the same row, then wraps to the previous row's
    // currency. On the first row, away from the currency column, the same cell reopens.
    if (colonneCourante == ColonneMonnaie)
        return deplacer(ligneCourante, ColonneMontant);
    if (ligneCourante > 1)
        return deplacer(ligneCourante - 1, ColonneMonnaie);
    return deplacer(ligneCourante, colonneCourante);
}

int SaisieEcheancier::ouvrirMenuPoignee()
{
    // Validation comes first, so the source row is the last row of the range just written.
    ArreterSaisie();
    return ligneSource();
}

void SaisieEcheancier::Copier(int index)
{
    const int s = ligneSource();
    const int derniere = derniereLigne();
    // The source row must be editable and index must be one of the three menu entries; otherwise
    // nothing changes, not even the modified mark.
    if (s < 1 || s > derniere || index < 0 || index > 2)
        return;
    // A currency-only copy counts rows, not dates. Index 0 covers the source row and the 11 rows
    // after it, index 1 runs to the last row, and index 2 runs from row 1 to the source.
    if (ColonneSaisie == ColonneMonnaie) {
        const QString source = m_tempo.texte(s, ColonneMonnaie);
        int debut = s, fin = s;
        if (index == 0)
            fin = s + 11;
        else if (index == 1)
            fin = derniere;
        else
            debut = 1;
        fin = std::min(fin, derniere);
        for (int r = debut; r <= fin; ++r)
            m_tempo.setTexte(r, ColonneMonnaie, source);
    } else {
        const double v = ValeurNombre(m_tempo.texte(s, ColonneMontant));
        const QString monnaie = m_tempo.texte(s, ColonneMonnaie);
        auto ecrire = [&](int r) {
            const double jours = ValeurNombre(m_tempo.texte(r, ColTempo::JoursPartiels));
            const double joursMois = ValeurNombre(m_tempo.texte(r, ColTempo::JoursMois));
            // A partial period gets the share of its days: 600 copied to a row of 15 partial days
            // in a 30-day month writes 300. A row without day counts gets the full amount, and an
            // amount of 0 leaves the cell empty.
            const double montant = jours == 0 || joursMois == 0 ? v : jours * v / joursMois;
            m_tempo.setTexte(r, ColonneMonnaie, monnaie);
            m_tempo.setTexte(r, ColonneMontant, montant == 0 ? QString() : TexteMontant(montant));
        };
        if (index == 0) {
            // Douze mois de dates, comptés depuis le début de la période suivante.
            const QDate d = LireDate(m_tempo.texte(s + 1, ColTempo::DebutPeriode));
            if (d.isValid()) {
                // With the next row starting 01/04/2020 the limit is 01/03/2021, so rows starting
                // from April 2020 to February 2021 are written; with the source row, that makes
                // twelve months. Rows with unreadable dates are skipped.
                const QDate finCopie = DateDebordante(d.year() + 1, d.month() - 1, d.day());
                for (int r = s + 1; r <= derniere; ++r) {
                    const QDate debutPeriode = LireDate(m_tempo.texte(r, ColTempo::DebutPeriode));
                    if (debutPeriode.isValid() && debutPeriode < finCopie)
                        ecrire(r);
                }
            }
        } else if (index == 1) {
            for (int r = s + 1; r <= derniere; ++r)
                ecrire(r);
        } else {
            for (int r = s - 1; r >= 1; --r)
                ecrire(r);
        }
    }
    // Many rows may have changed, so the total is rebuilt from every row rather than corrected
    // step by step.
    m_marquer();
    if (LigneSaisie > derniere)
        LigneSaisie = derniere;
    reconstruireTotal();
}

void SaisieEcheancier::reconstruireTotal()
{
    QList<LoyerRegle> regles;
    regles.reserve(derniereLigne());
    for (int r = 1; r <= derniereLigne(); ++r)
        regles.append({ValeurNombre(m_tempo.texte(r, ColonneMontant)), m_tempo.texte(r, ColonneMonnaie)});
    // With ConversionArrondie, a row whose currency text equals the display currency counts as it
    // is; any other row is converted and rounded on its own.
    m_totalRegle = TexteMontant(TotalRegle(regles, m_monnaieReglee, CumulRegle::ConversionArrondie));
}

void SaisieEcheancier::tirerPoignee(double h, double H, bool versLeBas)
{
    // A zero or negative header height would be divided by below, so the drag is ignored.
    if (H <= 0)
        return;
    // A drag of h = 25 with H = 20 gives floor(1.25 + 0.9) = 2 rows down. Upwards, floor(1.25 -
    // 0.9) = 0, minus 1, selects the row above. ArreterSaisie then writes the open editor's value
    // over that range.
    if (versLeBas)
        LigneSelection = ligneCourante + static_cast<int>(std::floor(h / H + 0.9));
    else
        LigneSelection = ligneCourante - static_cast<int>(std::floor(h / H - 0.9)) - 1;
    ArreterSaisie();
}
