#include "Traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

QString CorrectionsTraduction::translate(const char *contexte, const char *source, const char *desambiguisation,
                                         int n) const
{
    Q_UNUSED(desambiguisation)
    Q_UNUSED(n)
    if (contexte && source && std::strcmp(contexte, "QShortcut") == 0 && std::strcmp(source, "Return") == 0)
        return QStringLiteral("Entrée");
    return {};
}

void InstallerTraductionFrancaise(QCoreApplication &application)
{
    auto *qt = new QTranslator(&application);
    if (qt->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Installée en dernier, elle est consultée la première.
    QCoreApplication::installTranslator(new CorrectionsTraduction(&application));
}
