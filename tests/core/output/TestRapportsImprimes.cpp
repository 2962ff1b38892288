#include "../balance/EcheancierEssai.h"
#include "DialoguesEnregistres.h"
#include "ImprimanteEnregistreuse.h"
#include "LanceurTests.h"
#include "output/ImpressionRapports.h"
#include "shell/Commun.h"
#include "shell/DonneesBail.h"

#include <QTest>

// Page d'essai 12000 × 16000 twips : entête à x = 600 depuis y = 400 ;
// Arial 12 mesure 276 twips, Arial 10 230, Arial 8 184.
namespace
{

QString S(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// Solde à huit colonnes tel que le calcul le remplit.
Grille Solde()
{
    Grille g(8);
    const QStringList entetes = {
        S(u"Période"), S(u"Loyer max."), {}, S(u"Loyer réglé"), {}, S(u"Ecart"), {}, S(u"Commentaires")};
    const int largeurs[8] = {3000, 1000, 200, 1000, 200, 1000, 200, 5000};
    for (int c = 0; c < 8; ++c) {
        g.setTexte(0, c, entetes[c]);
        g.setLargeur(c, largeurs[c]);
    }
    g.ajouterLigne({S(u"mars 2006"), S(u"500,00"), S(u"€"), S(u"0,00"), S(u"€"), S(u"500,00"), S(u"€"),
                    S(u"Coeff. ICC")});
    g.ajouterLigne(
        {S(u"avril 2006"), S(u"500,00"), S(u"€"), S(u"450,00"), S(u"€"), S(u"50,00"), S(u"€"), {}});
    return g;
}

// Échéancier à douze colonnes ; une période par mois de `debut` (jj/mm/aaaa, premier du mois).
Grille Echeancier(int largeurPeriode = 3000)
{
    Grille g(12);
    g.setTexte(0, 0, S(u"Période"));
    g.setTexte(0, 5, S(u"Loyer max."));
    g.setTexte(0, 7, S(u"Loyer réglé"));
    g.setTexte(0, 9, S(u"Commentaires"));
    const int largeurs[12] = {largeurPeriode, 0, 0, 0, 0, 1000, 200, 1000, 200, 5000, 0, 0};
    for (int c = 0; c < 12; ++c)
        g.setLargeur(c, largeurs[c]);
    return g;
}

void AjouterMois(Grille &g, const QString &debut, const QString &du, const QString &regle,
                 const QString &commentaire = {})
{
    const QDate s = LireDate(debut);
    const QDate e = s.addMonths(1).addDays(-1);
    g.ajouterLigne({NomDuMois(s.month()) + u' ' + QString::number(s.year()), QStringLiteral("0"),
                    QString::number(e.day()), QStringLiteral("1"), debut, du, S(u"€"), regle, S(u"€"),
                    commentaire, debut, TexteDate(e)});
}

// Lignes du tableau imprimé (textes d'une même hauteur), page par page, sans
// l'entête ni l'habillage des pages.
QList<QStringList> LignesDuTableau(const ImprimanteEnregistreuse &p)
{
    QList<QStringList> lignes;
    int page = 0;
    double y = -1;
    for (const auto &t : p.textes) {
        if (t.taille != 8 || t.texte.startsWith(S(u"page ")) || t.texte.startsWith(S(u"Dossier")) ||
            t.texte.startsWith(S(u"Imprimé le")))
            continue;
        if (t.page != page || t.y != y) {
            lignes.append(QStringList());
            page = t.page;
            y = t.y;
        }
        lignes.last().append(t.texte);
    }
    return lignes;
}

// Hauteurs des lignes grisées, ramenées au rang de la ligne imprimée sur la page 1.
QList<int> RangsGrises(const ImprimanteEnregistreuse &p, double hautDuTableau)
{
    QList<int> rangs;
    for (const auto &r : p.rectangles)
        rangs.append(qRound((r.y1 - hautDuTableau) / 292));
    return rangs;
}

} // namespace

class TestRapportsImprimes : public QObject
{
    Q_OBJECT
private slots:
    // L'entête : première ligne du résumé en Arial 12, les autres en Arial 10,
    // la dernière ligne vide du résumé puis une ligne vide ; le tableau commence
    // une ligne de texte plus bas, avec l'en-tête seul sur fond gris.
    void rapportDuSolde()
    {
        ImprimanteEnregistreuse p;
        Grille transit;
        const QString resume = S(u"Bail commercial\nPériode de révision : triennale\nSolde : 550,00 €\n");
        ImprimerRapportSolde(p, resume, Solde(), transit, {});

        struct Attendu {
            QString texte;
            double y;
            double taille;
        };
        const QList<Attendu> entete = {{S(u"Bail commercial"), 400, 12},
                                       {S(u"Période de révision : triennale"), 676, 10},
                                       {S(u"Solde : 550,00 €"), 906, 10},
                                       {QString(), 1136, 10},
                                       {QString(), 1366, 10}};
        for (int i = 0; i < entete.size(); ++i) {
            QCOMPARE(p.textes[i].texte, entete[i].texte);
            QCOMPARE(p.textes[i].x, 600.0);
            QCOMPARE(p.textes[i].y, entete[i].y);
            QCOMPARE(p.textes[i].taille, entete[i].taille);
            QCOMPARE(p.textes[i].police, QStringLiteral("Arial"));
        }
        // 1366 + 230 = 1596, puis une ligne h : le haut du tableau est à 1780.
        QCOMPARE(p.textes[5].y, 1780.0 + 54);
        QCOMPARE(LignesDuTableau(p),
                 (QList<QStringList>{
                     {S(u"Période"), S(u"Loyer max."), S(u"Loyer réglé"), S(u"Ecart"), S(u"Commentaires")},
                     {S(u"mars 2006"), S(u"500,00 €"), QString(), S(u"500,00 €"), S(u"Coeff. ICC")},
                     {S(u"avril 2006"), S(u"500,00 €"), S(u"450,00 €"), S(u"50,00 €"), QString()}}));
        QCOMPARE(RangsGrises(p, 1780), QList<int>{0});
        // Largeurs des colonnes 0, 1, 3, 5 et 7 du solde : 3000, 1000, 1000, 1000, 5000 sur 10800.
        QCOMPARE(p.textes[6].x - p.textes[5].x, 2945.0); // 2945,45 arrondi
        QCOMPARE(p.fins, 1);
        QCOMPARE(p.journal.last(), QStringLiteral("fin"));
    }

