#include "Demarrer.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Le nom de l'entrée du bureau relie les fenêtres à l'entrée du menu (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("varonel"));
    return Demarrer(application);
}
