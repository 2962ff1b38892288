#include "CheminsTests.h"
#include "DossierEssai.h"
#include "LanceurTests.h"
#include "cases/FormatDossier.h"
#include "shell/Commun.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;
using namespace FormatDossier;

namespace
{
// Les lignes d'après le total d'un dossier où chaque terme s'écarte de ce que
// donne un fichier muet, avec des parties qui demandent l'échappement.
const QStringList TermesParticuliers{
    u"INDICE=ILC"_s,
    u"PME=OUI"_s,
    u"BAISSES=OUI"_s,
    u"ZONE=OUTREMER"_s,
    u"DPE=G"_s,
    u"CONCLUSION=01/09/2022"_s,
    u"TRANSITIONS=OUI"_s,
    u"BAILLEUR_NOM=Société Hôtelière « Les Pins »"_s,
    u"BAILLEUR_ADRESSE=12, rue de l'Église\\nBâtiment C\\n97400 Saint-Denis"_s,
    u"LOCATAIRE_NOM=Zoé Dupré-Lefèvre"_s,
    u"LOCATAIRE_ADRESSE="_s,
    u"ADRESSE_LOCAL=Local n° 3 \\\\ lot 12, loyer 1 200 €"_s,
    u"LIEU_REDACTION=Saint-Denis"_s,
};

QByteArray AvecApres(const QStringList &apres)
{
    DossierEssai d;
    d.apres = apres;
    return d.octets();
}

QStringList Noms(const QByteArray &octets)
{
    Dossier d;
    if (!Lire(octets, d))
        return {u"pas une simulation"_s};
    return TermesIllisibles(d, Listes::pour(2026));
}
} // namespace

