#include "Fichiers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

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

Lecture LireFichierBorne(const QString &chemin, qint64 borne, QByteArray &contenu)
{
    contenu.clear();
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
    // La taille a pu changer depuis : on lit jusqu'à la fin sans jamais
    // dépasser la borne, dans une place faite pour la taille vue (un octet de
    // plus pour voir que le fichier a grandi), agrandie au besoin.
    contenu.resize(taille + 1);
    qint64 lus = 0;
    for (;;) {
        const qint64 n = f.read(contenu.data() + lus, contenu.size() - lus);
        if (n < 0 || f.error() != QFileDevice::NoError) {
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
