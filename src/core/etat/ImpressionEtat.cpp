/*
 * Builds the header and footer of the printed documents from the main window's state and passes
 * each print command on to the reports module with the grids and summary it needs. HabillageDe
 * runs again on each print, so the date shown is the date at print time. All three commands take
 * their tables from the same EtatVaronel.
 */
#include "ImpressionEtat.h"

#include "etat/EtatVaronel.h"
#include "shell/Environnement.h"

namespace
{
QString MontantEtMonnaie(const QString &montant, const QString &monnaie)
{
    // An empty amount gives an empty text, so no currency appears on its own. For example,
    // "120.00" with currency text M gives "120.00 M".
    return montant.isEmpty() ? QString() : montant + u' ' + monnaie;
}
} // namespace

HabillageDocument HabillageDe(const EtatVaronel &etat)
{
    HabillageDocument h;
    h.dossier = etat.LabelNomdudossier;
    h.date = Env().aujourdhui();
    h.totalDu = MontantEtMonnaie(etat.Totaldu, etat.MonnaieDu);
    h.totalRegle = MontantEtMonnaie(etat.Totalregle, etat.MonnaieReglee);
    h.totalEcart = MontantEtMonnaie(etat.totalecart, etat.monnaiedu2);
    return h;
}

void ImprimerRapportSolde(Imprimante &p, EtatVaronel &etat, const SignalerErreurImprimante &signaler)
{
    ImprimerRapportSolde(p, etat.Resume, etat.GrilleSolde, etat.GrilleTransit, signaler, HabillageDe(etat));
}

void CalculerEtatComplet(Imprimante &p, EtatVaronel &etat, const SignalerErreurImprimante &signaler)
{
    CalculerEtatComplet(p, etat.bail().donnees(), etat.LignesAJour(), etat.GrilleSolde, etat.Resume,
                        etat.GrilleComplet, etat.GrilleTransit, signaler, HabillageDe(etat));
}

void ImprimerTableauLoyers(Imprimante &p, EtatVaronel &etat, const SignalerErreurImprimante &signaler)
{
    ImprimerTableauLoyers(p, etat.Resume, etat.GrilleTempo, etat.GrilleTransit, signaler, HabillageDe(etat));
}
