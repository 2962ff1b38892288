/*
 * Merges published observations into the text of the main indices file line by line. Comment lines
 * and untouched data lines are kept byte for byte, and only changed lines are rebuilt from their
 * fields. FusionnerIndices checks that the input reads cleanly, indexes data lines by quarter key,
 * inserts new quarters before the first data line, and fills or replaces values and publication
 * dates. It then rereads the result before returning it with a report for each quarter.
 * ObservationsDuFichier goes the other way, turning a complete received file into per-series
 * observations fit for that merge.
 */
#include "FusionIndices.h"

#include "LigneIndices.h"
#include "TablesIndices.h"
#include "shell/Commun.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

// Une ligne physique du fichier. Une ligne de données garde ses six champs tels
// que la lecture les prend ; un champ non pris (sans tabulation après lui) est vide.
struct Ligne
{
    QByteArray brute;
    bool donnees = false;
    // Set when the line must be rebuilt from champs on output; other lines are written back from
    // brute unchanged.
    bool modifiee = false;
    std::array<QByteArray, ChampsFichier> champs;
};

QByteArray TexteDateFichier(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
}

// Leaves a failed result carrying only its reason, with no partial content or report.
bool Refus(ResultatFusion &r, const QString &raison)
{
    r.reussi = false;
    r.raison = raison;
    r.contenu.clear();
    r.changements.clear();
    return false;
}

// Une valeur du fichier (point décimal) dans le compte rendu, écrite comme les
// autres nombres montrés à l'utilisateur : 149,02 sur un poste français.
QString ValeurMontree(QStringView texte)
{
    // Swaps the file's point for the current locale's decimal separator, so "149.02" shows as
    // "149,02" on a French system.
    return texte.toString().replace(u'.', QLocale().decimalPoint());
}
} // namespace

