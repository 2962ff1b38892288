// Rejeu des cibles de fuzzing sans libFuzzer : chaque fichier donné (ou
// chaque fichier des dossiers donnés) passe une fois dans la cible. Un défaut
// arrête le programme par les sanitizers ou par abort().
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille);

int main(int argc, char **argv)
{
    QStringList fichiers;
    for (int i = 1; i < argc; ++i) {
        const QString chemin = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(chemin);
        if (info.isDir()) {
            QDirIterator it(chemin, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                fichiers.append(it.next());
        } else if (info.isFile()) {
            fichiers.append(chemin);
        }
    }
    fichiers.sort();
    for (const QString &f : fichiers) {
        QFile fichier(f);
        if (!fichier.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "illisible : %s\n", qPrintable(f));
            return 1;
        }
        const QByteArray octets = fichier.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(octets.constData()),
                               static_cast<size_t>(octets.size()));
    }
    std::printf("%lld fichiers rejoués\n", static_cast<long long>(fichiers.size()));
    return fichiers.isEmpty() ? 1 : 0;
}
