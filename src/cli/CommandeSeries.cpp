// varonel-calcul --series [--indices FICHIER] : la table des séries
// complémentaires (ILC, ILAT, IRL de la Corse et d'outre-mer) en texte.
#include "CalculDossiers.h"
#include "Commande.h"
#include "indices/EmplacementIndices.h"
#include "indices/TablesIndices.h"
#include "shell/Dialogues.h"
#include "shell/Environnement.h"

using namespace Qt::StringLiterals;

namespace
{
const QCommandLineOption &OptionSeries()
{
    static const QCommandLineOption o(
        u"series"_s, u"table des séries ILC, ILAT, IRL de la Corse et d'outre-mer (INDSERIES.TXT)"_s);
    return o;
}

// Compte les messages et les écrit sur la sortie d'erreur.
class DialoguesSeries : public DialoguesConsole
{
public:
    int messages = 0;
    Reponse message(const QString &texte, const QString &titre, Icone icone, Boutons boutons,
                    Reponse parDefaut) override
    {
        ++messages;
        return DialoguesConsole::message(texte, titre, icone, boutons, parDefaut);
    }
};

// Une ligne d'en-tête puis une ligne par trimestre, le plus récent en premier.
// 0 quand le fichier se lit sans faute ou qu'il manque (les séries sont alors
// inconnues), 1 quand il ne se lit pas ou a des lignes illisibles.
int ExecuterSeries(const QCommandLineParser &p, const Sorties &sorties)
{
    EnvironnementCalcul environnement;
    const PorteeEnvironnement portee(environnement);
    const QString donne = p.value(OptionsCommunes::Indices());
    const QString chemin = donne.isEmpty() ? CheminSeriesEnService() : CheminSeriesACote(donne);
    TablesIndices tables;
    DialoguesSeries dialogues;
    if (!ChargerSeries(tables, chemin, dialogues))
        return 1;
    if (tables.series().nombre() == 0 && dialogues.messages == 0 && !EstFichierOrdinaire(chemin))
        Ecrire(sorties.erreurs,
               u"Pas de fichier des séries d'indices %1 : les séries sont inconnues.\n"_s.arg(chemin));
    Ecrire(sorties.sortie, TexteSeries(tables.series()));
    return dialogues.messages == 0 ? 0 : 1;
}
} // namespace

Commande CommandeSeries()
{
    Commande c;
    c.usage = u"--series [--indices FICHIER]"_s;
    c.options = {OptionSeries()};
    c.acceptees = {u"series"_s, u"indices"_s};
    c.choisie = [](const QCommandLineParser &p) { return p.isSet(OptionSeries()); };
    c.argumentsValables = [](const QCommandLineParser &p) { return p.positionalArguments().isEmpty(); };
    c.executer = ExecuterSeries;
    return c;
}
