#include "Demarrage.h"

#include "shell/Commun.h"
#include "shell/Dialogues.h"
#include "shell/Environnement.h"
#include "shell/Fichiers.h"
#include "shell/TableReglages.h"
#include "shell/VaronelBas.h"
#include "indices/EmplacementIndices.h"
#include "indices/IndicesEnService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Demarrage {

namespace {
bool CaractereDeControle(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
}

// Argument de la ligne Exec : toujours entre guillemets, avec les échappements
// des entrées de bureau (les barres obliques inverses sont doublées deux fois).
QString ArgumentExec(const QString &chemin)
{
    QString cite;
    for (QChar c : chemin) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            cite += u'\\';
        cite += c;
    }
    cite.replace(u'\\', QStringLiteral("\\\\"));
    cite.replace(u'%', QStringLiteral("%%"));
    return u'"' + cite + u'"';
}

// N'écrit que ce qui a changé, d'un seul coup : un arrêt en cours d'écriture
// laisse l'ancien fichier entier.
Association EcrireSiDifferent(const QString &chemin, const QByteArray &contenu)
{
    QByteArray existant;
    if (LireFichierBorne(chemin, 64 * 1024, existant) == Lecture::Lu && existant == contenu)
        return Association::DejaAJour;
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath()))
        return Association::Impossible;
    if (!EcrireFichierAtomique(chemin, contenu))
        return Association::Impossible;
    return Association::Ecrite;
}

// La base est refaite quand elle manque ou date d'avant notre fichier : celui-ci
// vient de changer, ou l'outil manquait à un lancement précédent.
void RafraichirBase(const QString &outil, const QString &dossier, const QString &fichier, const QString &base)
{
    const QDir d(dossier);
    const QFileInfo source(d.filePath(fichier));
    const QFileInfo cache(d.filePath(base));
    if (cache.exists() && cache.lastModified() >= source.lastModified())
        return;
    Env().demarrerProgramme(outil, {dossier});
}
}

QString TexteEntreeBureau(const QString &executable)
{
    if (executable.isEmpty() || !QDir::isAbsolutePath(executable))
        return {};
    for (QChar c : executable)
        if (CaractereDeControle(c))
            return {};
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Varonel\n"
                          "Comment=Loyers, révisions et solde de tous comptes\n"
                          "Exec=%1 %f\n"
                          "MimeType=%2;\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n")
        .arg(ArgumentExec(executable), TypeMime);
}

QString TexteTypeMime()
{
    // Le même texte que le type installé par le paquet. Les motifs de nom sont
    // comparés sans égard à la casse : *.vrn couvre *.VRN ; la première ligne
    // reconnaît une simulation renommée.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Simulation Varonel</comment>\n"
                          "    <comment xml:lang=\"fr\">Simulation Varonel</comment>\n"
                          "    <sub-class-of type=\"text/plain\"/>\n"
                          "    <generic-icon name=\"x-office-document\"/>\n"
                          "    <magic priority=\"60\">\n"
                          "      <match type=\"string\" offset=\"0\" value=\"Simulation loyers\"/>\n"
                          "    </magic>\n"
                          "    <glob pattern=\"*.vrn\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(TypeMime);
}

Association AssocierExtension()
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
    // Hors des bureaux freedesktop, l'association est laissée à l'installation.
    return Association::Impossible;
#endif
    if (Env().modeInstalle())
        return Association::ParLePaquet;
    const QString donnees = Env().dossierDonneesUtilisateur();
    const QString entree = TexteEntreeBureau(Env().cheminExecutable());
    if (donnees.isEmpty() || !QDir::isAbsolutePath(donnees) || entree.isEmpty())
        return Association::Impossible;
    const QDir dossier(donnees);
    const Association mime =
        EcrireSiDifferent(dossier.filePath(QStringLiteral("mime/packages/") + NomFichierMime), TexteTypeMime().toUtf8());
    const Association bureau =
        EcrireSiDifferent(dossier.filePath(QStringLiteral("applications/") + NomEntreeBureau), entree.toUtf8());
    // Sans ses bases remises à jour, le bureau ignore les fichiers écrits et un
    // double-clic n'ouvre pas la simulation. Outil absent : rien de plus à faire.
    if (mime != Association::Impossible)
        RafraichirBase(QStringLiteral("update-mime-database"), dossier.filePath(QStringLiteral("mime")),
                       QStringLiteral("packages/") + NomFichierMime, QStringLiteral("mime.cache"));
    if (bureau != Association::Impossible)
        RafraichirBase(QStringLiteral("update-desktop-database"), dossier.filePath(QStringLiteral("applications")),
                       NomEntreeBureau, QStringLiteral("mimeinfo.cache"));
    if (mime == Association::Impossible || bureau == Association::Impossible)
        return Association::Impossible;
    if (mime == Association::DejaAJour && bureau == Association::DejaAJour)
        return Association::DejaAJour;
    return Association::Ecrite;
}

void ChercherSortieAudio()
{
    Env().chercherSonAuBesoin();
}

bool ChargerLesIndices(IndicesEnService &indices, Dialogues &dialogues)
{
    indices.chemin = CheminIndicesEnService();
    if (!ChargerIndices(indices.tables, indices.chemin, dialogues))
        return false;
    // Le second fichier manquant ou illisible n'arrête pas le programme.
    ChargerSeries(indices.tables, CheminSeriesEnService(), dialogues);
    return true;
}

void ChoisirFichierIni()
{
    const QString varonel = CheminDonnees(Reglages::NomFichierIni);
    Env().fixerFichierIni(FichierExiste(varonel) ? varonel : CheminDonnees(Reglages::NomFichierIniRepli));
}

bool LireCheckMaj()
{
    return Reglages::Lire(Reglages::MajAutoIndices);
}

bool EcrireCheckMaj(bool coche, Dialogues *dialogues)
{
    QString raison;
    if (Reglages::Ecrire(Reglages::MajAutoIndices, coche, &raison))
        return true;
    if (dialogues)
        dialogues->message(QStringLiteral("Le réglage n'a pas pu être enregistré dans ") + Reglages::FichierIniEcrit() +
                               QStringLiteral(" : ") + raison + QStringLiteral(".\nLe fichier reste tel qu'il était."),
                           QStringLiteral("Enregistrement impossible"), Icone::Erreur);
    return false;
}

bool AvantFenetre(IndicesEnService &indices, Dialogues &dialogues)
{
    AssocierExtension();
    ChercherSortieAudio();
    return ChargerLesIndices(indices, dialogues);
}

CasesMaj ApresFenetre(bool caseCochee)
{
    CasesMaj cases;
    cases.appli = Reglages::Lire(Reglages::MajAutoAppli);
    ChoisirFichierIni();
    cases.indices = LireCheckMaj();
    if (cases.indices != caseCochee)
        EcrireCheckMaj(cases.indices);
    return cases;
}

} // namespace Demarrage
