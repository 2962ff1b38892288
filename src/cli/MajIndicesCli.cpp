/*
 * Updates the index files without a window. The files come from --indices or from those in
 * service, and the publication address comes from --adresse or the program default.
 * MettreAJourIndices then downloads and writes. The result becomes an exit code. Written changes
 * (one per line) or an up-to-date notice go to standard output with 0. An empty address or a
 * failure puts the reason on the error output with 1.
 */
#include "Commande.h"

#include "CalculDossiers.h"
#include "TelechargeurQt.h"
#include "etat/Demarrage.h"
#include "etat/MajIndices.h"
#include "indices/EmplacementIndices.h"
#include "indices/MiseAJourIndices.h"
#include "shell/Environnement.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace
{
const QCommandLineOption &OptionMajIndices()
{
    static const QCommandLineOption o(u"mettre-a-jour-indices"_s,
                                      u"met à jour le fichier des indices depuis l'adresse de publication"_s);
    return o;
}

const QCommandLineOption &OptionAdresse()
{
    static const QCommandLineOption o(
        u"adresse"_s, u"adresse de publication des indices (celle du programme par défaut)"_s, u"ADRESSE"_s);
    return o;
}

// Tells an absent option apart from one given empty: nullopt only when the option is not set at
// all.
std::optional<QString> Valeur(const QCommandLineParser &p, const QCommandLineOption &o)
{
    return p.isSet(o) ? std::optional<QString>(p.value(o)) : std::nullopt;
}

int ExecuterMajIndices(const QCommandLineParser &p, const Sorties &sorties)
{
    EnvironnementCalcul environnement;
    const PorteeEnvironnement portee(environnement);
    Demarrage::ChoisirFichierIni();
    const std::optional<QString> indices = Valeur(p, OptionsCommunes::Indices());
    // Les fichiers donnés (le second est celui du même dossier) sont mis à
    // jour sur place ; sinon ceux en service, écrits dans les données de
    // l'utilisateur (les fichiers livrés ne sont jamais touchés).
    FichiersMajIndices fichiers;
    // With --indices, source and target are the same file, and the series file is the one beside
    // it. Without it, the files in service are read and copies in the user data are written, so
    // source and target differ.
    fichiers.source = indices.value_or(CheminIndicesEnService());
    fichiers.cible = indices.value_or(CheminIndicesUtilisateur());
    fichiers.sourceSeries = indices ? CheminSeriesACote(*indices) : CheminSeriesEnService();
    fichiers.cibleSeries = indices ? fichiers.sourceSeries : CheminSeriesUtilisateur();
    const QString &source = fichiers.source;
    // An --adresse given with an empty value is kept as is, not replaced by the default address.
    const QString adresse = Valeur(p, OptionAdresse()).value_or(MajIndices::AdresseIndices());
    TelechargeurQt reseau;
    const ResultatMajIndices r = MettreAJourIndices(reseau, adresse, fichiers, MajIndices::Identifiants(),
                                                    environnement.aujourdhui());
    switch (r.etat) {
    case ResultatMajIndices::Ecrit:
        for (const QString &c : r.changements)
            Ecrire(sorties.sortie, c + u'\n');
        return 0;
    case ResultatMajIndices::AJour:
        Ecrire(sorties.sortie,
               QStringLiteral("Aucun changement : les indices de %1 sont à jour.\n").arg(source));
        return 0;
    case ResultatMajIndices::Desactive:
        Ecrire(sorties.erreurs,
               QStringLiteral("Mise à jour des indices impossible : l'adresse de publication est vide.\n"));
        return 1;
    // Echec falls through to the shared message below, which names both source files as unchanged.
    case ResultatMajIndices::Echec:
        break;
    }
    Ecrire(sorties.erreurs,
           QStringLiteral("Mise à jour des indices impossible : %1. Les fichiers %2 et %3 n'ont pas changé.\n")
               .arg(r.raison, source, fichiers.sourceSeries));
    return 1;
}
} // namespace

// Chosen by the presence of --mettre-a-jour-indices; any positional argument makes the call
// invalid.
Commande CommandeMajIndices()
{
    Commande c;
    c.usage = u"--mettre-a-jour-indices [--indices FICHIER] [--adresse ADRESSE]"_s;
    c.options = {OptionMajIndices(), OptionAdresse()};
    c.acceptees = {u"mettre-a-jour-indices"_s, u"indices"_s, u"adresse"_s};
    c.choisie = [](const QCommandLineParser &p) { return p.isSet(OptionMajIndices()); };
    c.argumentsValables = [](const QCommandLineParser &p) { return p.positionalArguments().isEmpty(); };
    c.executer = ExecuterMajIndices;
    return c;
}
