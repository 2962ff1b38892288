// Échéancier d'un bail de 99 ans avec un loyer réglé chaque mois, sur le
// fichier des indices livré avec le programme. Budget : moins de 5 ms pour
// l'échéancier affiché, moins de 0,3 ms pour ses lignes typées.
#include "indices/TablesIndices.h"
#include "schedule/Echeancier.h"
#include "shell/Commun.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

const TablesIndices &Indices()
{
    static const TablesIndices tables = [] {
        TablesIndices t;
        t.lireFichier(QStringLiteral(VARONEL_INDICES_BENCH));
        return t;
    }();
    return tables;
}

// Bail d'habitation en francs du 15/03/1960 au 14/03/2059, révisé à
// l'anniversaire de la signature : 1 188 mois et une coupure par an.
DonneesBail Bail99Ans()
{
    DonneesBail b;
    b.TypeDeBail = TypeBail::Habitation;
    b.DateDebut = QDate(1960, 3, 15);
    b.DateFin = QDate(2059, 3, 14);
    b.ReferenceAuBail = false;
    b.DateSignature = QDate(1960, 3, 15);
    b.ClauseRevision = 2;
    b.RevisionsEffectuees = true;
    b.RevisionDateConvenue = false;
    b.MontantOriginel = 300;
    b.MonnaieOriginelle = Monnaie::Francs;
    b.DateInstance = b.DateFin;
    return b;
}

struct Echeancier
{
    Grille tempo, sauve;
    LargeurTexte largeur;

    explicit Echeancier(LargeurTexte l) : largeur(std::move(l))
    {
        PreparerGrilleTempo(tempo);
        PreparerGrilleSauve(sauve);
        CalculerTableauTempo(Bail99Ans(), Indices(), tempo, sauve, largeur);
        // Un loyer réglé sur chaque ligne, comme saisi par l'utilisateur.
        for (int r = 1; r < tempo.lignes(); ++r) {
            tempo.setTexte(r, ColTempo::LoyerRegle, tempo.texte(r, ColTempo::LoyerDu));
            tempo.setTexte(r, ColTempo::MonnaieRegle, tempo.texte(r, ColTempo::MonnaieDu));
        }
    }

    // Ce que fait un changement d'onglet : instantané puis recalcul.
    void recalculer()
    {
        sauvegarderlesdonnees(tempo, sauve);
        ResultatEcheancier r = CalculerTableauTempo(Bail99Ans(), Indices(), tempo, sauve, largeur);
        benchmark::DoNotOptimize(r);
    }
};

void VerifierDonnees(benchmark::State &state, const Echeancier &e)
{
    if (Indices().NombreIndices() == 0)
        state.SkipWithError("INDINSEE.TXT introuvable");
    state.counters[std::string("lignes")] = e.tempo.lignesDonnees();
}

void BM_Echeancier99Ans(benchmark::State &state)
{
    Echeancier e([](const QString &t) { return static_cast<int>(t.size()) * 100; });
    VerifierDonnees(state, e);
    for (auto _ : state)
        e.recalculer();
}
BENCHMARK(BM_Echeancier99Ans)->Unit(benchmark::kMillisecond);

// Les lignes typées seules, sans leur projection dans la table affichée.
void BM_Lignes99Ans(benchmark::State &state)
{
    Echeancier e([](const QString &t) { return static_cast<int>(t.size()) * 100; });
    VerifierDonnees(state, e);
    for (auto _ : state) {
        sauvegarderlesdonnees(e.tempo, e.sauve);
        ResultatEcheancier r;
        LignesEcheancier lignes = CalculerLignesEcheancier(Bail99Ans(), Indices(), e.sauve, e.largeur, r);
        benchmark::DoNotOptimize(lignes);
    }
}
BENCHMARK(BM_Lignes99Ans)->Unit(benchmark::kMicrosecond);

// Même calcul avec la mesure des libellés dans une vraie police.
void BM_Echeancier99AnsPolice(benchmark::State &state)
{
    const QFontMetrics fm(QFont(QStringLiteral("Arial"), 8));
    Echeancier e([&fm](const QString &t) { return fm.horizontalAdvance(t) * 15; });
    VerifierDonnees(state, e);
    for (auto _ : state)
        e.recalculer();
}
BENCHMARK(BM_Echeancier99AnsPolice)->Unit(benchmark::kMillisecond);

// Mesures gardées d'un recalcul à l'autre, comme le fait la fenêtre.
void BM_Echeancier99AnsPoliceMemorisee(benchmark::State &state)
{
    const QFontMetrics fm(QFont(QStringLiteral("Arial"), 8));
    Echeancier e(LargeurTexteMemorisee([&fm](const QString &t) { return fm.horizontalAdvance(t) * 15; }));
    VerifierDonnees(state, e);
    for (auto _ : state)
        e.recalculer();
}
BENCHMARK(BM_Echeancier99AnsPoliceMemorisee)->Unit(benchmark::kMillisecond);

// Lecture du fichier des indices livré, déjà en mémoire. Budget : moins de 2 ms.
void BM_LectureIndices(benchmark::State &state)
{
    QFile f(QStringLiteral(VARONEL_INDICES_BENCH));
    if (!f.open(QIODevice::ReadOnly))
        state.SkipWithError("INDINSEE.TXT introuvable");
    const QByteArray contenu = f.readAll();
    TablesIndices t;
    for (auto _ : state) {
        const TablesIndices::Resultat r = t.lireTexte(contenu);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LectureIndices)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
