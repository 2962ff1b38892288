/*
 * Fetches index values, either one series per request or a whole published file, merges them into
 * the two index files and writes the results. MettreAJourIndices reads the files in service and
 * chooses the source from the address path. It fetches and parses everything before any merge, and
 * a fetch, parse or merge failure returns through Echec before anything is written. Only files
 * whose merge reports changes are written, the main file first; the main file is put back if the
 * series write then fails. MajIndicesDue stands apart and only decides from the loaded tables
 * whether a new file is due.
 */
#include "MiseAJourIndices.h"

#include "EmplacementIndices.h"
#include "FusionIndices.h"
#include "FusionSeries.h"
#include "TableSeries.h"
#include "TablesIndices.h"
#include "shell/Commun.h"
#include "shell/Fichiers.h"
#include "shell/Telechargeur.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {
// Bien au-delà de toute l'histoire d'une série (quelques dizaines de Ko).
constexpr qint64 TailleMaxReponse = 4 * 1024 * 1024;

// Every other field keeps its default: no changes and nothing written.
ResultatMajIndices Echec(const QString &raison)
{
    ResultatMajIndices r;
    r.etat = ResultatMajIndices::Echec;
    r.raison = raison;
    return r;
}
} // namespace

bool AdresseFichierComplet(const QString &adresse)
{
    // Only the URL path is compared, so a query string after the file name still matches; case is
    // ignored.
    return QUrl(adresse.trimmed()).path().endsWith(QStringLiteral("INDINSEE.TXT"), Qt::CaseInsensitive);
}

bool AdresseFichierSeries(const QString &adresse)
{
    return QUrl(adresse.trimmed()).path().endsWith(NomFichierSeries, Qt::CaseInsensitive);
}

