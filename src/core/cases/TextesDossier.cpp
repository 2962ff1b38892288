/*
 * Builds the French messages, titles and file filters for saving and loading a dossier by joining
 * a path or name into fixed sentences. It also cuts a path down to the file name and the displayed
 * dossier name. The functions share no state and can be called in any order.
 */
#include "TextesDossier.h"

#include <algorithm>

QString TextesDossier::PasUneSimulation(const QString &chemin)
{
    return QStringLiteral("Le fichier ") + chemin +
           QStringLiteral(" n'est pas un fichier de simulation de loyers");
}

QString TextesDossier::FichierRefuse(const QString &chemin, const QString &raison)
{
    return QStringLiteral("Le fichier ") + chemin + QStringLiteral(" n'a pas été ouvert : ") + raison +
           u'.';
}

QString TextesDossier::DossierEndommage(const QString &chemin, const QStringList &termes)
{
    return QStringLiteral("Le dossier ") + chemin +
           QStringLiteral(" est endommagé. Ces termes n'ont pas pu être lus ; ils gardent la valeur "
                          "qu'ils avaient à l'écran :\n- ") +
           termes.join(QStringLiteral("\n- "));
}

QString TextesDossier::SauvegardeImpossible(const QString &chemin, const QString &raison,
                                            bool ancienFichierGarde)
{
    QString t = QStringLiteral("Le dossier ") + chemin + QStringLiteral(" n'a pas pu être enregistré : ") +
                raison + QStringLiteral(".\n");
    // ancienFichierGarde only changes the second sentence, which says whether the earlier file is
    // still on disk.
    t += ancienFichierGarde ? QStringLiteral("Le fichier enregistré auparavant est conservé tel quel ; les "
                                             "modifications ne sont pas sauvegardées.")
                            : QStringLiteral("Les modifications ne sont pas sauvegardées.");
    return t;
}

QString NomFichierDe(const QString &chemin)
{
    // The later of the last '/' and the last '\\' wins, so both separators count. With neither, i
    // is -1 and mid(0) returns the whole string: "C:\\a/b.vrn" gives "b.vrn", and "b.vrn" stays
    // "b.vrn".
    const qsizetype i = std::max(chemin.lastIndexOf(u'/'), chemin.lastIndexOf(u'\\'));
    return chemin.mid(i + 1);
}

QString NomDossierDe(const QString &nomFichier)
{
    const qsizetype point = nomFichier.lastIndexOf(u'.');
    // Only the last extension goes: "bail.2020.vrn" gives "bail.2020", a name without a point
    // comes back whole, and ".vrn" gives an empty name.
    return point < 0 ? nomFichier : nomFichier.left(point);
}

QStringList TextesDossier::Filtres()
{
    return {QStringLiteral("Simulation loyer (*.vrn)"), QStringLiteral("Fichier texte (*.txt)"),
            QStringLiteral("Tous (*.*)")};
}

QString TextesDossier::QuestionModifie(const QString &nomFichier)
{
    return QStringLiteral("Le dossier ") + nomFichier +
           QStringLiteral(" a été modifié. Désirez-vous sauvegarder ces modifications ?");
}

QString TextesDossier::QuestionRemplacer(const QString &chemin)
{
    // The two sentences are separated by CR LF, not just LF.
    return QStringLiteral("Le fichier ") + chemin + QStringLiteral(" existe.\r\nFaut-il le remplacer ?");
}

QString TextesDossier::TitreRemplacer(const QString &chemin)
{
    return QStringLiteral("Sauvegarde de ") + chemin;
}
