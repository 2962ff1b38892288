#pragma once
// Routine de démarrage du programme, de la ligne de commande à la fenêtre montrée.
class QApplication;
class QIcon;

// L'icône dessinée pour le programme : jusqu'à 64 points, ou dans toutes ses tailles.
QIcon IconeProgramme(bool grandesTailles);

// Rend le code de sortie du programme.
int Demarrer(QApplication &application);
