#pragma once
// Un fichier entier lu ou écrit par les essais, sans les règles du programme :
// c'est ce que l'essai prépare ou vérifie sur le disque.
#include <QByteArray>
#include <QFile>
#include <QString>

// Le contenu du fichier ; vide quand il ne s'ouvre pas.
inline QByteArray Lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Vrai quand tout le contenu est écrit.
inline bool Ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
}
