#pragma once
// Reconnaître les autres instances du programme qui tournent sur les mêmes données :
// chaque instance tient un fichier verrou à son nom dans le dossier des données, tant
// qu'elle vit. Un verrou laissé par une instance tombée est reconnu et retiré.
// (Pas de recherche de fenêtre par son titre : ni portable, ni sûr.)
#include <QString>

#include <memory>

class QLockFile;

class VerrouInstance
{
public:
    // Prend le verrou de cette instance dans le dossier des données (créé au besoin).
    VerrouInstance();
    ~VerrouInstance();
    VerrouInstance(const VerrouInstance &) = delete;
    VerrouInstance &operator=(const VerrouInstance &) = delete;

    bool pris() const;
    // Rend le verrou avant la fin du programme.
    void relacher();

    // Une autre instance vivante tient son verrou dans le dossier des données.
    static bool AutreInstance();
    // Nom du fichier verrou d'une instance.
    static QString NomVerrou(qint64 pid);

private:
    std::unique_ptr<QLockFile> m_verrou;
};
