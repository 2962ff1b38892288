#include "FichiersEssai.h"
#include "CheminsTests.h"
#include "LanceurTests.h"
#include "ProcessusOutil.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Essais de varonel-calcul sur des dossiers d'exemple (tests/fixtures/dossiers),
// avec une table d'indices figée à côté d'eux, pour que les résultats attendus
// ne bougent pas quand INDINSEE.TXT est mis à jour.
//
// Les fichiers .json attendus ont été relus ; les cellules clés recalculées à
// la main d'après les règles :
//
// Dupont-francs-2002 (habitation, 4000 F, du 01/07/1999 au 30/06/2003,
// révision chaque 1er juillet, trimestre de référence pris à la signature) :
// - indice de référence : dernier publié avant le 01/07/1999, le 4e trimestre
//   1998 (JO du 18/04/1999), moyenne (1074+1057+1058+1058)/4 = 1061,75 ;
// - juillet 2000 : 4000 × 1072,5/1061,75 = 4040,499… → 4040,50 F, « Coeff. MII » ;
// - juillet 2001 : 4040,50 × 1098/1072,5 = 4136,565… → 4136,57 F ;
// - janvier 2002 : 4136,57 / 6,55957 = 630,623… → 630,62 €, « Passage à l'euro » ;
// - juillet 2002 : 630,62 × 1137,25/1098 = 653,161… → 653,16 € ;
// - février 2002 réglé 4000 F : 4000 / 6,55957 = 609,796… → 609,80 €, écart 20,82 € ;
// - solde : 12 × 40,50 + 6 × 136,57 = 1305,42 F soit 199,01 €, plus 556,84 € = 755,85 €.
//
// Boulangerie-triennal (commercial, révision triennale, 4e trimestre 2009 au bail,
// clause « augmenté », 1500 €, réglé 1500 € tout du long) :
// - avril 2013 (3e anniversaire) : 1500 × 1639/1507 = 1631,386… → 1631,39 € ;
// - avril 2016 : 1629/1639 ferait baisser le loyer : « Clause d'augmentation », 1631,39 € ;
// - solde : 48 mois × 131,39 = 6306,72 € ; rien de prescrit (limite au 30/06/2012).
//
// Martin-prescription (habitation, 700 €, du 15/01/2016 au 30/06/2020, loyers
// non révisés, instance du 15/09/2020 ; le locataire a payé 720 € dès février
// 2017, n'a pas payé mai 2016 ni avril 2020) :
// - révisions de 2017 à 2019 avant le 15/09/2019 : « Révision prescrite » ;
// - 15/01/2020 : 700 × 129,99/128,45 = 708,392… → 708,39 € ; du 15 au 31 janvier
//   2020 : 708,39 × 17/31 = 388,47 €, réglé 394,84, écart -6,37 € ;
// - limites à trois ans : 15/09/2017 ; mai 2016 prescrit en entier ; septembre
//   2017 prescrit en partie : -20 × 16/30 = -10,67 €, « du 15 au 30 septembre 2017 » ;
// - solde : 708,39 - (10,67 + 60 + 2 × 20 + 440 + 9,03 + 6,37 + 4 × 11,61) = 95,88 €.

