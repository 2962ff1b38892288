/*
 * Returns the update settings fixed at build time, trimmed of surrounding whitespace, and the
 * published executable name for each platform. It maps between the program name and the downloaded
 * copy's name by inserting or removing a "2" before the last suffix.
 */
#include "ReglagesMaj.h"

#include "ReglagesConstruction.h"

#include <QFileInfo>

namespace ReglagesMaj {

QString EmplacementConstruit()
{
    return QStringLiteral(VARONEL_ADRESSE_MAJ_TEXTE).trimmed();
}

QString PageProduit()
{
    return QStringLiteral(VARONEL_PAGE_PRODUIT_TEXTE).trimmed();
}

QString CleMaj()
{
    return QStringLiteral(VARONEL_CLE_MAJ_TEXTE).trimmed();
}

QString NomExecutablePublie()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Varonel.exe");
#else
    return QStringLiteral("varonel");
#endif
}

QString NomCopie(const QString &nomExecutable)
{
    const QFileInfo f(nomExecutable);
    const QString suffixe = f.suffix();
    if (suffixe.isEmpty())
        return nomExecutable + u'2';
    // completeBaseName keeps inner dots, so "a.b.exe" gives "a.b2.exe".
    return f.completeBaseName() + u'2' + u'.' + suffixe;
}

QString NomOriginal(const QString &nomCopie)
{
    const QFileInfo f(nomCopie);
    const QString suffixe = f.suffix();
    const QString base = suffixe.isEmpty() ? nomCopie : f.completeBaseName();
    // A bare "2" is refused because it would leave an empty name. "Varonel2.exe" gives
    // "Varonel.exe", and "varonel" gives an empty string.
    if (base.size() < 2 || !base.endsWith(u'2'))
        return {};
    return suffixe.isEmpty() ? base.chopped(1) : base.chopped(1) + u'.' + suffixe;
}

} // namespace ReglagesMaj
