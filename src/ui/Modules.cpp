#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPluginLoader>

QStringList DossiersModules()
{
    const QString programme = QCoreApplication::applicationDirPath();
    return {programme, QDir::cleanPath(programme + u'/' + QStringLiteral(VARONEL_MODULES_RELATIF))};
}

QObject *ChargerModule(const QString &nom, const char *iid, const QStringList &dossiers)
{
    // Un module absent n'est cherché qu'une fois : pas un avertissement par clic.
    static QHash<QString, QObject *> charges;
    const QString cle = nom + u'|' + QLatin1StringView(iid) + u'|' + dossiers.join(u'|');
    const auto trouve = charges.constFind(cle);
    if (trouve != charges.constEnd())
        return *trouve;
    QObject *objet = nullptr;
    QStringList raisons;
    for (const QString &dossier : dossiers) {
        QPluginLoader chargeur(QDir(dossier).filePath(nom));
        // Jamais déchargé : ses objets (le lecteur du son...) vivent jusqu'à la fin du programme.
        chargeur.setLoadHints(QLibrary::PreventUnloadHint);
        QObject *candidat = chargeur.instance();
        if (candidat && candidat->qt_metacast(iid)) {
            objet = candidat;
            break;
        }
        // Un module d'une autre version du programme : son interface a pu changer.
        raisons << (candidat ? QStringLiteral("%1 n'offre pas %2").arg(chargeur.fileName(), QLatin1StringView(iid))
                             : chargeur.errorString());
    }
    if (!objet)
        qWarning("Module %s introuvable : %s", qPrintable(nom), qPrintable(raisons.join(QStringLiteral(" ; "))));
    charges.insert(cle, objet);
    return objet;
}
