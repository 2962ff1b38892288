#include "Commun.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Forme courante d'un montant : signe facultatif, au plus quinze chiffres, un
// séparateur décimal. Le quotient de deux entiers exacts est le double le plus
// proche du nombre décimal, celui que donnerait la lecture complète. Faux pour
// toute autre forme.
bool MontantSimple(const QString &texte, double &valeur)
{
    const qsizetype n = texte.size();
    if (n == 0 || n > 17)
        return false;
    const QChar *c = texte.constData();
    qsizetype i = 0;
    const bool negatif = c[0] == u'-';
    if (negatif || c[0] == u'+')
        ++i;
    qint64 entier = 0, diviseur = 1;
    int chiffres = 0, avant = 0;
    bool separateur = false;
    for (; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= u'0' && u <= u'9') {
            entier = entier * 10 + (u - u'0');
            if (separateur)
                diviseur *= 10;
            ++chiffres;
        } else if ((u == u',' || u == u'.') && !separateur) {
            separateur = true;
            avant = chiffres;
        } else {
            return false;
        }
    }
    // Des chiffres de part et d'autre du séparateur : les formes « ,5 » ou
    // « 5, » restent à la lecture complète.
    if (chiffres == 0 || chiffres > 15 || (separateur && (avant == 0 || avant == chiffres)))
        return false;
    const double v = diviseur == 1 ? static_cast<double>(entier)
                                   : static_cast<double>(entier) / static_cast<double>(diviseur);
    valeur = negatif ? -v : v;
    return true;
}
} // namespace

