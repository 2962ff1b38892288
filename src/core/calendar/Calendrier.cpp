/*
 * Computes Easter Sunday and the French public holidays, and lays out a month in cells starting on
 * Monday, colouring the marked date green and any holiday or Sunday red. DessinerMois calls
 * isferie for each day, and isferie derives the movable feasts from jourdepaque.
 */
#include "Calendrier.h"

QDate jourdepaque(const QDate &datedonnee)
{
    const int y = datedonnee.year();
    // Gauss's d and e, traced for 2024: y % 19 is 10, so d is 214 % 30 = 4; 2024 % 7 is 1, so e is
    // 33 % 7 = 5; 22 + 4 + 5 = 31 gives 31 March.
    const int d = (19 * (y % 19) + 24) % 30;
    // La règle de Gauss prend 6 au lieu de 5 à partir de 2100.
    const int constante = y >= 2100 ? 6 : 5;
    const int e = (4 * (y % 7) + 2 * (y % 4) + 6 * d + constante) % 7;
    QDate paque = 22 + d + e <= 31 ? QDate(y, 3, 22 + d + e) : QDate(y, 4, d + e - 9);
    // A result of 26 April moves back a week, as does 25 April when d is 28 and e is 6.
    if (paque == QDate(y, 4, 26))
        paque = QDate(y, 4, 19);
    else if (paque == QDate(y, 4, 25) && d == 28 && e == 6)
        paque = QDate(y, 4, 18);
    return paque;
}

QString isferie(const QDate &datedonnee)
{
    if (!datedonnee.isValid())
        return {};
    const int j = datedonnee.day(), m = datedonnee.month();
    // Sundays are tested first, so a fixed holiday that falls on a Sunday is named "Dimanche".
    if (datedonnee.dayOfWeek() == Qt::Sunday)
        return QStringLiteral("Dimanche");
    if (m == 12 && j == 25)
        return QStringLiteral("Noël");
    if (m == 7 && j == 14)
        return QStringLiteral("Fête nationale");
    if (m == 1 && j == 1)
        return QStringLiteral("Jour de l'an");
    if (m == 11 && j == 11)
        return QStringLiteral("Victoire 1918");
    if (m == 5 && j == 1)
        return QStringLiteral("Fête du travail");
    if (m == 5 && j == 8)
        return QStringLiteral("Victoire 1945");
    if (m == 11 && j == 1)
        return QStringLiteral("Toussaint");
    if (m == 8 && j == 15)
        return QStringLiteral("Assomption");
    const QDate paque = jourdepaque(datedonnee);
    if (datedonnee == paque.addDays(1))
        return QStringLiteral("Lundi de Pâques");
    // The only Monday strictly between Easter + 49 and Easter + 57 is Easter + 50, since days 49
    // and 56 are Sundays.
    if (datedonnee.dayOfWeek() == Qt::Monday && datedonnee > paque.addDays(49) && datedonnee < paque.addDays(57))
        return QStringLiteral("Lundi de Pentecôte");
    if (datedonnee == paque.addDays(39))
        return QStringLiteral("Ascension");
    return {};
}

QString NomMoisCalendrier(int mois)
{
    static const char16_t *const noms[] = {u"Janvier", u"Févier",  u"Mars",      u"Avril",
                                           u"Mai",     u"Juin",    u"Juillet",   u"Août",
                                           u"Septembre", u"Octobre", u"Novembre", u"Décembre"};
    return mois >= 1 && mois <= 12 ? QString::fromUtf16(noms[mois - 1]) : QString();
}

std::array<CaseCalendrier, NombreCasesCalendrier> DessinerMois(int annee, int mois, const QDate &marquee)
{
    std::array<CaseCalendrier, NombreCasesCalendrier> cases{};
    const QDate premier(annee, mois, 1);
    if (!premier.isValid())
        return cases;
    const int n = premier.dayOfWeek(); // lundi = 1 ... dimanche = 7
    for (int d = 1; d <= premier.daysInMonth(); ++d) {
        // Day d goes in cell n + d − 2. The 1st lands in cell 0 when the month starts on Monday
        // and in cell 6 when it starts on Sunday, so a 31-day month starting on Sunday ends in
        // cell 36.
        const std::size_t i = static_cast<std::size_t>(n + d - 2);
        if (i >= cases.size())
            break;
        const QDate date(annee, mois, d);
        CaseCalendrier &c = cases[i];
        c.jour = d;
        const QString ferie = isferie(date);
        // The marked date wins over a holiday; ordinary days keep white and an empty tooltip.
        if (date == marquee) {
            c.couleur = VertCalendrier;
            c.bulle = QStringLiteral("Aujourd'hui");
        } else if (!ferie.isEmpty()) {
            c.couleur = RougeCalendrier;
            c.bulle = ferie;
        }
    }
    return cases;
}