namespace
{

QString Exemple(const QString &nom)
{
    return QStringLiteral(VARONEL_FIXTURES "/dossiers/") + nom;
}

QStringList AvecIndices(const QStringList &dossiers, bool json = true)
{
    QStringList a{u"--indices"_s, Exemple(u"INDICES-ESSAI.TXT"_s)};
    if (json)
        a << u"--json"_s;
    for (const QString &d : dossiers)
        a << Exemple(d);
    return a;
}

QJsonObject Objet(const QByteArray &json)
{
    QJsonParseError erreur{};
    const QJsonDocument d = QJsonDocument::fromJson(json, &erreur);
    return erreur.error == QJsonParseError::NoError ? d.object() : QJsonObject();
}

QString Compact(const QJsonValue &v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return v.toVariant().toString();
}

// Comparaison section par section, pour qu'un écart se lise dans le message.
void ComparerAuGolden(const QJsonObject &obtenu, const QString &nomGolden)
{
    const QJsonObject attendu = Objet(Lire(Exemple(nomGolden)));
    QVERIFY2(!attendu.isEmpty(), qPrintable(nomGolden));
    QCOMPARE(obtenu.keys(), attendu.keys());
    for (const QString &section : attendu.keys()) {
        const QJsonValue a = attendu.value(section), o = obtenu.value(section);
        if (a.isObject()) {
            QCOMPARE(o.toObject().keys(), a.toObject().keys());
            for (const QString &cle : a.toObject().keys())
                QCOMPARE(Compact(o.toObject().value(cle)), Compact(a.toObject().value(cle)));
        } else {
            QCOMPARE(Compact(o), Compact(a));
        }
    }
}

QJsonArray Ligne(const QJsonObject &o, const QString &table, int numero)
{
    return o.value(table).toObject().value(u"lignes"_s).toArray().at(numero - 1).toArray();
}

} // namespace

class TestCalculDossiers : public QObject
{
    Q_OBJECT
    QTemporaryDir m_configuration;

private slots:
    void golden_data()
    {
        QTest::addColumn<QString>("dossier");
        QTest::newRow("habitation en francs, passage à l'euro") << u"Dupont-francs-2002"_s;
        QTest::newRow("commercial triennal") << u"Boulangerie-triennal"_s;
        QTest::newRow("prescriptions, loyers non révisés") << u"Martin-prescription"_s;
    }
    void golden()
    {
        QFETCH(QString, dossier);
        const ExecutionOutil e =
            LancerOutil(AvecIndices({dossier + u".vrn"_s}), {.configuration = m_configuration.path()});
        QCOMPARE(e.code, 0);
        QCOMPARE(e.erreurs, QByteArray());
        QCOMPARE(e.lignes().size(), 1);
        ComparerAuGolden(Objet(e.lignes().first()), dossier + u".json"_s);
    }

