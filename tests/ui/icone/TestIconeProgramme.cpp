// Un exécutable à lui seul : aucun autre essai n'y a lu d'image avant lui.
#include "Demarrer.h"
#include "LanceurTests.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {
// Les modules de lecture d'images de Qt chargés dans ce processus.
bool ModulesImagesCharges()
{
    QFile cartes(QStringLiteral("/proc/self/maps"));
    if (!cartes.open(QIODevice::ReadOnly))
        return false;
    return cartes.readAll().contains("/imageformats/");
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
} // namespace

class TestIconeProgramme : public QObject
{
    Q_OBJECT

private slots:
    // Avant la fenêtre, une seule taille, lue sans faire charger les modules
    // gif, ico et jpeg de Qt ; toutes les tailles ensuite, mêmes pixels que les fichiers.
    void taillesEtPixelsSansModulesImages()
    {
        QVERIFY2(!ModulesImagesCharges(), "modules d'images déjà chargés : l'essai ne prouverait rien");
        const QIcon avantFenetre = IconeProgramme(false);
        const QIcon complete = IconeProgramme(true);
        QVERIFY2(!ModulesImagesCharges(), "la lecture de l'icône a chargé les modules d'images");

        QCOMPARE(avantFenetre.availableSizes(), QList<QSize>{QSize(32, 32)});
        QList<QSize> tailles;
        for (int t : {16, 22, 24, 32, 48, 64, 128, 256})
            tailles.append(QSize(t, t));
        QCOMPARE(complete.availableSizes(), tailles);

        // Les images de référence se lisent en dernier : elles chargent les modules.
        QVERIFY(CommeLeFichier(avantFenetre, 32));
        for (const QSize &t : tailles)
            QVERIFY2(CommeLeFichier(complete, t.width()), qPrintable(QStringLiteral("%1 px").arg(t.width())));
    }
};

VARONEL_TEST(TestIconeProgramme)
#include "TestIconeProgramme.moc"
