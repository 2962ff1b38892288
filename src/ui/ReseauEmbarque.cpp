/*
 * Embeds the network module's bytes in the executable's read-only data and loads them with dlopen:
 * first through an anonymous memory file, otherwise through a temporary copy. ServicesDuReseau
 * loads the module at most once per process and caches either the services object or the failure
 * text. TelechargeurDiffere waits for its first download to create its downloader. It keeps delays
 * set before that moment and applies them once the downloader exists.
 */
#include "ReseauEmbarque.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

// Les octets du module, copiés ici à la construction (VARONEL_MODULE_RESEAU).
asm(".pushsection .rodata.varonel_module_reseau, \"a\"\n"
    ".balign 64\n"
    ".globl varonel_module_reseau_debut\n"
    ".hidden varonel_module_reseau_debut\n"
    "varonel_module_reseau_debut:\n"
    ".incbin \"" VARONEL_MODULE_RESEAU "\"\n"
    ".globl varonel_module_reseau_fin\n"
    ".hidden varonel_module_reseau_fin\n"
    "varonel_module_reseau_fin:\n"
    ".popsection\n");
// Labels defined by the asm block above; their difference is the module's size in bytes.
extern "C" const char varonel_module_reseau_debut[];
extern "C" const char varonel_module_reseau_fin[];

namespace {
bool EcrireTout(int fd, QByteArrayView octets)
{
    const char *p = octets.data();
    qsizetype reste = octets.size();
    // write may store fewer bytes than asked, so the loop advances until none remain. EINTR
    // retries, while 0 or any other error gives false.
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(reste));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        reste -= n;
    }
    return true;
}

QString DerniereErreurDl()
{
    const char *e = dlerror();
    // dlerror returns null when no error was recorded since its last call.
    return e ? QString::fromLocal8Bit(e) : QStringLiteral("raison inconnue");
}
} // namespace

QByteArrayView OctetsModuleReseau()
{
    return {varonel_module_reseau_debut, varonel_module_reseau_fin - varonel_module_reseau_debut};
}

void *OuvrirBibliothequeEnMemoire(QByteArrayView octets, const char *nom, QString *erreur, bool sansMemoire)
{
    QStringList raisons;
    if (!sansMemoire) {
        // Exécutable sur demande : les noyaux récents peuvent refuser de projeter
        // un fichier en mémoire créé sans MFD_EXEC ; les anciens refusent ce drapeau (EINVAL).
        constexpr unsigned Executable = 0x0010U; // MFD_EXEC, absent des anciens en-têtes
        int fd = memfd_create(nom, MFD_CLOEXEC | Executable);
        // The call without the flag is retried only on EINVAL; any other error goes straight to
        // the reasons.
        if (fd < 0 && errno == EINVAL)
            fd = memfd_create(nom, MFD_CLOEXEC);
        if (fd < 0) {
            raisons << QStringLiteral("fichier en mémoire : %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        } else if (!EcrireTout(fd, octets)) {
            raisons << QStringLiteral("fichier en mémoire : écriture impossible");
            ::close(fd);
        } else {
            // dlopen needs a path. For descriptor 7 this gives "/proc/self/fd/7", which names the
            // memory file.
            const QByteArray chemin = "/proc/self/fd/" + QByteArray::number(fd);
            if (void *module = dlopen(chemin.constData(), RTLD_NOW | RTLD_LOCAL))
                // Le descripteur reste ouvert : son numéro ne resservira pas à un
                // autre fichier que dlopen prendrait pour celui-ci (même chemin),
                // et les outils de mise au point y relisent le module.
                return module;
            raisons << DerniereErreurDl();
            ::close(fd);
        }
    }
    // Sans fichier en mémoire (ou sans /proc) : une copie lisible de nous seuls,
    // effacée dès qu'elle est chargée.
    QTemporaryFile copie(QDir::tempPath() + u'/' + QString::fromLatin1(nom) + QStringLiteral("-XXXXXX.so"));
    // Also reached after a memory file failure, so reasons can hold both attempts. flush puts the
    // bytes on disk before dlopen reads them. QTemporaryFile removes the file when copie is
    // destroyed on return.
    if (!copie.open() || copie.write(octets.data(), octets.size()) != octets.size() || !copie.flush()) {
        raisons << QStringLiteral("copie temporaire : %1").arg(copie.errorString());
    } else if (void *module = dlopen(QFile::encodeName(copie.fileName()).constData(), RTLD_NOW | RTLD_LOCAL)) {
        return module;
    } else {
        raisons << DerniereErreurDl();
    }
    // The attempts are joined in order, for example "fichier en mémoire : … ; copie temporaire :
    // …".
    if (erreur)
        *erreur = raisons.join(QStringLiteral(" ; "));
    return nullptr;
}

ServicesReseau *ServicesDuReseau(QString *raison)
{
    // Function-local statics: the lambda runs once, and a failure is never retried. Later calls
    // return the same null and reuse echec.
    static QString echec;
    static ServicesReseau *const services = []() -> ServicesReseau * {
        void *module = OuvrirBibliothequeEnMemoire(OctetsModuleReseau(), "varonel-reseau", &echec);
        if (module) {
            using Fabrique = ServicesReseau *(*)();
            // If the factory symbol is missing, echec is replaced by dlerror's text and the module
            // stays loaded.
            if (const auto fabrique = reinterpret_cast<Fabrique>(dlsym(module, VARONEL_SERVICES_RESEAU)))
                return fabrique();
            echec = DerniereErreurDl();
        }
        qWarning("Module du réseau impossible à charger : %s", qPrintable(echec));
        return nullptr;
    }();
    // raison is only written on failure.
    if (!services && raison)
        *raison = echec;
    return services;
}

void TelechargeurDiffere::reglerDelais(int inactiviteMs, int dureeMaxMs)
{
    // The delays are always kept. They are forwarded now if the downloader exists; otherwise they
    // are applied when it is created.
    m_delais = {inactiviteMs, dureeMaxMs};
    if (m_reseau)
        m_reseau->reglerDelais(inactiviteMs, dureeMaxMs);
}

QByteArray TelechargeurDiffere::telecharger(const QString &adresse, int *codeHttp, QString *erreur,
                                            qint64 tailleMax)
{
    // While the module is unavailable, each call ends here with HTTP code 0 and an empty array.
    if (!m_reseau) {
        QString raison;
        ServicesReseau *services = ServicesDuReseau(&raison);
        if (!services) {
            if (codeHttp)
                *codeHttp = 0;
            if (erreur)
                *erreur = QStringLiteral("module du réseau impossible à charger (%1)").arg(raison);
            return {};
        }
        m_reseau = services->creerTelechargeur();
        if (m_delais)
            m_reseau->reglerDelais(m_delais->first, m_delais->second);
    }
    return m_reseau->telecharger(adresse, codeHttp, erreur, tailleMax);
}