    // Les cellules recalculées à la main (voir en tête du fichier), lues dans la sortie.
    void valeursCalculeesALaMain()
    {
        const ExecutionOutil e =
            LancerOutil(AvecIndices({u"Dupont-francs-2002.vrn"_s, u"Boulangerie-triennal.vrn"_s,
                                     u"Martin-prescription.vrn"_s}),
                        {.configuration = m_configuration.path()});
        QCOMPARE(e.code, 0);
        const QList<QByteArray> l = e.lignes();
        QCOMPARE(l.size(), 3);
        const QJsonObject dupont = Objet(l[0]), boulangerie = Objet(l[1]), martin = Objet(l[2]);

        QCOMPARE(Ligne(dupont, u"echeancier"_s, 13).at(0).toString(), u"juillet 2000"_s);
        QCOMPARE(Ligne(dupont, u"echeancier"_s, 13).at(5).toString(), u"4040,50"_s);
        QCOMPARE(Ligne(dupont, u"echeancier"_s, 13).at(9).toString(), u"Coeff. MII :1072,5/1061,75"_s);
        QCOMPARE(Ligne(dupont, u"echeancier"_s, 25).at(5).toString(), u"4136,57"_s);
        QCOMPARE(Ligne(dupont, u"echeancier"_s, 31).at(0).toString(), u"janvier 2002"_s);
        QCOMPARE(Ligne(dupont, u"echeancier"_s, 31).at(5).toString(), u"630,62"_s);
        QCOMPARE(Ligne(dupont, u"echeancier"_s, 31).at(6).toString(), u"€"_s);
        QCOMPARE(Ligne(dupont, u"echeancier"_s, 31).at(9).toString(), u"Passage à l'euro"_s);
        QCOMPARE(Ligne(dupont, u"echeancier"_s, 30).at(6).toString(), u"F"_s);
        QCOMPARE(Ligne(dupont, u"echeancier"_s, 37).at(5).toString(), u"653,16"_s);
        QCOMPARE(Ligne(dupont, u"solde"_s, 20).at(0).toString(), u"février 2002"_s);
        QCOMPARE(Ligne(dupont, u"solde"_s, 20).at(5).toString(), u"20,82"_s);
        QCOMPARE(dupont.value(u"solde"_s).toObject().value(u"totalEcart"_s).toString(), u"755,85"_s);

        QCOMPARE(Ligne(boulangerie, u"echeancier"_s, 37).at(5).toString(), u"1631,39"_s);
        QCOMPARE(Ligne(boulangerie, u"echeancier"_s, 73).at(9).toString(),
                 u"Coeff. II :1629/1639 & Clause d'augmentation"_s);
        QCOMPARE(boulangerie.value(u"solde"_s).toObject().value(u"totalEcart"_s).toString(), u"6306,72"_s);
        QCOMPARE(boulangerie.value(u"echeancier"_s).toObject().value(u"lignesRevision"_s).toArray(),
                 (QJsonArray{37, 73}));

        QCOMPARE(Ligne(martin, u"echeancier"_s, 14).at(9).toString(),
                 u"Révision prescrite & Calcul partiel : 17/31x700,00"_s);
        QCOMPARE(Ligne(martin, u"echeancier"_s, 53).at(5).toString(), u"388,47"_s);
        QCOMPARE(Ligne(martin, u"echeancier"_s, 54).at(5).toString(), u"708,39"_s);
        const QJsonArray partielle = Ligne(martin, u"solde"_s, 1);
        QCOMPARE(partielle.at(0).toString(), u"du 15 au 30 septembre 2017"_s);
        QCOMPARE(partielle.at(5).toString(), u"-10,67"_s);
        QCOMPARE(partielle.at(7).toString(), u"Prescription partielle : -20,00x16/30"_s);
        const QJsonObject solde = martin.value(u"solde"_s).toObject();
        QCOMPARE(solde.value(u"dateLimiteDus"_s).toString(), u"15/09/2017"_s);
        QVERIFY(solde.value(u"dusPrescrits"_s).toBool());
        QVERIFY(solde.value(u"tropVersesPrescrits"_s).toBool());
        QCOMPARE(solde.value(u"totalEcart"_s).toString(), u"95,88"_s);
        QCOMPARE(Ligne(martin, u"etatComplet"_s, 5).at(7).toString(), u"Prescrit"_s);
        QVERIFY(martin.value(u"resume"_s)
                    .toString()
                    .contains(u"- Loyers dus prescrits au-delà du 15/09/2017\n"_s));
    }

    // L'objet « termes » : les codes du fichier, ceux d'un fichier muet pour ce
    // qu'il ne dit pas, et la date de début (01/07/1999) pour une conclusion non dite.
    void termesDuDossier_data()
    {
        QTest::addColumn<QByteArray>("apres");
        QTest::addColumn<QJsonObject>("termes");
        const QJsonObject muets{{u"BAISSES"_s, u"NON"_s},   {u"CONCLUSION"_s, u"01/07/1999"_s},
                                {u"DPE"_s, u""_s},          {u"INDICE"_s, u"ICC"_s},
                                {u"PME"_s, u"NON"_s},       {u"TRANSITIONS"_s, u"NON"_s},
                                {u"ZONE"_s, u"METROPOLE"_s}};
        QTest::newRow("rien après le total") << QByteArray() << muets;
        QJsonObject dpe = muets;
        dpe[u"DPE"_s] = u"F"_s;
        QTest::newRow("classe F seule, une clé inconnue") << QByteArray("AUTRE=1\r\nDPE=F\r\n") << dpe;
        const QJsonObject tous{{u"BAISSES"_s, u"OUI"_s},  {u"CONCLUSION"_s, u"01/01/2023"_s},
                               {u"DPE"_s, u"G"_s},        {u"INDICE"_s, u"ILAT"_s},
                               {u"PME"_s, u"OUI"_s},      {u"TRANSITIONS"_s, u"OUI"_s},
                               {u"ZONE"_s, u"OUTREMER"_s}};
        QTest::newRow("tous les termes, avec les parties")
            << QByteArray("INDICE=ILAT\r\nPME=OUI\r\nBAISSES=OUI\r\nZONE=OUTREMER\r\nDPE=G\r\n"
                          "CONCLUSION=01/01/2023\r\nTRANSITIONS=OUI\r\nBAILLEUR_NOM=M. Durand\r\n"
                          "LOCATAIRE_ADRESSE=1 rue A\\n97400 Saint-Denis\r\n")
            << tous;
    }
    void termesDuDossier()
    {
        QFETCH(QByteArray, apres);
        QFETCH(QJsonObject, termes);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(u"Dupont.vrn"_s);
        QVERIFY(Ecrire(chemin, Lire(Exemple(u"Dupont-francs-2002.vrn"_s)) + apres));
        const ExecutionOutil e =
            LancerOutil({u"--indices"_s, Exemple(u"INDICES-ESSAI.TXT"_s), u"--json"_s, chemin},
                        {.configuration = m_configuration.path()});
        QCOMPARE(e.code, 0);
        QCOMPARE(e.erreurs, QByteArray());
        const QJsonObject o = Objet(e.lignes().value(0));
        QCOMPARE(o.value(u"termes"_s).toObject(), termes);
        // Le membre arrive en dernier, comme les autres dans l'ordre alphabétique.
        QVERIFY(e.lignes().value(0).endsWith(
            QJsonDocument(QJsonObject{{u"termes"_s, termes}}).toJson(QJsonDocument::Compact).mid(1)));
    }

