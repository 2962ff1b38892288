#include "LanceurTests.h"
#include "shell/Grille.h"

#include <QTest>

using namespace Qt::StringLiterals;

// La table garde ses textes et ses couleurs ligne à ligne quand on ajoute,
// retire des lignes ou change le nombre de colonnes.
class TestGrille : public QObject
{
    Q_OBJECT

    // Trois colonnes, une ligne fixe, lignes "a".."e" colorées 1..5 en colonne 1.
    static Grille Cinq()
    {
        Grille g(3, 1);
        for (int i = 0; i < 5; ++i) {
            const int r = g.ajouterLigne({QString(QChar(u'a' + i))});
            g.setCouleur(r, 1, static_cast<Couleur>(i + 1));
        }
        return g;
    }

private slots:
    void ajouterLigne()
    {
        Grille g(3, 1);
        QCOMPARE(g.ajouterLigne({u"x"_s, u"y"_s, u"z"_s, u"trop"_s}), 1);
        QCOMPARE(g.ligne(1), (QStringList{u"x"_s, u"y"_s, u"z"_s}));
        QCOMPARE(g.ajouterLigne({u"seul"_s}), 2);
        QCOMPARE(g.ligne(2), (QStringList{u"seul"_s, QString(), QString()}));
        QCOMPARE(g.couleur(2, 2), Couleurs::Blanc);
    }

    void retirerLignes()
    {
        Grille g = Cinq();
        g.retirerLignes(1, {true, false, true, false});   // "e", au-delà de la liste, reste
        QCOMPARE(g.lignesDonnees(), 3);
        const QStringList attendus = {u"b"_s, u"d"_s, u"e"_s};
        const Couleur couleurs[] = {2, 4, 5};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(g.texte(i + 1, 0), attendus[i]);
            QCOMPARE(g.couleur(i + 1, 1), couleurs[i]);
        }
    }

    void supprimerEtColonnes()
    {
        Grille g = Cinq();
        g.supprimerLigne(2);   // "b"
        QCOMPARE(g.texte(2, 0), u"c"_s);
        QCOMPARE(g.couleur(2, 1), Couleur(3));
        g.setColonnes(5);
        QCOMPARE(g.couleur(2, 1), Couleur(3));
        QCOMPARE(g.couleur(2, 4), Couleurs::Blanc);
        g.setColonnes(1);
        QCOMPARE(g.texte(4, 0), u"e"_s);
        QCOMPARE(g.couleur(4, 1), Couleurs::Blanc);   // colonne disparue : hors bornes
        g.setColonnes(2);
        QCOMPARE(g.couleur(4, 1), Couleurs::Blanc);
        QCOMPARE(g.texte(4, 1), QString());
    }
};

VARONEL_TEST(TestGrille)
#include "TestGrille.moc"
