/*
 * Reads and writes each declared setting from its store: user settings through Env(), and the Ini
 * and Varonel stores through INI files. A missing value falls back to the setting's declared
 * default. Every INI write goes to Varonel.ini, even for Ini settings read from another file
 * chosen at startup.
 */
#include "TableReglages.h"

#include "Commun.h"
#include "Ini.h"
#include "Environnement.h"
#include "VaronelBas.h"

#include <cmath>

namespace Reglages {

namespace {
// Texte gardé ; rien quand une clé d'un fichier INI manque. Les réglages de
// l'utilisateur rendent d'eux-mêmes la valeur par défaut donnée.
template<typename T>
std::optional<QString> TexteLu(const Reglage<T> &r, const QString &defautUtilisateur = {})
{
    QString t;
    switch (r.magasin) {
    case Magasin::Utilisateur:
        // The environment is given the default as text, so this branch always yields a text.
        return Env().lireReglage(r.section, r.cle, defautUtilisateur);
    case Magasin::Ini:
        t = LireIni(r.section, r.cle, FichierIniLu());
        break;
    case Magasin::Varonel:
        t = LireIni(r.section, r.cle, FichierIniEcrit());
        break;
    }
    // LireIni gives a null text when the key or a readable file is missing; the caller then
    // applies its own default.
    if (t.isNull())
        return std::nullopt;
    return t;
}

template<typename T>
bool EcrireTexte(const Reglage<T> &r, const QString &valeur, QString *raison)
{
    if (r.magasin == Magasin::Utilisateur) {
        Env().ecrireReglage(r.section, r.cle, valeur);
        return true;
    }
    // Both INI stores write to Varonel.ini, so an Ini setting written here is read back only while
    // no other INI file was chosen at startup.
    return EcrireIni(r.section, r.cle, valeur, FichierIniEcrit(), raison);
}
} // namespace

QString FichierIniEcrit()
{
    return CheminDonnees(NomFichierIni);
}

QString FichierIniLu()
{
    const QString choisi = Env().fichierIni();
    return choisi.isEmpty() ? FichierIniEcrit() : choisi;
}

bool Lire(const Coche &r)
{
    const std::optional<QString> t = TexteLu(r, r.defaut ? QStringLiteral("1") : QStringLiteral("0"));
    // Only the exact text "1" counts as checked; "yes" or "2" read as unchecked.
    return t ? *t == u"1" : r.defaut;
}

double Lire(const Nombre &r)
{
    const std::optional<QString> t = TexteLu(r, QString::number(r.defaut));
    return t ? ValeurNombre(*t) : r.defaut;
}

std::optional<double> Lire(const Mesure &r)
{
    bool ok = false;
    const double v = TexteLu(r).value_or(QString()).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return r.defaut;
    return v;
}

QString Lire(const Texte &r)
{
    const std::optional<QString> t = TexteLu(r);
    if (t)
        return *t;
    return r.defaut ? QString(*r.defaut) : QString();
}

bool Ecrire(const Coche &r, bool coche, QString *raison)
{
    return EcrireTexte(r, coche ? QStringLiteral("1") : QStringLiteral("0"), raison);
}

bool Ecrire(const Nombre &r, int valeur, QString *raison)
{
    return EcrireTexte(r, QString::number(valeur), raison);
}

bool Ecrire(const Mesure &r, qint64 twips, QString *raison)
{
    return EcrireTexte(r, QString::number(twips), raison);
}

bool Ecrire(const Texte &r, const QString &valeur, QString *raison)
{
    return EcrireTexte(r, valeur, raison);
}

} // namespace Reglages
