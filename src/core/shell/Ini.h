#pragma once
// Fichiers INI, comme le service « private profile » du système : une clé d'une
// section se lit ou s'écrit sans toucher au reste du fichier.
#include <QString>

// Lecture et écriture d'une clé de fichier INI : les autres lignes du fichier
// sont gardées ; au plus 999 caractères sont lus. Un fichier de plus de
// TailleMaximaleIni octets, ou qui n'est pas un fichier ordinaire, n'est ni
// lu ni réécrit ; d'une ligne, seuls les LongueurMaximaleLigneIni premiers
// octets comptent. L'écriture se fait d'un coup : en cas d'échec l'ancien
// fichier reste entier, EcrireIni rend faux et la raison.
inline constexpr qint64 TailleMaximaleIni = 1024 * 1024;
inline constexpr qsizetype LongueurMaximaleLigneIni = 4096;
QString LireIni(const QString &section, const QString &cle, const QString &fichier);
bool EcrireIni(const QString &section, const QString &cle, const QString &valeur, const QString &fichier,
               QString *raison = nullptr);
