#include "CalculDossiers.h"
#include "Commande.h"
#include "CheminsTests.h"
#include "EcritureJson.h"
#include "LanceurTests.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{
QByteArray Lire(std::FILE *f)
{
    std::rewind(f);
    QFile lecture;
    if (!lecture.open(f, QIODevice::ReadOnly))
        return {};
    return lecture.readAll();
}
} // namespace

// La sortie JSON s'écrit sans QJsonDocument : les mêmes octets, échappements
// compris, et les mêmes quel que soit le nombre de fils de calcul.
class TestEcritureJson : public QObject
{
    Q_OBJECT
private slots:
    void chainesCommeQt()
    {
        QStringList textes = {u""_s, u"Loyer réglé"_s, u"guillemet \" et barre \\"_s, u"1 234,50 €"_s,
                              u"tab\tCR\rLF\nFF\fBS\b"_s, u"/ reste tel quel"_s};
        QString controles;
        for (char16_t c = 0; c < 0x20; ++c)
            controles += QChar(c);
        controles += QChar(0x7f);
        textes << controles;
        textes << QString::fromUtf16(u"emoji \U0001F600 fin");
        // Moitiés de paire isolées : en fin, devant un autre caractère, basse seule.
        textes << (u"a"_s + QChar(0xd83d)) << (QChar(0xd83d) + u"b"_s) << (QChar(0xde00) + u"c"_s);
        // Les textes longs s'écrivent par blocs de huit unités : chaque
        // caractère à part, à chaque place d'un bloc et à la jointure de deux.
        const QString aPart[] = {u"\""_s, u"\\"_s, u"\n"_s, u"\x1f"_s, u"é"_s, u"€"_s, QString(QChar(0x7f)),
                                 QString(QChar(0xfffd)), QString::fromUtf16(u"\U0001F600"), QString(QChar(0xdc00))};
        for (const QString &c : aPart)
            for (int k = 0; k <= 17; ++k)
                textes << QString(k, u'a') + c + QString(17 - k, u'b');

        EcritureJson j;
        j.chaines(textes);
        QCOMPARE(j.octets(), QJsonDocument(QJsonArray::fromStringList(textes)).toJson(QJsonDocument::Compact));
    }

    void objetsCommeQt()
    {
        EcritureJson j;
        j.debutObjet();
        j.cle("a");
        j.debutTableau();
        j.entier(1);
        j.entier(-12);
        j.debutTableau();
        j.finTableau();
        j.finTableau();
        j.cle("b");
        j.debutObjet();
        j.finObjet();
        j.cle("c");
        j.booleen(true);
        j.cle("d");
        j.booleen(false);
        j.cle("e");
        j.chaine(u"x"_s);
        j.finObjet();
        const QJsonObject attendu{{u"a"_s, QJsonArray{1, -12, QJsonArray()}}, {u"b"_s, QJsonObject()},
                                  {u"c"_s, true}, {u"d"_s, false}, {u"e"_s, u"x"_s}};
        QCOMPARE(j.octets(), QJsonDocument(attendu).toJson(QJsonDocument::Compact));
    }

    // Un tampon repris d'une écriture précédente : rien de l'ancien contenu ne
    // reste, ni devant ni derrière, et la place sert encore quand il faut grandir.
    void tamponRepris()
    {
        EcritureJson a;
        a.chaine(QString(5000, u'x'));
        QByteArray tampon = a.rendreTampon();
        QVERIFY(tampon.size() > 5000);
        EcritureJson b(std::move(tampon));
        b.debutTableau();
        b.entier(7);
        b.finTableau();
        b.finDeLigne();
        QCOMPARE(b.copie(), QByteArray("[7]\n"));
        b.chaine(QString(20000, u'y'));
        QCOMPARE(b.copie(), "[7]\n,\"" + QByteArray(20000, 'y') + '"');
        QCOMPARE(b.octets(), b.copie());
    }

    // Les dossiers d'essai, plusieurs fois, et un fichier absent au milieu :
    // deux fils donnent les octets d'un seul, dans l'ordre des arguments.
    void plusieursFilsMemesOctets()
    {
        const QDir d(QStringLiteral(VARONEL_FIXTURES "/dossiers"));
        const QStringList vrn = d.entryList({u"*.vrn"_s}, QDir::Files, QDir::Name);
        QVERIFY(!vrn.isEmpty());
        QStringList arguments = {u"--json"_s, u"--indices"_s, d.filePath(u"INDICES-ESSAI.TXT"_s), u"--"_s};
        for (int tour = 0; tour < 30; ++tour) {
            for (const QString &f : vrn)
                arguments << d.filePath(f);
            if (tour == 7)
                arguments << d.filePath(u"absent.vrn"_s);
        }
        QByteArray sorties[2], erreurs[2];
        int codes[2] = {};
        for (int i = 0; i < 2; ++i) {
            std::FILE *sortie = std::tmpfile();
            std::FILE *erreur = std::tmpfile();
            codes[i] = ExecuterCalcul(arguments, sortie, erreur, i + 1);
            sorties[i] = Lire(sortie);
            erreurs[i] = Lire(erreur);
            std::fclose(sortie);
            std::fclose(erreur);
        }
        QCOMPARE(codes[0], 1);
        QCOMPARE(codes[1], codes[0]);
        QCOMPARE(sorties[0].count('\n'), 30 * vrn.size() + 1);
        QVERIFY(sorties[0].contains("{\"erreur\""));
        QCOMPARE(sorties[1], sorties[0]);
        QCOMPARE(erreurs[1], erreurs[0]);
    }
};

VARONEL_TEST(TestEcritureJson)
#include "TestEcritureJson.moc"