bool IdentifiantValide(QStringView identifiant)
{
    // The 20-character cap and the ASCII letter and digit set keep the identifier from adding
    // separators or query marks to the URL it is appended to.
    if (identifiant.isEmpty() || identifiant.size() > 20)
        return false;
    return std::all_of(identifiant.begin(), identifiant.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

IdentifiantsSeries IdentifiantsParDefaut()
{
    IdentifiantsSeries ids;
    for (const DescriptionSerieComplementaire &d : SeriesComplementaires)
        ids[static_cast<std::size_t>(d.serie)] = d.idbank.toString();
    return ids;
}

namespace {
// Un fichier complet demandé à l'adresse : rien, et la raison, quand la réponse n'en est pas un.
std::optional<QByteArray> FichierComplet(Telechargeur &telechargeur, const QString &adresse, qint64 borne,
                                         QDeadlineTimer fin, QString &raison)
{
    // The deadline is checked only before the request; `fin` is not passed to the download itself.
    if (fin.hasExpired()) {
        raison = QStringLiteral("délai dépassé");
        return std::nullopt;
    }
    QString erreur;
    const QByteArray recu = telechargeur.telecharger(adresse.trimmed(), nullptr, &erreur, borne);
    // An empty body counts as a failure even when the downloader reports no error; the address
    // then serves as the reason.
    if (recu.isEmpty()) {
        raison = erreur.isEmpty() ? QStringLiteral("réponse vide : %1").arg(adresse) : erreur;
        return std::nullopt;
    }
    // Une page d'erreur de serveur n'est pas un fichier des indices.
    if (recu.contains("Not Found")) {
        raison = QStringLiteral("la réponse est une page « Not Found »");
        return std::nullopt;
    }
    return recu;
}

// Une série demandée à l'INSEE : ses observations, ou rien et la raison.
std::optional<QList<ObservationIndice>> DemanderSerie(Telechargeur &telechargeur, const QString &base, const QString &idbank,
                                              const QDate &aujourdhui, QDeadlineTimer fin, QString &raison)
{
    if (fin.hasExpired()) {
        raison = QStringLiteral("délai dépassé");
        return std::nullopt;
    }
    // `base` already ends with a slash, so the identifier becomes the last path element.
    const QString url = base + idbank;
    QString erreur;
    const QByteArray recu = telechargeur.telecharger(url, nullptr, &erreur, TailleMaxReponse);
    if (recu.isEmpty()) {
        raison = erreur.isEmpty() ? QStringLiteral("réponse vide : %1").arg(url) : erreur;
        return std::nullopt;
    }
    QString pourquoi;
    // Passing idbank makes a response about another series a refusal, not a silent mix-up.
    auto obs = LireReponseInsee(recu, idbank, aujourdhui, &pourquoi);
    if (!obs)
        raison = QStringLiteral("%1 : %2").arg(url, pourquoi);
    return obs;
}

// Contenu actuel d'une cible, pour la remettre en place ; nullopt : elle n'existait pas.
std::optional<QByteArray> Sauvegarde(const QString &chemin)
{
    QByteArray contenu;
    // Any read result other than Lu gives nullopt.
    if (LireFichierBorne(chemin, TableSeries::TailleMaxFichier, contenu) != Lecture::Lu)
        return std::nullopt;
    return contenu;
}
} // namespace

ResultatMajIndices MettreAJourIndices(Telechargeur &telechargeur, const QString &adresse,
                                      const FichiersMajIndices &fichiers, const IdentifiantsSeries &identifiants,
                                      const QDate &aujourdhui, QDeadlineTimer fin)
{
    // A blank address turns the update off before any file is read.
    if (adresse.trimmed().isEmpty()) {
        ResultatMajIndices r;
        r.etat = ResultatMajIndices::Desactive;
        return r;
    }
    QByteArray fichier;
    // The main file in service must be readable. Only the second file may be absent.
    const Lecture lecture = LireFichierBorne(fichiers.source, TablesIndices::TailleMaxFichier, fichier);
    if (lecture != Lecture::Lu)
        return Echec(QStringLiteral("fichier des indices en service %1 : %2").arg(fichiers.source, RaisonLecture(lecture)));
    // Both paths are needed for the second file. With either one empty, complementary series are
    // never requested or merged, and an INDSERIES.TXT address fails.
    const bool avecSeries = !fichiers.sourceSeries.isEmpty() && !fichiers.cibleSeries.isEmpty();
    QByteArray fichierSeries;
    if (avecSeries) {
        // Un second fichier absent n'est pas une faute : la fusion le crée.
        const Lecture l = LireFichierBorne(fichiers.sourceSeries, TableSeries::TailleMaxFichier, fichierSeries);
        if (l != Lecture::Lu && l != Lecture::Absent)
            return Echec(QStringLiteral("fichier des séries en service %1 : %2").arg(fichiers.sourceSeries,
                                                                                    RaisonLecture(l)));
    }

    // Results wait in these maps until every request has succeeded; only then does any merge
    // start.
    QMap<Serie, QList<ObservationIndice>> principales;
    QMap<SerieComplementaire, QList<ObservationIndice>> complementaires;
    QString raison;
    // A full-file address fills only one map, so only the matching file can change.
    if (AdresseFichierComplet(adresse)) {
        const auto recu = FichierComplet(telechargeur, adresse, TablesIndices::TailleMaxFichier, fin, raison);
        if (!recu)
            return Echec(raison);
        const auto lues = ObservationsDuFichier(*recu, aujourdhui, &raison);
        if (!lues)
            return Echec(raison);
        principales = *lues;
    } else if (AdresseFichierSeries(adresse)) {
        if (!avecSeries)
            return Echec(QStringLiteral("l'adresse donne le fichier des séries, qui n'est pas mis à jour ici"));
        const auto recu = FichierComplet(telechargeur, adresse, TableSeries::TailleMaxFichier, fin, raison);
        if (!recu)
            return Echec(raison);
        const auto lues = ObservationsDesSeries(*recu, aujourdhui, &raison);
        if (!lues)
            return Echec(raison);
        complementaires = *lues;
    } else {
        QString base = adresse.trimmed();
        // « …/SERIES_BDM » comme « …/SERIES_BDM/ » : l'identifiant est un élément du chemin.
        if (!base.endsWith(u'/'))
            base += u'/';
        // Main series with no idbank are skipped. The first failed request ends the whole update.
        for (const DescriptionSerie &d : SeriesIndices) {
            if (d.idbank.isEmpty())
                continue;
            const auto obs = DemanderSerie(telechargeur, base, d.idbank.toString(), aujourdhui, fin, raison);
            if (!obs)
                return Echec(raison);
            principales.insert(d.serie, *obs);
        }
        for (const DescriptionSerieComplementaire &d : SeriesComplementaires) {
            // Without the second file, the identifiers are not read at all, and only main series
            // are fetched.
            const QString id = avecSeries ? identifiants[static_cast<std::size_t>(d.serie)].trimmed() : QString();
            if (id.isEmpty())
                continue; // identifiant inconnu : jamais demandé
            if (!IdentifiantValide(id))
                return Echec(QStringLiteral("identifiant de la série %1 illisible : « %2 »").arg(d.nom, id.left(40)));
            const auto obs = DemanderSerie(telechargeur, base, id, aujourdhui, fin, raison);
            if (!obs)
                return Echec(raison);
            complementaires.insert(d.serie, *obs);
        }
    }

    ResultatFusion fusion;
    // A map left empty skips its merge. The default ResultatFusion then contributes no changes,
    // and its file is not written.
    if (!principales.isEmpty()) {
        fusion = FusionnerIndices(fichier, principales);
        if (!fusion.reussi)
            return Echec(fusion.raison);
    }
    ResultatFusion fusionSeries;
    if (!complementaires.isEmpty()) {
        fusionSeries = FusionnerSeries(fichierSeries, complementaires);
        if (!fusionSeries.reussi)
            return Echec(fusionSeries.raison);
    }
    ResultatMajIndices r;
    r.changements = fusion.changements + fusionSeries.changements;
    // Rien de nouveau : les fichiers en service restent tels quels, où qu'ils soient.
    if (r.changements.isEmpty()) {
        r.etat = ResultatMajIndices::AJour;
        return r;
    }
    // Deux écritures, chacune atomique : quand la seconde échoue, la première
    // est défaite, pour que les deux fichiers restent d'accord.
    std::optional<QByteArray> ancien;
    // The main target is saved before it is written, so it can be put back.
    if (!fusion.changements.isEmpty()) {
        ancien = Sauvegarde(fichiers.cible);
        if (!EcrireFichierAtomique(fichiers.cible, fusion.contenu, &raison))
            return Echec(QStringLiteral("%1 : %2").arg(fichiers.cible, raison));
        r.principalEcrit = true;
    }
    if (!fusionSeries.changements.isEmpty()) {
        if (!EcrireFichierAtomique(fichiers.cibleSeries, fusionSeries.contenu, &raison)) {
            if (r.principalEcrit) {
                // Puts the main target back as it was: its saved content, or no file when
                // Sauvegarde returned nothing.
                if (ancien)
                    EcrireFichierAtomique(fichiers.cible, *ancien);
                else
                    QFile::remove(fichiers.cible);
            }
            return Echec(QStringLiteral("%1 : %2").arg(fichiers.cibleSeries, raison));
        }
        r.seriesEcrit = true;
    }
    r.etat = ResultatMajIndices::Ecrit;
    return r;
}

ResultatMajIndices MettreAJourFichierIndices(Telechargeur &telechargeur, const QString &adresse,
                                             const QString &source, const QString &cible, const QDate &aujourdhui,
                                             QDeadlineTimer fin)
{
    // Empty series paths turn the second file off, so the empty identifiers are never consulted.
    return MettreAJourIndices(telechargeur, adresse, {source, cible, {}, {}}, {}, aujourdhui, fin);
}

bool MajIndicesDue(const TablesIndices &tables, const QDate &aujourdhui)
{
    // Le même jour un an plus tard ; un 29 février donne le 1er mars.
    const auto anniversaire = [](const QDate &d) { return DateDebordante(d.year() + 1, d.month(), d.day()); };
    // An ICC date that is valid but not yet a year old does not stop the IRL check: either date
    // reaching its anniversary makes the update due. With neither date valid, nothing is due.
    const QDate icc = tables.Datejo(3);
    if (icc.isValid() && aujourdhui >= anniversaire(icc))
        return true;
    const QDate irl = tables.DateJoIrl(3);
    return irl.isValid() && aujourdhui >= anniversaire(irl);
}
