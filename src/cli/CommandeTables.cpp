// varonel-calcul [--indices FICHIER] --tables : la copie des tables des indices ;
// et le chargement des tables pour toutes les commandes qui calculent.
#include "CalculDossiers.h"
#include "Commande.h"
#include "etat/Demarrage.h"
#include "indices/EmplacementIndices.h"
#include "indices/TablesIndices.h"
#include "shell/Dialogues.h"

using namespace Qt::StringLiterals;

namespace
{
// Des tables sans aucun indice (fichier vide, fait de commentaires ou de lignes
// illisibles) donneraient un solde de 0,00 avec un code de réussite.
bool PortentDesIndices(const TablesIndices &tables)
{
    for (int p = 0; p < tables.NombreIndices(); ++p)
        if (tables.indice(p) != 0 || tables.irlA(p) != 0 || tables.irl(p) != 0)
            return true;
    return false;
}
} // namespace

bool ChargerTablesDemandees(const QCommandLineParser &p, const Sorties &sorties, TablesIndices &tables)
{
    // Les messages du chargement vont sur la sortie d'erreur, un par ligne fautive.
    DialoguesConsole console;
    const QString donne = p.value(OptionsCommunes::Indices());
    const QString chemin = donne.isEmpty() ? CheminIndicesEnService() : donne;
    if (!ChargerIndices(tables, chemin, console, true))
        return false;
    if (!PortentDesIndices(tables)) {
        Ecrire(sorties.erreurs, u"Le fichier des indices "_s + chemin +
                                    u" ne contient aucun indice : aucun calcul n'est possible\n"_s);
        return false;
    }
    // Le second fichier va avec le premier : celui de son dossier quand il est donné.
    ChargerSeries(tables, donne.isEmpty() ? CheminSeriesEnService() : CheminSeriesACote(chemin), console);
    return true;
}

void EcrireTables(const TablesIndices &tables, const Sorties &sorties)
{
    Ecrire(sorties.sortie, TexteCopieIndices(tables));
}

Commande CommandeTables()
{
    Commande c;
    c.usage = u"[--indices FICHIER] --tables"_s;
    c.options = {OptionsCommunes::Tables()};
    c.acceptees = {u"indices"_s, u"tables"_s, u"json"_s};
    // Avec des dossiers, les tables précèdent leur calcul (CommandeCalcul).
    c.choisie = [](const QCommandLineParser &p) {
        return p.isSet(OptionsCommunes::Tables()) && p.positionalArguments().isEmpty();
    };
    c.argumentsValables = [](const QCommandLineParser &) { return true; };
    c.executer = [](const QCommandLineParser &p, const Sorties &sorties) {
        EnvironnementCalcul environnement;
        const PorteeEnvironnement portee(environnement);
        TablesIndices tables;
        if (!ChargerTablesDemandees(p, sorties, tables))
            return 1;
        EcrireTables(tables, sorties);
        return 0;
    };
    return c;
}
