#pragma once
#include <QObject>
#include <functional>
#include <vector>

// Chaque fichier de test enregistre sa classe ; le lanceur commun les exécute
// toutes, ce qui permet un seul exécutable par sous-système.
namespace LanceurTests {
using Fabrique = std::function<QObject *()>;
int enregistrer(const char *nom, Fabrique fabrique);
}

#define VARONEL_TEST(Classe)                                                                       \
    static const int enregistrement_##Classe =                                                     \
        LanceurTests::enregistrer(#Classe, [] { return static_cast<QObject *>(new Classe); });