    // Un résumé vide n'imprime qu'une ligne vide avant le tableau ; un solde sans
    // ligne n'imprime que son en-tête.
    void resumeVideEtSoldeVide()
    {
        ImprimanteEnregistreuse p;
        Grille solde = Solde();
        solde.viderDonnees();
        Grille transit;
        ImprimerRapportSolde(p, QString(), solde, transit, {});
        QCOMPARE(p.textes.first().texte, QString());
        QCOMPARE(p.textes.first().y, 400.0);
        QCOMPARE(p.textes.first().taille, 10.0);
        QCOMPARE(p.textes.size(), 1 + 5);
        QCOMPARE(p.textes[1].y, 400.0 + 230 + 184 + 54);
        QCOMPARE(p.fins, 1);
    }

    // L'échéancier : quatre colonnes aux proportions de l'écran (montant et
    // monnaie additionnés), montants nuls ou absents laissés vides.
    void echeancier()
    {
        Grille tempo = Echeancier();
        AjouterMois(tempo, S(u"01/01/2020"), S(u"650,00"), S(u"650,00"), S(u"Coeff. ICC"));
        AjouterMois(tempo, S(u"01/02/2020"), S(u"650,00"), QString());
        AjouterMois(tempo, S(u"01/03/2020"), S(u"650,00"), S(u"0,00"));
        AjouterMois(tempo, S(u"01/04/2020"), S(u"0,00"), S(u"12,5"));
        ImprimanteEnregistreuse p;
        Grille transit;
        ImprimerTableauLoyers(p, S(u"Bail d'habitation\n"), tempo, transit, {});
        QCOMPARE(LignesDuTableau(p),
                 (QList<QStringList>{{S(u"Période"), S(u"Loyer max."), S(u"Loyer réglé"), S(u"Commentaires")},
                                     {S(u"janvier 2020"), S(u"650,00 €"), S(u"650,00 €"), S(u"Coeff. ICC")},
                                     {S(u"février 2020"), S(u"650,00 €"), QString(), QString()},
                                     {S(u"mars 2020"), S(u"650,00 €"), QString(), QString()},
                                     {S(u"avril 2020"), QString(), S(u"12,5 €"), QString()}}));
        // 3000 : 1200 : 1200 : 5000 sur 10800 : 3115,38 → 3115, 1246,15 → 1246, 5192,31 → 5192.
        const double x0 = 654;
        QCOMPARE(p.chercher(S(u"Loyer max."))->x - x0, 3115.0);
        QCOMPARE(p.chercher(S(u"Loyer réglé"))->x - x0, 3115.0 + 1246);
        QCOMPARE(p.chercher(S(u"Commentaires"))->x - x0, 3115.0 + 1246 + 1246);
        QCOMPARE(RangsGrises(p, 400 + 276 + 230 + 230 + 184), QList<int>{0});
        QCOMPARE(p.fins, 1);
    }

