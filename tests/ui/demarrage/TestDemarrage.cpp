// Un exécutable à lui seul : l'icône y est lue avant toute autre image, puis le
// programme démarre en entier, comme pour un utilisateur.
#include "BibliothequesChargees.h"
#include "Demarrer.h"
#include "FrmVaronel.h"
#include "LanceurTests.h"
#include "shell/Environnement.h"
#include "update/InstancesVaronel.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// Les modules de lecture d'images de Qt chargés dans ce processus.
bool ModulesImagesCharges()
{
    return Chargee(QStringLiteral("imageformats/"));
}

// Les pixels de l'icône à cette taille, face au fichier donné à Qt comme il le lit d'ordinaire.
bool CommeLeFichier(const QIcon &icone, int taille)
{
    QIcon fichier;
    fichier.addFile(QStringLiteral(":/icones/varonel-%1.png").arg(taille));
    const QSize t(taille, taille);
    const QImage attendue = fichier.pixmap(t).toImage();
    const QImage lue = icone.pixmap(t).toImage();
    return !attendue.isNull() && attendue.size() == t && lue == attendue;
}

QList<QSize> ToutesLesTailles()
{
    QList<QSize> tailles;
    for (int t : {16, 22, 24, 32, 48, 64, 128, 256})
        tailles.append(QSize(t, t));
    return tailles;
}
} // namespace

class TestDemarrage : public QObject
{
    Q_OBJECT

private slots:
    // Avant la fenêtre, une seule taille, lue sans faire charger les modules
    // gif, ico et jpeg de Qt ; toutes les tailles ensuite, mêmes pixels que les fichiers.
    void iconeSansModulesImages()
    {
        QVERIFY2(!ModulesImagesCharges(), "modules d'images déjà chargés : l'essai ne prouverait rien");
        const QIcon avantFenetre = IconeProgramme(false);
        const QIcon complete = IconeProgramme(true);
        QVERIFY2(!ModulesImagesCharges(), "la lecture de l'icône a chargé les modules d'images");

        QCOMPARE(avantFenetre.availableSizes(), QList<QSize>{QSize(32, 32)});
        QCOMPARE(complete.availableSizes(), ToutesLesTailles());

        // Les images de référence se lisent en dernier : elles chargent les modules.
        QVERIFY(CommeLeFichier(avantFenetre, 32));
        for (const QSize &t : ToutesLesTailles())
            QVERIFY2(CommeLeFichier(complete, t.width()), qPrintable(QStringLiteral("%1 px").arg(t.width())));
    }

    // Le démarrage complet, avec le travail fait sur l'autre fil : la fenêtre
    // paraît et se peint, le verrou de l'instance est tenu pendant la vie du
    // programme et rendu à sa fin, l'icône a toutes ses tailles, et la fenêtre
    // fermée, le programme finit sans erreur.
    void demarrageComplet()
    {
        QPointer<FrmVaronel> fenetre;
        bool peinte = false, boiteInattendue = false, verrouTenu = false;
        QString verrou;
        QList<QSize> taillesIcone;
        const QDeadlineTimer borne(20000);
        QTimer regard;
        regard.setInterval(20);
        QObject::connect(&regard, &QTimer::timeout, &regard, [&] {
            if (QWidget *boite = QApplication::activeModalWidget()) {
                boiteInattendue = true;
                boite->close();
                return;
            }
            if (borne.hasExpired()) {
                QApplication::exit(2);
                return;
            }
            if (fenetre)
                return;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *f = qobject_cast<FrmVaronel *>(w);
                if (!f || !f->isVisible())
                    continue;
                fenetre = f;
                QObject::connect(f, &FrmVaronel::premierePeinture, f, [&, f] {
                    peinte = true;
                    verrou = QDir(Env().dossierDonnees())
                                 .filePath(VerrouInstance::NomVerrou(QCoreApplication::applicationPid()));
                    verrouTenu = QFile::exists(verrou);
                    // Les tailles de l'icône arrivent juste après la première peinture.
                    QTimer::singleShot(0, f, [&, f] {
                        taillesIcone = QApplication::windowIcon().availableSizes();
                        f->close();
                    });
                });
            }
        });
        regard.start();

        const int code = Demarrer(*qApp);
        regard.stop();

        QCOMPARE(code, 0);
        QVERIFY2(!boiteInattendue, "une boîte de dialogue s'est ouverte au démarrage");
        QVERIFY2(peinte, "la fenêtre ne s'est pas peinte");
        QVERIFY2(verrouTenu, qPrintable(QStringLiteral("verrou absent pendant la vie du programme : ") + verrou));
        QVERIFY2(!QFile::exists(verrou), "verrou laissé après la fin du programme");
        QCOMPARE(taillesIcone, ToutesLesTailles());
    }
};

VARONEL_TEST(TestDemarrage)
#include "TestDemarrage.moc"
