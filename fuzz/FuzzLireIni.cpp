// Fichier INI : la lecture d'une clé ne tombe sur aucun fichier ; une valeur
// écrite se relit telle quelle, et les autres clés ne bougent pas.
#include "shell/Ini.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    static QTemporaryDir dossier(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/varonel-fuzz-XXXXXX")
                                                                          : QDir::tempPath() + QStringLiteral("/varonel-fuzz-XXXXXX"));
    const QString ini = dossier.filePath(QStringLiteral("Varonel.ini"));
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(donnees), static_cast<qint64>(taille));
    }
    const QString section = QStringLiteral("FTP");
    const QString cle = QStringLiteral("CHECKMAJ");
    const QString autre = LireIni(QStringLiteral("GENERAL"), QStringLiteral("TYPE"), ini);
    LireIni(section, cle, ini);

    // Valeur tirée de l'entrée : ASCII imprimable, sans blanc autour ni guillemet en tête.
    QString valeur;
    for (size_t i = 0; i < taille && valeur.size() < 40; ++i)
        if (donnees[i] > 0x20 && donnees[i] < 0x7f && donnees[i] != '"')
            valeur += QLatin1Char(static_cast<char>(donnees[i]));
    if (!EcrireIni(section, cle, valeur, ini))
        std::abort();
    if (LireIni(section, cle, ini) != valeur)
        std::abort();
    if (LireIni(QStringLiteral("GENERAL"), QStringLiteral("TYPE"), ini) != autre)
        std::abort();
    return 0;
}
