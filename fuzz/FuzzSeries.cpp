// Lecture du second fichier des indices (séries complémentaires) sur des
// octets quelconques, puis fusion de ce qui a été lu dans le même fichier :
// rien ne doit changer, et le résultat doit se relire sans faute.
#include "indices/FusionSeries.h"
#include "indices/TableSeries.h"
#include "indices/TablesIndices.h"

#include <QByteArray>
#include <QDate>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray octets(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TableSeries t;
    const ResultatLecture r = t.lireTexte(octets);
    if (t.nombre() < 0 || t.nombre() > TableSeries::Capacite
        || r.illisibles.size() != r.lignesCorrompues + r.lignesEnTrop)
        std::abort();
    for (const QString &cle : t.cles())
        for (const DescriptionSerieComplementaire &d : SeriesComplementaires) {
            const TableSeries::Valeur v = t.valeur(d.serie, cle);
            if (v.nombre < 0 || v.nombre > ValeurMaxPlausible || (v.nombre != 0) == v.texte.isEmpty())
                std::abort();
        }
    (void)TexteSeries(t);

    if (r.illisibles.isEmpty() && t.nombre() > 0) {
        const auto obs = ObservationsDesSeries(octets, QDate(9999, 1, 1));
        if (!obs)
            std::abort();
        const ResultatFusion f = FusionnerSeries(octets, *obs);
        if (!f.reussi || !f.changements.isEmpty() || f.contenu != octets)
            std::abort();
    }
    return 0;
}
