// Une ligne de la liste des dossiers, d'après le début d'un fichier : toute
// entrée finit, et une ligne montrée porte des dates écrites en entier.
#include "cases/ListeDossiers.h"

#include <QByteArray>
#include <QDate>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char *>(donnees), static_cast<qsizetype>(taille));
    for (const bool complet : {true, false}) {
        const std::optional<LigneDossier> l = AnalyserDossier(octets, QDate(2026, 3, 10), complet);
        if (!l)
            continue;
        const auto dateOuClos = [](const QString &t, bool videPermis) {
            return (videPermis && t.isEmpty()) || t == QStringLiteral("clos") || t.size() == 10;
        };
        if (!dateOuClos(l->precedente, true) || !dateOuClos(l->prochaine, false) || l->periode < 1 ||
            l->periode > 99)
            std::abort();
    }
    return 0;
}
