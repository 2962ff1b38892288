#pragma once
// Modules chargés au premier besoin. Le son (Qt Multimedia) tire une quinzaine
// de bibliothèques que l'ouverture de la fenêtre n'a pas à charger : il vit
// dans un module à part. Un module absent ou refusé ne coûte que son service.
#include <QObject>
#include <QStringList>

// Où chercher un module : le dossier du programme (construction, copie
// portable), puis celui de l'installation, relatif au programme.
QStringList DossiersModules();

// L'objet du module `nom` (sans préfixe ni extension) qui offre l'interface
// `iid`, cherché dans `dossiers` ; chargé une fois et gardé jusqu'à la fin. Nul
// quand il manque ou ne convient pas (autre version de Qt, autre interface),
// ce que dit un seul avertissement.
QObject *ChargerModule(const QString &nom, const char *iid, const QStringList &dossiers = DossiersModules());

template <class Interface>
Interface *Module(const QString &nom)
{
    return qobject_cast<Interface *>(ChargerModule(nom, qobject_interface_iid<Interface *>()));
}