    // La table de travail est partagée : le solde imprimé entre deux impressions
    // de l'échéancier ne laisse rien dans la seconde.
    void echeancierSoldeEcheancier()
    {
        Grille tempo = Echeancier();
        AjouterMois(tempo, S(u"01/01/2020"), S(u"650,00"), QString());
        Grille transit;
        ImprimanteEnregistreuse premier, solde, second;
        ImprimerTableauLoyers(premier, QString(), tempo, transit, {});
        ImprimerRapportSolde(solde, QString(), Solde(), transit, {});
        ImprimerTableauLoyers(second, QString(), tempo, transit, {});
        QCOMPARE(second.lesTextes(), premier.lesTextes());
        QCOMPARE(second.journal, premier.journal);
        QVERIFY(!second.lesTextes().contains(S(u"Coeff. ICC")));
    }

    // État complet : toutes les périodes ; celles dont l'écart est retenu, en
    // tout ou en partie, sur fond gris ; les prescrites disent « Prescrit ».
    void etatComplet()
    {
        // Habitation, instance du 15/06/2020 : limite au 15/06/2017.
        DonneesBail bail;
        bail.TypeDeBail = TypeBail::Habitation;
        bail.DateInstance = QDate(2020, 6, 15);
        Grille tempo = Echeancier();
        AjouterMois(tempo, S(u"01/04/2017"), S(u"500,00"), S(u"400,00"), S(u"Clause d'augmentation"));
        AjouterMois(tempo, S(u"01/05/2017"), S(u"500,00"), S(u"500,00"), S(u"Coeff. ICC"));
        AjouterMois(tempo, S(u"01/06/2017"), S(u"500,00"), S(u"450,00"));
        AjouterMois(tempo, S(u"01/07/2017"), S(u"500,00"), S(u"0,00"));
        AjouterMois(tempo, S(u"01/08/2017"), S(u"500,00"), QString());
        Grille complet, transit;
        ImprimanteEnregistreuse p;
        CalculerEtatComplet(p, bail, Lignes(tempo), Solde(), S(u"Bail d'habitation\n"), complet, transit, {});

        QCOMPARE(complet.lignes(), 6);
        const QList<QStringList> lignes = LignesDuTableau(p);
        QCOMPARE(lignes.size(), 6);
        QCOMPARE(lignes[1], (QStringList{S(u"avril 2017"), S(u"500,00 €"), S(u"400,00 €"), S(u"100,00 €"),
                                         S(u"Prescrit & Clause d'augmentation")}));
        QCOMPARE(lignes[2],
                 (QStringList{S(u"mai 2017"), S(u"500,00 €"), S(u"500,00 €"), QString(), S(u"Coeff. ICC")}));
        QCOMPARE(lignes[3].first(), S(u"du 15 au 30 juin 2017"));
        QVERIFY(lignes[3].last().startsWith(S(u"Prescription partielle : ")));
        QCOMPARE(lignes[4].mid(0, 4),
                 (QStringList{S(u"juillet 2017"), S(u"500,00 €"), QString(), S(u"500,00 €")}));
        // En-tête, partiellement retenue, retenues en entier.
        QCOMPARE(RangsGrises(p, 400 + 276 + 230 + 230 + 184), (QList<int>{0, 3, 4, 5}));
        QCOMPARE(p.fins, 1);
    }

