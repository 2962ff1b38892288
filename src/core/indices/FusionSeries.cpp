/*
 * Merges complementary series observations into the tab-separated series file, whose first data
 * line is a header naming its columns. FusionnerSeries first checks that the file in service reads
 * cleanly. It then updates existing quarter lines in place, keeps new quarters aside in a map by
 * rank, and adds any missing column to the header. Everything is written back with each new
 * quarter placed before the first older one, and the result is reread. ObservationsDesSeries goes
 * the other way, reading a complete received file through TableSeries into observations per
 * series.
 */
#include "FusionSeries.h"

#include "LigneIndices.h"
#include "TableSeries.h"
#include "TablesIndices.h"
#include "shell/Commun.h"

#include <QHash>

#include <algorithm>

namespace {

struct Ligne
{
    QByteArray brute;
    int rang = 0; // 0 : commentaire, vide ou en-tête
    bool modifiee = false;
    // Tab-separated fields; when a line is rebuilt, their number is raised to match the header's.
    QList<QByteArray> champs;
};

// A default result is not successful and has no content, so only the reason needs setting.
ResultatFusion Refus(const QString &raison)
{
    ResultatFusion r;
    r.raison = raison;
    return r;
}

// Place d'une colonne dans l'en-tête, ajoutée à la fin quand elle manque.
qsizetype Colonne(QList<QByteArray> &entete, QStringView nom, bool &modifiee)
{
    // Looks a column up by exact name among the header fields. A missing one is appended and the
    // header is marked for rewriting: a header "K\tA" asked for "B" gives index 2.
    const QByteArray n = nom.toLatin1();
    const qsizetype i = entete.indexOf(n);
    if (i >= 0)
        return i;
    entete.append(n);
    modifiee = true;
    return entete.size() - 1;
}

} // namespace

ResultatFusion FusionnerSeries(const QByteArray &fichier,
                               const QMap<SerieComplementaire, QList<ObservationIndice>> &series)
{
    {
        TableSeries avant;
        const ResultatLecture lu = avant.lireTexte(fichier);
        if (!lu.illisibles.isEmpty()) {
            const LigneIllisible &l = lu.illisibles.first();
            return Refus(QStringLiteral("le fichier des séries en service a des lignes illisibles (ligne %1 : « %2 »)")
                             .arg(l.numero)
                             .arg(l.texte.simplified()));
        }
    }

    QList<Ligne> lignes;
    qsizetype entete = -1;
    QHash<int, qsizetype> parRang;
    for (const QByteArray &brute : LigneIndices::LignesPhysiques(fichier)) {
        Ligne l;
        l.brute = brute;
        if (LigneIndices::EstDonnee(brute)) {
            // The first data line is the header naming the columns; the data lines after it are
            // quarters keyed by rank.
            if (entete < 0) {
                entete = lignes.size();
                l.champs = LigneIndices::ChampsTabules(brute);
            } else {
                l.champs = LigneIndices::ChampsTabules(brute);
                l.rang = RangTrimestre(QString::fromLatin1(l.champs.first()));
                // QHash::insert replaces an existing entry, so for a repeated quarter the last
                // line holds the rank.
                parRang.insert(l.rang, lignes.size());
            }
        }
        lignes.append(l);
    }
    if (entete < 0) {
        // Fichier neuf ou sans données : l'en-tête de toutes les séries, après les commentaires.
        Ligne l;
        l.champs = LigneIndices::ChampsTabules(EnTeteSeries());
        l.modifiee = true;
        entete = lignes.size();
        lignes.append(l);
    }
    // A reference into lignes, which gets no more lines from here on; adding columns grows this
    // header in place.
    QList<QByteArray> &titres = lignes[entete].champs;

    // Nouveaux trimestres, en attente de leur place.
    QMap<int, Ligne> nouvelles;
    QMap<int, QStringList> detail;
    for (auto it = series.cbegin(); it != series.cend(); ++it) {
        const DescriptionSerieComplementaire &d = Description(it.key());
        // Both columns are looked up, and added when missing, for every series given, before its
        // observations are checked.
        const qsizetype colValeur = Colonne(titres, d.nom, lignes[entete].modifiee);
        const qsizetype colDate = Colonne(titres, d.colonneDate, lignes[entete].modifiee);
        for (const ObservationIndice &o : it.value()) {
            const int rang = RangTrimestre(o.cle);
            if (rang == 0)
                continue;
            Ligne *l = nullptr;
            if (const auto trouve = parRang.constFind(rang); trouve != parRang.cend()) {
                l = &lignes[trouve.value()];
            } else {
                // A quarter not yet in the file gets one pending line per rank; the first
                // observation for that rank creates it with the key as field 0.
                l = &nouvelles[rang];
                if (l->champs.isEmpty()) {
                    l->rang = rang;
                    l->champs.append(o.cle.toLatin1());
                }
            }
            // Padding to the header width keeps colValeur and colDate valid after columns have
            // been added.
            if (l->champs.size() < titres.size())
                l->champs.resize(titres.size());
            QStringList &quoi = detail[rang];
            QByteArray &valeur = l->champs[colValeur];
            const std::optional<double> actuelle =
                valeur.isEmpty() ? std::nullopt : ValeurPubliee(QString::fromLatin1(valeur));
            // An empty or unreadable value counts as absent and is written; a readable one is
            // replaced only when its number differs.
            if (!actuelle || *actuelle != o.nombre) {
                quoi << (actuelle ? QStringLiteral("%1 %2 au lieu de %3").arg(d.nom, o.valeur, QString::fromLatin1(valeur))
                                  : QStringLiteral("%1 %2").arg(d.nom, o.valeur));
                valeur = o.valeur.toLatin1();
                l->modifiee = true;
            }
            if (!o.dateJo.isValid())
                continue;
            QByteArray &date = l->champs[colDate];
            // An old date that does not read never equals a valid new one, so it is overwritten.
            if (LireDate(QString::fromLatin1(date)) == o.dateJo)
                continue;
            const QString nouvelle = o.dateJo.toString(QStringLiteral("dd/MM/yyyy"));
            quoi << (date.isEmpty() ? QStringLiteral("%1 parution %2").arg(d.nom, nouvelle)
                                    : QStringLiteral("%1 parution %2 au lieu de %3")
                                          .arg(d.nom, nouvelle, QString::fromLatin1(date)));
            date = nouvelle.toLatin1();
            l->modifiee = true;
        }
    }
    // Counts the distinct ranks already present plus the pending ones.
    if (parRang.size() + nouvelles.size() > TableSeries::Capacite)
        return Refus(QStringLiteral("le fichier des séries dépasserait %1 trimestres").arg(TableSeries::Capacite));

    // Une ligne réécrite a tous les champs de l'en-tête.
    for (Ligne &l : lignes)
        if (l.modifiee && l.rang > 0 && l.champs.size() < titres.size())
            l.champs.resize(titres.size());
    // New lines are widened the same way, keeping any extra fields they already have.
    for (Ligne &l : nouvelles)
        l.champs.resize(std::max(l.champs.size(), titres.size()));

    // Chaque nouveau trimestre se place avant le premier trimestre plus ancien que lui.
    QByteArray contenu;
    // Rebuilt lines are joined with tabs, and other lines go out as they were read; each is
    // followed by CR LF.
    const auto ecrire = [&contenu](const Ligne &l) {
        contenu += (l.modifiee ? LigneIndices::AssemblerTabules(l.champs) : l.brute) + "\r\n";
    };
    // nouvelles is sorted by ascending rank, so stepping back from its end hands out pending
    // quarters newest first. Before each existing quarter line, every pending quarter newer than
    // it is written. With existing 8106 and 8104 and pending 8105, the order is 8106, 8105, 8104.
    // Header and comment lines have rank 0 and never trigger this.
    auto suivante = nouvelles.cend();
    for (const Ligne &l : std::as_const(lignes)) {
        while (l.rang > 0 && suivante != nouvelles.cbegin() && std::prev(suivante).key() > l.rang) {
            --suivante;
            ecrire(suivante.value());
        }
        ecrire(l);
    }
    // Pending quarters older than every existing one, or all of them in a file with no quarter, go
    // at the end.
    while (suivante != nouvelles.cbegin()) {
        --suivante;
        ecrire(suivante.value());
    }

    TableSeries apres;
    const ResultatLecture relu = apres.lireTexte(contenu);
    // The rebuilt text is reread and refused if any of its lines would not read.
    if (!relu.illisibles.isEmpty())
        return Refus(QStringLiteral("le fichier des séries mis à jour ne se relirait pas sans faute"));

    ResultatFusion r;
    // The report lists the newest quarter first and skips quarters where nothing changed.
    for (auto it = detail.cend(); it != detail.cbegin();) {
        --it;
        if (it.value().isEmpty())
            continue;
        r.changements << QStringLiteral("%1 %2 : %3")
                             .arg(LibelleTrimestre(CleDeRang(it.key())),
                                  nouvelles.contains(it.key()) ? QStringLiteral("ajouté") : QStringLiteral("modifié"),
                                  it.value().join(QStringLiteral(", ")));
    }
    r.reussi = true;
    // When the report is empty, the original bytes are returned.
    r.contenu = r.changements.isEmpty() ? fichier : contenu;
    return r;
}

