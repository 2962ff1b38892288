#pragma once
// Routine de démarrage du programme, de la ligne de commande à la fenêtre montrée.
class QApplication;

// Rend le code de sortie du programme.
int Demarrer(QApplication &application);
