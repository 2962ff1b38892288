/*
 * Builds the printed tables of the balance report, the full state and the rent schedule, then
 * prints each one under the summary header. Each public entry point first fills the shared transit
 * grid from its source grid and then hands it to ImprimerSousEntete. Without a valid print date,
 * that helper prints the header and table bare and ends the document. With a date, it runs the
 * body through ImprimerPagine, which calls it twice: once muted to count the pages, then for real.
 * In that case a totals row is added on a greyed copy of transit, so the shared grid is left
 * unchanged. ImprimerPagesEtatComplet prints the full state without ending the document, so it can
 * follow earlier content.
 */
#include "ImpressionRapports.h"

#include "balance/Solde.h"
#include "output/CopiePressePapiers.h"
#include "output/Pagination.h"
#include "schedule/Echeancier.h"
#include "shell/Commun.h"
#include "shell/Dialogues.h"

#include <QStringList>

namespace
{

// Printed columns are given as two-digit grid column numbers.
const QString ColonnesSolde5 = QStringLiteral("0001020304");
const QString ColonnesEcheancier = QStringLiteral("00010203");
// Only row 0, the column titles, is greyed.
const QString EnteteGrise = QStringLiteral(" 000 ");

// An amount that reads as zero gives an empty cell, not "0 €". The currency is taken from the
// column right after the amount, as in the schedule grid.
QString MontantEtMonnaie(const Grille &g, int r, int colonne)
{
    const QString montant = g.texte(r, colonne);
    if (ValeurNombre(montant) == 0)
        return {};
    return montant + u' ' + g.texte(r, colonne + 1);
}

// Montants du rapport du solde et de l'état complet (loyer max., loyer réglé, écart).
const QString MontantsSolde5 = QStringLiteral(" 001  002  003 ");
const QString MontantsEcheancier = QStringLiteral(" 001  002 ");

// Row 12 gives " 012 ", which is the form DansListeGrisee looks for.
QString Numero(int r)
{
    return QStringLiteral(" %1 ").arg(r, 3, 10, QChar(u'0'));
}

// Le tableau sous l'entête, puis la fin du document. Une panne du tableau
// n'empêche pas de finir le document ; l'erreur de la fin reste lisible par
// l'appelant. Habillé, le tableau reçoit sa ligne des totaux (`totaux`, une
// cellule par colonne de `transit`) sur fond gris.
void ImprimerSousEntete(Imprimante &p, const QString &resume, const Grille &transit, const QString &colonnes,
                        const QString &lignesGrisees, const SignalerErreurImprimante &signaler,
                        const HabillageDocument &habillage = {}, const QString &montants = {},
                        const QStringList &totaux = {})
{
    if (!habillage.actif()) {
        const double y = ImprimerEntete(p, resume, signaler);
        ImprimerTableau(p, transit, colonnes, ArrondiPair(y), 0, {}, lignesGrisees, signaler);
        // Any error left by the table is dropped, so the error the caller reads afterwards comes
        // from finDocument alone.
        p.effacerErreur();
        p.finDocument();
        return;
    }
    // La table partagée reste telle que la copie l'attend : les totaux vont sur une copie.
    Grille imprimee = transit;
    QString grisees = lignesGrisees;
    if (!totaux.isEmpty()) {
        const int r = imprimee.ajouterLigne(totaux);
        // The leading blank is dropped because the list already ends with one: " 000 " + "012 "
        // gives " 000 012 ", which contains " 012 ".
        grisees += Numero(r).mid(1);
    }
    // The folder name goes at the left of each page header and the print date at the right.
    ImprimerPagine(p, TextesHabillage::Dossier(habillage.dossier), TextesHabillage::ImprimeLe(habillage.date),
                   [&](ImprimantePaginee &pp, const SignalerErreurImprimante &s) {
                       // The summary starts below the first page's header instead of at 2.5 % of
                       // the page.
                       const double y = ImprimerEntete(pp, resume, s, pp.commencerDocument());
                       HabillageTableau h;
                       h.repeterEntete = true;
                       h.colonnesADroite = montants;
                       // After each page break, the table resumes below that page's header.
                       h.hautPageSuivante = [&pp] { return pp.hautDePage(); };
                       ImprimerTableau(pp, imprimee, colonnes, ArrondiPair(y), 0, {}, grisees, s, h);
                       pp.effacerErreur();
                       pp.finDocument();
                   },
                   signaler);
}

} // namespace

