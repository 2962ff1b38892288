// Lecture d'un fichier de simulation : aucun octet ne doit la faire tomber ;
// un dossier lu puis écrit se relit en un dossier qui s'écrit de même.
#include "cases/FormatDossier.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    using namespace FormatDossier;
    const QByteArray octets(reinterpret_cast<const char *>(donnees), static_cast<qsizetype>(taille));
    Dossier d;
    if (!Lire(octets, d))
        return 0;
    TermesIllisibles(d, Listes::pour(2026));
    const QByteArray ecrit = Ecrire(d);
    Dossier relu;
    if (!Lire(ecrit, relu))
        std::abort();
    if (Ecrire(relu) != ecrit)
        std::abort();
    // Ce que l'écriture garde à coup sûr : les dates et les lignes réglées lues.
    if (relu.lignes.size() != d.lignes.size() || relu.type != d.type)
        std::abort();
    return 0;
}