    // L'erreur 482 de chaque étape de l'entête est annoncée juste après elle,
    // puis l'impression continue et le document est fini ; une autre panne est
    // oubliée sans message.
    void erreursDeLEntete_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("textesAvantMessage");
        QTest::newRow("position de départ") << QString() << 0 << 482 << 0;
        QTest::newRow("première ligne") << QStringLiteral("texte") << 1 << 482 << 1;
        QTest::newRow("deuxième ligne") << QStringLiteral("texte") << 2 << 482 << 2;
        QTest::newRow("ligne vide finale") << QStringLiteral("texte") << 4 << 482 << 4;
        QTest::newRow("autre panne") << QStringLiteral("texte") << 1 << 9 << -1;
    }
    void erreursDeLEntete()
    {
        QFETCH(QString, operation);
        QFETCH(int, occurrence);
        QFETCH(int, code);
        QFETCH(int, textesAvantMessage);
        ImprimanteEnregistreuse p;
        if (operation.isEmpty())
            p.erreurCourante = code;
        else
            p.pannes.append({operation, occurrence, code});
        DialoguesEnregistres d;
        QList<int> textesAuMessage;
        const SignalerErreurImprimante signaler = SignalerParDialogues(d);
        Grille transit;
        ImprimerRapportSolde(p, S(u"Ligne 1\nLigne 2\n"), Solde(), transit, [&] {
            textesAuMessage.append(static_cast<int>(p.textes.size()));
            signaler();
        });
        if (textesAvantMessage < 0) {
            QCOMPARE(d.messages.size(), 0);
        } else {
            QCOMPARE(textesAuMessage, QList<int>{textesAvantMessage});
            QCOMPARE(d.messages.size(), 1);
            QCOMPARE(d.messages[0].texte, QStringLiteral("Erreur Imprimante"));
            QCOMPARE(d.messages[0].titre, QStringLiteral("Erreur 482"));
            QCOMPARE(d.messages[0].icone, Icone::Erreur);
        }
        QCOMPARE(LignesDuTableau(p).size(), 3);
        QCOMPARE(p.fins, 1);
    }

