#include "Demarrer.h"

#include "DialoguesQt.h"
#include "EnvironnementQt.h"
#include "FrmVaronel.h"
#include "MajIndicesQt.h"
#include "PageMaintenance.h"
#include "Traduction.h"
#include "TelechargeurQt.h"
#include "update/InstancesVaronel.h"
#include "update/MiseAJourAppli.h"
#include "etat/CommandesDossier.h"
#include "indices/IndicesEnService.h"
#include "etat/Demarrage.h"
#include "etat/EtatVaronel.h"
#include "shell/TableReglages.h"
#include "shell/VaronelBas.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QPushButton>

#include <memory>

QIcon IconeProgramme(bool toutesLesTailles)
{
    QIcon icone;
    for (int taille : {16, 22, 24, 32, 48, 64, 128, 256}) {
        if (toutesLesTailles || taille == 32)
            icone.addFile(QStringLiteral(":/icones/varonel-%1.png").arg(taille), QSize(taille, taille));
    }
    return icone;
}

int Demarrer(QApplication &application)
{
    // Chaque image de l'icône se lit avant que la fenêtre n'existe : une seule
    // taille d'abord (celle des barres de tâches), toutes après la première peinture.
    QApplication::setWindowIcon(IconeProgramme(false));
    QApplication::setApplicationName(QStringLiteral("VARONEL"));
    QApplication::setOrganizationName(QStringLiteral("VARONEL"));
    // Les boutons et boîtes standard de Qt parlent français.
    InstallerTraductionFrancaise(application);

    static EnvironnementQt environnement;
    DefinirEnvironnement(&environnement);
    DialoguesQt dialogues;
    // Tenu pendant toute la vie du programme : une mise à jour attend la fin des
    // instances qui tournent sur les mêmes fichiers.
    std::unique_ptr<VerrouInstance> verrou;
    if (!environnement.modeInstalle())
        verrou = std::make_unique<VerrouInstance>();

    IndicesEnService indices;
    if (!Demarrage::AvantFenetre(indices, dialogues))
        return 1;

    EtatVaronel etat(dialogues, indices.tables);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    etat.LigneCommande = arguments.join(u' ');

    FrmVaronel fenetre(etat, indices, dialogues);
    dialogues.setParent(&fenetre);
    fenetre.Initialiser();

    PageMaintenance *m = fenetre.pageMaintenance();

    // Étape 7 : la copie lancée avec "/U" remplace le programme, le relance et finit.
    if (etat.LigneCommande == u"/U") {
        const MiseAJourAppli::ResultatFin fin = MiseAJourAppli::FinirMiseAJour();
        const QString message = MiseAJourAppli::MessageFin(fin);
        if (!message.isEmpty())
            static_cast<Dialogues &>(dialogues).message(message, QStringLiteral("Mise à jour"), Icone::Exclamation);
        return 0;
    }
    // Étape 8 : la copie laissée par une mise à jour.
    MiseAJourAppli::SupprimerReste();

    const Demarrage::CasesMaj cases = Demarrage::ApresFenetre(m->CheckMaj(0)->isChecked());
    {
        const QSignalBlocker blocage(m->CheckMaj(0));
        m->CheckMaj(0)->setChecked(cases.indices);
    }
    {
        const QSignalBlocker b1(m->CheckMaj(1));
        m->CheckMaj(1)->setChecked(cases.appli);
        const QSignalBlocker b2(m->CheckBoutonSonore());
        m->CheckBoutonSonore()->setChecked(Reglages::Lire(Reglages::BoutonSonore));
    }
    // Étape 13 : nouveaux indices, avant que la fenêtre ne se montre.
    VerifierIndicesAuDemarrage(cases.indices, indices, etat, dialogues);

    TelechargeurQt telechargeur;
    MiseAJourAppli maj(telechargeur);
    QPushButton *rechercher = m->RechercherNouvelleVersion();
    maj.AfficherLibelle = [rechercher](const QString &libelle) {
        rechercher->setText(libelle);
        rechercher->repaint();
    };
    maj.PointeurOccupe = [](bool occupe) {
        if (occupe)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    maj.TesteDossier = [&etat, &fenetre] {
        etat.ArreterSaisie();
        return fenetre.commandes().TesteDossier();
    };
    // Étape 14 : recherche automatique ; une copie lancée finit le programme aussitôt.
    if (cases.appli && maj.possible() && maj.RechercherVersion() == MiseAJourAppli::Issue::Lancee)
        return 0;
    // Étape 15 : AfficherBoutonMaj.
    rechercher->setEnabled(maj.possible());
    QObject::connect(rechercher, &QPushButton::clicked, &fenetre, [&maj, &application] {
        SonBouton();
        if (maj.RechercherVersion() == MiseAJourAppli::Issue::Lancee)
            application.exit(0);
    });

    QObject::connect(&fenetre, &FrmVaronel::premierePeinture, &fenetre,
                     [] { QApplication::setWindowIcon(IconeProgramme(true)); });
    fenetre.show();
    return application.exec();
}
