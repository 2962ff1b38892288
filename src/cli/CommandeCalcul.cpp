// varonel-calcul [--indices FICHIER] [--json] [--tables] DOSSIER.vrn... : le
// solde de chaque dossier, en copie du solde ou en une ligne JSON.
#include "CalculDossiers.h"
#include "Commande.h"
#include "etat/Demarrage.h"
#include "indices/TablesIndices.h"

using namespace Qt::StringLiterals;

int CalculerDossiersDemandes(const QCommandLineParser &p, const Sorties &sorties, const QString &pdf)
{
    EnvironnementCalcul environnement;
    const PorteeEnvironnement portee(environnement);
    // Les tables sont lues une fois pour tous les dossiers.
    TablesIndices tables;
    if (!ChargerTablesDemandees(p, sorties, tables))
        return 1;
    if (p.isSet(OptionsCommunes::Tables()))
        EcrireTables(tables, sorties);
    return EcrireDossiers(p.positionalArguments(), tables, p.isSet(OptionsCommunes::Json()), pdf,
                          environnement, sorties.sortie, sorties.erreurs, sorties.fils);
}

Commande CommandeCalcul()
{
    Commande c;
    c.usage = u"[--indices FICHIER] [--json] [--tables] DOSSIER.vrn [DOSSIER2.vrn ...]"_s;
    c.acceptees = {u"indices"_s, u"json"_s, u"tables"_s};
    c.choisie = [](const QCommandLineParser &) { return true; };
    c.argumentsValables = [](const QCommandLineParser &p) { return !p.positionalArguments().isEmpty(); };
    c.executer = [](const QCommandLineParser &p, const Sorties &sorties) {
        return CalculerDossiersDemandes(p, sorties);
    };
    return c;
}

int ExecuterCalcul(const QStringList &arguments, std::FILE *sortie, std::FILE *erreurs, int fils)
{
    return ExecuterOutil(QStringList{u"varonel-calcul"_s} + arguments, Sorties{sortie, erreurs, fils});
}
