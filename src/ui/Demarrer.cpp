#include "Demarrer.h"

#include "DialoguesQt.h"
#include "EnvironnementQt.h"
#include "FrmVaronel.h"
#include "PageMaintenance.h"
#include "Traduction.h"
#include "etat/CommandesDossier.h"
#include "etat/FichierDossier.h"
#include "indices/TablesIndices.h"
#include "etat/Demarrage.h"
#include "etat/EtatVaronel.h"
#include "shell/VaronelBas.h"

#include <QApplication>
#include <QCheckBox>

int Demarrer(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("VARONEL"));
    QApplication::setOrganizationName(QStringLiteral("VARONEL"));
    // Les boutons et boîtes standard de Qt parlent français.
    InstallerTraductionFrancaise(application);

    static EnvironnementQt environnement;
    DefinirEnvironnement(&environnement);
    DialoguesQt dialogues;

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
    // Les vérifications automatiques (nouveaux indices, nouvelle version) viendront ici.

    fenetre.show();
    return application.exec();
}