SignalerErreurImprimante SignalerParDialogues(Dialogues &dialogues)
{
    // The dialogues are captured by reference, so they must outlive the returned reporter.
    return [&dialogues] {
        dialogues.message(TextesImpression::ErreurImprimante, TextesImpression::TitreErreur482,
                          Icone::Erreur);
    };
}

QString TextesHabillage::Dossier(const QString &nom)
{
    // A no-break space keeps the colon on the same line as "Dossier".
    return nom.isEmpty() ? QStringLiteral("Dossier non enregistré") : QStringLiteral("Dossier\u00a0: ") + nom;
}

QString TextesHabillage::ImprimeLe(const QDate &date)
{
    return QStringLiteral("Imprimé le ") + TexteDate(date);
}

double ImprimerEntete(Imprimante &p, const QString &resume, const SignalerErreurImprimante &signaler, double haut)
{
    double y = haut >= 0 ? haut : 0.025 * p.hauteurPage();
    const double x = p.largeurPage() / 20;
    // An error left pending before the header is handled before anything is drawn.
    VerifierImprimante(p, signaler);

    // Un résumé vide n'a aucune ligne ; un résumé normal finit par un saut de
    // ligne, d'où une dernière ligne vide.
    const QStringList morceaux = resume.isEmpty() ? QStringList() : resume.split(u'\n');
    for (qsizetype i = 0; i < morceaux.size(); ++i) {
        if (i == 0)
            p.police(TextesImpression::Police, 12);
        else if (i == 1)
            p.police(TextesImpression::Police, 10);
        p.texte(x, y, morceaux[i]);
        y += p.hauteurTexte(morceaux[i]);
        VerifierImprimante(p, signaler);
    }
    // With no summary lines, the blank line is still printed in size 10. A one-line summary leaves
    // it in size 12.
    if (morceaux.isEmpty())
        p.police(TextesImpression::Police, 10);
    // The trailing blank line moves the table one more line down.
    p.texte(x, y, QString());
    y += p.hauteurTexte(QString());
    VerifierImprimante(p, signaler);
    return y;
}

void RemplirTransitEcheancier(const Grille &tempo, Grille &transit)
{
    // Table neuve : rien d'une impression ou d'une copie précédente ne survit.
    using namespace ColTransitEcheancier;
    // Rebuilding the grid discards earlier rows, texts and widths.
    transit = Grille(ColTransit::Nombre, 0);
    transit.setLignes(tempo.lignes());
    transit.setTexte(0, Periode, tempo.texte(0, ColTempo::Periode));
    transit.setTexte(0, LoyerDu, tempo.texte(0, ColTempo::LoyerDu));
    transit.setTexte(0, LoyerRegle, tempo.texte(0, ColTempo::LoyerRegle));
    transit.setTexte(0, Commentaire, tempo.texte(0, ColTempo::Commentaire));
    transit.setLargeur(Periode, tempo.largeur(ColTempo::Periode));
    // A printed amount column gets the width of both the amount and its currency: 1000 + 200 =
    // 1200 with the schedule grid's widths.
    transit.setLargeur(LoyerDu, tempo.largeur(ColTempo::LoyerDu) + tempo.largeur(ColTempo::MonnaieDu));
    transit.setLargeur(LoyerRegle, tempo.largeur(ColTempo::LoyerRegle) + tempo.largeur(ColTempo::MonnaieRegle));
    transit.setLargeur(Commentaire, tempo.largeur(ColTempo::Commentaire));
    transit.setLargeur(Commentaire + 1, 0);
    // Row 0 already holds the titles, so data starts at row 1.
    for (int r = 1; r < tempo.lignes(); ++r) {
        transit.setTexte(r, Periode, tempo.texte(r, ColTempo::Periode));
        transit.setTexte(r, LoyerDu, MontantEtMonnaie(tempo, r, ColTempo::LoyerDu));
        transit.setTexte(r, LoyerRegle, MontantEtMonnaie(tempo, r, ColTempo::LoyerRegle));
        transit.setTexte(r, Commentaire, tempo.texte(r, ColTempo::Commentaire));
    }
}

