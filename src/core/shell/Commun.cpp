#include "Commun.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cmath>

double ValeurNombre(const QString &texte)
{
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

QString TexteMontant(double valeur)
{
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    // -0,00 n'a pas de sens pour un montant.
    QString t = l.toString(valeur, 'f', 2);
    if (t.startsWith(l.negativeSign()) && ValeurNombre(t) == 0)
        t.remove(0, l.negativeSign().size());
    return t;
}

QString TexteNombreGeneral(double valeur)
{
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    // Forme générale : écriture décimale de 0,0001 à 10^15 exclu, exposant
    // au-delà seulement (100000 et non « 1E+05 »).
    const double a = std::fabs(valeur);
    const char forme = a == 0 || (a >= 1e-4 && a < 1e15) ? 'f' : 'g';
    return l.toString(valeur, forme, QLocale::FloatingPointShortest);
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

double AuCentime(double x)
{
    return std::floor(x * 100 + 0.5) / 100;
}
