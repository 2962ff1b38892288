/*
 * Prints the complementary series table from a raw argument list, without a command-line parser.
 * LireOptionsSeries checks the arguments. ExecuterSeries then loads the series file inside a
 * temporary calculation environment and writes the table. Loading messages are counted by
 * DialoguesSeries, and that count decides the exit code.
 */
#include "SeriesCli.h"

#include "CalculDossiers.h"
#include "indices/EmplacementIndices.h"
#include "indices/TablesIndices.h"
#include "shell/Dialogues.h"
#include "shell/Environnement.h"

#include <optional>

namespace {
// Converts to UTF-8 and flushes at once, so each text is written out before the function returns.
void Ecrire(std::FILE *f, const QString &texte)
{
    const QByteArray octets = texte.toUtf8();
    std::fwrite(octets.constData(), 1, static_cast<std::size_t>(octets.size()), f);
    std::fflush(f);
}

// Nullopt : options mal formées ; une chaîne vide : pas de --indices.
std::optional<QString> LireOptionsSeries(const QStringList &arguments)
{
    QString indices;
    bool vue = false;
    // Each argument must be --series once, or --indices once followed by a non-empty value.
    // Anything else, a repeat included, rejects the whole line. Example: --indices a --indices b
    // returns nullopt at the second --indices.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == OptionSeries && !vue)
            vue = true;
        else if (a == u"--indices" && indices.isEmpty() && i + 1 < arguments.size() && !arguments[i + 1].isEmpty())
            indices = arguments[++i];
        else
            return std::nullopt;
    }
    if (!vue)
        return std::nullopt;
    return indices;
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
} // namespace

int ExecuterSeries(const QStringList &arguments, std::FILE *sortie, std::FILE *erreurs)
{
    const std::optional<QString> indices = LireOptionsSeries(arguments);
    if (!indices) {
        Ecrire(erreurs, QStringLiteral("Usage : varonel-calcul --series [--indices FICHIER]\n"));
        return 2;
    }
    EnvironnementCalcul environnement;
    // The environment pointer is set only around ChargerSeries and is cleared right after, before
    // either return below.
    DefinirEnvironnement(&environnement);
    const QString chemin = indices->isEmpty() ? CheminSeriesEnService() : CheminSeriesACote(*indices);
    TablesIndices tables;
    DialoguesSeries dialogues;
    const bool lu = ChargerSeries(tables, chemin, dialogues);
    DefinirEnvironnement(nullptr);
    if (!lu)
        return 1;
    // The missing-file note needs three things: nothing loaded, no message raised, and a path that
    // is not a regular file. The exit code then stays 0.
    if (tables.series().nombre() == 0 && dialogues.messages == 0 && !EstFichierOrdinaire(chemin))
        Ecrire(erreurs, QStringLiteral("Pas de fichier des séries d'indices %1 : les séries sont inconnues.\n")
                            .arg(chemin));
    Ecrire(sortie, TexteSeries(tables.series()));
    return dialogues.messages == 0 ? 0 : 1;
}
