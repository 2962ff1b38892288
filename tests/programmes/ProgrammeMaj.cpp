// Programme d'essai de la mise à jour : il démarre comme Varonel pour ce qui la
// concerne (verrou d'instance, fin "/U", retrait de la copie, recherche), avec le même
// code du cœur et le même téléchargeur, mais sans fenêtre ni indices. L'essai de bout
// en bout le copie dans un dossier de programme et le publie avec scripts/publier.
// Sa clé, son emplacement, sa version et ses dossiers lui viennent de l'environnement
// de l'essai : rien de cela n'existe dans le vrai programme, dont la clé est intégrée.
#include "ReseauEmbarque.h"
#include "shell/Environnement.h"
#include "update/InstancesVaronel.h"
#include "update/MiseAJourAppli.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class EnvironnementEssai : public Environnement
{
public:
    QString dossierDonnees() const override { return qEnvironmentVariable("VARONEL_ESSAI_DONNEES"); }
    QString dossierRessources() const override { return dossierProgramme(); }
    bool modeInstalle() const override { return false; }
    bool connexionInternet() const override { return qEnvironmentVariable("VARONEL_ESSAI_CONNECTE") == u"1"; }
};

// Une ligne par étape, dans le journal que l'essai lit.
void Noter(const QString &texte)
{
    QFile journal(QDir(Env().dossierDonnees()).filePath(QStringLiteral("journal.txt")));
    if (journal.open(QIODevice::Append | QIODevice::Text))
        journal.write((QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000) + u' ' + QString::number(QCoreApplication::applicationPid()) + u' ' + texte + u'\n').toUtf8());
}

QString Nom(MiseAJourAppli::Issue i)
{
    switch (i) {
    case MiseAJourAppli::Issue::Impossible: return QStringLiteral("impossible");
    case MiseAJourAppli::Issue::PasDeVersion: return QStringLiteral("pas-de-version");
    case MiseAJourAppli::Issue::AJour: return QStringLiteral("a-jour");
    case MiseAJourAppli::Issue::Refusee: return QStringLiteral("refusee");
    case MiseAJourAppli::Issue::Abandonnee: return QStringLiteral("abandonnee");
    case MiseAJourAppli::Issue::Lancee: return QStringLiteral("lancee");
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    static EnvironnementEssai environnement;
    DefinirEnvironnement(&environnement);
    VerrouInstance verrou;
    const QString ligne = QCoreApplication::arguments().mid(1).join(u' ');
    Noter(QStringLiteral("depart %1 [%2]").arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), ligne));

    if (ligne == u"/U") {
        const MiseAJourAppli::ResultatFin r = MiseAJourAppli::FinirMiseAJour();
        Noter(QStringLiteral("fin-u remplace=%1 relance=%2 attente-depassee=%3")
                  .arg(int(r.fin == MiseAJourAppli::Fin::Remplace))
                  .arg(int(r.relance))
                  .arg(int(r.attenteDepassee)));
        return 0;
    }
    const MiseAJourAppli::Reste reste = MiseAJourAppli::SupprimerReste();
    Noter(QStringLiteral("reste %1").arg(reste == MiseAJourAppli::Reste::Aucun      ? QStringLiteral("aucun")
                                         : reste == MiseAJourAppli::Reste::Supprime ? QStringLiteral("supprime")
                                                                                    : QStringLiteral("garde")));
    if (ligne == u"--rechercher") {
        // Le réseau de la vraie fenêtre : le module embarqué, qui voyage avec la copie.
        TelechargeurDiffere telechargeur;
        telechargeur.reglerDelais(5000, 300000);
        MiseAJourAppli maj(telechargeur);
        maj.emplacement = qEnvironmentVariable("VARONEL_ESSAI_EMPLACEMENT");
        maj.cle = qEnvironmentVariable("VARONEL_ESSAI_CLE");
        if (qEnvironmentVariableIsSet("VARONEL_ESSAI_VERSION"))
            maj.versionCourante = qEnvironmentVariable("VARONEL_ESSAI_VERSION");
        QStringList libelles;
        maj.AfficherLibelle = [&libelles](const QString &l) { libelles.append(l); };
        maj.TesteDossier = [] {
            Noter(QStringLiteral("teste-dossier"));
            return true;
        };
        const MiseAJourAppli::Issue issue = maj.RechercherVersion();
        Noter(QStringLiteral("recherche %1 [%2]").arg(Nom(issue), libelles.join(u'|')));
    }
    return 0;
}
