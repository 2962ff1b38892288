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

QObject *ChargerModule(const QString &nom)
{
    // Un module absent n'est cherché qu'une fois : pas un avertissement par clic.
    static QHash<QString, QObject *> charges;
    const auto trouve = charges.constFind(nom);
    if (trouve != charges.constEnd())
        return *trouve;
    QObject *objet = nullptr;
    QStringList raisons;
    for (const QString &dossier : DossiersModules()) {
        QPluginLoader chargeur(QDir(dossier).filePath(nom));
        // Jamais déchargé : ses objets (le lecteur du son...) vivent jusqu'à la fin du programme.
        chargeur.setLoadHints(QLibrary::PreventUnloadHint);
        objet = chargeur.instance();
        if (objet)
            break;
        raisons << chargeur.errorString();
    }
    if (!objet)
        qWarning("Module %s introuvable : %s", qPrintable(nom), qPrintable(raisons.join(QStringLiteral(" ; "))));
    charges.insert(nom, objet);
    return objet;
}
