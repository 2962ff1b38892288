#include "CheminsTests.h"
#include "DossierEssai.h"
#include "LanceurTests.h"
#include "ProcessusOutil.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// varonel-calcul --dossiers : la liste des dossiers sans fenêtre, et les
// dossiers endommagés, qui ne donnent plus de solde.
namespace
{

// Dossier d'habitation entier, sans loyer réglé.
QByteArray Vrn(const QDate &debut, const QDate &fin, const QDate &signature)
{
    DossierEssai d;
    d.debut = debut;
    d.fin = fin;
    d.anneeReference = debut.year();
    d.signature = signature;
    d.clause = 2;
    d.montant = u"700,00"_s;
    d.instance = fin;
    return d.octets();
}

void Ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

QString Cle(const QDate &d)
{
    return d.toString(u"yyyyMMdd"_s);
}

} // namespace

class TestCliDossiers : public QObject
{
    Q_OBJECT
    QTemporaryDir m_configuration;

private slots:
    // Les lignes de la fenêtre « Dossiers » : sept colonnes, dans l'ordre des
    // noms ; ce que la liste laisse de côté (le fichier de 71 octets qui la
    // faisait tourner sans fin, un fichier qui n'est pas une simulation) l'est ici aussi.
    void liste()
    {
        QTemporaryDir dossier;
        const QDate aujourdhui = QDate::currentDate();
        // Révision le 1er de chaque mois courant : la ligne est toujours verte.
        const QDate signature(aujourdhui.year() - 5, aujourdhui.month(), 1);
        const QDate precedente = aujourdhui.day() == 1 ? signature.addYears(4) : signature.addYears(5);
        const QDate prochaine = precedente.addYears(1);
        Ecrire(dossier.filePath(u"a-courant.vrn"_s), Vrn(signature, QDate(aujourdhui.year() + 5, 12, 31), signature));
        Ecrire(dossier.filePath(u"b-clos.vrn"_s), Vrn(QDate(2000, 1, 1), QDate(2001, 6, 30), QDate(2000, 1, 1)));
        Ecrire(dossier.filePath(u"c-sans-fin.vrn"_s),
               QByteArray::fromBase64("U2ltdWxhdGlvbiBsb3llcnMKVFlQRSBIQUJJVEFUSU9OCjAKMAowCjAKMAowCjAKMAowCjAKLTIz"
                                      "NTU2CjAKMAowCjAKMAo="));
        Ecrire(dossier.filePath(u"d-texte.vrn"_s), "Bonjour\r\n");

        const QStringList a{u"a-courant.vrn"_s, precedente.toString(u"dd/MM/yyyy"_s),
                            prochaine.toString(u"dd/MM/yyyy"_s), u"habitation"_s, u"1"_s, Cle(precedente),
                            Cle(prochaine)};
        const QStringList b{u"b-clos.vrn"_s, u"clos"_s, u"clos"_s, u"habitation"_s, u"1"_s, QString(), QString()};

        const ExecutionOutil texte =
            LancerOutil({u"--dossiers"_s, dossier.path()}, {.configuration = m_configuration.path()});
        QCOMPARE(texte.code, 0);
        QCOMPARE(texte.erreurs, QByteArray());
        QCOMPARE(QString::fromUtf8(texte.sortie), a.join(u'\t') + u'\n' + b.join(u'\t') + u'\n');

        const ExecutionOutil json = LancerOutil({u"--dossiers"_s, dossier.path(), u"--json"_s},
                                                {.configuration = m_configuration.path()});
        QCOMPARE(json.code, 0);
        const QJsonObject attendu{
            {u"dossiers"_s, QJsonArray{QJsonArray::fromStringList(a), QJsonArray::fromStringList(b)}},
            {u"lignesVertes"_s, QJsonArray{1}},
        };
        QCOMPARE(json.sortie, QJsonDocument(attendu).toJson(QJsonDocument::Compact) + '\n');
    }

    // Un dossier vide donne une liste vide ; un dossier absent, une erreur et le code 1.
    void dossierVideOuAbsent()
    {
        QTemporaryDir dossier;
        const ExecutionOutil vide = LancerOutil({u"--json"_s, u"--dossiers"_s, dossier.path()},
                                                {.configuration = m_configuration.path()});
        QCOMPARE(vide.code, 0);
        QCOMPARE(vide.sortie, QByteArray("{\"dossiers\":[],\"lignesVertes\":[]}\n"));
        const QString absent = dossier.filePath(u"absent"_s);
        const ExecutionOutil s =
            LancerOutil({u"--dossiers"_s, absent}, {.configuration = m_configuration.path()});
        QCOMPARE(s.code, 1);
        QCOMPARE(s.sortie, QByteArray());
        QCOMPARE(QString::fromUtf8(s.erreurs), u"Le dossier "_s + absent + u" ne peut pas être lu\n"_s);
    }

    // Un dossier endommagé (coupé, année 9999, loyer 1e308) ne donne pas de
    // solde : une ligne d'erreur qui nomme ce qui ne se lit pas, et le code 1.
    void dossierEndommage_data()
    {
        QTest::addColumn<int>(
            "ligne"); // ligne remplacée (1 à 27), 0 : fichier coupé après dix lignes, -1 : ajoutée à la fin
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QString>("termes");
        QTest::newRow("coupé après dix lignes") << 0 << QByteArray() << u"année du trimestre de référence"_s;
        QTest::newRow("année 9999") << 5 << Imprime(PosAnnee(9999)) << u"date de début du bail"_s;
        QTest::newRow("mois 13") << 7 << Imprime(12) << u"date de fin du bail"_s;
        QTest::newRow("loyer 1e308") << 19 << QByteArray("1e308") << u"montant du loyer"_s;
        QTest::newRow("indice ILX après le total")
            << -1 << QByteArray("INDICE=ILX") << u"indice de révision du bail commercial (INDICE)"_s;
    }
    void dossierEndommage()
    {
        QFETCH(int, ligne);
        QFETCH(QByteArray, texte);
        QFETCH(QString, termes);
        QTemporaryDir dossier;
        QList<QByteArray> l = Vrn(QDate(2010, 1, 1), QDate(2013, 12, 31), QDate(2010, 1, 1)).split('\n');
        if (ligne == 0)
            l = l.mid(0, 10) + QList<QByteArray>{QByteArray()};
        else if (ligne < 0)
            l.insert(l.size() - 1, texte + '\r');
        else
            l[ligne - 1] = texte + '\r';
        const QString chemin = dossier.filePath(u"x.vrn"_s);
        Ecrire(chemin, l.join('\n'));
        const ExecutionOutil s =
            LancerOutil({u"--indices"_s, QStringLiteral(VARONEL_FIXTURES "/dossiers/INDICES-ESSAI.TXT"),
                         u"--json"_s, chemin},
                        {.configuration = m_configuration.path()});
        QCOMPARE(s.code, 1);
        const QString debut = u"Le dossier "_s + chemin + u" est endommagé, termes illisibles : "_s;
        QVERIFY2(QString::fromUtf8(s.erreurs).startsWith(debut + termes), s.erreurs.constData());
        QCOMPARE(s.erreurs.count('\n'), 1);
        const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
        QVERIFY(o.value(u"erreur"_s).toString().startsWith(debut));
        QVERIFY(!s.sortie.contains("inf"));
    }
};

VARONEL_TEST(TestCliDossiers)
#include "TestCliDossiers.moc"
