#include "Demarrer.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // L'icône dessinée pour le programme, dans toutes ses tailles ; le nom de
    // l'entrée du bureau relie les fenêtres à l'entrée du menu (Wayland).
    QIcon icone;
    for (int taille : {16, 22, 24, 32, 48, 64, 128, 256})
        icone.addFile(QStringLiteral(":/icones/varonel-%1.png").arg(taille), QSize(taille, taille));
    QApplication::setWindowIcon(icone);
    QGuiApplication::setDesktopFileName(QStringLiteral("varonel"));
    return Demarrer(application);
}
