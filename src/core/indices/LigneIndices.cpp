/*
 * Splits the text of the index files into records, physical lines and tab-separated fields, and
 * joins fields back. Reading and merging both cut text through these functions. Enregistrements
 * and LignesPhysiques first drop a leading byte order mark, so their slices and line numbers start
 * after it.
 */
#include "LigneIndices.h"

#include <algorithm>

namespace LigneIndices {

QByteArrayView SansMarqueOrdre(QByteArrayView texte)
{
    return texte.startsWith("\xEF\xBB\xBF") ? texte.sliced(3) : texte;
}

QList<Enregistrement> Enregistrements(QByteArrayView texte, bool virguleCoupe)
{
    texte = SansMarqueOrdre(texte);
    QList<Enregistrement> enregistrements;
    int numero = 1;
    qsizetype debut = 0;
    const qsizetype taille = texte.size();
    // The loop runs one step past the end with a virtual newline, so the last record is kept even
    // without a line end. A text ending in a newline therefore also yields a final empty record,
    // which EstDonnee rejects.
    for (qsizetype i = 0; i <= taille; ++i) {
        const char c = i < taille ? texte[i] : '\n';
        if (c != '\r' && c != '\n' && (c != ',' || !virguleCoupe))
            continue;
        enregistrements.append({texte.sliced(debut, i - debut), numero});
        debut = i + 1;
        // The number advances on LF or on a lone CR, never on a comma. For "a\r\nb": the CR ends
        // "a" at 1, the LF ends an empty record still at 1, and "b" gets 2.
        if (c == '\n' || (c == '\r' && (i + 1 >= taille || texte[i + 1] != '\n')))
            ++numero;
    }
    return enregistrements;
}

QList<QByteArray> LignesPhysiques(QByteArrayView texte)
{
    texte = SansMarqueOrdre(texte);
    QList<QByteArray> lignes;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c != '\r' && c != '\n')
            continue;
        lignes.append(texte.sliced(debut, i - debut).toByteArray());
        // Skips the LF of a CR LF pair, so the pair yields one line and not an extra empty one.
        if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n')
            ++i;
        debut = i + 1;
    }
    // Unlike Enregistrements, a final line end adds no empty line; only trailing text without one
    // is kept.
    if (debut < texte.size())
        lignes.append(texte.sliced(debut).toByteArray());
    return lignes;
}

ChampsIndices Decouper(QByteArrayView ligne)
{
    ChampsIndices r;
    qsizetype tab = ligne.indexOf('\t');
    if (tab < 0)
        return r;
    r.champs[0] = ligne.first(tab).toByteArray();
    r.pris = 1;
    QByteArrayView reste = ligne.sliced(tab + 1);
    // A middle field with no tab after it stops the loop. For "a\tb\tc" with more fields still
    // expected, pris ends at 2 and "c" is dropped. The last field takes the rest, tabs included.
    for (std::size_t i = 1; i < ChampsFichier; ++i) {
        if (i + 1 == ChampsFichier) {
            r.champs[i] = reste.toByteArray();
        } else {
            tab = reste.indexOf('\t');
            if (tab < 0)
                break;
            r.champs[i] = reste.first(tab).toByteArray();
            reste = reste.sliced(tab + 1);
        }
        ++r.pris;
    }
    return r;
}

QByteArray Assembler(const std::array<QByteArray, ChampsFichier> &champs)
{
    QByteArray l = champs[0];
    for (std::size_t i = 1; i < ChampsFichier; ++i)
        l += '\t' + champs[i];
    return l;
}

// Every tab separates fields, so n tabs give n+1 fields and an empty line gives one empty field;
// AssemblerTabules rebuilds the same line.
QList<QByteArray> ChampsTabules(QByteArrayView ligne)
{
    QList<QByteArray> champs;
    qsizetype debut = 0;
    for (;;) {
        const qsizetype tab = ligne.indexOf('\t', debut);
        if (tab < 0) {
            champs.append(ligne.sliced(debut).toByteArray());
            return champs;
        }
        champs.append(ligne.sliced(debut, tab - debut).toByteArray());
        debut = tab + 1;
    }
}

QByteArray AssemblerTabules(const QList<QByteArray> &champs)
{
    return champs.join('\t');
}

LigneIllisible Illisible(const Enregistrement &e)
{
    // Only the first 60 bytes are kept, read as Latin-1 so that any bytes convert.
    return {e.ligne, QString::fromLatin1(e.texte.first(std::min<qsizetype>(e.texte.size(), 60)))};
}

} // namespace LigneIndices
