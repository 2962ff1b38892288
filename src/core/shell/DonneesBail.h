#pragma once
// Les termes du bail tels que les calculs les lisent (onglet « 1 - Bail »).
#include <QDate>

enum class TypeBail { Habitation = 0, Commercial = 1 };
enum class Periodicite { Annuelle = 0, Triennale = 1 };
enum class Monnaie { Francs = 0, Euros = 1 };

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
};
