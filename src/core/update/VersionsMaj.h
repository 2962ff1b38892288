#pragma once
// Le fichier de version publié, la version du programme et leur comparaison ;
// le contrôle d'un fichier d'aide téléchargé.
#include <QByteArray>
#include <QString>

namespace VersionsMaj {

// Majeure, mineure et révision du programme, en décimal, jointes par "." (1.1.8).
QString VersionCourante();

// Vrai quand la version publiée est plus grande que la courante, comparées comme des
// textes, caractère par caractère : 1.1.10 est donc plus petite que 1.1.9. Voulu ainsi :
// c'est ce que les versions déjà publiées attendent.
bool VersionPlusRecente(const QString &publiee, const QString &courante);

// Le fichier "Varonel.maj" : ligne 1 la dernière version, une ligne 2 lue et inutilisée.
struct FichierVersion
{
    bool lu = false; // au moins une ligne
    QString version;
    QString ligne2;
};
// Lignes terminées par CR LF (LF seul accepté) ; un fichier d'une seule ligne, même sans
// fin de ligne, se lit. Au-delà de TailleMaxFichierVersion, le fichier n'est pas lu.
inline constexpr qint64 TailleMaxFichierVersion = 4096;
FichierVersion LireFichierVersion(const QByteArray &contenu);

// Le téléchargement, gardé en mémoire, a une première ligne, et celle-ci ne commence
// pas par "<!DOCTYPE HTML PUBLIC" (une page d'erreur servie à la place du fichier).
bool TelechargementValide(const QByteArray &contenu);

} // namespace VersionsMaj