    // Sans --json : la copie du solde (résumé, puis le tableau à cinq colonnes, CR LF).
    void copieDuSolde()
    {
        const ExecutionOutil e = LancerOutil(AvecIndices({u"Dupont-francs-2002.vrn"_s}, false),
                                             {.configuration = m_configuration.path()});
        QCOMPARE(e.code, 0);
        QCOMPARE(e.sortie, Lire(Exemple(u"Dupont-francs-2002.txt"_s)));
        QVERIFY(e.sortie.contains(
            "\n\r\nP\xc3\xa9riode\tLoyer max.\tLoyer r\xc3\xa9gl\xc3\xa9\tEcart\tCommentaires\r\n"));
    }

    // Un fichier absent ou qui n'est pas une simulation : sa ligne d'erreur, le
    // message sur la sortie d'erreur, les autres dossiers calculés, code 1.
    void fichiersEnErreur()
    {
        const QString absent = Exemple(u"Absent.vrn"_s), indices = Exemple(u"INDICES-ESSAI.TXT"_s);
        const ExecutionOutil e =
            LancerOutil({u"--json"_s, u"--indices"_s, indices, Exemple(u"Dupont-francs-2002.vrn"_s), absent,
                         indices, Exemple(u"Martin-prescription.vrn"_s)},
                        {.configuration = m_configuration.path()});
        QCOMPARE(e.code, 1);
        const QList<QByteArray> l = e.lignes();
        QCOMPARE(l.size(), 4);
        ComparerAuGolden(Objet(l[0]), u"Dupont-francs-2002.json"_s);
        const QString introuvable = u"Le fichier "_s + absent + u" est introuvable ou illisible"_s;
        const QString pasSimulation =
            u"Le fichier "_s + indices + u" n'est pas un fichier de simulation de loyers"_s;
        QCOMPARE(Objet(l[1]), (QJsonObject{{u"erreur"_s, introuvable}}));
        QCOMPARE(Objet(l[2]), (QJsonObject{{u"erreur"_s, pasSimulation}}));
        ComparerAuGolden(Objet(l[3]), u"Martin-prescription.json"_s);
        QCOMPARE(QString::fromUtf8(e.erreurs), introuvable + u'\n' + pasSimulation + u'\n');
    }