// Le format seul, sans fenêtre : un fichier entier relu puis réécrit revient
// octet pour octet, dans chacune de ses dispositions.
class TestFormatDossier : public QObject
{
    Q_OBJECT
private slots:
    void allerRetourOctetPourOctet_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QDir d(QStringLiteral(VARONEL_FIXTURES "/dossiers"));
        for (const QString &nom : d.entryList({u"*.vrn"_s}, QDir::Files)) {
            QFile f(d.filePath(nom));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray octets = f.readAll();
            QTest::newRow(qPrintable(nom)) << octets;
            QList<QByteArray> l = octets.split('\n');
            QList<QByteArray> sansType = l;
            sansType.removeAt(1);
            QTest::newRow(qPrintable(nom + u", sans ligne du type"_s)) << sansType.join('\n');
            l.removeIf([](const QByteArray &x) { return x.startsWith("REVISION"); });
            QTest::newRow(qPrintable(nom + u", sans ligne REVISION"_s)) << l.join('\n');
        }
    }
    void allerRetourOctetPourOctet()
    {
        QFETCH(QByteArray, octets);
        Dossier d;
        QVERIFY(Lire(octets, d));
        QCOMPARE(TermesIllisibles(d, Listes::pour(2026)), QStringList());
        QCOMPARE(Ecrire(d), octets);
    }

    // Chaque terme et chaque partie lus, puis réécrits octet pour octet ; une
    // adresse de trois lignes, une barre oblique inverse, l'euro, un champ vide.
    void termesEtParties()
    {
        const QByteArray octets = AvecApres(TermesParticuliers);
        Dossier d;
        QVERIFY(Lire(octets, d));
        QCOMPARE(TermesIllisibles(d, Listes::pour(2026)), QStringList());
        const Termes &t = d.termes;
        QVERIFY(t.present);
        QCOMPARE(t.loi.indice, IndiceCommercial::Ilc);
        QVERIFY(t.loi.pme);
        QVERIFY(t.loi.baisses);
        QCOMPARE(t.loi.zone, ZoneLogement::OutreMer);
        QCOMPARE(t.loi.dpe, QChar(u'G'));
        QCOMPARE(t.loi.conclusion, QDate(2022, 9, 1));
        QVERIFY(t.loi.transitions);
        QCOMPARE(t.parties.bailleurNom, u"Société Hôtelière « Les Pins »"_s);
        QCOMPARE(t.parties.bailleurAdresse, u"12, rue de l'Église\nBâtiment C\n97400 Saint-Denis"_s);
        QCOMPARE(t.parties.locataireNom, u"Zoé Dupré-Lefèvre"_s);
        QCOMPARE(t.parties.locataireAdresse, QString());
        QCOMPARE(t.parties.adresseLocal, u"Local n° 3 \\ lot 12, loyer 1 200 €"_s);
        QCOMPARE(t.parties.lieuRedaction, u"Saint-Denis"_s);
        QVERIFY(t.autres.isEmpty());
        QCOMPARE(Ecrire(d), octets);
        // L'euro et les accents restent sur un octet chacun, comme le reste du fichier.
        QVERIFY(octets.contains("loyer 1 200 \x80\r\n"));
        QVERIFY(octets.contains("Zo\xe9 Dupr\xe9-Lef\xe8vre\r\n"));
    }

    // Un fichier d'avant ces termes : les valeurs d'un fichier muet, aucune
    // partie, et rien d'ajouté à la réécriture.
    void fichierSansTermes()
    {
        const QByteArray octets = AvecApres({});
        Dossier d;
        QVERIFY(Lire(octets, d));
        QCOMPARE(d.termes, Termes());
        QCOMPARE(d.termes.loi, TermesLoi());
        QVERIFY(d.termes.parties.vide());
        QCOMPARE(Ecrire(d), octets);
    }

    // Ce qui suit le total, au-delà des termes connus : une clé inconnue et une
    // ligne sans clé restent, dans leur ordre, après les termes ; une ligne vide
    // s'en va ; un terme absent prend la valeur d'un fichier muet ; les termes
    // se réécrivent tous, dans l'ordre du format.
    void lignesApresLeTotal_data()
    {
        QTest::addColumn<QStringList>("lues");
        QTest::addColumn<QStringList>("ecrites");
        QStringList tousMuets{u"INDICE=ICC"_s, u"PME=NON"_s,     u"BAISSES=NON"_s,    u"ZONE=METROPOLE"_s,
                              u"DPE="_s,       u"CONCLUSION="_s, u"TRANSITIONS=NON"_s};
        const QStringList partiesVides{u"BAILLEUR_NOM="_s,      u"BAILLEUR_ADRESSE="_s, u"LOCATAIRE_NOM="_s,
                                       u"LOCATAIRE_ADRESSE="_s, u"ADRESSE_LOCAL="_s,    u"LIEU_REDACTION="_s};
        QTest::newRow("clé inconnue seule : gardée, rien d'ajouté")
            << QStringList{u"AUTRE_OUTIL=12"_s} << QStringList{u"AUTRE_OUTIL=12"_s};
        QTest::newRow("ligne sans clé et ligne vide : la première gardée, la seconde passée")
            << QStringList{u"note libre"_s, QString(), u"=sans clé"_s}
            << QStringList{u"note libre"_s, u"=sans clé"_s};
        QStringList zone = tousMuets;
        zone[3] = u"ZONE=CORSE"_s;
        QTest::newRow("un seul terme : tout le bloc, inconnues après")
            << QStringList{u"X=1"_s, u"ZONE=CORSE"_s, u"Y="_s}
            << zone + partiesVides + QStringList{u"X=1"_s, u"Y="_s};
        QTest::newRow("clé en minuscules : inconnue")
            << QStringList{u"indice=ILC"_s} << QStringList{u"indice=ILC"_s};
        QTest::newRow("parties seules : tous les termes, muets")
            << QStringList{u"LIEU_REDACTION=Paris"_s}
            << tousMuets + partiesVides.mid(0, 5) + QStringList{u"LIEU_REDACTION=Paris"_s};
    }
    void lignesApresLeTotal()
    {
        QFETCH(QStringList, lues);
        QFETCH(QStringList, ecrites);
        Dossier d;
        QVERIFY(Lire(AvecApres(lues), d));
        QCOMPARE(TermesIllisibles(d, Listes::pour(2026)), QStringList());
        QCOMPARE(Ecrire(d), AvecApres(ecrites));
        Dossier relu;
        QVERIFY(Lire(Ecrire(d), relu));
        QCOMPARE(relu, d);
    }

    // Une valeur qui ne se lit pas rend le dossier endommagé en nommant le
    // terme ; ce terme garde ce que l'écran montrait, les autres sont lus.
    void termeIllisible_data()
    {
        QTest::addColumn<QStringList>("apres");
        QTest::addColumn<QString>("nom");
        QTest::newRow("indice en minuscules")
            << QStringList{u"INDICE=ilc"_s} << u"indice de révision du bail commercial (INDICE)"_s;
        QTest::newRow("PME vide") << QStringList{u"PME="_s} << u"locataire PME (PME)"_s;
        QTest::newRow("baisses Oui") << QStringList{u"BAISSES=Oui"_s}
                                     << u"loyer qui suit l'indice à la baisse (BAISSES)"_s;
        QTest::newRow("zone Réunion") << QStringList{u"ZONE=REUNION"_s} << u"situation du logement (ZONE)"_s;
        QTest::newRow("classe H") << QStringList{u"DPE=H"_s} << u"classe énergétique du logement (DPE)"_s;
        QTest::newRow("classe en minuscule")
            << QStringList{u"DPE=f"_s} << u"classe énergétique du logement (DPE)"_s;
        QTest::newRow("conclusion au 31/02")
            << QStringList{u"CONCLUSION=31/02/2023"_s}
            << u"date de conclusion ou de renouvellement du contrat (CONCLUSION)"_s;
        QTest::newRow("conclusion sans zéros")
            << QStringList{u"CONCLUSION=1/9/2022"_s}
            << u"date de conclusion ou de renouvellement du contrat (CONCLUSION)"_s;
        QTest::newRow("transitions 1") << QStringList{u"TRANSITIONS=1"_s}
                                       << u"dispositions transitoires des prescriptions (TRANSITIONS)"_s;
        QTest::newRow("échappement inconnu")
            << QStringList{u"BAILLEUR_NOM=a\\tb"_s} << u"nom du bailleur (BAILLEUR_NOM)"_s;
        QTest::newRow("barre finale seule")
            << QStringList{u"LOCATAIRE_ADRESSE=rue\\"_s} << u"adresse du locataire (LOCATAIRE_ADRESSE)"_s;
        QTest::newRow("indice donné deux fois") << QStringList{u"INDICE=ILC"_s, u"INDICE=ILAT"_s}
                                                << u"indice de révision du bail commercial (INDICE)"_s;
        QTest::newRow("adresse plus longue qu'une ligne admise")
            << QStringList{u"ADRESSE_LOCAL="_s + QString(LongueurMaximaleLigneCle, u'x')}
            << u"adresse du local loué (ADRESSE_LOCAL)"_s;
        QTest::newRow("ligne inconnue plus longue qu'admis")
            << QStringList{u"AUTRE="_s + QString(LongueurMaximaleLigneCle, u'x')}
            << u"lignes inconnues après le total (plus de 1000, ou plus longues que 4096 octets)"_s;
    }
    void termeIllisible()
    {
        QFETCH(QStringList, apres);
        QFETCH(QString, nom);
        // Les autres termes du fichier sont lus malgré celui qui ne se lit pas.
        const QByteArray octets = AvecApres(QStringList{u"ZONE=CORSE"_s} + apres);
        QCOMPARE(Noms(octets), QStringList{nom});
        Dossier d;
        QVERIFY(Lire(octets, d));
        TermesLoi ecran = TermesLoi::NouveauDossier();
        ecran.indice = IndiceCommercial::Ilat;
        ecran.dpe = u'B';
        ecran.conclusion = QDate(2001, 2, 3);
        PartiesDossier partiesEcran;
        partiesEcran.bailleurNom = u"écran"_s;
        partiesEcran.locataireAdresse = u"écran"_s;
        partiesEcran.adresseLocal = u"écran"_s;
        const TermesLoi t = TermesAppliques(d.termes, ecran);
        const PartiesDossier p = PartiesAppliquees(d.termes, partiesEcran);
        // Un terme lu vient du fichier, un terme illisible de l'écran, un absent du fichier muet.
        const auto attendu = [&](const QString &cle, auto lu, auto surEcran) {
            return d.termes.illisibles.contains(cle) ? surEcran : lu;
        };
        QCOMPARE(t.zone, attendu(u"ZONE"_s, ZoneLogement::Corse, ecran.zone));
        QCOMPARE(t.indice, attendu(u"INDICE"_s, IndiceCommercial::Icc, ecran.indice));
        QCOMPARE(t.baisses, attendu(u"BAISSES"_s, false, ecran.baisses));
        QCOMPARE(t.dpe, attendu(u"DPE"_s, QChar(), ecran.dpe));
        QCOMPARE(t.conclusion, attendu(u"CONCLUSION"_s, QDate(), ecran.conclusion));
        QCOMPARE(t.transitions, attendu(u"TRANSITIONS"_s, false, ecran.transitions));
        QCOMPARE(p.bailleurNom, attendu(u"BAILLEUR_NOM"_s, QString(), partiesEcran.bailleurNom));
        QCOMPARE(p.locataireAdresse,
                 attendu(u"LOCATAIRE_ADRESSE"_s, QString(), partiesEcran.locataireAdresse));
        QCOMPARE(p.adresseLocal, attendu(u"ADRESSE_LOCAL"_s, QString(), partiesEcran.adresseLocal));
    }

    // Plus de lignes inconnues qu'admis : les premières sont gardées, le dossier
    // est dit endommagé plutôt que de perdre les suivantes sans rien dire.
    void tropDeLignesInconnues()
    {
        QStringList apres;
        for (int i = 0; i <= LignesInconnuesMaximales; ++i)
            apres << u"L%1=x"_s.arg(i);
        Dossier d;
        QVERIFY(Lire(AvecApres(apres), d));
        QCOMPARE(d.termes.autres, apres.mid(0, LignesInconnuesMaximales));
        QVERIFY(d.termes.autresCoupees);
        QCOMPARE(TermesIllisibles(d, Listes::pour(2026)).size(), 1);
    }

    // Échappement des parties : fin de ligne (LF, CR LF, CR seul) et barre
    // oblique inverse, dans les deux sens.
    void echappement_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("relu");
        QTest::newRow("rien à échapper") << u"Mme Dupré"_s << u"Mme Dupré"_s << u"Mme Dupré"_s;
        QTest::newRow("trois lignes") << u"a\nb\nc"_s << u"a\\nb\\nc"_s << u"a\nb\nc"_s;
        QTest::newRow("CR LF et CR seul : une fin de ligne chacun")
            << u"a\r\nb\rc"_s << u"a\\nb\\nc"_s << u"a\nb\nc"_s;
        QTest::newRow("barre puis n : pas une fin de ligne")
            << u"C:\\new"_s << u"C:\\\\new"_s << u"C:\\new"_s;
        QTest::newRow("fin de ligne finale") << u"x\n"_s << u"x\\n"_s << u"x\n"_s;
    }
    void echappement()
    {
        QFETCH(QString, texte);
        QFETCH(QString, ligne);
        QFETCH(QString, relu);
        QCOMPARE(EchapperPartie(texte), ligne);
        QCOMPARE(LirePartie(ligne), std::optional<QString>(relu));
    }

    // La plus longue partie admise, tout en caractères qui doublent à
    // l'échappement, tient encore dans une ligne de clé et revient entière.
    void partieLaPlusLongue()
    {
        Dossier d;
        QVERIFY(Lire(AvecApres({}), d));
        d.termes.present = true;
        d.termes.parties.locataireAdresse =
            QString(LongueurMaximalePartie / 2, u'\\') + QString(LongueurMaximalePartie / 2, u'\n');
        Dossier relu;
        QVERIFY(Lire(Ecrire(d), relu));
        QCOMPARE(TermesIllisibles(relu, Listes::pour(2026)), QStringList());
        QCOMPARE(relu.termes.parties, d.termes.parties);
    }

    // Ce que varonel-calcul montre : la date de début pour une conclusion non dite.
    void codesTermes()
    {
        TermesLoi t;
        const QList<std::pair<QString, QString>> muets = CodesTermes(t, QDate(2015, 4, 1));
        QCOMPARE(muets.size(), 7);
        QCOMPARE(muets[0], std::pair(u"INDICE"_s, u"ICC"_s));
        QCOMPARE(muets[4], std::pair(u"DPE"_s, QString()));
        QCOMPARE(muets[5], std::pair(u"CONCLUSION"_s, u"01/04/2015"_s));
        t.indice = IndiceCommercial::Ilat;
        t.conclusion = QDate(2023, 1, 1);
        t.dpe = u'F';
        const QList<std::pair<QString, QString>> dits = CodesTermes(t, QDate(2015, 4, 1));
        QCOMPARE(dits[0].second, u"ILAT"_s);
        QCOMPARE(dits[4].second, u"F"_s);
        QCOMPARE(dits[5].second, u"01/01/2023"_s);
        QCOMPARE(CodesTermes(TermesLoi())[5].second, QString());
    }

    // Ce que porte chaque ligne, dans un fichier commercial annuel avec un euro.
    void champs()
    {
        const QByteArray octets = "Simulation loyers\r\nTYPE COMMERCIAL\t0\r\n 0 \r\n 6 \r\n 53 \r\n 29 \r\n 5 \r\n 62 \r\n"
                                  " 1 \r\n 3 \r\n 53 \r\n 14 \r\n 5 \r\n 53 \r\n 2 \r\n 1 \r\n 0 \r\n 8 \r\n1250,5\r\n"
                                  " 1 \r\n 0 \r\n 0 \r\n 68 \r\nREVISION NON\r\n 2 \r\n100,00\r\n\x80\r\n\r\n\r\n"
                                  "100,00\r\n\x80\r\n";
        Dossier d;
        QVERIFY(Lire(octets, d));
        QCOMPARE(d.type, Dossier::Type::Commercial);
        QVERIFY(!d.triennale);
        QCOMPARE(d.dates[Debut].annee.valeur, 53);
        QCOMPARE(d.dates[Fin].jour.valeur, 29);
        QCOMPARE(d.dates[RevisionConvenue].mois.valeur, 8);
        QCOMPARE(d.montant, u"1250,5"_s);
        QCOMPARE(d.revise, false);
        QCOMPARE(d.lignes.size(), 2);
        QCOMPARE(d.lignes[0].monnaie, u"€"_s);
        QCOMPARE(d.lignes[1].montant, QString());
        QCOMPARE(d.total, u"100,00"_s);
        QCOMPARE(Ecrire(d), octets);
    }

    // Chaque ligne de nombre donne la position que ValeurNombre lit, et se dit
    // lisible quand elle porte un nombre : la forme écrite par le programme
    // comme celles d'un fichier retouché à la main.
    void lignesDeNombres_data()
    {
        QTest::addColumn<QByteArray>("ligne");
        QTest::addColumn<bool>("lisible");
        const std::pair<const char *, bool> lignes[] = {
            {" 14 ", true}, {"-1 ", true}, {"0", true}, {"-0 ", true}, {"  7", true}, {"007", true},
            {" 999999999 ", true}, {"1234567890", true}, {"-999999999", true}, {"1 4", true}, {"- 5", true},
            {"+3 ", true}, {"2,5", true}, {"3.5", true}, {" 12x", true}, {"&H1F", true}, {"\t4", true},
            {"", false}, {" ", false}, {"-", false}, {"abc", false}};
        for (const auto &[l, lisible] : lignes)
            QTest::newRow(l) << QByteArray(l) << lisible;
    }
    void lignesDeNombres()
    {
        QFETCH(QByteArray, ligne);
        Dossier d;
        QVERIFY(Lire("Simulation loyers\r\nTYPE HABITATION\r\n" + ligne + "\r\n 3 \r\n", d));
        const double v = ValeurNombre(QString::fromLatin1(ligne));
        const int attendue = v > -1e9 && v < 1e9 ? static_cast<int>(std::nearbyint(v)) : HorsListe;
        QVERIFY(d.dates[Debut].jour.present);
        QCOMPARE(d.dates[Debut].jour.valeur, attendue);
        QTEST(d.dates[Debut].jour.lisible, "lisible");
        QCOMPARE(d.dates[Debut].mois.valeur, 3);
    }

    // Les lignes accentuées se décodent en Windows-1252, la même suivie d'une
    // autre comme d'elle-même ; les lignes ASCII restent telles quelles.
    void lignesAccentuees()
    {
        DossierEssai e;
        e.loyers = {{u"12,5"_s, u"€"_s}, {u"13"_s, u"€"_s}, {u"été"_s, u"€"_s}, {u"14"_s, u"F"_s}, {u"1"_s, u"€"_s}};
        Dossier d;
        QVERIFY(Lire(e.octets(), d));
        QCOMPARE(d.lignes.size(), 5);
        const QStringList montants{u"12,5"_s, u"13"_s, u"été"_s, u"14"_s, u"1"_s};
        const QStringList monnaies{u"€"_s, u"€"_s, u"€"_s, u"F"_s, u"€"_s};
        for (qsizetype i = 0; i < 5; ++i) {
            QCOMPARE(d.lignes[i].montant, montants[i]);
            QCOMPARE(d.lignes[i].monnaie, monnaies[i]);
        }
    }
};

VARONEL_TEST(TestFormatDossier)
#include "TestFormatDossier.moc"
