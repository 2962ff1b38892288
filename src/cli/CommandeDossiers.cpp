// varonel-calcul --dossiers DOSSIER [--json] : la liste des dossiers d'un
// dossier, comme la fenêtre « Dossiers » la montre ; ni indices ni calcul.
#include "CalculDossiers.h"
#include "Commande.h"
#include "etat/Demarrage.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace
{
const QCommandLineOption &OptionDossiers()
{
    // Built once; its name is also what acceptees and the parser checks compare against.
    static const QCommandLineOption o(
        u"dossiers"_s, u"liste des dossiers *.vrn de DOSSIER et de leurs révisions"_s, u"DOSSIER"_s);
    return o;
}
} // namespace

Commande CommandeDossiers()
{
    Commande c;
    c.usage = u"--dossiers DOSSIER [--json]"_s;
    c.options = {OptionDossiers()};
    c.acceptees = {u"dossiers"_s, u"json"_s};
    // Chosen only when --dossiers is present, so this command is tried ahead of the catch-all
    // calculation command.
    c.choisie = [](const QCommandLineParser &p) { return p.isSet(OptionDossiers()); };
    c.argumentsValables = [](const QCommandLineParser &p) {
        // Exactly one --dossiers with a non-empty value, and no positional file arguments.
        return p.values(OptionDossiers()).size() == 1 && !p.value(OptionDossiers()).isEmpty() &&
               p.positionalArguments().isEmpty();
    };
    c.executer = [](const QCommandLineParser &p, const Sorties &sorties) {
        // ListeEnTexte reads the date from the environment in service, so this scope makes it the
        // date read once by EnvironnementCalcul.
        EnvironnementCalcul environnement;
        const PorteeEnvironnement portee(environnement);
        const QString dossier = p.value(OptionDossiers());
        const std::optional<QByteArray> liste = ListeEnTexte(dossier, p.isSet(OptionsCommunes::Json()));
        // Only an unreadable folder fails; an empty one writes nothing and returns 0.
        if (!liste) {
            Ecrire(sorties.erreurs, TextesCalcul::ListeImpossible(dossier) + u'\n');
            return 1;
        }
        Ecrire(sorties.sortie, *liste);
        return 0;
    };
    return c;
}
