/*
 * Reads the second index file into a map keyed by quarter rank, with one row of values per quarter
 * and one slot per complementary series. lireFichier reads the file within a size bound and passes
 * the bytes to lireTexte. lireTexte takes the first data line as the header, maps each column to a
 * series through LireEnTeteSeries, and then fills one row per quarter line. Readers look rows up
 * by key (valeur) or walk the map from its highest rank down (cles, plusRecent), so the most
 * recent quarter comes first.
 */
#include "TableSeries.h"

#include "ReponseInsee.h"
#include "shell/Commun.h"

#include <QSet>

const QString TableSeries::EnTeteTrimestre = QStringLiteral("Trimestre");

QStringList TableSeries::cles() const
{
    QStringList c;
    // Walks back from the end so the highest rank, the most recent quarter, comes first; CleDeRang
    // turns each rank back into its key.
    for (auto it = m_lignes.cend(); it != m_lignes.cbegin();) {
        --it;
        c << CleDeRang(it.key());
    }
    return c;
}

TableSeries::Valeur TableSeries::valeur(SerieComplementaire s, const QString &cle) const
{
    // A key whose rank is 0 is never found, since lireTexte rejects such lines; the result is then
    // a default Valeur: number 0, empty text, no date.
    const auto it = m_lignes.constFind(RangTrimestre(cle));
    if (it == m_lignes.cend())
        return {};
    return it.value()[static_cast<std::size_t>(s)];
}

QString TableSeries::plusRecent(SerieComplementaire s) const
{
    for (auto it = m_lignes.cend(); it != m_lignes.cbegin();) {
        --it;
        if (it.value()[static_cast<std::size_t>(s)].nombre != 0)
            return CleDeRang(it.key());
    }
    return {};
}

ResultatLecture TableSeries::lireFichier(const QString &chemin)
{
    vider();
    QByteArray contenu;
    // An empty path counts as an absent file without touching the file system; on failure only
    // lecture is set, while lireTexte is what marks a result readable.
    const Lecture l = chemin.isEmpty() ? Lecture::Absent : LireFichierBorne(chemin, TailleMaxFichier, contenu);
    if (l != Lecture::Lu) {
        ResultatLecture r;
        r.lecture = l;
        return r;
    }
    return lireTexte(contenu);
}

QByteArray EnTeteSeries()
{
    QList<QByteArray> champs{TableSeries::EnTeteTrimestre.toLatin1()};
    for (const DescriptionSerieComplementaire &d : SeriesComplementaires)
        champs << d.nom.toLatin1() << d.colonneDate.toLatin1();
    return LigneIndices::AssemblerTabules(champs);
}

std::optional<QList<ColonneSeries>> LireEnTeteSeries(QByteArrayView ligne)
{
    const QList<QByteArray> noms = LigneIndices::ChampsTabules(ligne);
    if (noms.first() != TableSeries::EnTeteTrimestre.toLatin1())
        return std::nullopt;
    // Column 0 is the quarter key, marked known with series -1; lireTexte parses from field 1, so
    // -1 is never used as an index.
    QList<ColonneSeries> colonnes{{-1, false, true}};
    QSet<QByteArray> vus;
    for (qsizetype i = 1; i < noms.size(); ++i) {
        ColonneSeries c;
        for (const DescriptionSerieComplementaire &d : SeriesComplementaires) {
            if (noms[i] == d.nom.toLatin1() || noms[i] == d.colonneDate.toLatin1()) {
                c.serie = static_cast<int>(d.serie);
                c.date = noms[i] == d.colonneDate.toLatin1();
                c.connue = true;
            }
        }
        // Deux colonnes du même nom : laquelle croire ?
        if (c.connue && vus.contains(noms[i]))
            return std::nullopt;
        // Only a repeated known name is refused; unknown names may repeat, and a second
        // "Trimestre" is just an unknown column that keeps its place.
        vus.insert(noms[i]);
        colonnes << c;
    }
    return colonnes;
}

ResultatLecture TableSeries::lireTexte(QByteArrayView contenu)
{
    vider();
    ResultatLecture r;
    r.lisible = true;
    r.lecture = Lecture::Lu;
    std::optional<QList<ColonneSeries>> colonnes;
    bool enTeteVue = false;
    // Pas de coupure à la virgule : dans ce fichier, une virgule rend la valeur illisible.
    for (const LigneIndices::Enregistrement &e : LigneIndices::Enregistrements(contenu, false)) {
        if (!LigneIndices::EstDonnee(e.texte))
            continue;
        const auto illisible = [&r, &e] {
            ++r.lignesCorrompues;
            r.illisibles.append(LigneIndices::Illisible(e));
        };
        // The first data line is the header; an overlong or unreadable one counts as one corrupted
        // line, and the next data line ends reading with an empty table.
        if (!enTeteVue) {
            enTeteVue = true;
            if (e.texte.size() <= LongueurMaxLigne)
                colonnes = LireEnTeteSeries(e.texte);
            if (!colonnes)
                illisible();
            continue;
        }
        // Sans en-tête lisible, aucune colonne n'a de sens : rien n'est pris.
        if (!colonnes)
            return r;
        if (e.texte.size() > LongueurMaxLigne) {
            illisible();
            continue;
        }
        const QList<QByteArray> champs = LigneIndices::ChampsTabules(e.texte);
        const int rang = RangTrimestre(QString::fromLatin1(champs.first()));
        // Une ligne qui a plus de champs que d'en-têtes est décalée : rien n'y est sûr.
        if (rang == 0 || champs.size() > colonnes->size() || m_lignes.contains(rang)) {
            illisible();
            continue;
        }
        // The shape and duplicate checks come first, so a malformed line past 401 quarters counts
        // as corrupted; only a well-formed one counts as overflow.
        if (m_lignes.size() >= Capacite) {
            ++r.lignesEnTrop;
            r.illisibles.append(LigneIndices::Illisible(e));
            continue;
        }
        // The row is inserted before its fields are checked, so a line with a bad value or date
        // still keeps its quarter and whatever fields did parse.
        Ligne &ligne = m_lignes[rang];
        bool corrompue = false;
        for (qsizetype i = 1; i < champs.size(); ++i) {
            const ColonneSeries &c = colonnes->at(i);
            if (!c.connue || champs[i].isEmpty())
                continue;
            Valeur &v = ligne[static_cast<std::size_t>(c.serie)];
            const QString texte = QString::fromLatin1(champs[i]);
            if (c.date) {
                // An unreadable date is still written to the slot and marks the line; a value that
                // ValeurPubliee refuses leaves the slot as it was.
                v.dateJo = LireDate(texte);
                corrompue = corrompue || !v.dateJo.isValid();
            } else if (const std::optional<double> n = ValeurPubliee(texte)) {
                v.nombre = *n;
                v.texte = texte;
            } else {
                corrompue = true;
            }
        }
        if (corrompue)
            illisible();
    }
    return r;
}
