/*
 * Turns an INSEE SDMX-ML series response into observations keyed like the index files. A "Taaaa"
 * key maps to the rank year*4 + quarter-1, which grows with time; the date check and the final
 * sort both use this rank. LireReponseInsee walks the XML tokens once and keeps the first refusal
 * it meets. It then checks for parse errors and missing content, and finally sorts the
 * observations newest first.
 */
#include "ReponseInsee.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

int RangTrimestre(QStringView cle)
{
    // Accepts five characters only: a quarter digit 1 to 4, then four ASCII digits. The unicode
    // bound rejects other Unicode digits that isDigit accepts. "22026" gives 2026*4 + 1 = 8105.
    // "10000" gives rank 0, the failure value.
    if (cle.size() != 5 || cle[0] < u'1' || cle[0] > u'4')
        return 0;
    int annee = 0;
    for (qsizetype i = 1; i < 5; ++i) {
        if (!cle[i].isDigit() || cle[i].unicode() > u'9')
            return 0;
        annee = annee * 10 + (cle[i].unicode() - u'0');
    }
    return annee * 4 + (cle[0].unicode() - u'1');
}

QString CleDeRang(int rang)
{
    // Inverse of RangTrimestre: 8105 % 4 + 1 = 2 and 8105 / 4 = 2026, padded to four digits, give
    // "22026".
    return QString::number(rang % 4 + 1) + QStringLiteral("%1").arg(rang / 4, 4, 10, QLatin1Char('0'));
}

QDate LendemainTrimestre(QStringView cle)
{
    const int rang = RangTrimestre(cle);
    if (rang <= 0)
        return {};
    // The next rank gives the year and first month. For "42025", rank 8103, next 8104 = 2026*4, so
    // month 1: 1 January 2026.
    const int suivant = rang + 1;
    return QDate(suivant / 4, (suivant % 4) * 3 + 1, 1);
}

std::optional<double> ValeurPubliee(QStringView texte)
{
    // Pas d'exposant, de signe ni de virgule : une virgule couperait la ligne du fichier.
    if (texte.isEmpty() || texte.size() > 20)
        return std::nullopt;
    int points = 0;
    for (const QChar c : texte) {
        if (c == u'.')
            ++points;
        else if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // The number needs one interior point at most: "148.37" passes; ".5", "5." and "1.2.3" fail.
    // Zero is refused by the check below.
    if (points > 1 || texte.front() == u'.' || texte.back() == u'.')
        return std::nullopt;
    bool ok = false;
    const double v = texte.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0 || v > ValeurMaxPlausible)
        return std::nullopt;
    return v;
}

namespace {
// "2026-Q2" -> "22026".
QString ClePeriode(QStringView periode)
{
    // Needs the exact "aaaa-Qt" shape. The key puts the quarter digit before the year, and a key
    // of rank 0 is refused like any other malformed period.
    if (periode.size() != 7 || periode[4] != u'-' || periode[5] != u'Q' || periode[6] < u'1' || periode[6] > u'4')
        return {};
    for (qsizetype i = 0; i < 4; ++i)
        if (periode[i] < u'0' || periode[i] > u'9')
            return {};
    const QString cle = periode.mid(6, 1).toString() + periode.first(4).toString();
    return RangTrimestre(cle) > 0 ? cle : QString();
}

// Valeur d'un attribut par son nom local, quel que soit son préfixe.
std::optional<QStringView> Attribut(const QXmlStreamAttributes &attributs, QStringView nom)
{
    // name() is the local name, which is how prefixed attributes match.
    for (const QXmlStreamAttribute &a : attributs)
        if (a.name() == nom)
            return a.value();
    return std::nullopt;
}

bool Refus(QString *raison, const QString &texte)
{
    if (raison)
        *raison = texte;
    return false;
}
} // namespace

