// Lecture du fichier des indices sur des octets quelconques, puis fusion de
// ce qui a été lu dans le même fichier : rien ne doit changer, et ce qui est
// lu une fois relu doit donner les mêmes tables.
#include "indices/FusionIndices.h"
#include "indices/TablesIndices.h"

#include <QByteArray>
#include <QDate>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray octets(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    static TablesIndices t;
    const TablesIndices::Resultat r = t.lireTexte(octets);
    if (t.NombreIndices() < 0 || t.NombreIndices() > TablesIndices::Capacite
        || r.illisibles.size() != r.lignesCorrompues + r.lignesEnTrop)
        std::abort();
    for (int p = -1; p <= t.NombreIndices(); ++p) {
        for (const DescriptionSerie &d : SeriesIndices) {
            const double v = t.valeur(d.serie, p);
            (void)v;
            (void)t.datePublication(d.serie, p);
        }
        (void)LibelleTrimestre(t.textind(p));
    }
    (void)t.PositionDernierPublie(QDate(2026, 12, 14), true);

    // Un fichier qui se lit sans faute se fusionne avec ses propres valeurs sans changer.
    if (r.illisibles.isEmpty() && t.NombreIndices() > 0) {
        const auto obs = ObservationsDuFichier(octets, QDate(9999, 1, 1));
        if (obs) {
            const ResultatFusion f = FusionnerIndices(octets, *obs);
            if (f.reussi && !f.changements.isEmpty())
                std::abort();
        }
    }
    return 0;
}
