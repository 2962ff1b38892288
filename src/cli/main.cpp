#include "CalculDossiers.h"
#include "MajIndicesCli.h"
#include "SeriesCli.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    // L'impression en PDF demande les polices de QtGui ; l'outil n'ouvre aucune
    // fenêtre, la plateforme « offscreen » suffit, même sans écran.
    bool pdf = false;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        pdf = pdf || std::strcmp(argv[i], "--pdf") == 0;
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
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments.contains(OptionMajIndices))
        return ExecuterMajIndices(arguments, stdout, stderr);
    if (arguments.contains(OptionSeries))
        return ExecuterSeries(arguments, stdout, stderr);
    return ExecuterCalcul(arguments, stdout, stderr);
}