double ValeurNombre(const QString &texte)
{
    double simple = 0;
    if (MontantSimple(texte, simple))
        return simple;
    // Les blancs, tabulations et sauts de ligne sont ignorés où qu'ils soient.
    QString t;
    t.reserve(texte.size());
    for (QChar c : texte) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        t.append(c == u',' ? QChar(u'.') : c);
    }
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (n >= 2 && t[0] == u'&') {
        const QChar base = t[1].toUpper();
        int radix = base == u'H' ? 16 : base == u'O' ? 8 : 0;
        if (radix == 0)
            return 0;
        double v = 0;
        for (i = 2; i < n; ++i) {
            bool valide = false;
            const int chiffre = QString(t[i]).toInt(&valide, radix);
            if (!valide)
                break;
            v = v * radix + chiffre;
        }
        return std::isfinite(v) ? v : 0;
    }
    QString nombre;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        nombre.append(t[i++]);
    bool chiffres = false;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        nombre.append(t[i++]);
        chiffres = true;
    }
    if (i < n && t[i] == u'.') {
        nombre.append(t[i++]);
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            nombre.append(t[i++]);
            chiffres = true;
        }
    }
    if (!chiffres)
        return 0;
    if (i < n && (t[i].toUpper() == u'E' || t[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        QString exposant = QStringLiteral("e");
        if (j < n && (t[j] == u'+' || t[j] == u'-'))
            exposant.append(t[j++]);
        bool chiffresExposant = false;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) {
            exposant.append(t[j++]);
            chiffresExposant = true;
        }
        if (chiffresExposant)
            nombre.append(exposant);
    }
    bool ok = false;
    const double v = nombre.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

double Arrondi(float a, float b, short n)
{
    const double p = std::pow(10.0, static_cast<double>(n));
    const double x = static_cast<double>(a) * static_cast<double>(b) * p + 0.5;
    const double r = std::floor(x) / p;
    if (!std::isfinite(p) || !std::isfinite(x) || !std::isfinite(r))
        return 0;
    return r;
}

QString NomDuMois(int mois)
{
    static const char16_t *const noms[] = {u"janvier", u"février", u"mars",      u"avril",
                                           u"mai",     u"juin",    u"juillet",   u"août",
                                           u"septembre", u"octobre", u"novembre", u"décembre"};
    if (mois < 1 || mois > 12)
        return {};
    return QString::fromUtf16(noms[mois - 1]);
}

int JoursDuMois(int mois, int annee)
{
    const QDate debut = DateDebordante(annee, mois, 1);
    return static_cast<int>(debut.daysTo(DateDebordante(annee, mois + 1, 1)));
}

bool FichierExiste(const QString &chemin)
{
    if (chemin.isEmpty())
        return false;
    const QFileInfo info(chemin);
    return info.exists() && info.isFile();
}

QDate DateDebordante(int annee, int mois, int jour)
{
    // Les mois hors de 1..12 reportent sur l'année, puis les jours sur les mois.
    const int moisZero = mois - 1;
    const int an = annee + (moisZero >= 0 ? moisZero / 12 : -((11 - moisZero) / 12));
    const int m = ((moisZero % 12) + 12) % 12 + 1;
    return QDate(an, m, 1).addDays(jour - 1);
}

FormeNombres::FormeNombres(const QLocale &langue)
    : m_langue(langue), m_virgule(langue.decimalPoint()), m_moins(langue.negativeSign())
{
    m_direct = langue.zeroDigit() == QStringLiteral("0");
    m_lisible = m_virgule == QStringLiteral(",") || m_virgule == QStringLiteral(".");
    m_moinsSimple = m_moins == QStringLiteral("-");
}

// Le texte de QLocale::toString(valeur, 'f', 2) est la valeur exacte du double
// arrondie au centime, la moitié vers le haut. Le produit par 100 est exact
// sur 64 bits de mantisse ; ailleurs, la langue écrit le texte.
bool FormeNombres::centimes(double valeur, qint64 &c) const
{
    if constexpr (std::numeric_limits<long double>::digits < 64) {
        return false;
    } else {
        if (!m_direct || !std::isfinite(valeur) || std::fabs(valeur) >= 1e13)
            return false;
        // y est exact ; l'entier le plus proche par l'ajout de 2^63, puis la
        // partie entière, sans changer le mode d'arrondi du processeur
        // (floorl et la conversion directe le changent, et coûtent cher).
        const long double y = std::fabs(static_cast<long double>(valeur)) * 100.0L + 0.5L;
        long double entier = (y + 0x1p63L) - 0x1p63L;
        if (entier > y)
            entier -= 1;
        c = static_cast<qint64>(static_cast<double>(entier));
        return true;
    }
}

// Le texte de l'entier positif c avec `decimales` chiffres après la virgule
// (au moins un chiffre avant), précédé du signe moins si `negatif`.
QString FormeNombres::chiffres(qint64 c, int decimales, bool negatif) const
{
    char16_t texte[32];
    char16_t *const fin = texte + 32;
    char16_t *p = fin;
    for (int n = 0; c > 0 || n <= decimales; ++n) {
        *--p = static_cast<char16_t>(u'0' + c % 10);
        c /= 10;
    }
    const QStringView entier(p, fin - decimales);
    const QStringView fraction(fin - decimales, fin);
    const QStringView moins = negatif ? QStringView(m_moins) : QStringView();
    const QStringView virgule = decimales > 0 ? QStringView(m_virgule) : QStringView();
    QString t(moins.size() + entier.size() + virgule.size() + fraction.size(), Qt::Uninitialized);
    QChar *q = t.data();
    for (QStringView morceau : {moins, entier, virgule, fraction}) {
        std::copy(morceau.begin(), morceau.end(), q);
        q += morceau.size();
    }
    return t;
}

QString FormeNombres::montant(double valeur) const
{
    qint64 c = 0;
    // Un montant nul n'a pas de signe : -0,00 n'a pas de sens.
    if (centimes(valeur, c))
        return chiffres(c, 2, valeur < 0 && c != 0);
    QLocale l = m_langue;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    QString t = l.toString(valeur, 'f', 2);
    if (t.startsWith(l.negativeSign()) && ValeurNombre(t) == 0)
        t.remove(0, l.negativeSign().size());
    return t;
}

double FormeNombres::valeurMontant(double valeur) const
{
    qint64 c = 0;
    // ValeurNombre lit directement « chiffres, virgule ou point, chiffres »
    // et le signe « - » : le quotient des centimes par 100 est sa lecture.
    if (m_lisible && centimes(valeur, c) && (valeur >= 0 || c == 0 || m_moinsSimple)) {
        const double v = static_cast<double>(c) / 100.0;
        return valeur < 0 && c != 0 ? -v : v;
    }
    return ValeurNombre(montant(valeur));
}

QString FormeNombres::nombreGeneral(double valeur) const
{
    // Un nombre qui s'écrit exactement avec au plus quinze chiffres, dont six
    // décimales, est le double le plus proche de cette écriture et d'aucune
    // autre aussi courte : c'est sa forme la plus courte, zéros finaux ôtés.
    const double a = std::fabs(valeur);
    if (m_direct && (a >= 1e-4 || (valeur == 0 && !std::signbit(valeur))) && a < 1e15) {
        double puissance = 1;
        for (int decimales = 0; decimales <= 6 && a * puissance < 1e15; ++decimales, puissance *= 10) {
            const double c = std::nearbyint(a * puissance);
            if (c / puissance == a)
                return chiffres(static_cast<qint64>(c), decimales, valeur < 0);
        }
    }
    QLocale l = m_langue;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    // Forme générale : écriture décimale de 0,0001 à 10^15 exclu, exposant
    // au-delà seulement (100000 et non « 1E+05 »).
    const char forme = a == 0 || (a >= 1e-4 && a < 1e15) ? 'f' : 'g';
    return l.toString(valeur, forme, QLocale::FloatingPointShortest);
}

namespace {
// La forme de la langue par défaut, gardée par fil tant qu'elle ne change pas.
const FormeNombres &FormeCourante()
{
    thread_local FormeNombres forme;
    const QLocale langue;
    if (!(forme.langue() == langue))
        forme = FormeNombres(langue);
    return forme;
}
} // namespace

QString TexteMontant(double valeur)
{
    return FormeCourante().montant(valeur);
}

QString TexteNombreGeneral(double valeur)
{
    return FormeCourante().nombreGeneral(valeur);
}

QString TexteDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate LireDate(const QString &texte)
{
    const QStringList p = texte.trimmed().split(u'/');
    if (p.size() != 3)
        return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int j = p[0].toInt(&ok1), m = p[1].toInt(&ok2), a = p[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return {};
    return QDate(a, m, j);
}
