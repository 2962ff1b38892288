/*
 * Checks the update helpers with Qt data-driven tests. Each _data slot fills a table of named
 * rows, and the slot of the same name fetches those columns by name and compares one helper's
 * result against them. The checks cover the version built from three build macros, the
 * published-versus-current version comparison, reading the version file, the download check and
 * the copy/original program name pair.
 */
#include "LanceurTests.h"
#include "update/ReglagesMaj.h"
#include "update/VersionsMaj.h"

#include <QTest>

class TestVersionsMaj : public QObject
{
    Q_OBJECT
private slots:
    void versionCourante()
    {
        // The expected text joins the three macros with dots, so macros 1, 2 and 0 give "1.2.0".
        QCOMPARE(VersionsMaj::VersionCourante(), QStringLiteral("%1.%2.%3")
                                                     .arg(VARONEL_VERSION_MAJEURE)
                                                     .arg(VARONEL_VERSION_MINEURE)
                                                     .arg(VARONEL_VERSION_REVISION));
    }

    void comparaison_data()
    {
        // These column names must match the QFETCH names in comparaison, because QFETCH looks
        // columns up by name.
        QTest::addColumn<QString>("publiee");
        QTest::addColumn<QString>("courante");
        QTest::addColumn<bool>("plusRecente");
        QTest::newRow("révision suivante") << "1.1.9" << "1.1.8" << true;
        QTest::newRow("égale") << "1.1.8" << "1.1.8" << false;
        QTest::newRow("plus ancienne") << "1.1.7" << "1.1.8" << false;
        // Comparaison de textes : 1.1.10 passe avant 1.1.9, 1.2 après 1.10.5.
        QTest::newRow("1.1.10 contre 1.1.9") << "1.1.10" << "1.1.9" << false;
        // At the third character, '2' in "1.2" is greater than '1' in "1.10.5", so the shorter
        // version counts as newer.
        QTest::newRow("1.2 contre 1.10.5") << "1.2" << "1.10.5" << true;
        QTest::newRow("préfixe plus long") << "1.1.8.1" << "1.1.8" << true;
        // An empty published version never counts as newer.
        QTest::newRow("ligne vide") << "" << "1.1.8" << false;
    }
    void comparaison()
    {
        QFETCH(QString, publiee);
        QFETCH(QString, courante);
        QFETCH(bool, plusRecente);
        QCOMPARE(VersionsMaj::VersionPlusRecente(publiee, courante), plusRecente);
    }

    void fichierVersion_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("lu");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("ligne2");
        // The first line becomes version and the second becomes ligne2, with the CR LF endings
        // stripped from both.
        QTest::newRow("deux lignes CR LF") << QByteArray("1.2.0\r\n01/03/2026\r\n") << true << "1.2.0" << "01/03/2026";
        // A single line with no ending is still read, and ligne2 stays empty.
        QTest::newRow("une ligne sans fin") << QByteArray("1.2.0") << true << "1.2.0" << "";
        QTest::newRow("une ligne CR LF") << QByteArray("1.2.0\r\n") << true << "1.2.0" << "";
        QTest::newRow("fins LF") << QByteArray("1.2.0\nnotes\n") << true << "1.2.0" << "notes";
        // A third line is ignored.
        QTest::newRow("trois lignes") << QByteArray("1.2.0\r\na\r\nb\r\n") << true << "1.2.0" << "a";
        // Empty content leaves lu false and both strings empty.
        QTest::newRow("vide") << QByteArray() << false << "" << "";
        // This content is TailleMaxFichierVersion + 1 '1' bytes, one over the limit, and is
        // refused as a whole.
        QTest::newRow("trop long") << QByteArray(VersionsMaj::TailleMaxFichierVersion + 1, '1') << false << "" << "";
    }
    void fichierVersion()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, lu);
        QFETCH(QString, version);
        QFETCH(QString, ligne2);
        // All three fields are compared, so a refused file must also leave version and ligne2
        // empty.
        const VersionsMaj::FichierVersion f = VersionsMaj::LireFichierVersion(contenu);
        QCOMPARE(f.lu, lu);
        QCOMPARE(f.version, version);
        QCOMPARE(f.ligne2, ligne2);
    }

    void telechargementValide_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("valide");
        QTest::newRow("page d'aide") << QByteArray("<!DOCTYPE html>\n<html lang=\"fr\">") << true;
        // The start "<!DOCTYPE HTML PUBLIC" is 21 characters long, and content beginning with it
        // is rejected.
        QTest::newRow("page d'erreur") << QByteArray("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html>")
                                       << false;
        // Les 21 premiers caractères, comparés exactement.
        QTest::newRow("page d'erreur en minuscules") << QByteArray("<!doctype html public \"-//IETF\">") << true;
        // An empty download is invalid, but a lone blank line is valid.
        QTest::newRow("vide") << QByteArray() << false;
        QTest::newRow("ligne vide seule") << QByteArray("\r\n") << true;
    }
    void telechargementValide()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, valide);
        QCOMPARE(VersionsMaj::TelechargementValide(contenu), valide);
    }

    void nomsDeCopie_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("copie");
        // The "2" goes before the extension, or at the end if there is none.
        QTest::newRow("linux") << "varonel" << "varonel2";
        QTest::newRow("windows") << "Varonel.exe" << "Varonel2.exe";
    }
    void nomsDeCopie()
    {
        QFETCH(QString, programme);
        QFETCH(QString, copie);
        QCOMPARE(ReglagesMaj::NomCopie(programme), copie);
        QCOMPARE(ReglagesMaj::NomOriginal(copie), programme);
        // Un programme qui n'est pas une copie n'a rien à remplacer.
        QCOMPARE(ReglagesMaj::NomOriginal(programme), QString());
        // A name made only of "2" also gives an empty string.
        QCOMPARE(ReglagesMaj::NomOriginal(QStringLiteral("2")), QString());
    }
};

VARONEL_TEST(TestVersionsMaj)
#include "TestVersionsMaj.moc"
