#pragma once
// Lancement de varonel-calcul par les essais, comme depuis le terminal d'un
// utilisateur : la langue et les réglages sont ceux que l'essai donne, aucun
// mandataire ni réglage régional de la machine ne s'en mêle. L'outil est
// attendu dans une boucle d'événements (un serveur de l'essai, dans le même
// fil, répond pendant ce temps) et l'attente est bornée : passé le délai,
// l'outil est tué.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct ExecutionOutil {
    // Code de sortie ; -1 quand l'outil n'a pas fini de lui-même (délai
    // dépassé, plantage, lancement impossible).
    int code = -1;
    bool delaiDepasse = false;
    QByteArray sortie, erreurs;
    // La sortie ligne par ligne, sans la ligne vide qui suit le dernier saut.
    QList<QByteArray> lignes() const;
};

struct LancementOutil {
    QString configuration = {}; // XDG_CONFIG_HOME ; vide : celui des essais
    QString langue = QStringLiteral("fr_FR.UTF-8");
    QString travail = {};                      // dossier de travail ; vide : celui de l'essai
    bool sansAffichage = false;                // terminal sans écran : ni plateforme Qt ni affichage
    std::function<void()> avantLancement = {}; // dans le processus fils, juste avant l'outil
    int delaiMs = 300000;
};

ExecutionOutil LancerOutil(const QStringList &arguments, const LancementOutil &lancement = {});

#ifdef Q_OS_LINUX
// Pour avantLancement : les fichiers que l'outil écrit bornés à `octets` (un
// disque plein), le dépassement rendu en erreur d'écriture et non en signal.
std::function<void()> FichiersBornes(unsigned long octets);
#endif
