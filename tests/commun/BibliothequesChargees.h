#pragma once
// Ce que ce processus a chargé, d'après ses projections en mémoire (Linux).
#include <QByteArray>
#include <QFile>
#include <QString>

// Vrai quand un fichier projeté en mémoire a un chemin où figure « /nom » : le
// début du nom d'une bibliothèque, ou un dossier de modules suivi de « / ».
inline bool Chargee(const QString &nom)
{
    QFile cartes(QStringLiteral("/proc/self/maps"));
    if (!cartes.open(QIODevice::ReadOnly))
        return false;
    return cartes.readAll().contains(u'/' + nom.toUtf8());
}
