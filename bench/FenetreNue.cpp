// Fenêtre de comparaison pour la mesure du démarrage : le seul Qt, une fenêtre
// principale de la taille de celle du programme avec quatre onglets vides.
#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow fenetre;
    auto *onglets = new QTabWidget(&fenetre);
    for (const char16_t *titre :
         {u"1 - Bail", u"2 - Saisie des loyers", u"3 - Solde de tous comptes", u"Maintenance"})
        onglets->addTab(new QWidget, QString::fromUtf16(titre));
    fenetre.setCentralWidget(onglets);
    fenetre.setFixedSize(1060, 720);
    fenetre.show();
    return application.exec();
}