    // Les nombres suivent la langue de l'utilisateur : rien n'impose le français.
    void langueDeLUtilisateur()
    {
        const ExecutionOutil e =
            LancerOutil(AvecIndices({u"Dupont-francs-2002.vrn"_s}),
                        {.configuration = m_configuration.path(), .langue = u"en_US.UTF-8"_s});
        QCOMPARE(e.code, 0);
        const QJsonObject o = Objet(e.lignes().value(0));
        QCOMPARE(Ligne(o, u"echeancier"_s, 13).at(5).toString(), u"4040.50"_s);
        QCOMPARE(o.value(u"solde"_s).toObject().value(u"totalEcart"_s).toString(), u"755.85"_s);
    }

    // Le calcul d'un dossier commercial ne réécrit pas le type de bail retenu
    // par l'utilisateur (réglage GENERAL/TYPE, que QSettings range sous « %General »).
    void reglagesIntacts()
    {
        QTemporaryDir configuration;
        QVERIFY(QDir().mkpath(configuration.filePath(u"VARONEL"_s)));
        const QString reglages = configuration.filePath(u"VARONEL/VARONEL.conf"_s);
        QFile f(reglages);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[%General]\nTYPE=0\n");
        f.close();
        const ExecutionOutil e =
            LancerOutil(AvecIndices({u"Dupont-francs-2002.vrn"_s, u"Boulangerie-triennal.vrn"_s}),
                        {.configuration = configuration.path()});
        QCOMPARE(e.code, 0);
        QCOMPARE(Lire(reglages), QByteArray("[%General]\nTYPE=0\n"));
        ComparerAuGolden(Objet(e.lignes().value(1)), u"Boulangerie-triennal.json"_s);
    }

    // L'aide sur la sortie, code 0 : l'usage de chaque commande et chaque option avec sa valeur.
    void aide_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{u"--help"_s};
        QTest::newRow("-h") << QStringList{u"-h"_s};
        QTest::newRow("--help avec une commande") << QStringList{u"--json"_s, u"--help"_s, u"x.vrn"_s};
    }
    void aide()
    {
        QFETCH(QStringList, arguments);
        const ExecutionOutil e = LancerOutil(arguments, {.configuration = m_configuration.path()});
        QCOMPARE(e.code, 0);
        QCOMPARE(e.erreurs, QByteArray());
        const QString aide = QString::fromUtf8(e.sortie);
        QVERIFY2(
            aide.startsWith(u"Usage : varonel-calcul [--indices FICHIER] [--json] [--tables] DOSSIER.vrn"_s),
            qPrintable(aide));
        for (const QString &usage :
             {u"varonel-calcul --mettre-a-jour-indices [--indices FICHIER] [--adresse ADRESSE]\n"_s,
              u"varonel-calcul --dossiers DOSSIER [--json]\n"_s,
              u"varonel-calcul [--indices FICHIER] [--json] --pdf FICHIER.pdf DOSSIER.vrn\n"_s})
            QVERIFY2(aide.contains(usage), qPrintable(usage));
        for (const QString &option :
             {u"--mettre-a-jour-indices"_s, u"--indices FICHIER"_s, u"--adresse ADRESSE"_s,
              u"--dossiers DOSSIER"_s, u"--pdf FICHIER.pdf"_s, u"--tables"_s, u"--json"_s, u"-h, --help"_s})
            QVERIFY2(aide.contains(u"\n  "_s + option + u"  "_s), qPrintable(option));
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("aucun argument") << QStringList();
        QTest::newRow("option inconnue") << QStringList{u"--imprimer"_s, u"x.vrn"_s};
        QTest::newRow("--indices sans fichier") << QStringList{u"--indices"_s};
    }
    void usage()
    {
        QFETCH(QStringList, arguments);
        const ExecutionOutil e = LancerOutil(arguments, {.configuration = m_configuration.path()});
        QCOMPARE(e.code, 2);
        QVERIFY(e.erreurs.startsWith("Usage : varonel-calcul"));
        QCOMPARE(e.sortie, QByteArray());
        QCOMPARE(e.erreurs.contains("Option inconnue : --imprimer\n"), arguments.contains(u"--imprimer"_s));
    }
};

VARONEL_TEST(TestCalculDossiers)
#include "TestCalculDossiers.moc"
