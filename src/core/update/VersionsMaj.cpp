#include "VersionsMaj.h"

#include <QList>

namespace VersionsMaj {

QString VersionCourante()
{
    return QStringLiteral("%1.%2.%3")
        .arg(VARONEL_VERSION_MAJEURE)
        .arg(VARONEL_VERSION_MINEURE)
        .arg(VARONEL_VERSION_REVISION);
}

bool VersionPlusRecente(const QString &publiee, const QString &courante)
{
    return QString::compare(publiee, courante, Qt::CaseSensitive) > 0;
}

FichierVersion LireFichierVersion(const QByteArray &contenu)
{
    FichierVersion f;
    if (contenu.isEmpty() || contenu.size() > TailleMaxFichierVersion)
        return f;
    QList<QByteArray> lignes = contenu.split('\n');
    // Une fin de ligne après la dernière ligne ne fait pas une ligne de plus.
    if (lignes.size() > 1 && lignes.constLast().isEmpty())
        lignes.removeLast();
    for (QByteArray &l : lignes)
        if (l.endsWith('\r'))
            l.chop(1);
    f.lu = true;
    f.version = QString::fromUtf8(lignes.at(0));
    if (lignes.size() > 1)
        f.ligne2 = QString::fromUtf8(lignes.at(1));
    return f;
}

bool TelechargementValide(const QByteArray &contenu)
{
    // Vide : pas de première ligne.
    return !contenu.isEmpty() && !contenu.startsWith("<!DOCTYPE HTML PUBLIC");
}

} // namespace VersionsMaj
