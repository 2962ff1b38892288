/*
 * Checks the maintenance page's site label and editor text. With no product page configured, the
 * site label stays hidden once the page is shown. Once given text and shown, it is drawn
 * underlined with a pointing-hand cursor, and only a left click hands its text to the in-memory
 * environment, which records it. The editor text constant must hold the program name alone, with
 * no address or contact.
 */
#include "LanceurTests.h"
#include "PageMaintenance.h"
#include "shell/Environnement.h"
#include "update/ReglagesMaj.h"

#include <QLabel>
#include <QTest>

class TestPageMaintenanceSite : public QObject
{
    Q_OBJECT
private slots:
    void sansAdresseCache()
    {
        // Les essais sont construits sans page du produit.
        QVERIFY(ReglagesMaj::PageProduit().isEmpty());
        PageMaintenance page(QStringLiteral("Version 1.1.8"));
        page.show();
        QVERIFY(page.nomdusite()->isHidden());
    }

    void clicOuvreLaPage()
    {
        EnvironnementMemoire env;
        // The memory environment is installed before the clicks, so the opened site lands in
        // env.sitesOuverts.
        DefinirEnvironnement(&env);
        PageMaintenance page(QStringLiteral("Version 1.1.8"));
        QLabel *site = page.nomdusite();
        site->setText(QStringLiteral("https://www.exemple.fr/varonel"));
        site->show();
        page.show();
        // Clicks are sent only once the window is exposed, so they reach a mapped label.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(site->font().underline());
        QCOMPARE(site->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(site, Qt::RightButton);
        QVERIFY(env.sitesOuverts.isEmpty());
        QTest::mouseClick(site, Qt::LeftButton);
        QCOMPARE(env.sitesOuverts, QStringList{QStringLiteral("https://www.exemple.fr/varonel")});
        // env is a local, so the global environment is cleared before it goes out of scope.
        DefinirEnvironnement(nullptr);
    }

    void editeurSansContactInvente()
    {
        // Le nom du programme seulement, sans adresse ni contact que la construction n'a pas donnés.
        QVERIFY(PageMaintenance::TexteLabel9.startsWith(QStringLiteral("Varonel\n")));
        QVERIFY(!PageMaintenance::TexteLabel9.contains(u'@'));
        QVERIFY(!PageMaintenance::TexteLabel9.contains(QStringLiteral("contact")));
    }
};

VARONEL_TEST(TestPageMaintenanceSite)
#include "TestPageMaintenanceSite.moc"
