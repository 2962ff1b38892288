#pragma once
// Modules chargés au premier besoin. Le son (Qt Multimedia) et le réseau (Qt
// Network) tirent une vingtaine de bibliothèques que l'ouverture de la fenêtre
// n'a pas à charger : ils vivent chacun dans un module à part.
#include <QObject>
#include <QStringList>

// Où chercher un module : le dossier du programme (construction, copie
// portable), puis celui de l'installation, relatif au programme.
QStringList DossiersModules();

// L'objet du module `nom` (sans préfixe ni extension), chargé une fois et gardé
// jusqu'à la fin ; nul quand il manque ou ne convient pas, ce que dit un avertissement.
QObject *ChargerModule(const QString &nom);

template <class Interface>
Interface *Module(const QString &nom)
{
    return qobject_cast<Interface *>(ChargerModule(nom));
}