std::optional<QMap<SerieComplementaire, QList<ObservationIndice>>>
ObservationsDesSeries(const QByteArray &fichier, const QDate &aujourdhui, QString *raison)
{
    // Stores the reason only when a pointer was passed, and yields an empty optional for every
    // refusal.
    const auto refus = [raison](const QString &texte) {
        if (raison)
            *raison = texte;
        return std::nullopt;
    };
    TableSeries t;
    const ResultatLecture lu = t.lireTexte(fichier);
    if (!lu.illisibles.isEmpty())
        return refus(QStringLiteral("le fichier des séries reçu a des lignes illisibles (ligne %1 : « %2 »)")
                         .arg(lu.illisibles.first().numero)
                         .arg(lu.illisibles.first().texte.simplified()));
    // A received file with no quarter at all is refused.
    if (t.nombre() == 0)
        return refus(QStringLiteral("le fichier des séries reçu ne contient aucun trimestre"));
    QMap<SerieComplementaire, QList<ObservationIndice>> series;
    // Observations come out in the order given by t.cles().
    for (const QString &cle : t.cles()) {
        // A quarter whose LendemainTrimestre date falls after aujourdhui is not over yet, and it
        // causes the whole file to be refused.
        if (LendemainTrimestre(cle) > aujourdhui)
            return refus(QStringLiteral("le fichier des séries reçu donne un trimestre pas encore achevé : %1").arg(cle));
        for (const DescriptionSerieComplementaire &d : SeriesComplementaires) {
            const TableSeries::Valeur v = t.valeur(d.serie, cle);
            // A value of 0 from the table counts as no observation for that series.
            if (v.nombre == 0)
                continue;
            ObservationIndice o;
            o.cle = cle;
            o.valeur = v.texte;
            o.nombre = v.nombre;
            o.dateJo = v.dateJo;
            series[d.serie].append(o);
        }
    }
    // On success the reason is emptied, so a caller may pass a string that already holds an
    // earlier reason.
    if (raison)
        raison->clear();
    return series;
}
