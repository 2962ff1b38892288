#include "ImpressionRapports.h"

#include "balance/Solde.h"
#include "output/CopiePressePapiers.h"
#include "schedule/Echeancier.h"
#include "shell/Commun.h"
#include "shell/Dialogues.h"

#include <QStringList>

namespace
{

const QString ColonnesSolde5 = QStringLiteral("0001020304");
const QString ColonnesEcheancier = QStringLiteral("00010203");
const QString EnteteGrise = QStringLiteral(" 000 ");

// Après chaque étape : l'erreur 482 est annoncée, toute autre est oubliée,
// et l'impression continue.
void Verifier(Imprimante &p, const SignalerErreurImprimante &signaler)
{
    const int e = p.erreur();
    if (e == 0)
        return;
    p.effacerErreur();
    if (e == ErreurImprimante482 && signaler)
        signaler();
}

QString MontantEtMonnaie(const Grille &g, int r, int colonne)
{
    const QString montant = g.texte(r, colonne);
    if (ValeurNombre(montant) == 0)
        return {};
    return montant + u' ' + g.texte(r, colonne + 1);
}

// Le tableau sous l'entête, puis la fin du document. Une panne du tableau
// n'empêche pas de finir le document ; l'erreur de la fin reste lisible par
// l'appelant.
void ImprimerSousEntete(Imprimante &p, const QString &resume, const Grille &transit, const QString &colonnes,
                        const QString &lignesGrisees, const SignalerErreurImprimante &signaler)
{
    const double y = ImprimerEntete(p, resume, signaler);
    ImprimerTableau(p, transit, colonnes, ArrondiPair(y), 0, {}, lignesGrisees, signaler);
    p.effacerErreur();
    p.finDocument();
}

} // namespace

SignalerErreurImprimante SignalerParDialogues(Dialogues &dialogues)
{
    return [&dialogues] {
        dialogues.message(TextesImpression::ErreurImprimante, TextesImpression::TitreErreur482,
                          Icone::Erreur);
    };
}

double ImprimerEntete(Imprimante &p, const QString &resume, const SignalerErreurImprimante &signaler)
{
    double y = 0.025 * p.hauteurPage();
    const double x = p.largeurPage() / 20;
    Verifier(p, signaler);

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
        Verifier(p, signaler);
    }
    if (morceaux.isEmpty())
        p.police(TextesImpression::Police, 10);
    p.texte(x, y, QString());
    y += p.hauteurTexte(QString());
    Verifier(p, signaler);
    return y;
}

void RemplirTransitEcheancier(const Grille &tempo, Grille &transit)
{
    // Table neuve : rien d'une impression ou d'une copie précédente ne survit.
    using namespace ColTransitEcheancier;
    transit = Grille(ColTransit::Nombre, 0);
    transit.setLignes(tempo.lignes());
    transit.setTexte(0, Periode, tempo.texte(0, ColTempo::Periode));
    transit.setTexte(0, LoyerDu, tempo.texte(0, ColTempo::LoyerDu));
    transit.setTexte(0, LoyerRegle, tempo.texte(0, ColTempo::LoyerRegle));
    transit.setTexte(0, Commentaire, tempo.texte(0, ColTempo::Commentaire));
    transit.setLargeur(Periode, tempo.largeur(ColTempo::Periode));
    transit.setLargeur(LoyerDu, tempo.largeur(ColTempo::LoyerDu) + tempo.largeur(ColTempo::MonnaieDu));
    transit.setLargeur(LoyerRegle, tempo.largeur(ColTempo::LoyerRegle) + tempo.largeur(ColTempo::MonnaieRegle));
    transit.setLargeur(Commentaire, tempo.largeur(ColTempo::Commentaire));
    transit.setLargeur(Commentaire + 1, 0);
    for (int r = 1; r < tempo.lignes(); ++r) {
        transit.setTexte(r, Periode, tempo.texte(r, ColTempo::Periode));
        transit.setTexte(r, LoyerDu, MontantEtMonnaie(tempo, r, ColTempo::LoyerDu));
        transit.setTexte(r, LoyerRegle, MontantEtMonnaie(tempo, r, ColTempo::LoyerRegle));
        transit.setTexte(r, Commentaire, tempo.texte(r, ColTempo::Commentaire));
    }
}

void ImprimerRapportSolde(Imprimante &p, const QString &resume, const Grille &solde, Grille &transit,
                          const SignalerErreurImprimante &signaler)
{
    RemplirGrilleTransit(solde, transit);
    ImprimerSousEntete(p, resume, transit, ColonnesSolde5, EnteteGrise, signaler);
}

void CalculerEtatComplet(Imprimante &p, const DonneesBail &bail, const LignesEcheancier &lignes, const Grille &solde,
                         const QString &resume, Grille &complet, Grille &transit,
                         const SignalerErreurImprimante &signaler)
{
    EtatComplet etat = ConstruireEtatComplet(bail, lignes, solde);
    complet = std::move(etat.GrilleComplet);
    RemplirGrilleTransit(complet, transit);
    ImprimerSousEntete(p, resume, transit, ColonnesSolde5, etat.lignesGrisees, signaler);
}

void ImprimerTableauLoyers(Imprimante &p, const QString &resume, const Grille &tempo, Grille &transit,
                           const SignalerErreurImprimante &signaler)
{
    RemplirTransitEcheancier(tempo, transit);
    ImprimerSousEntete(p, resume, transit, ColonnesEcheancier, EnteteGrise, signaler);
}
