#include "LanceurTests.h"
#include "output/CopiePressePapiers.h"
#include "shell/Grille.h"

#include <QTest>

namespace {
Grille soldeExemple()
{
    Grille g(8);
    const QStringList entetes = {QStringLiteral("Période"), QStringLiteral("Loyer max."), QString(),
                                 QStringLiteral("Loyer réglé"), QString(), QStringLiteral("Ecart"), QString(),
                                 QStringLiteral("Commentaires")};
    for (int c = 0; c < 8; ++c) {
        g.setTexte(0, c, entetes[c]);
        g.setLargeur(c, c % 2 == 0 && c != 0 && c != 6 ? 200 : 1000);
    }
    g.ajouterLigne({QStringLiteral("mars 2006"), QStringLiteral("500,00"), QStringLiteral("€"),
                    QStringLiteral("0,00"), QStringLiteral("€"), QStringLiteral("500,00"), QStringLiteral("€"),
                    QStringLiteral("Coeff. ICC")});
    return g;
}
}

class TestCopiePressePapiers : public QObject
{
    Q_OBJECT
private slots:
    // Un loyer réglé nul laisse la cellule vide dans la copie du solde.
    void copieDuSolde()
    {
        Grille transit;
        const QString t = TexteCopieSolde(QStringLiteral("Ligne 1\nLigne 2\n"), soldeExemple(), transit);
        QCOMPARE(t, QStringLiteral("Ligne 1\nLigne 2\n\r\n"
                                   "Période\tLoyer max.\tLoyer réglé\tEcart\tCommentaires\r\n"
                                   "mars 2006\t500,00 €\t\t500,00 €\tCoeff. ICC\r\n"));
    }

    // La copie du tableau montre les cellules telles quelles, sans les colonnes cachées,
    // et ne laisse jamais de TAB avant la fin de ligne.
    void copieDuTableau()
    {
        Grille g = soldeExemple();
        QCOMPARE(CopierTableau(g),
                 QStringLiteral("Période\tLoyer max.\t\tLoyer réglé\t\tEcart\t\tCommentaires\r"
                                "mars 2006\t500,00\t€\t0,00\t€\t500,00\t€\tCoeff. ICC\r"));
        g.setLargeur(1, 0);
        g.setLargeur(7, 0);
        QCOMPARE(CopierTableau(g).section(u'\r', 1, 1),
                 QStringLiteral("mars 2006\t€\t0,00\t€\t500,00\t€"));
    }
};

VARONEL_TEST(TestCopiePressePapiers)
#include "TestCopiePressePapiers.moc"
