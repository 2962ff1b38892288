#include "Fichiers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
bool disquePleinSimule = false;

QString RaisonEchec(const QFileDevice &f)
{
    QString raison;
    switch (f.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        raison = QStringLiteral("le fichier ne peut pas être créé à cet endroit");
        break;
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        raison = QStringLiteral("l'écriture a échoué (disque plein ou retiré ?)");
        break;
    case QFileDevice::RenameError:
        raison = QStringLiteral("le fichier existant n'a pas pu être remplacé");
        break;
    default:
        raison = QStringLiteral("erreur d'écriture");
        break;
    }
    // Le détail du système, sauf le texte par défaut (« erreur inconnue ») qui n'apprend rien.
    const QString detail = f.errorString();
    if (!detail.isEmpty() && detail != QFile().errorString())
        raison += QStringLiteral(" (") + detail + u')';
    return raison;
}
} // namespace

void SimulerDisquePlein(bool actif)
{
    disquePleinSimule = actif;
}

bool EcrireFichierAtomique(const QString &chemin, const QByteArray &contenu, QString *raison)
{
    QString r;
    const QFileInfo info(chemin);
    if (chemin.isEmpty()) {
        r = QStringLiteral("aucun nom de fichier");
    } else if (info.isDir()) {
        r = QStringLiteral("ce nom est celui d'un dossier du disque, pas d'un fichier");
    } else if (info.exists() && !info.isFile()) {
        r = QStringLiteral("ce nom n'est pas celui d'un fichier ordinaire");
    } else {
        QSaveFile f(chemin);
        if (!f.open(QIODevice::WriteOnly)) {
            r = RaisonEchec(f);
        } else if (f.write(contenu) != contenu.size() || !f.flush()) {
            // commit() ne voit pas l'échec du dernier vidage du tampon : on vide soi-même.
            r = RaisonEchec(f);
            f.cancelWriting();
        } else if (disquePleinSimule) {
            r = QStringLiteral("l'écriture a échoué (disque plein ou retiré ?)");
            f.cancelWriting();
        } else if (!f.commit()) {
            r = RaisonEchec(f);
        }
    }
    if (raison)
        *raison = r;
    return r.isEmpty();
}

bool EstFichierOrdinaire(const QString &chemin)
{
    // isFile() suit les liens et n'est vrai que pour un fichier ordinaire.
    return QFileInfo(chemin).isFile();
}

namespace {

// Lit jusqu'à la fin sans jamais dépasser la borne, dans une place faite pour
// la taille vue (un octet de plus pour voir que le fichier a grandi depuis),
// agrandie au besoin. `lire` rend le nombre d'octets lus, 0 à la fin, -1 en erreur.
template <typename Lire>
Lecture LireJusquALaBorne(qint64 taille, qint64 borne, QByteArray &contenu, Lire lire)
{
    contenu.resize(taille + 1);
    qint64 lus = 0;
    for (;;) {
        const qint64 n = lire(contenu.data() + lus, contenu.size() - lus);
        if (n < 0) {
            contenu.clear();
            return Lecture::Illisible;
        }
        lus += n;
        if (n == 0 || lus > borne)
            break;
        if (lus == contenu.size())
            contenu.resize(std::min<qint64>(borne + 1, std::max<qint64>(2 * lus, 4096)));
    }
    if (lus > borne) {
        contenu.clear();
        return Lecture::TropGrand;
    }
    contenu.truncate(lus);
    return Lecture::Lu;
}

} // namespace

Lecture LireFichierBorne(const QString &chemin, qint64 borne, QByteArray &contenu)
{
    contenu.clear();
#ifdef Q_OS_UNIX
    // Les dossiers d'un lot se lisent par milliers : un examen du chemin, une
    // ouverture, les lectures, sans les appels en plus de QFileInfo et QFile.
    // Ce qui n'est pas un fichier ordinaire n'est jamais ouvert (un tube
    // bloquerait, un périphérique pourrait réagir à l'ouverture).
    if (!chemin.startsWith(u':')) {
        const QByteArray nom = QFile::encodeName(chemin);
        struct stat etat;
        // Comme QFileInfo::exists : un chemin qui ne s'examine pas n'existe pas.
        if (::stat(nom.constData(), &etat) != 0)
            return Lecture::Absent;
        if (!S_ISREG(etat.st_mode))
            return Lecture::PasUnFichier;
        if (etat.st_size > borne)
            return Lecture::TropGrand;
        int fd;
        do {
            fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return Lecture::Illisible;
        const Lecture l = LireJusquALaBorne(etat.st_size, borne, contenu, [fd](char *o, qint64 n) -> qint64 {
            ssize_t r;
            do {
                r = ::read(fd, o, static_cast<size_t>(n));
            } while (r < 0 && errno == EINTR);
            return r;
        });
        ::close(fd);
        return l;
    }
#endif
    // Un seul examen du chemin : nature et taille viennent du même appel.
    const QFileInfo info(chemin);
    if (!info.isFile())
        return info.exists() ? Lecture::PasUnFichier : Lecture::Absent;
    const qint64 taille = info.size();
    if (taille > borne)
        return Lecture::TropGrand;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Lecture::Illisible;
    return LireJusquALaBorne(taille, borne, contenu, [&f](char *o, qint64 n) -> qint64 {
        const qint64 r = f.read(o, n);
        return f.error() == QFileDevice::NoError ? r : -1;
    });
}

QString RaisonLecture(Lecture l)
{
    switch (l) {
    case Lecture::Lu: return {};
    case Lecture::Absent: return QStringLiteral("le fichier n'existe pas");
    case Lecture::PasUnFichier: return QStringLiteral("ce nom n'est pas celui d'un fichier ordinaire");
    case Lecture::TropGrand: return QStringLiteral("le fichier est bien plus grand que tout fichier attendu");
    case Lecture::Illisible: return QStringLiteral("le fichier ne peut pas être lu");
    }
    return {};
}
