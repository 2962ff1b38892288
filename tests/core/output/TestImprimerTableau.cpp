#include "ImprimanteEnregistreuse.h"
#include "LanceurTests.h"
#include "output/Impression.h"

#include <QTest>
#include <algorithm>

// Page d'essai 12000 × 16000 twips : largeur utile U = 10800, marge gauche 600,
// limite basse 15200, haut des pages suivantes 400, retrait des textes 54 ;
// Arial 8 mesure h = 184 twips, une ligne du tableau 184 + 108 = 292.
namespace
{

// Table de `lignes` lignes dont chaque cellule dit sa place : "L<ligne>C<colonne>".
Grille Table(const QList<int> &largeurs, int lignes)
{
    Grille g(static_cast<int>(largeurs.size()), 0);
    g.setLignes(lignes);
    for (int c = 0; c < largeurs.size(); ++c) {
        g.setLargeur(c, largeurs[c]);
        for (int r = 0; r < lignes; ++r)
            g.setTexte(r, c, QStringLiteral("L%1C%2").arg(r).arg(c));
    }
    return g;
}

// Bords verticaux d'une page, depuis la marge, de gauche à droite.
QList<int> Bords(const ImprimanteEnregistreuse &p, int page = 1)
{
    QList<int> x;
    for (const auto &t : p.traits)
        if (t.page == page && t.x1 == t.x2 && !x.contains(qRound(t.x1 - 600)))
            x.append(qRound(t.x1 - 600));
    std::sort(x.begin(), x.end());
    return x;
}

QList<int> Largeurs(const QList<int> &bords)
{
    QList<int> l;
    for (int i = 1; i < bords.size(); ++i)
        l.append(bords[i] - bords[i - 1]);
    return l;
}

// Numéros des lignes de la grille imprimées sur fond gris (une seule page, haut 1000).
QList<int> LignesGrisees(const ImprimanteEnregistreuse &p)
{
    QList<int> l;
    for (const auto &r : p.rectangles)
        l.append(qRound((r.y1 - 1184) / 292));
    return l;
}

} // namespace

class TestImprimerTableau : public QObject
{
    Q_OBJECT
private slots:
    // Les largeurs imprimées gardent les proportions de la grille sur 90 % de la page.
    void largeurs_data()
    {
        QTest::addColumn<QList<int>>("grille");
        QTest::addColumn<QString>("colonnes");
        QTest::addColumn<double>("largeurPage");
        QTest::addColumn<int>("plafond");
        QTest::addColumn<QList<int>>("attendues");
        QTest::newRow("3000-1000-1000 sur 12000") << QList<int>{3000, 1000, 1000} << QStringLiteral("000102")
                                                  << 12000.0 << 0 << QList<int>{6480, 2160, 2160};
        // 9000 / 16 = 562,5 et 15 × 9000 / 16 = 8437,5 : les moitiés vont à l'entier pair.
        QTest::newRow("moitiés vers le pair")
            << QList<int>{1, 15} << QStringLiteral("0001") << 10000.0 << 0 << QList<int>{562, 8438};
        QTest::newRow("plafond appliqué") << QList<int>{3000, 1000, 1000} << QStringLiteral("000102")
                                          << 12000.0 << 5000 << QList<int>{5000, 2160, 2160};
        QTest::newRow("plafond plus large sans effet")
            << QList<int>{3000, 1000, 1000} << QStringLiteral("000102") << 12000.0 << 7000
            << QList<int>{6480, 2160, 2160};
        // Seules les colonnes nommées comptent dans la somme des largeurs.
        QTest::newRow("colonnes choisies") << QList<int>{3000, 500, 700, 1000} << QStringLiteral("0300")
                                           << 12000.0 << 0 << QList<int>{2700, 8100};
    }
    void largeurs()
    {
        QFETCH(QList<int>, grille);
        QFETCH(QString, colonnes);
        QFETCH(double, largeurPage);
        QFETCH(int, plafond);
        QFETCH(QList<int>, attendues);
        ImprimanteEnregistreuse p(largeurPage, 16000);
        ImprimerTableau(p, Table(grille, 2), colonnes, 1000, plafond);
        QCOMPARE(Largeurs(Bords(p)), attendues);
    }

    // Chaque ligne imprime les colonnes de la disposition, dans son ordre, et
    // aucune autre.
    void colonnesEtOrdre()
    {
        ImprimanteEnregistreuse p;
        ImprimerTableau(p, Table({3000, 500, 700, 1000}, 3), QStringLiteral("0300"), 1000);
        QCOMPARE(p.lesTextes(),
                 (QStringList{QStringLiteral("L0C3"), QStringLiteral("L0C0"), QStringLiteral("L1C3"),
                              QStringLiteral("L1C0"), QStringLiteral("L2C3"), QStringLiteral("L2C0")}));
        QCOMPARE(p.textes[1].x, 600.0 + 2700 + 54);
    }

