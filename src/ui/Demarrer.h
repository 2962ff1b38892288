#pragma once
// Routine de démarrage du programme, de la ligne de commande à la fenêtre montrée.
class QApplication;
class QIcon;

// L'icône dessinée pour le programme : en 32 points seulement, ou dans toutes ses tailles.
QIcon IconeProgramme(bool toutesLesTailles);

// Rend le code de sortie du programme.
int Demarrer(QApplication &application);
