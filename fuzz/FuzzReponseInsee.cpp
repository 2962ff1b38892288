// Lecture d'une réponse du service des séries de l'INSEE sur des octets
// quelconques : une réponse acceptée ne donne que des trimestres achevés, des
// valeurs positives, sans doublon, du plus récent au plus ancien, et se fusionne
// dans un fichier vide en un fichier qui se relit sans faute.
#include "indices/FusionIndices.h"
#include "indices/ReponseInsee.h"
#include "indices/TablesIndices.h"

#include <QByteArray>
#include <QDate>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray octets(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QDate aujourdhui(2026, 12, 14);
    QString raison;
    const auto obs = LireReponseInsee(octets, u"001515333", aujourdhui, &raison);
    if (!obs) {
        if (raison.isEmpty())
            std::abort();
        return 0;
    }
    int precedent = 1 << 30;
    for (const ObservationIndice &o : *obs) {
        const int rang = RangTrimestre(o.cle);
        if (rang <= 0 || rang >= precedent || o.nombre <= 0 || LendemainTrimestre(o.cle) > aujourdhui)
            std::abort();
        precedent = rang;
    }
    const ResultatFusion f = FusionnerIndices(QByteArray(), {{Serie::Irl2008, *obs}});
    if (f.reussi) {
        TablesIndices t;
        if (!t.lireTexte(f.contenu).illisibles.isEmpty() || t.NombreIndices() == 0)
            std::abort();
    }
    return 0;
}
