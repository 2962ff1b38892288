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

    // La même ligne écrite texte par texte : complétée à vide, le surplus ignoré.
    void ajouterLigneDe()
    {
        Grille g(3, 1);
        const QString x = u"x"_s;
        QCOMPARE(g.ajouterLigneDe(x, u"y"_s, u"z"_s, u"trop"_s), 1);
        QCOMPARE(g.ligne(1), (QStringList{u"x"_s, u"y"_s, u"z"_s}));
        QCOMPARE(g.ajouterLigneDe(x), 2);
        QCOMPARE(g.ligne(2), (QStringList{u"x"_s, QString(), QString()}));
        QCOMPARE(g.couleur(2, 2), Couleurs::Blanc);
        QCOMPARE(g.textesLigne(2)[0], x);
        QCOMPARE(g.textesLigne(1)[2], u"z"_s);
        QVERIFY(!g.textesLigne(3));
        QVERIFY(!g.textesLigne(-1));
        QVERIFY(!Grille(0, 1).textesLigne(0));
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

    // Chaque cellule reste à sa ligne et à sa colonne, sur toute la largeur :
    // rien ne glisse d'une ligne à sa voisine quand la table change.
    void cellulesDeChaqueColonne()
    {
        Grille g(3, 1);
        const auto cellule = [](int ligne, int colonne) { return u"%1.%2"_s.arg(ligne).arg(colonne); };
        for (int i = 1; i <= 4; ++i)
            g.ajouterLigne({cellule(i, 0), cellule(i, 1), cellule(i, 2)});
        const auto verifier = [&](const QList<int> &numeros) {
            QCOMPARE(g.lignesDonnees(), numeros.size());
            for (int r = 0; r < numeros.size(); ++r)
                for (int c = 0; c < 3; ++c)
                    QCOMPARE(g.texte(r + 1, c), cellule(numeros[r], c));
        };
        g.supprimerLigne(2);
        verifier({1, 3, 4});
        g.retirerLignes(1, {true, false, false});
        verifier({3, 4});
        g.setColonnes(4);
        QCOMPARE(g.ligne(2), (QStringList{u"4.0"_s, u"4.1"_s, u"4.2"_s, QString()}));
        g.setColonnes(3);
        verifier({3, 4});
        // Une ligne rendue puis reprise revient vide.
        g.setLignes(2);
        g.setLignes(3);
        QCOMPARE(g.ligne(2), (QStringList{QString(), QString(), QString()}));
        QCOMPARE(g.texte(1, 2), u"3.2"_s);
        QCOMPARE(g.texte(3, 0), QString());   // hors bornes
        g.setTexte(2, 1, u"x"_s);
        QCOMPARE(g.ligne(2), (QStringList{QString(), u"x"_s, QString()}));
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
