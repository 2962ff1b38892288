// Calcul d'un lot de dossiers par le chemin de « varonel-calcul --json » :
// lecture des indices, puis chaque dossier chargé, calculé, mis en JSON.
// Les dossiers sont tirés au hasard (graine fixe) : habitation et commercial,
// francs et euros, dates convenues ou non, loyers réglés sur la plupart des mois.
#include "CalculDossiers.h"
#include "Commande.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <random>

namespace {

class Tirage
{
public:
    explicit Tirage(unsigned graine) : m_gen(graine) {}
    int entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_gen); }
    double reel(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_gen); }
    bool chance(double p) { return reel(0, 1) < p; }

private:
    std::mt19937 m_gen;
};

// Nombre tel que le fichier l'écrit : " 14 ", "-1 ".
QByteArray Imprime(int v)
{
    return (v >= 0 ? QByteArray(" ") : QByteArray()) + QByteArray::number(v) + ' ';
}

QByteArray Montant(Tirage &t, double maximum)
{
    QByteArray m = QByteArray::number(t.reel(1, maximum), 'f', 2);
    if (t.chance(0.6))
        m.replace('.', ',');
    return m;
}

// Lignes d'un dossier calculable : dates dans l'ordre, loyer non nul.
QByteArray DossierAuHasard(Tirage &t)
{
    QList<QByteArray> l;
    l << "Simulation loyers";
    const bool habitation = t.chance(0.6);
    l << (habitation ? QByteArray("TYPE HABITATION")
                     : "TYPE COMMERCIAL\t" + QByteArray::number(t.entier(0, 2)));
    const int debut = t.entier(1965, 2020);
    const int duree = std::vector<int>{1, 2, 3, 6, 9, 12, 20}[static_cast<std::size_t>(t.entier(0, 6))];
    const int fin = std::min(debut + duree, 2030);
    const auto date = [&](int annee) {
        l << Imprime(t.entier(0, 27)) << Imprime(t.entier(0, 11)) << Imprime(annee - 1957);
    };
    date(debut);
    date(fin);
    l << Imprime(t.entier(0, 1)) << Imprime(t.entier(0, 3)) << Imprime(debut - 1957 - t.entier(0, 1));
    date(debut - t.entier(0, 1));
    l << Imprime(t.entier(0, 2)) << Imprime(t.entier(0, 1));
    l << Imprime(t.entier(0, 27)) << Imprime(t.entier(0, 11));
    l << Montant(t, 3000) << Imprime(debut >= 2002 ? 1 : t.entier(0, 1));
    date(fin + t.entier(0, 3));
    l << (t.chance(0.5) ? QByteArray("REVISION OUI") : QByteArray("REVISION NON"));
    // Un loyer réglé presque chaque mois, parfois rien, dans l'une ou l'autre monnaie.
    const int n = (fin - debut) * 12 + t.entier(-2, 2);
    l << Imprime(std::max(0, n));
    for (int i = 0; i < n; ++i) {
        if (t.chance(0.1)) {
            l << QByteArray() << QByteArray();
        } else {
            l << Montant(t, 3500) << (t.chance(0.4) ? QByteArray("F") : QByteArray("\x80"));
        }
    }
    l << Montant(t, 100000) << QByteArray("\x80");
    QByteArray octets;
    for (const QByteArray &x : l)
        octets += x + "\r\n";
    return octets;
}

// Écrit `nombre` dossiers tirés dans `dossier` ; rend leurs chemins.
QStringList EcrireLot(const QString &dossier, int nombre)
{
    QStringList fichiers;
    Tirage t(20261214);
    for (int i = 0; i < nombre; ++i) {
        const QString chemin = QDir(dossier).filePath(QStringLiteral("lot-%1.vrn").arg(i, 4, 10, QChar(u'0')));
        QFile f(chemin);
        if (f.open(QIODevice::WriteOnly))
            f.write(DossierAuHasard(t));
        fichiers.append(chemin);
    }
    return fichiers;
}

struct Lot
{
    QTemporaryDir dossier;
    QStringList fichiers;

    explicit Lot(int nombre) : fichiers(EcrireLot(dossier.path(), nombre)) {}
};

const Lot &LeLot()
{
    static const Lot lot(300);
    return lot;
}

QStringList Arguments(const QStringList &fichiers)
{
    return QStringList{QStringLiteral("--json"), QStringLiteral("--indices"),
                       QStringLiteral(VARONEL_INDICES_BENCH), QStringLiteral("--")}
           + fichiers;
}

void BM_LotDossiersJson(benchmark::State &state)
{
    const Lot &lot = LeLot();
    const QStringList arguments = Arguments(lot.fichiers);
    // Une première passe vérifie que le lot se calcule : autant de lignes que
    // de dossiers, et le compte de ceux qui donnent un solde.
    {
        std::FILE *sortie = std::tmpfile();
        std::FILE *erreurs = std::tmpfile();
        ExecuterCalcul(arguments, sortie, erreurs);
        std::rewind(sortie);
        QFile lecture;
        lecture.open(sortie, QIODevice::ReadOnly);
        const QList<QByteArray> lignes = lecture.readAll().split('\n');
        lecture.close();
        const qsizetype erreursJson = std::count_if(lignes.begin(), lignes.end(), [](const QByteArray &l) {
            return l.startsWith("{\"erreur\"");
        });
        std::fclose(sortie);
        std::fclose(erreurs);
        if (lignes.size() != lot.fichiers.size() + 1)
            state.SkipWithError("le lot ne donne pas une ligne par dossier");
        state.counters[std::string("dossiers")] = static_cast<double>(lot.fichiers.size());
        state.counters[std::string("sansSolde")] = static_cast<double>(erreursJson);
    }
    std::FILE *nulle = std::fopen("/dev/null", "w");
    for (auto _ : state)
        ExecuterCalcul(arguments, nulle, nulle);
    std::fclose(nulle);
    state.SetItemsProcessed(state.iterations() * lot.fichiers.size());
}
BENCHMARK(BM_LotDossiersJson)->Unit(benchmark::kMillisecond)->UseRealTime();

// Le même lot sur un seul fil : le gain du calcul seul, sans le second cœur.
void BM_LotDossiersJsonUnFil(benchmark::State &state)
{
    const QStringList arguments = Arguments(LeLot().fichiers);
    std::FILE *nulle = std::fopen("/dev/null", "w");
    for (auto _ : state)
        ExecuterCalcul(arguments, nulle, nulle, 1);
    std::fclose(nulle);
    state.SetItemsProcessed(state.iterations() * LeLot().fichiers.size());
}
BENCHMARK(BM_LotDossiersJsonUnFil)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Comme varonel-calcul : la mémoire rendue gardée pour le dossier suivant.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VARONEL"));
    QCoreApplication::setApplicationName(QStringLiteral("VARONEL"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // « --lot DOSSIER » : le lot seul, écrit dans DOSSIER, pour chronométrer
    // varonel-calcul lui-même (et celui d'une autre version) sur les mêmes dossiers.
    if (argc == 3 && std::strcmp(argv[1], "--lot") == 0) {
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        EcrireLot(QString::fromLocal8Bit(argv[2]), 300);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