ResultatFusion FusionnerIndices(const QByteArray &fichier, const QMap<Serie, QList<ObservationIndice>> &series)
{
    ResultatFusion r;
    {
        // This first reading is only a check that the file in service has no unreadable line; its
        // table is dropped at the end of the block.
        TablesIndices avant;
        const TablesIndices::Resultat lu = avant.lireTexte(fichier);
        if (!lu.illisibles.isEmpty()) {
            const TablesIndices::LigneIllisible &l = lu.illisibles.first();
            Refus(r, QStringLiteral("le fichier des indices en service a des lignes illisibles (ligne %1 : « %2 »)")
                         .arg(l.numero)
                         .arg(l.texte.simplified()));
            return r;
        }
    }

    QList<Ligne> lignes;
    QHash<QString, qsizetype> parCle;
    int plusRecent = 0;
    qsizetype premiereDonnee = -1;
    for (const QByteArray &brute : LigneIndices::LignesPhysiques(fichier)) {
        Ligne l;
        l.brute = brute;
        // A line that is empty or starts with an apostrophe is kept as is and never parsed; every
        // other line must carry a readable quarter.
        l.donnees = !brute.isEmpty() && !brute.startsWith('\'');
        if (l.donnees) {
            // Une virgule couperait la ligne à la relecture : rien n'est réécrit.
            if (brute.contains(',')) {
                Refus(r, QStringLiteral("ligne %1 du fichier des indices : une virgule la coupe")
                             .arg(lignes.size() + 1));
                return r;
            }
            l.champs = LigneIndices::Decouper(brute).champs;
            const QString cle = QString::fromLatin1(l.champs[0]);
            // RangTrimestre gives 0 for a key it cannot read, and that stops the whole merge
            // instead of dropping the line.
            const int rang = RangTrimestre(cle);
            if (rang == 0) {
                Refus(r, QStringLiteral("ligne %1 du fichier des indices : trimestre illisible « %2 »")
                             .arg(lignes.size() + 1)
                             .arg(cle.left(40)));
                return r;
            }
            // New quarters go in front of this line, so the comments above the first data line
            // stay at the top.
            if (premiereDonnee < 0)
                premiereDonnee = lignes.size();
            // When a key is repeated, the first line keeps its place.
            if (!parCle.contains(cle))
                parCle.insert(cle, lignes.size());
            plusRecent = std::max(plusRecent, rang);
        }
        lignes.append(l);
    }
    const bool vide = premiereDonnee < 0;

    // Trimestres à ajouter : plus récents que le plus récent du fichier, ou
    // toute l'histoire publiée quand le fichier n'en a aucun.
    int nouveauMax = 0, nouveauMin = 0;
    for (auto it = series.cbegin(); it != series.cend(); ++it) {
        for (const ObservationIndice &o : it.value()) {
            const int rang = RangTrimestre(o.cle);
            // In a file that has quarters, only observations newer than its newest quarter count
            // as additions; in an empty file every readable quarter does.
            if (rang > plusRecent || (vide && rang > 0)) {
                nouveauMax = std::max(nouveauMax, rang);
                nouveauMin = nouveauMin == 0 ? rang : std::min(nouveauMin, rang);
            }
        }
    }
    QList<Ligne> nouvelles;
    if (nouveauMax > 0) {
        // Every rank from bas up to nouveauMax gets a line, newest first, even a rank that no
        // series observed. With plusRecent 8104 and nouveauMax 8106, lines for 8106 and 8105 are
        // made. For an empty file the range is capped at Capacite quarters back from the newest.
        const int bas = vide ? std::max(nouveauMin, nouveauMax - TablesIndices::Capacite + 1) : plusRecent + 1;
        for (int rang = nouveauMax; rang >= bas; --rang) {
            Ligne l;
            l.donnees = true;
            l.modifiee = true;
            l.champs[0] = CleDeRang(rang).toLatin1();
            nouvelles.append(l);
        }
    }
    // Existing data lines are counted line by line, repeated keys included.
    const qsizetype donnees = std::count_if(lignes.cbegin(), lignes.cend(), [](const Ligne &l) { return l.donnees; });
    if (donnees + nouvelles.size() > TablesIndices::Capacite) {
        Refus(r, QStringLiteral("le fichier dépasserait %1 trimestres").arg(TablesIndices::Capacite));
        return r;
    }
    // Les nouvelles lignes prennent place avant la première ligne de données.
    const qsizetype place = vide ? lignes.size() : premiereDonnee;
    for (qsizetype i = 0; i < nouvelles.size(); ++i) {
        parCle.insert(QString::fromLatin1(nouvelles[i].champs[0]), place + i);
        lignes.insert(place + i, nouvelles[i]);
    }
    // Places des trimestres après l'insertion ; le premier d'une clé répétée compte, comme à la lecture.
    parCle.clear();
    for (qsizetype i = 0; i < lignes.size(); ++i)
        if (lignes[i].donnees && !parCle.contains(QString::fromLatin1(lignes[i].champs[0])))
            parCle.insert(QString::fromLatin1(lignes[i].champs[0]), i);

    // Ce qui change, par trimestre, pour le compte rendu.
    QMap<int, QStringList> detail;
    for (auto it = series.cbegin(); it != series.cend(); ++it) {
        const DescriptionSerie &d = Description(it.key());
        if (d.idbank.isEmpty() || d.champValeur < 2)
            continue; // série jamais publiée par ce moyen, ou calculée
        // Field numbers in the description start at 1, field 1 being the quarter key; they are
        // shifted here to index champs from 0.
        const std::size_t champValeur = static_cast<std::size_t>(d.champValeur - 1);
        const std::size_t champDate = static_cast<std::size_t>(d.champDate - 1);
        for (const ObservationIndice &o : it.value()) {
            const auto trouve = parCle.constFind(o.cle);
            if (trouve == parCle.cend())
                continue; // plus ancien que le fichier, ou trou du fichier
            Ligne &l = lignes[trouve.value()];
            const int rang = RangTrimestre(o.cle);
            QStringList &quoi = detail[rang];
            const QByteArray actuelle = l.champs[champValeur];
            // An empty field, or one that reads as 0, counts as absent: it is filled and reported
            // without an old value.
            const double ancienne = actuelle.isEmpty() ? 0.0 : ValeurNombre(QString::fromLatin1(actuelle));
            if (ancienne == 0) {
                l.champs[champValeur] = o.valeur.toLatin1();
                l.modifiee = true;
                quoi << QStringLiteral("%1 %2").arg(d.nom, ValeurMontree(o.valeur));
            } else if (ancienne != o.nombre) {
                l.champs[champValeur] = o.valeur.toLatin1();
                l.modifiee = true;
                quoi << QStringLiteral("%1 %2 au lieu de %3")
                            .arg(d.nom, ValeurMontree(o.valeur),
                                 ValeurMontree(QString::fromLatin1(actuelle)));
            }
            if (!o.dateJo.isValid())
                continue;
            const QByteArray dateActuelle = l.champs[champDate];
            const QByteArray nouvelle = TexteDateFichier(o.dateJo);
            // Nothing changes when the texts match or when both read as the same date.
            if (dateActuelle == nouvelle || LireDate(QString::fromLatin1(dateActuelle)) == o.dateJo)
                continue;
            // La date est partagée avec une série que rien ne met à jour (IRL
            // de 2005) : quand cette série a une valeur, la date est aussi la sienne.
            bool partagee = false;
            // Looks at every description that uses the same date field but has no identifier.
            for (const DescriptionSerie &autre : SeriesIndices)
                if (autre.champDate == d.champDate && autre.idbank.isEmpty() && autre.champValeur >= 2
                    && !l.champs[static_cast<std::size_t>(autre.champValeur - 1)].isEmpty())
                    partagee = true;
            if (partagee)
                continue;
            l.champs[champDate] = nouvelle;
            l.modifiee = true;
            quoi << (dateActuelle.isEmpty()
                         ? QStringLiteral("parution %1").arg(o.dateJo.toString(QStringLiteral("dd/MM/yyyy")))
                         : QStringLiteral("parution %1 au lieu de %2")
                               .arg(o.dateJo.toString(QStringLiteral("dd/MM/yyyy")),
                                    QString::fromLatin1(dateActuelle)));
        }
    }

    QByteArray contenu;
    for (const Ligne &l : std::as_const(lignes))
        contenu += (l.modifiee ? LigneIndices::Assembler(l.champs) : l.brute) + "\r\n";

    // La relecture doit donner un fichier sans faute, avec au moins un trimestre.
    TablesIndices apres;
    const TablesIndices::Resultat relu = apres.lireTexte(contenu);
    // The result must reread with no unreadable line and with at least one quarter; otherwise the
    // whole merge is refused.
    if (!relu.illisibles.isEmpty() || apres.NombreIndices() == 0) {
        Refus(r, QStringLiteral("le fichier mis à jour ne se relirait pas sans faute"));
        return r;
    }

    // Walks the ranks from highest to lowest so that the report lists the newest quarter first;
    // quarters where nothing changed are left out.
    for (auto it = detail.cend(); it != detail.cbegin();) {
        --it;
        if (it.value().isEmpty())
            continue;
        const QString cle = CleDeRang(it.key());
        // A quarter is reported as added when it is one of the new lines, and as modified
        // otherwise.
        const bool ajoute = std::any_of(nouvelles.cbegin(), nouvelles.cend(),
                                        [&cle](const Ligne &l) { return l.champs[0] == cle.toLatin1(); });
        r.changements << QStringLiteral("%1 %2 : %3")
                             .arg(LibelleTrimestre(cle), ajoute ? QStringLiteral("ajouté") : QStringLiteral("modifié"),
                                  it.value().join(QStringLiteral(", ")));
    }
    r.reussi = true;
    // With no change and no new line, the input bytes are returned untouched, so their line
    // endings are kept as well.
    r.contenu = r.changements.isEmpty() && nouvelles.isEmpty() ? fichier : contenu;
    return r;
}

