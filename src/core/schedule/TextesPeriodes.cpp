#include "TextesPeriodes.h"

#include "shell/Commun.h"

#include <QDate>
#include <array>
#include <atomic>
#include <memory>

namespace {

constexpr int PremiereAnnee = 1000;
constexpr int DerniereAnnee = 9999;
// Au plus quatre siècles d'années écrites (environ 8 Kio chacune).
constexpr int AnneesGardees = 400;

bool Bissextile(int annee)
{
    return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
}

constexpr std::array<int, 12> JoursParMois = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Jours de l'année avant le premier du mois (janvier = 1), année commune.
constexpr std::array<int, 13> JoursAvant = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int JoursDuMoisCivil(int annee, int mois)
{
    return mois == 2 && Bissextile(annee) ? 29 : JoursParMois[static_cast<std::size_t>(mois) - 1];
}

// Le premier et le dernier jour de chaque mois et son libellé, que chaque
// ligne lit, tiennent ensemble en quelques lignes de cache ; les autres jours
// viennent après.
struct TextesAnnee
{
    struct Mois
    {
        char16_t premier[10];
        char16_t dernier[10];
        char16_t libelle[14];   // "septembre 2020" au plus
        qsizetype longueurLibelle;
    };
    Mois mois[12];
    char16_t jours[366][10];
};

void EcrireNombre(char16_t *p, int valeur, int chiffres)
{
    for (int i = chiffres - 1; i >= 0; --i) {
        p[i] = static_cast<char16_t>(u'0' + valeur % 10);
        valeur /= 10;
    }
}

void EcrireDate(char16_t *d, int annee, int mois, int jour)
{
    EcrireNombre(d, jour, 2);
    d[2] = u'/';
    EcrireNombre(d + 3, mois, 2);
    d[5] = u'/';
    EcrireNombre(d + 6, annee, 4);
}

std::unique_ptr<TextesAnnee> EcrireAnnee(int annee)
{
    auto t = std::make_unique<TextesAnnee>();
    int jourAnnee = 0;
    for (int m = 1; m <= 12; ++m) {
        TextesAnnee::Mois &tm = t->mois[m - 1];
        const int jours = JoursDuMoisCivil(annee, m);
        for (int j = 1; j <= jours; ++j)
            EcrireDate(t->jours[jourAnnee++], annee, m, j);
        EcrireDate(tm.premier, annee, m, 1);
        EcrireDate(tm.dernier, annee, m, jours);
        const QString nom = NomDuMois(m);
        qsizetype n = 0;
        for (QChar c : nom)
            tm.libelle[n++] = c.unicode();
        tm.libelle[n++] = u' ';
        EcrireNombre(tm.libelle + n, annee, 4);
        tm.longueurLibelle = n + 4;
    }
    return t;
}

std::atomic<const TextesAnnee *> Annees[DerniereAnnee - PremiereAnnee + 1];
std::atomic<int> NombreAnnees{0};

// Les textes de l'année, écrits au premier besoin ; nul quand l'année n'en a
// pas et n'en aura pas.
const TextesAnnee *Annee(int annee)
{
    if (annee < PremiereAnnee || annee > DerniereAnnee)
        return nullptr;
    std::atomic<const TextesAnnee *> &place = Annees[annee - PremiereAnnee];
    const TextesAnnee *t = place.load(std::memory_order_acquire);
    if (t || NombreAnnees.load(std::memory_order_relaxed) >= AnneesGardees)
        return t;
    std::unique_ptr<TextesAnnee> ecrite = EcrireAnnee(annee);
    // Deux fils peuvent l'écrire ensemble : le premier posé sert à tous.
    if (place.compare_exchange_strong(t, ecrite.get(), std::memory_order_acq_rel, std::memory_order_acquire)) {
        NombreAnnees.fetch_add(1, std::memory_order_relaxed);
        return ecrite.release();
    }
    return t;
}

bool DateValide(int annee, int mois, int jour)
{
    return mois >= 1 && mois <= 12 && jour >= 1 && jour <= JoursDuMoisCivil(annee, mois);
}

} // namespace

QString TextesPeriodes::Date(int annee, int mois, int jour)
{
    if (const TextesAnnee *t = Annee(annee); t && DateValide(annee, mois, jour)) {
        const TextesAnnee::Mois &tm = t->mois[mois - 1];
        const char16_t *texte = jour == 1 ? tm.premier
                                : jour == JoursDuMoisCivil(annee, mois)
                                    ? tm.dernier
                                    : t->jours[JoursAvant[static_cast<std::size_t>(mois)]
                                               + (mois > 2 && Bissextile(annee) ? 1 : 0) + jour - 1];
        return QString::fromRawData(reinterpret_cast<const QChar *>(texte), 10);
    }
    return TexteDate(QDate(annee, mois, jour));
}

QString TextesPeriodes::Mois(int annee, int mois)
{
    if (const TextesAnnee *t = Annee(annee); t && mois >= 1 && mois <= 12) {
        const TextesAnnee::Mois &tm = t->mois[mois - 1];
        return QString::fromRawData(reinterpret_cast<const QChar *>(tm.libelle), tm.longueurLibelle);
    }
    return NomDuMois(mois) + u' ' + QString::number(annee);
}

QString TextesPeriodes::Entier(int valeur)
{
    // Les jours, les numéros de révision : quelques centaines de textes.
    constexpr int Nombre = 400;
    static const std::array<char16_t, Nombre * 3> chiffres = [] {
        std::array<char16_t, Nombre * 3> c{};
        for (int v = 0; v < Nombre; ++v)
            EcrireNombre(c.data() + v * 3, v, 3);
        return c;
    }();
    if (valeur < 0 || valeur >= Nombre)
        return QString::number(valeur);
    const int n = valeur >= 100 ? 3 : valeur >= 10 ? 2 : 1;
    return QString::fromRawData(reinterpret_cast<const QChar *>(chiffres.data() + valeur * 3 + 3 - n), n);
}
