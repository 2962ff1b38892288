#include "ImpressionEtat.h"

#include "etat/EtatVaronel.h"

void ImprimerRapportSolde(Imprimante &p, EtatVaronel &etat, const SignalerErreurImprimante &signaler)
{
    ImprimerRapportSolde(p, etat.Resume, etat.GrilleSolde, etat.GrilleTransit, signaler);
}

void CalculerEtatComplet(Imprimante &p, EtatVaronel &etat, const SignalerErreurImprimante &signaler)
{
    CalculerEtatComplet(p, etat.bail().donnees(), etat.LignesAJour(), etat.GrilleSolde, etat.Resume,
                        etat.GrilleComplet, etat.GrilleTransit, signaler);
}

void ImprimerTableauLoyers(Imprimante &p, EtatVaronel &etat, const SignalerErreurImprimante &signaler)
{
    ImprimerTableauLoyers(p, etat.Resume, etat.GrilleTempo, etat.GrilleTransit, signaler);
}