    // Habillé pour l'utilisateur : le dossier et la date en haut de chaque page,
    // « page x / y » en bas, les titres des colonnes repris sur la page 2, les
    // montants alignés à droite de leur colonne et la ligne des totaux, grisée, en
    // dernier. La table partagée reste celle que la copie attend.
    void habillage()
    {
        Grille tempo = Echeancier();
        for (int m = 0; m < 60; ++m)
            AjouterMois(tempo, TexteDate(QDate(2020, 1, 1).addMonths(m)), S(u"650,00"),
                        m == 0 ? S(u"1200,00") : QString());
        ImprimanteEnregistreuse p;
        Grille transit;
        HabillageDocument h;
        h.dossier = S(u"Dupont");
        h.date = QDate(2026, 12, 14);
        h.totalDu = S(u"39000 €");
        h.totalRegle = S(u"1200,00 €");
        ImprimerTableauLoyers(p, S(u"Bail d'habitation\n"), tempo, transit, {}, h);

        // Page 1 : entête 400 + 2 × 184, résumé 276 + 230 + 230, tableau à 1688 + 184 :
        // 46 lignes de 292 twips avant 15200 ; les 15 autres et le total en page 2.
        QCOMPARE(p.page, 2);
        QCOMPARE(p.fins, 1);
        QList<int> pagesEntete, pagesDate, pagesTitres;
        for (const auto &t : p.textes) {
            if (t.texte == S(u"Dossier\u00a0: Dupont"))
                pagesEntete << t.page;
            if (t.texte == S(u"Imprimé le 14/12/2026"))
                pagesDate << t.page;
            if (t.texte == S(u"Période") && t.taille == 8)
                pagesTitres << t.page;
        }
        QCOMPARE(pagesEntete, (QList<int>{1, 2}));
        QCOMPARE(pagesDate, (QList<int>{1, 2}));
        QCOMPARE(pagesTitres, (QList<int>{1, 2}));
        QCOMPARE(p.chercher(S(u"page 1 / 2"))->page, 1);
        QCOMPARE(p.chercher(S(u"page 2 / 2"))->page, 2);
        QCOMPARE(p.chercher(S(u"Bail d'habitation"))->y, 400.0 + 368);
        // La date finit au bord droit de la page utile (95 % de 12000).
        const auto *date = p.chercher(S(u"Imprimé le 14/12/2026"));
        QCOMPARE(date->x + date->texte.size() * 80, 11400.0);

        // Colonnes 3115, 1246, 1246, 5192 depuis 600 : « Loyer max. » finit à 4961,
        // son texte à 4961 − 54 ; les titres restent à gauche.
        const auto *montant = p.chercher(S(u"650,00 €"));
        QCOMPARE(montant->x + montant->texte.size() * 80, 4961.0 - 54);
        QCOMPARE(p.chercher(S(u"Loyer max."))->x, 600.0 + 3115 + 54);
        const auto *regle = p.chercher(S(u"1200,00 €"));
        QCOMPARE(regle->x + regle->texte.size() * 80, 4961.0 + 1246 - 54);

        const QList<QStringList> lignes = LignesDuTableau(p);
        QCOMPARE(lignes.last(), (QStringList{S(u"Total"), S(u"39000 €"), S(u"1200,00 €"), QString()}));
        const auto *total = p.chercher(S(u"Total"));
        QCOMPARE(total->page, 2);
        bool grise = false;
        for (const auto &r : p.rectangles)
            grise = grise || (r.page == 2 && qAbs(r.y1 - (total->y - 54)) < 0.5);
        QVERIFY(grise);
        QCOMPARE(transit.lignes(), tempo.lignes());
    }

    // Le rapport du solde habillé porte le total de l'étape 3 sous l'écart ;
    // l'état complet, qui montre aussi les écarts prescrits, le dit « retenu ».
    void totauxDuSolde()
    {
        HabillageDocument h;
        h.date = QDate(2026, 12, 14);
        h.totalEcart = S(u"550,00 €");
        ImprimanteEnregistreuse p;
        Grille transit;
        ImprimerRapportSolde(p, QString(), Solde(), transit, {}, h);
        QCOMPARE(LignesDuTableau(p).last(), (QStringList{S(u"Total"), QString(), QString(), S(u"550,00 €"), QString()}));
        QVERIFY(p.chercher(S(u"Dossier non enregistré")));

        DonneesBail bail;
        bail.DateInstance = QDate(2020, 6, 15);
        Grille tempo = Echeancier();
        AjouterMois(tempo, S(u"01/04/2020"), S(u"500,00"), S(u"400,00"));
        Grille complet;
        ImprimanteEnregistreuse q;
        CalculerEtatComplet(q, bail, Lignes(tempo), Solde(), QString(), complet, transit, {}, h);
        QCOMPARE(LignesDuTableau(q).last().first(), S(u"Total retenu"));
        QCOMPARE(complet.lignes(), 2);
    }

    // Une panne dans le tableau l'arrête, mais le document est tout de même fini.
    void panneDuTableau()
    {
        ImprimanteEnregistreuse p;
        p.pannes.append({QStringLiteral("ligne"), 1, 9});
        Grille transit;
        ImprimerRapportSolde(p, QString(), Solde(), transit, {});
        QCOMPARE(p.journal.count(QStringLiteral("ligne")), 1);
        QCOMPARE(p.fins, 1);
    }
};

VARONEL_TEST(TestRapportsImprimes)
#include "TestRapportsImprimes.moc"