std::optional<QList<ObservationIndice>> LireReponseInsee(QByteArrayView reponse, QStringView idbank,
                                                         const QDate &aujourdhui, QString *raison)
{
    if (reponse.trimmed().isEmpty()) {
        Refus(raison, QStringLiteral("réponse vide"));
        return std::nullopt;
    }
    QXmlStreamReader xml(reponse.toByteArray());
    QList<ObservationIndice> obs;
    QSet<QString> cles;
    int series = 0;
    bool dansSerie = false;
    bool racineVue = false;
    QString refus;
    // The loop stops at the first refusal, so the reason given is the first problem in document
    // order.
    while (!xml.atEnd() && refus.isEmpty()) {
        const QXmlStreamReader::TokenType jeton = xml.readNext();
        if (jeton == QXmlStreamReader::EndElement) {
            if (xml.name() == u"Series")
                dansSerie = false;
            continue;
        }
        if (jeton != QXmlStreamReader::StartElement)
            continue;
        const QStringView nom = xml.name(); // nom local : le préfixe est ignoré
        // The first start element must be the root; anything else refuses the whole response.
        if (!racineVue) {
            racineVue = true;
            if (nom != u"StructureSpecificData")
                refus = QStringLiteral("la réponse n'est pas une série de l'INSEE (élément %1)").arg(nom.left(40));
            continue;
        }
        const QXmlStreamAttributes attributs = xml.attributes();
        if (nom == u"Series") {
            ++series;
            const QStringView id = Attribut(attributs, u"IDBANK").value_or(QStringView());
            // A second Series, or an IDBANK that differs from idbank (a missing one compares as
            // empty), refuses the response.
            if (series > 1 || id != idbank)
                refus = QStringLiteral("la réponse porte sur une autre série que %1").arg(idbank);
            dansSerie = true;
        } else if (nom == u"Obs") {
            if (!dansSerie) {
                refus = QStringLiteral("observation hors d'une série");
                continue;
            }
            ObservationIndice o;
            const QStringView periode = Attribut(attributs, u"TIME_PERIOD").value_or(QStringView());
            o.cle = ClePeriode(periode);
            if (o.cle.isEmpty()) {
                refus = QStringLiteral("période qui n'est pas un trimestre : « %1 »").arg(periode.left(40));
                continue;
            }
            // The quarter must be over: "2026-Q2" is refused before 1 July 2026.
            if (LendemainTrimestre(o.cle) > aujourdhui) {
                refus = QStringLiteral("trimestre pas encore achevé : %1").arg(periode);
                continue;
            }
            const QStringView valeur = Attribut(attributs, u"OBS_VALUE").value_or(QStringView());
            // "NaN" marque en SDMX une valeur manquante : l'observation est absente,
            // elle ne remplace jamais une valeur que nous avons.
            if (valeur.compare(u"NaN", Qt::CaseInsensitive) == 0)
                continue;
            // NaN observations are skipped before this check and never enter `cles`, so a quarter
            // given once as NaN and once with a value is accepted.
            if (cles.contains(o.cle)) {
                refus = QStringLiteral("trimestre donné deux fois : %1").arg(periode);
                continue;
            }
            const std::optional<double> v = ValeurPubliee(valeur);
            if (!v) {
                refus = QStringLiteral("valeur qui n'est pas un nombre positif plausible pour %1 : « %2 »")
                            .arg(periode, valeur.left(40));
                continue;
            }
            // The text is kept as published alongside its parsed number.
            o.valeur = valeur.toString();
            o.nombre = *v;
            // DATE_JO is optional and leaves a null date when absent. Present but unreadable, it
            // refuses the response.
            if (const std::optional<QStringView> dateJo = Attribut(attributs, u"DATE_JO")) {
                const QStringView date = *dateJo;
                o.dateJo = QDate::fromString(date.toString(), QStringLiteral("yyyy-MM-dd"));
                if (!o.dateJo.isValid()) {
                    refus = QStringLiteral("date de parution illisible pour %1 : « %2 »").arg(periode, date.left(40));
                    continue;
                }
            }
            cles.insert(o.cle);
            obs.append(o);
        }
    }
    // A truncated document ends the loop with the reader's error set. It is reported only when no
    // earlier refusal was recorded.
    if (refus.isEmpty() && xml.hasError())
        refus = QStringLiteral("réponse illisible ou incomplète (%1)").arg(xml.errorString());
    if (refus.isEmpty() && !racineVue)
        refus = QStringLiteral("réponse vide");
    if (refus.isEmpty() && series == 0)
        refus = QStringLiteral("la réponse ne contient pas la série %1").arg(idbank);
    if (refus.isEmpty() && obs.isEmpty())
        refus = QStringLiteral("la série %1 n'a aucune observation").arg(idbank);
    if (!refus.isEmpty()) {
        Refus(raison, refus);
        return std::nullopt;
    }
    // Keys are unique, so ranks order the list fully, newest first.
    std::sort(obs.begin(), obs.end(), [](const ObservationIndice &a, const ObservationIndice &b) {
        return RangTrimestre(a.cle) > RangTrimestre(b.cle);
    });
    // On success the reason is cleared, so a caller never sees a stale one.
    if (raison)
        raison->clear();
    return obs;
}
