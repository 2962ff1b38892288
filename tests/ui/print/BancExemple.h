#pragma once
// Un dossier d'exemple chargé et son solde calculé, comme dans la fenêtre,
// pour les essais d'impression et d'aperçu.
#include "CheminsTests.h"
#include "DialoguesEnregistres.h"
#include "etat/EtatVaronel.h"
#include "etat/FichierDossier.h"
#include "indices/TablesIndices.h"
#include "shell/Environnement.h"

#include <memory>

// Propre à chaque essai qui l'inclut, comme les autres bancs des essais.
namespace
{

struct Banc {
    EnvironnementMemoire env;
    DialoguesEnregistres dialogues;
    TablesIndices tables;
    std::unique_ptr<EtatVaronel> etat;
    bool charge = false;

    explicit Banc(const QString &dossier)
    {
        DefinirEnvironnement(&env);
        tables.lireFichier(QStringLiteral(VARONEL_FIXTURES "/dossiers/INDICES-ESSAI.TXT"));
        etat = std::make_unique<EtatVaronel>(dialogues, tables);
        etat->Initialiser();
        charge = ChargerleFichier(*etat, QStringLiteral(VARONEL_FIXTURES "/dossiers/") + dossier) ==
                     ResultatChargement::Charge &&
                 etat->SelectionnerOnglet(EtatVaronel::OngletSolde);
    }
    ~Banc()
    {
        etat.reset();
        DefinirEnvironnement(nullptr);
    }
};

} // namespace
