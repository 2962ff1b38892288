/*
 * Marks a running instance with a lock file named after its process id in the data folder, held
 * for the life of the VerrouInstance. It lets an instance find others by probing each such file.
 * Locks left by ended processes are taken, released and so removed while scanning.
 */
#include "InstancesVaronel.h"

#include "shell/Environnement.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

namespace {
const QString PrefixeVerrou = QStringLiteral(".instance-");
const QString SuffixeVerrou = QStringLiteral(".verrou");
}

QString VerrouInstance::NomVerrou(qint64 pid)
{
    return PrefixeVerrou + QString::number(pid) + SuffixeVerrou;
}

VerrouInstance::VerrouInstance()
{
    const QString dossier = Env().dossierDonnees();
    // Without a data folder no lock is made and pris() stays false.
    if (dossier.isEmpty() || !QDir().mkpath(dossier))
        return;
    m_verrou = std::make_unique<QLockFile>(QDir(dossier).filePath(NomVerrou(QCoreApplication::applicationPid())));
    // Tenu toute la vie du programme : jamais périmé par son âge, seulement quand
    // son processus n'existe plus.
    m_verrou->setStaleLockTime(0);
    if (!m_verrou->tryLock(0))
        m_verrou.reset();
}

VerrouInstance::~VerrouInstance() = default;

bool VerrouInstance::pris() const
{
    return m_verrou && m_verrou->isLocked();
}

void VerrouInstance::relacher()
{
    m_verrou.reset();
}

bool VerrouInstance::AutreInstance()
{
    const QDir dossier(Env().dossierDonnees());
    // An empty path would make QDir list the current folder, so this check comes before any
    // listing.
    if (Env().dossierDonnees().isEmpty())
        return false;
    const QString moi = NomVerrou(QCoreApplication::applicationPid());
    const QStringList verrous =
        dossier.entryList({PrefixeVerrou + u'*' + SuffixeVerrou}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nom : verrous) {
        if (nom == moi)
            continue;
        QLockFile autre(dossier.filePath(nom));
        autre.setStaleLockTime(0);
        // Pris : son instance n'existait plus, le verrou périmé est retiré.
        if (autre.tryLock(0)) {
            autre.unlock();
            continue;
        }
        // Only a lock held by a live process counts; other errors, such as a refused permission,
        // are passed over.
        if (autre.error() == QLockFile::LockFailedError)
            return true;
    }
    return false;
}