void ImprimerRapportSolde(Imprimante &p, const QString &resume, const Grille &solde, Grille &transit,
                          const SignalerErreurImprimante &signaler, const HabillageDocument &habillage)
{
    RemplirGrilleTransit(solde, transit);
    ImprimerSousEntete(p, resume, transit, ColonnesSolde5, EnteteGrise, signaler, habillage, MontantsSolde5,
                       {TextesHabillage::Total, {}, {}, habillage.totalEcart, {}});
}

void CalculerEtatComplet(Imprimante &p, const DonneesBail &bail, const LignesEcheancier &lignes, const Grille &solde,
                         const QString &resume, Grille &complet, Grille &transit,
                         const SignalerErreurImprimante &signaler, const HabillageDocument &habillage)
{
    // The built grid is moved into the caller's complet, then reduced to transit for printing.
    EtatComplet etat = ConstruireEtatComplet(bail, lignes, solde);
    complet = std::move(etat.GrilleComplet);
    RemplirGrilleTransit(complet, transit);
    // Rows greyed in the full state are those the builder flags, and the totals row is added to
    // them.
    ImprimerSousEntete(p, resume, transit, ColonnesSolde5, etat.lignesGrisees, signaler, habillage,
                       MontantsSolde5, {TextesHabillage::TotalRetenu, {}, {}, habillage.totalEcart, {}});
}

void ImprimerPagesEtatComplet(Imprimante &p, const DonneesBail &bail, const LignesEcheancier &lignes,
                              const Grille &solde, const QString &resume, Grille &complet, Grille &transit,
                              const SignalerErreurImprimante &signaler, const QString &totalEcart, double haut,
                              const std::function<double()> &hautPageSuivante)
{
    // This builds the same tables as CalculerEtatComplet, but without pagination or finDocument:
    // the page tops come from the caller's callback.
    EtatComplet etat = ConstruireEtatComplet(bail, lignes, solde);
    complet = std::move(etat.GrilleComplet);
    RemplirGrilleTransit(complet, transit);
    Grille imprimee = transit;
    // The totals row goes on a copy, so transit keeps only the state's rows.
    const int r = imprimee.ajouterLigne({TextesHabillage::TotalRetenu, {}, {}, totalEcart, {}});
    const double y = ImprimerEntete(p, resume, signaler, haut);
    HabillageTableau h;
    h.repeterEntete = true;
    h.colonnesADroite = MontantsSolde5;
    h.hautPageSuivante = hautPageSuivante;
    ImprimerTableau(p, imprimee, ColonnesSolde5, ArrondiPair(y), 0, {}, etat.lignesGrisees + Numero(r).mid(1),
                    signaler, h);
}

void ImprimerTableauLoyers(Imprimante &p, const QString &resume, const Grille &tempo, Grille &transit,
                           const SignalerErreurImprimante &signaler, const HabillageDocument &habillage)
{
    RemplirTransitEcheancier(tempo, transit);
    // The schedule has four printed columns, so the due and paid totals fill cells 1 and 2 and the
    // comment cell stays empty.
    ImprimerSousEntete(p, resume, transit, ColonnesEcheancier, EnteteGrise, signaler, habillage,
                       MontantsEcheancier, {TextesHabillage::Total, habillage.totalDu, habillage.totalRegle, {}});
}
