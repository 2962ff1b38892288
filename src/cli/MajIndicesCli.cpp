#include "MajIndicesCli.h"

#include "CalculDossiers.h"
#include "TelechargeurQt.h"
#include "etat/Demarrage.h"
#include "etat/MajIndices.h"
#include "indices/EmplacementIndices.h"
#include "indices/MiseAJourIndices.h"
#include "shell/Environnement.h"

#include <optional>

namespace {
void Ecrire(std::FILE *f, const QString &texte)
{
    const QByteArray octets = texte.toUtf8();
    std::fwrite(octets.constData(), 1, static_cast<std::size_t>(octets.size()), f);
    std::fflush(f);
}

struct OptionsMaj
{
    std::optional<QString> indices;
    std::optional<QString> adresse;
};

std::optional<OptionsMaj> LireOptionsMaj(const QStringList &arguments)
{
    OptionsMaj o;
    bool vue = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == OptionMajIndices && !vue) {
            vue = true;
        } else if ((a == u"--indices" || a == u"--adresse") && i + 1 < arguments.size()) {
            (a == u"--indices" ? o.indices : o.adresse) = arguments[++i];
        } else {
            return std::nullopt;
        }
    }
    if (!vue)
        return std::nullopt;
    return o;
}
} // namespace

int ExecuterMajIndices(const QStringList &arguments, std::FILE *sortie, std::FILE *erreurs)
{
    const std::optional<OptionsMaj> o = LireOptionsMaj(arguments);
    if (!o) {
        Ecrire(erreurs, QStringLiteral("Usage : varonel-calcul --mettre-a-jour-indices [--indices FICHIER] "
                                       "[--adresse ADRESSE]\n"));
        return 2;
    }
    EnvironnementCalcul environnement;
    DefinirEnvironnement(&environnement);
    Demarrage::ChoisirFichierIni();
    // Les fichiers donnés (le second est celui du même dossier) sont mis à
    // jour sur place ; sinon ceux en service, écrits dans les données de
    // l'utilisateur (les fichiers livrés ne sont jamais touchés).
    FichiersMajIndices fichiers;
    fichiers.source = o->indices.value_or(CheminIndicesEnService());
    fichiers.cible = o->indices.value_or(CheminIndicesUtilisateur());
    fichiers.sourceSeries = o->indices ? CheminSeriesACote(*o->indices) : CheminSeriesEnService();
    fichiers.cibleSeries = o->indices ? fichiers.sourceSeries : CheminSeriesUtilisateur();
    const QString &source = fichiers.source;
    const QString adresse = o->adresse.value_or(MajIndices::AdresseIndices());
    TelechargeurQt reseau;
    const ResultatMajIndices r = MettreAJourIndices(reseau, adresse, fichiers, MajIndices::Identifiants(),
                                                    environnement.aujourdhui());
    DefinirEnvironnement(nullptr);
    switch (r.etat) {
    case ResultatMajIndices::Ecrit:
        for (const QString &c : r.changements)
            Ecrire(sortie, c + u'\n');
        return 0;
    case ResultatMajIndices::AJour:
        Ecrire(sortie, QStringLiteral("Aucun changement : les indices de %1 sont à jour.\n").arg(source));
        return 0;
    case ResultatMajIndices::Desactive:
        Ecrire(erreurs, QStringLiteral("Mise à jour des indices impossible : l'adresse de publication est vide.\n"));
        return 1;
    case ResultatMajIndices::Echec:
        break;
    }
    Ecrire(erreurs, QStringLiteral("Mise à jour des indices impossible : %1. Les fichiers %2 et %3 n'ont pas changé.\n")
                        .arg(r.raison, source, fichiers.sourceSeries));
    return 1;
}
