#include "Commande.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Chaque dossier fait et défait ses tables : la mémoire rendue au système
    // entre deux dossiers serait redemandée aussitôt, page après page.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
    // L'impression en PDF demande les polices de QtGui ; l'outil n'ouvre aucune
    // fenêtre, la plateforme « offscreen » suffit, même sans écran.
    bool pdf = false;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        pdf = pdf || std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0;
    std::unique_ptr<QCoreApplication> app;
    if (pdf) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Les mêmes noms que le programme : installé, l'outil lit la même copie des
    // indices de l'utilisateur que lui.
    QCoreApplication::setOrganizationName(QStringLiteral("VARONEL"));
    QCoreApplication::setApplicationName(QStringLiteral("VARONEL"));
    return ExecuterOutil(QCoreApplication::arguments(), Sorties{stdout, stderr});
}