std::optional<QMap<Serie, QList<ObservationIndice>>> ObservationsDuFichier(const QByteArray &fichier,
                                                                           const QDate &aujourdhui, QString *raison)
{
    // Stores the reason only when a pointer was passed, and yields an empty optional for every
    // refusal.
    const auto refus = [raison](const QString &texte) {
        if (raison)
            *raison = texte;
        return std::nullopt;
    };
    TablesIndices t;
    // The whole text must read cleanly and hold at least one quarter before the line-by-line
    // checks below.
    const TablesIndices::Resultat lu = t.lireTexte(fichier);
    if (!lu.illisibles.isEmpty())
        return refus(QStringLiteral("le fichier reçu a des lignes illisibles (ligne %1 : « %2 »)")
                         .arg(lu.illisibles.first().numero)
                         .arg(lu.illisibles.first().texte.simplified()));
    if (t.NombreIndices() == 0)
        return refus(QStringLiteral("le fichier reçu ne contient aucun trimestre"));
    QMap<Serie, QList<ObservationIndice>> series;
    QSet<QString> vues;
    for (const QByteArray &brute : LigneIndices::LignesPhysiques(fichier)) {
        if (brute.isEmpty() || brute.startsWith('\''))
            continue;
        const auto champs = LigneIndices::Decouper(brute).champs;
        const QString cle = QString::fromLatin1(champs[0]);
        if (RangTrimestre(cle) == 0)
            return refus(QStringLiteral("le fichier reçu a un trimestre illisible « %1 »").arg(cle.left(40)));
        // A quarter whose LendemainTrimestre date falls after aujourdhui is not over yet, and it
        // causes the whole file to be refused.
        if (LendemainTrimestre(cle) > aujourdhui)
            return refus(QStringLiteral("le fichier reçu donne un trimestre pas encore achevé : %1").arg(cle));
        // A repeated quarter causes the received file to be refused here, whereas the merge keeps
        // the first occurrence.
        if (vues.contains(cle))
            return refus(QStringLiteral("le fichier reçu donne deux fois le trimestre %1").arg(cle));
        vues.insert(cle);
        for (const DescriptionSerie &d : SeriesIndices) {
            // Only series that have an identifier and a value field past the key are taken.
            if (d.idbank.isEmpty() || d.champValeur < 2)
                continue;
            const QByteArray &texte = champs[static_cast<std::size_t>(d.champValeur - 1)];
            // An empty field means no observation for that series in that quarter.
            if (texte.isEmpty())
                continue;
            const std::optional<double> v = ValeurPubliee(QString::fromLatin1(texte));
            if (!v)
                return refus(QStringLiteral("le fichier reçu a une valeur illisible pour %1 : « %2 »")
                                 .arg(cle, QString::fromLatin1(texte.left(40))));
            ObservationIndice o;
            o.cle = cle;
            o.valeur = QString::fromLatin1(texte);
            o.nombre = *v;
            // The date comes from the series' own date field. When it does not read, the
            // observation carries an invalid date, and the merge then leaves dates alone.
            o.dateJo = LireDate(QString::fromLatin1(champs[static_cast<std::size_t>(d.champDate - 1)]));
            series[d.serie].append(o);
        }
    }
    // On success the reason is emptied, so a caller may pass a string that already holds an
    // earlier reason.
    if (raison)
        raison->clear();
    return series;
}
