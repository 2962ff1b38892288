/*
 * Copies the main window's state into a DonneesCourrier for letters: bail data, tables, up-to-date
 * lines, parties, today's date, total gap and last balance.
 */
#include "CourriersEtat.h"

#include "etat/EtatVaronel.h"
#include "shell/Environnement.h"

DonneesCourrier DonneesCourrierDe(EtatVaronel &etat, const PartiesDossier &parties)
{
    DonneesCourrier d;
    d.bail = etat.bail().donnees();
    d.tables = &etat.tables();
    d.lignes = etat.LignesAJour();
    d.parties = parties;
    d.date = Env().aujourdhui();
    d.totalEcart = etat.totalecart;
    d.monnaieTotal = etat.monnaiedu2;
    d.solde = etat.DernierSolde;
    return d;
}

PartiesDossier PartiesDuDossier(const EtatVaronel &etat)
{
    return etat.parties();
}
