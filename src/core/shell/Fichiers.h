#pragma once
// Lecture et écriture des fichiers du programme. Chaque fichier écrit l'est
// d'un coup (fichier temporaire puis remplacement) : une panne ou un disque
// plein laisse l'ancien fichier intact, et l'échec est toujours rendu. Chaque
// fichier lu de l'extérieur est un fichier ordinaire, lu dans une borne.
#include <QByteArray>
#include <QString>

// Écrit `contenu` dans `chemin`, ou laisse l'ancien fichier tel quel et rend
// faux avec la raison en français dans `raison`.
bool EcrireFichierAtomique(const QString &chemin, const QByteArray &contenu, QString *raison = nullptr);

// Pour les essais : tant qu'il est actif, chaque écriture échoue à son
// dernier vidage, comme sur un disque plein ; rien n'est remplacé.
void SimulerDisquePlein(bool actif);

enum class Lecture {
    Lu,
    Absent,       // pas de fichier à ce chemin
    PasUnFichier, // dossier, tube, périphérique... jamais ouvert
    TropGrand,    // plus de `borne` octets : rien n'est lu
    Illisible     // ouverture ou lecture refusée
};

// Vrai pour un fichier ordinaire (lien suivi) ; un tube nommé ou /dev/zero ne l'est pas.
bool EstFichierOrdinaire(const QString &chemin);

// Lit tout le fichier quand il est ordinaire et d'au plus `borne` octets.
Lecture LireFichierBorne(const QString &chemin, qint64 borne, QByteArray &contenu);

// Raison lisible d'une lecture manquée.
QString RaisonLecture(Lecture l);
