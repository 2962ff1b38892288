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
#include "etat/FichierDossier.h"
#include "indices/TablesIndices.h"
#include "etat/Demarrage.h"
#include "etat/EtatVaronel.h"
#include "shell/VaronelBas.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <memory>

int Demarrer(QApplication &application)
{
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

    if (!Demarrage::AvantFenetre(dialogues))
        return 1;

    EtatVaronel etat(dialogues, TablesDuProgramme());
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    etat.LigneCommande = arguments.join(u' ');
    BrancherDossiers(etat);

    FrmVaronel fenetre(etat, dialogues);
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

    const bool indices = Demarrage::ApresFenetre(m->CheckMaj(0)->isChecked());
    {
        const QSignalBlocker blocage(m->CheckMaj(0));
        m->CheckMaj(0)->setChecked(indices);
    }
    {
        const QSignalBlocker b1(m->CheckMaj(1));
        m->CheckMaj(1)->setChecked(VaronelBas::MajAutoAppli);
        const QSignalBlocker b2(m->CheckBoutonSonore());
        m->CheckBoutonSonore()->setChecked(VaronelBas::BoutonSonore);
    }
    // Étape 13 : nouveaux indices, avant que la fenêtre ne se montre.
    VerifierIndicesAuDemarrage(indices, etat, dialogues);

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
    if (VaronelBas::MajAutoAppli && maj.possible() && maj.RechercherVersion() == MiseAJourAppli::Issue::Lancee)
        return 0;
    // Étape 15 : AfficherBoutonMaj.
    rechercher->setEnabled(maj.possible());
    QObject::connect(rechercher, &QPushButton::clicked, &fenetre, [&maj, &application] {
        SonBouton();
        if (maj.RechercherVersion() == MiseAJourAppli::Issue::Lancee)
            application.exit(0);
    });

    fenetre.show();
    return application.exec();
}
