#pragma once
// Les termes du bail tels que les calculs les lisent (onglet « 1 - Bail »).
#include "Monnaies.h"
#include "TermesLoi.h"

#include <QDate>

enum class TypeBail { Habitation = 0, Commercial = 1 };
enum class Periodicite { Annuelle = 0, Triennale = 1 };

struct DonneesBail
{
    TypeBail TypeDeBail = TypeBail::Habitation;
    QDate DateDebut;
    QDate DateFin;
    bool ReferenceAuBail = false;     // le bail nomme son trimestre de référence
    int TrimestreReference = 1;       // 1 à 4
    int AnneeReference = 2000;
    QDate DateSignature;
    int ClauseRevision = 1;           // 0 "augmenté", 1 rien, 2 "révisé"/"réévalué"
    Periodicite PeriodiciteCommerciale = Periodicite::Triennale;
    bool RevisionsEffectuees = true;
    bool RevisionDateConvenue = false;
    int JourRevision = 1;
    int MoisRevision = 1;
    double MontantOriginel = 0;
    Monnaie MonnaieOriginelle = Monnaie::Euros;
    QDate DateInstance;
    TermesLoi Termes;
};

// Jour, mois et pas (en années) des révisions d'un bail : la date convenue au
// bail, sinon l'anniversaire de la signature ; un bail d'habitation se révise
// chaque année, un bail commercial selon sa période. L'échéancier et la liste
// des dossiers la prennent ici.
struct RegleRevision
{
    int jour = 1;
    int mois = 1;
    int pasAnnees = 1;
};

inline RegleRevision RegleDeRevision(TypeBail type, int anneesPeriodeCommerciale, bool dateConvenue,
                                     int jourConvenu, int moisConvenu, const QDate &signature)
{
    return {dateConvenue ? jourConvenu : signature.day(), dateConvenue ? moisConvenu : signature.month(),
            type == TypeBail::Commercial ? anneesPeriodeCommerciale : 1};
}

inline RegleRevision RegleDeRevision(const DonneesBail &b)
{
    return RegleDeRevision(b.TypeDeBail, b.PeriodiciteCommerciale == Periodicite::Triennale ? 3 : 1,
                           b.RevisionDateConvenue, b.JourRevision, b.MoisRevision, b.DateSignature);
}
