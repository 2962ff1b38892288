#include "CalculDossiers.h"
#include "LanceurTests.h"

#include <QSettings>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

// Les réglages de varonel-calcul : ce qu'un dossier « écrit » ne vaut que pour
// lui et son fil, jamais pour le dossier suivant ni pour l'utilisateur.
class TestEnvironnementCalcul : public QObject
{
    Q_OBJECT
private slots:
    void ecrituresParFilEtParDossier()
    {
        EnvironnementCalcul e;
        // Ce que l'utilisateur a réglé, ou la valeur par défaut : lu, jamais écrit.
        const QString utilisateur = e.lireReglage(u"GENERAL"_s, u"TYPE"_s, u"défaut"_s);
        QCOMPARE(e.lireReglage(u"GENERAL"_s, u"ABSENT"_s, u"d"_s), u"d"_s);
        e.ecrireReglage(u"GENERAL"_s, u"TYPE"_s, u"1"_s);
        e.ecrireReglage(u"GENERAL"_s, u"AUTRE"_s, u"a"_s);
        e.ecrireReglage(u"GENERAL"_s, u"TYPE"_s, u"2"_s);
        QCOMPARE(e.lireReglage(u"GENERAL"_s, u"TYPE"_s), u"2"_s);
        QCOMPARE(e.lireReglage(u"GENERAL"_s, u"AUTRE"_s), u"a"_s);

        // Un autre fil ne voit que les réglages de l'utilisateur.
        QString vuAilleurs;
        std::thread([&] { vuAilleurs = e.lireReglage(u"GENERAL"_s, u"TYPE"_s, u"défaut"_s); }).join();
        QCOMPARE(vuAilleurs, utilisateur);

        // Le dossier suivant repart des réglages de l'utilisateur, qui n'ont pas bougé.
        e.oublierEcritures();
        QCOMPARE(e.lireReglage(u"GENERAL"_s, u"TYPE"_s, u"défaut"_s), utilisateur);
        QCOMPARE(e.lireReglage(u"GENERAL"_s, u"AUTRE"_s, u"d"_s), u"d"_s);
        e.ecrireReglage(u"GENERAL"_s, u"TYPE"_s, u"1"_s);
        QCOMPARE(e.lireReglage(u"GENERAL"_s, u"TYPE"_s), u"1"_s);
        QCOMPARE(QSettings(u"VARONEL"_s, u"VARONEL"_s)
                     .value(Environnement::cleReglage(u"GENERAL"_s, u"TYPE"_s), u"défaut"_s)
                     .toString(),
                 utilisateur);
    }
};

VARONEL_TEST(TestEnvironnementCalcul)
#include "TestEnvironnementCalcul.moc"