    // Positions exactes d'un petit tableau : textes, traits, fond de l'en-tête.
    void geometrie()
    {
        ImprimanteEnregistreuse p;
        ImprimerTableau(p, Table({3000, 1000, 1000}, 2), QStringLiteral("000102"), 1000, 0, {},
                        QStringLiteral(" 000 "));

        QCOMPARE(p.textes.size(), 6);
        const double xs[3] = {654, 7134, 9294};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(p.textes[i].x, xs[i % 3]);
            QCOMPARE(p.textes[i].y, i < 3 ? 1238.0 : 1530.0);
            QCOMPARE(p.textes[i].police, QStringLiteral("Arial"));
            QCOMPARE(p.textes[i].taille, 8.0);
        }
        QCOMPARE(p.rectangles.size(), 1);
        const auto &fond = p.rectangles[0];
        QCOMPARE((QList<double>{fond.x1, fond.y1, fond.x2, fond.y2}),
                 (QList<double>{600, 1184, 11400, 1476}));
        QCOMPARE(fond.couleur, Couleur(0xE0E0E0));

        QList<double> horizontaux;
        for (const auto &t : p.traits) {
            QCOMPARE(t.couleur, Couleur(0x010000));
            if (t.y1 == t.y2) {
                QCOMPARE(t.x1, 600.0);
                QCOMPARE(t.x2, 11400.0);
                horizontaux.append(t.y1);
            } else {
                QCOMPARE(t.y1, 1184.0);
                QCOMPARE(t.y2, 1768.0);
            }
        }
        QCOMPARE(horizontaux, (QList<double>{1184, 1476, 1476, 1768}));
        QCOMPARE(Bords(p), (QList<int>{0, 6480, 8640, 10800}));
        // Le moteur ne finit pas le document : l'appelant imprime peut-être encore.
        QCOMPARE(p.fins, 0);
    }

    // Une ligne est grisée quand son numéro sur trois chiffres figure entre deux blancs.
    void lignesGrisees_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QList<int>>("grisees");
        QTest::newRow("en-tête seul") << QStringLiteral(" 000 ") << QList<int>{0};
        QTest::newRow("ligne 12 sur trois chiffres") << QStringLiteral(" 012 ") << QList<int>{12};
        QTest::newRow("12 sur deux chiffres") << QStringLiteral(" 12 ") << QList<int>{};
        QTest::newRow("liste de l'état complet") << QStringLiteral(" 000  003 005 ") << QList<int>{0, 3, 5};
        QTest::newRow("sans blanc final") << QStringLiteral(" 000  003") << QList<int>{0};
        QTest::newRow("liste vide") << QString() << QList<int>{};
    }
    void lignesGrisees()
    {
        QFETCH(QString, liste);
        QFETCH(QList<int>, grisees);
        ImprimanteEnregistreuse p;
        ImprimerTableau(p, Table({1000, 1000}, 14), QStringLiteral("0001"), 1000, 0, {}, liste);
        QCOMPARE(LignesGrisees(p), grisees);
        for (const auto &r : p.rectangles) {
            QCOMPARE(r.x1, 600.0);
            QCOMPARE(r.x2, 11400.0);
            QCOMPARE(r.y2 - r.y1, 292.0);
        }
    }

    // La liste des colonnes grisées parle des positions imprimées, pas des colonnes de la grille.
    void colonnesGrisees()
    {
        ImprimanteEnregistreuse p;
        // Position 1 = colonne 0 de la grille ; la colonne 1 de la grille n'est pas imprimée.
        ImprimerTableau(p, Table({1000, 1000, 3000}, 3), QStringLiteral("0200"), 1000, 0,
                        QStringLiteral(" 001 "));
        QCOMPARE(p.rectangles.size(), 3);
        for (int r = 0; r < 3; ++r) {
            const auto &g = p.rectangles[r];
            QCOMPARE((QList<double>{g.x1, g.y1, g.x2, g.y2}),
                     (QList<double>{600 + 8100, 1184.0 + 292 * r, 11400, 1184.0 + 292 * (r + 1)}));
        }
    }

    // Un tableau plus haut que la page continue en haut de la suivante, sans
    // en-tête répété ; chaque page a ses propres traits verticaux et le fond
    // gris suit le numéro de ligne.
    void sautsDePage()
    {
        ImprimanteEnregistreuse p;
        // Page 1 : les lignes 0 à 47 (haut de 1184 à 14908) ; la ligne 48, dont le
        // texte passerait 15200, commence la page 2 à 400.
        ImprimerTableau(p, Table({1000, 1000}, 60), QStringLiteral("0001"), 1000, 0, {},
                        QStringLiteral(" 000  055 "));
        QCOMPARE(p.page, 2);
        QCOMPARE(p.journal.count(QStringLiteral("page")), 1);
        QCOMPARE(p.ligneA(1, 1184 + 47 * 292 + 54),
                 (QStringList{QStringLiteral("L47C0"), QStringLiteral("L47C1")}));
        QCOMPARE(p.ligneA(2, 454), (QStringList{QStringLiteral("L48C0"), QStringLiteral("L48C1")}));
        QCOMPARE(p.lesTextes().count(QStringLiteral("L0C0")), 1);

        for (int page : {1, 2}) {
            const double haut = page == 1 ? 1184 : 400;
            const double bas = page == 1 ? 1184 + 48 * 292 : 400 + 12 * 292;
            int verticaux = 0;
            for (const auto &t : p.traits)
                if (t.page == page && t.x1 == t.x2) {
                    ++verticaux;
                    QCOMPARE(t.y1, haut);
                    QCOMPARE(t.y2, bas);
                }
            QCOMPARE(verticaux, 3);
        }
        QCOMPARE(p.rectangles.size(), 2);
        QCOMPARE(p.rectangles[1].page, 2);
        QCOMPARE(p.rectangles[1].y1, 400.0 + 7 * 292);
    }

    // La ligne de texte (h), non la ligne entière, décide du passage à la page suivante.
    void limiteDuSaut_data()
    {
        QTest::addColumn<int>("haut");
        QTest::addColumn<int>("pageDeLaSeconde");
        // Seconde ligne : haut + 184 + 292 ; son texte finit à haut + 660, la ligne à haut + 768.
        QTest::newRow("texte juste au-dessus de la limite, ligne au-delà") << 14539 << 1;
        QTest::newRow("texte juste au-delà de la limite") << 14541 << 2;
    }
    void limiteDuSaut()
    {
        QFETCH(int, haut);
        QFETCH(int, pageDeLaSeconde);
        ImprimanteEnregistreuse p;
        ImprimerTableau(p, Table({1000}, 2), QStringLiteral("00"), haut);
        QCOMPARE(p.chercher(QStringLiteral("L1C0"))->page, pageDeLaSeconde);
    }

    // Le saut de page en erreur 482 est annoncé et l'impression continue ; une
    // autre panne arrête le tableau sans message.
    void pannes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("textes");
        QTest::newRow("saut de page 482") << QStringLiteral("page") << 1 << 482 << 1 << 120;
        QTest::newRow("texte en panne") << QStringLiteral("texte") << 3 << 5 << 0 << 3;
        QTest::newRow("saut de page, autre panne") << QStringLiteral("page") << 1 << 7 << 0 << 96;
    }
    void pannes()
    {
        QFETCH(QString, operation);
        QFETCH(int, occurrence);
        QFETCH(int, code);
        QFETCH(int, messages);
        QFETCH(int, textes);
        ImprimanteEnregistreuse p;
        p.pannes.append({operation, occurrence, code});
        int annonces = 0;
        ImprimerTableau(p, Table({1000, 1000}, 60), QStringLiteral("0001"), 1000, 0, {}, {},
                        [&] { ++annonces; });
        QCOMPARE(annonces, messages);
        QCOMPARE(p.textes.size(), textes);
        if (messages)
            QCOMPARE(p.erreur(), 0);
        else
            QCOMPARE(p.journal.last(), operation);
    }

    // Sans colonne à imprimer ou sans largeur, rien n'est dessiné (et rien ne plante).
    void sansLargeur_data()
    {
        QTest::addColumn<QList<int>>("grille");
        QTest::addColumn<QString>("colonnes");
        QTest::newRow("disposition vide") << QList<int>{1000} << QString();
        QTest::newRow("largeurs nulles") << QList<int>{0, 0} << QStringLiteral("0001");
        QTest::newRow("colonne hors de la grille") << QList<int>{1000} << QStringLiteral("07");
    }
    void sansLargeur()
    {
        QFETCH(QList<int>, grille);
        QFETCH(QString, colonnes);
        ImprimanteEnregistreuse p;
        ImprimerTableau(p, Table(grille, 3), colonnes, 1000);
        QVERIFY(p.journal.isEmpty());
    }
};

VARONEL_TEST(TestImprimerTableau)
#include "TestImprimerTableau.moc"
