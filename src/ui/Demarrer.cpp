#include "Demarrer.h"

#include "Apparence.h"
#include "DialoguesQt.h"
#include "EnvironnementQt.h"
#include "FrmVaronel.h"
#include "MajIndicesQt.h"
#include "PageMaintenance.h"
#include "ReseauEmbarque.h"
#include "Traduction.h"
#include "update/InstancesVaronel.h"
#include "update/MiseAJourAppli.h"
#include "etat/CommandesDossier.h"
#include "indices/IndicesEnService.h"
#include "etat/Demarrage.h"
#include "etat/EtatVaronel.h"
#include "shell/TableReglages.h"
#include "shell/VaronelBas.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPushButton>

#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>
#include <system_error>
#include <thread>

QIcon IconeProgramme(bool toutesLesTailles)
{
    QIcon icone;
    for (int taille : {16, 22, 24, 32, 48, 64, 128, 256}) {
        if (!toutesLesTailles && taille != 32)
            continue;
        // Format dit d'avance : sans cela, Qt charge chacun de ses modules d'images
        // (gif, ico, jpeg) pour leur demander s'ils lisent ce PNG.
        QImageReader lecteur(QStringLiteral(":/icones/varonel-%1.png").arg(taille), "png");
        lecteur.setAutoDetectImageFormat(false);
        const QImage image = lecteur.read();
        if (!image.isNull())
            icone.addPixmap(QPixmap::fromImage(image));
    }
    return icone;
}

namespace {
// Ce que le démarrage fait sur l'autre cœur pendant que la fenêtre se construit,
// sans toucher à aucune fenêtre : lire la configuration des polices du système
// (des dizaines de fichiers XML, que la première police attend) et la liste de
// leurs familles, prendre le verrou de l'instance (Qt l'écrit jusque sur le
// disque), charger les modules de lecture d'images (la première peinture des
// icônes du thème les chargerait).
class PreparationParallele
{
public:
    // L'environnement est déjà défini : le verrou va dans le dossier des données.
    explicit PreparationParallele(bool verrouiller) : m_verrouiller(verrouiller)
    {
        try {
            m_fil = std::thread([this] { travailler(); });
        } catch (const std::system_error &) {
            // Pas de second fil (ressources épuisées) : le même travail, ici.
            travailler();
        }
    }
    ~PreparationParallele()
    {
        if (m_fil.joinable())
            m_fil.join();
    }
    PreparationParallele(const PreparationParallele &) = delete;
    PreparationParallele &operator=(const PreparationParallele &) = delete;

    // Avant la première police : sans cela, Qt lirait la configuration une seconde fois.
    void attendrePolices() { m_policesPretes.wait(); }

private:
    void travailler()
    {
        FcInit();
        m_polices.set_value();
        // Communes à tous les fils (sous le verrou de Qt) : la liste des familles
        // et les polices de secours de la police normale et de l'italique ; le
        // moteur de chaque police, lui, reste propre au fil qui le charge.
        QFontDatabase::families();
        QFont police = QGuiApplication::font();
        QFontMetrics(police).horizontalAdvance(u'x');
        police.setItalic(true);
        QFontMetrics(police).horizontalAdvance(u'x');
        // Tenu pendant toute la vie du programme : une mise à jour attend la fin
        // des instances qui tournent sur les mêmes fichiers.
        if (m_verrouiller)
            m_verrou = std::make_unique<VerrouInstance>();
        // Lue sans format dit, une image fait charger et interroger chaque module.
        QImageReader(QStringLiteral(":/icones/varonel-16.png")).read();
    }

    const bool m_verrouiller;
    std::promise<void> m_polices;
    std::future<void> m_policesPretes = m_polices.get_future();
    std::unique_ptr<VerrouInstance> m_verrou;
    std::thread m_fil;
};
} // namespace

int Demarrer(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("VARONEL"));
    QApplication::setOrganizationName(QStringLiteral("VARONEL"));
    static EnvironnementQt environnement;
    DefinirEnvironnement(&environnement);
    // Le chemin du programme, que Qt garde à sa première lecture, est lu ici
    // avant que l'autre fil ne le lise à son tour.
    PreparationParallele preparation(!environnement.modeInstalle());

    // Chaque image de l'icône se lit avant que la fenêtre n'existe : une seule
    // taille d'abord (celle des barres de tâches), toutes après la première peinture.
    QApplication::setWindowIcon(IconeProgramme(false));
    // Les boutons et boîtes standard de Qt parlent français.
    InstallerTraductionFrancaise(application);
    DialoguesQt dialogues;

    IndicesEnService indices;
    if (!Demarrage::AvantFenetre(indices, dialogues))
        return 1;

    EtatVaronel etat(dialogues, indices.tables);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    etat.LigneCommande = arguments.join(u' ');

    // Pendant que l'autre fil finit les polices, deux lenteurs de la première
    // construction, sans police : l'ouverture du pont d'accessibilité du bureau
    // (sa connexion au bus de session, au premier événement d'accessibilité) et
    // la lecture de l'index du thème d'icônes (à la première icône cherchée).
    QAccessible::isActive();
    IconeTheme(QStringLiteral("x-office-calendar"));
    preparation.attendrePolices();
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

    TelechargeurDiffere telechargeur;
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
