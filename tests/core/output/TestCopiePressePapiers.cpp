#include "LanceurTests.h"
#include "output/CopiePressePapiers.h"
#include "shell/Grille.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// Un solde de deux lignes ; la seconde a un loyer réglé nul.
Grille SoldeEssai()
{
    Grille g(8, 1);
    const QStringList entetes{u"Période"_s, u"Loyer max."_s, QString(), u"Loyer réglé"_s,
                              QString(),    u"Ecart"_s,      QString(), u"Commentaires"_s};
    for (int c = 0; c < 8; ++c) {
        g.setTexte(0, c, entetes[c]);
        g.setLargeur(c, c % 2 == 0 && c > 0 && c < 7 ? 200 : 1000);
    }
    g.ajouterLigne(
        {u"mars 2017"_s, u"700,00"_s, u"€"_s, u"720,00"_s, u"€"_s, u"-20,00"_s, u"€"_s, QString()});
    g.ajouterLigne(
        {u"avril 2020"_s, u"708,39"_s, u"€"_s, u"0,00"_s, u"€"_s, u"708,39"_s, u"€"_s, u"Impayé"_s});
    return g;
}
} // namespace

class TestCopiePressePapiers : public QObject
{
    Q_OBJECT
private slots:
    // Résumé (fins LF) puis CR LF, puis cinq colonnes ; un montant nul laisse sa cellule vide.
    void copieDuSolde()
    {
        Grille transit(5, 0);
        transit.setLignes(4);
        transit.setTexte(2, 2, u"reste d'une copie précédente"_s);
        const QString texte =
            TexteCopieSolde(u"Bail d'habitation\n\nSomme due : 688,39 €\n"_s, SoldeEssai(), transit);
        QCOMPARE(texte, u"Bail d'habitation\n\nSomme due : 688,39 €\n\r\n"
                        "Période\tLoyer max.\tLoyer réglé\tEcart\tCommentaires\r\n"
                        "mars 2017\t700,00 €\t720,00 €\t-20,00 €\t\r\n"
                        "avril 2020\t708,39 €\t\t708,39 €\tImpayé\r\n"_s);
        QCOMPARE(transit.lignes(), 3);
        QCOMPARE(transit.largeur(0), 1000);
        QCOMPARE(transit.largeur(3), 1000);
    }

    // Copie d'un tableau : colonnes de largeur nulle sautées, CR seul, pas de TAB final ;
    // les cellules telles qu'affichées (0,00 compris).
    void copieDUnTableau()
    {
        Grille g(4, 1);
        g.setLargeur(1, 0);
        g.setTexte(0, 0, u"Période"_s);
        g.setTexte(0, 2, u"Loyer réglé"_s);
        g.ajouterLigne({u"mai 2016"_s, u"caché"_s, u"0,00"_s, u"€"_s});
        g.ajouterLigne({u"juin 2016"_s, u"caché"_s, u"700,00"_s, QString()});
        QCOMPARE(CopierTableau(g), u"Période\tLoyer réglé\t\rmai 2016\t0,00\t€\rjuin 2016\t700,00\t\r"_s);
        QCOMPARE(CopierTableau(SoldeEssai()).count(u'\r'), 3);

        // Dernière colonne cachée : la ligne finit sur la dernière colonne montrée.
        Grille solde = SoldeEssai();
        solde.setLargeur(1, 0);
        solde.setLargeur(7, 0);
        QCOMPARE(CopierTableau(solde).section(u'\r', 1, 1), u"mars 2017\t€\t720,00\t€\t-20,00\t€"_s);
    }
};

VARONEL_TEST(TestCopiePressePapiers)
#include "TestCopiePressePapiers.moc"
