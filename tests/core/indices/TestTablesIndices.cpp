/*
 * Tests the quarterly index tables: how TablesIndices::lireTexte parses tab-separated INDINSEE.TXT
 * text and how ChargerIndices loads it from disk and reports problems. Failures are reported
 * through a DialoguesEnregistres, whose recorded messages the tests then inspect. They also cover
 * lookups by quarter key and by publication date, access to series by name, quarter labels and the
 * CR/tab text built by TexteCopieIndices. The helpers at the top build data lines and temporary
 * files. Each slot creates its own TablesIndices, so no state carries over between tests, and each
 * `_data` table feeds the slot of the same name.
 */
#include "CheminsTests.h"
#include "DialoguesEnregistres.h"
#include "LanceurTests.h"
#include "indices/TablesIndices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {
// Une ligne du fichier : la clé du trimestre et la valeur de l'ICC, sans IRL.
QByteArray LigneIcc(const QByteArray &cle, const QByteArray &indice)
{
    // Fields in order: quarter key, ICC publication date (always 01/01/2000 here), ICC value, then
    // three empty fields for the IRL date, IRL 2005 and IRL, so that only ICC columns get filled.
    return cle + "\t01/01/2000\t" + indice + "\t\t\t\r\n";
}

// Writes the content under the fixed name INDINSEE.TXT in the temporary directory. It returns the
// path whether or not the open succeeded.
QString Ecrire(const QTemporaryDir &d, const QByteArray &contenu)
{
    const QString chemin = d.filePath(QStringLiteral("INDINSEE.TXT"));
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(contenu);
    return chemin;
}

// Shared checks for the "corrupted file" message: text prefix, the offending path in native
// separators, title and error icon. A failed QVERIFY2 or QCOMPARE here returns from this helper
// only, but the failure is still recorded against the calling test.
void VerifierMessageCorrompu(const DialoguesEnregistres::Message &m, const QString &chemin)
{
    QVERIFY2(m.texte.startsWith(QStringLiteral("Fichier des indices corrompu")), qPrintable(m.texte));
    // Le fichier fautif est nommé.
    QVERIFY2(m.texte.contains(QStringLiteral("Fichier : ") + QDir::toNativeSeparators(chemin)), qPrintable(m.texte));
    QCOMPARE(m.titre, QStringLiteral("Réinstallation nécessaire"));
    QCOMPARE(m.icone, Icone::Erreur);
}
}

class TestTablesIndices : public QObject
{
    Q_OBJECT
private slots:
    // Une seule ligne : ce que chaque champ devient selon les tabulations présentes.
    void ligne_data()
    {
        // Columns are the expected values of the six fields of entry 0, plus how many lines
        // lireTexte counts as corrupt.
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<int>("corrompues");
        QTest::addColumn<QString>("textind");
        QTest::addColumn<QDate>("datejo");
        QTest::addColumn<double>("indice");
        QTest::addColumn<QDate>("datejoirl");
        QTest::addColumn<double>("irlA");
        QTest::addColumn<double>("irl");
        QTest::newRow("ligne complète")
            << QByteArray("42015\t15/01/2016\t1629\t15/01/2016\t\t125.28\r\n") << 0 << QStringLiteral("42015")
            << QDate(2016, 1, 15) << 1629.0 << QDate(2016, 1, 15) << 0.0 << 125.28;
        QTest::newRow("IRL de 2005")
            << QByteArray("32005\t13/01/2006\t1278\t14/10/2005\t101.8\t\r\n") << 0 << QStringLiteral("32005")
            << QDate(2006, 1, 13) << 1278.0 << QDate(2005, 10, 14) << 101.8 << 0.0;
        // With no tab after 1270, the test expects the ICC value to come out as 0. The next row
        // keeps 1270 because tabs follow it.
        QTest::newRow("coupée après l'ICC sans tabulation")
            << QByteArray("12005\t15/07/2005\t1270\r\n") << 0 << QStringLiteral("12005") << QDate(2005, 7, 15)
            << 0.0 << QDate() << 0.0 << 0.0;
        QTest::newRow("trimestre plus ancien que l'IRL")
            << QByteArray("12005\t15/07/2005\t1270\t\t\r\n") << 0 << QStringLiteral("12005") << QDate(2005, 7, 15)
            << 1270.0 << QDate() << 0.0 << 0.0;
        QTest::newRow("IRL publié, ICC pas encore")
            << QByteArray("32025\t\t\t16/10/2025\t\t145.77\r\n") << 0 << QStringLiteral("32025") << QDate() << 0.0
            << QDate(2025, 10, 16) << 0.0 << 145.77;
        QTest::newRow("clé seule suivie d'une tabulation")
            << QByteArray("22025\t\r\n") << 0 << QStringLiteral("22025") << QDate() << 0.0 << QDate() << 0.0 << 0.0;
        // A line with no tab at all is corrupt, yet it still occupies position 0 with an empty
        // key, so later quarters are shifted.
        QTest::newRow("sans tabulation : corrompue, place prise")
            << QByteArray("42015\r\n") << 1 << QString() << QDate() << 0.0 << QDate() << 0.0 << 0.0;
        // An impossible date marks the line corrupt, but the fields after it are still read, as
        // the 1629 and IRL values show.
        QTest::newRow("date ICC impossible : la suite est lue")
            << QByteArray("42015\t31/02/2016\t1629\t15/01/2016\t\t125.28\r\n") << 1 << QStringLiteral("42015")
            << QDate() << 1629.0 << QDate(2016, 1, 15) << 0.0 << 125.28;
        QTest::newRow("date IRL illisible")
            << QByteArray("42015\t15/01/2016\t1629\tquinze\t\t125.28\r\n") << 1 << QStringLiteral("42015")
            << QDate(2016, 1, 15) << 1629.0 << QDate() << 0.0 << 125.28;
        // An unreadable number gives 0 without counting the line as corrupt, unlike an unreadable
        // date.
        QTest::newRow("nombre illisible vaut 0")
            << QByteArray("42015\t15/01/2016\tabc\t\t\t\r\n") << 0 << QStringLiteral("42015") << QDate(2016, 1, 15)
            << 0.0 << QDate() << 0.0 << 0.0;
        QTest::newRow("fin de ligne LF seule")
            << QByteArray("42015\t15/01/2016\t1629\t\t\t\n") << 0 << QStringLiteral("42015") << QDate(2016, 1, 15)
            << 1629.0 << QDate() << 0.0 << 0.0;
        // The last field is read even without a final line ending, so 125.28 is kept.
        QTest::newRow("sans fin de ligne finale")
            << QByteArray("42015\t15/01/2016\t1629\t15/01/2016\t\t125.28") << 0 << QStringLiteral("42015")
            << QDate(2016, 1, 15) << 1629.0 << QDate(2016, 1, 15) << 0.0 << 125.28;
        // The leading bytes must not end up in the key, which is expected to stay "42015".
        QTest::newRow("marque UTF-8 en tête")
            << QByteArray("\xEF\xBB\xBF" "42015\t15/01/2016\t1629\t\t\t\r\n") << 0 << QStringLiteral("42015")
            << QDate(2016, 1, 15) << 1629.0 << QDate() << 0.0 << 0.0;
    }
    void ligne()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(int, corrompues);
        TablesIndices t;
        const TablesIndices::Resultat r = t.lireTexte(contenu);
        QCOMPARE(r.lignesCorrompues, corrompues);
        // Every row produces exactly one entry, corrupt or not. With only one entry the
        // four-quarter mean is always 0.
        QCOMPARE(t.NombreIndices(), 1);
        QTEST(t.textind(0), "textind");
        QTEST(t.Datejo(0), "datejo");
        QTEST(t.indice(0), "indice");
        QTEST(t.DateJoIrl(0), "datejoirl");
        QTEST(t.irlA(0), "irlA");
        QTEST(t.irl(0), "irl");
        QCOMPARE(t.moyenne(0), 0.0);
    }

    void lignesSautees_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        // Empty content, blank lines and lines starting with an apostrophe add no entry and no
        // corruption.
        QTest::newRow("fichier vide") << QByteArray();
        QTest::newRow("lignes vides") << QByteArray("\r\n\r\n\n");
        QTest::newRow("commentaire avec une clé") << QByteArray("'42015\t15/01/2016\t1629\t\t\t\r\n");
        QTest::newRow("commentaires et lignes vides") << QByteArray("'Indices\r\n\r\n'Colonnes\r\n");
    }
    void lignesSautees()
    {
        QFETCH(QByteArray, contenu);
        TablesIndices t;
        const TablesIndices::Resultat r = t.lireTexte(contenu);
        QCOMPARE(r.lignesCorrompues, 0);
        QCOMPARE(t.NombreIndices(), 0);
        // On an empty table both lookups return NombreIndices(), here 0, which stands for "not
        // found".
        QCOMPARE(t.PositionTrimestre(QStringLiteral("42015")), 0);
        QCOMPARE(t.PositionDernierPublie(QDate(2030, 1, 1), true), 0);
        QCOMPARE(t.PositionDernierPublie(QDate(2030, 1, 1), false), 0);
    }

    // Une virgule finit l'enregistrement : la fin de la valeur devient une ligne
    // à part, corrompue, qui décale les trimestres suivants.
    void virguleDecimale()
    {
        QTemporaryDir d;
        // "125,28": the comma ends the record, so the IRL reads as 125 and "28" becomes a separate
        // corrupt entry at position 1. 32015 is therefore pushed to position 2.
        const QString chemin = Ecrire(d, "42015\t15/01/2016\t1629\t15/01/2016\t\t125,28\r\n"
                                         "32015\t15/10/2015\t1608\t15/10/2015\t\t125.26\r\n");
        TablesIndices t;
        DialoguesEnregistres dialogues;
        QVERIFY(ChargerIndices(t, chemin, dialogues));
        QCOMPARE(t.NombreIndices(), 3);
        QCOMPARE(t.irl(0), 125.0);
        QCOMPARE(t.textind(1), QString());
        QCOMPARE(t.textind(2), QStringLiteral("32015"));
        QCOMPARE(t.PositionTrimestre(QStringLiteral("32015")), 2);
        // The loader reports every corrupt line of a load through one message.
        QCOMPARE(dialogues.messages.size(), 1);
        VerifierMessageCorrompu(dialogues.messages[0], chemin);
    }

    void commentaireAvecVirgule()
    {
        // Même un commentaire est coupé à la virgule : la suite est une donnée.
        TablesIndices t;
        // The apostrophe makes "'Indices" a skipped comment, but the text after the comma becomes
        // one corrupt data entry.
        const TablesIndices::Resultat r = t.lireTexte("'Indices, trimestre le plus récent en premier\r\n");
        QCOMPARE(t.NombreIndices(), 1);
        QCOMPARE(r.lignesCorrompues, 1);
    }

    void moyennes_data()
    {
        QTest::addColumn<QList<double>>("indices");
        QTest::addColumn<QList<double>>("moyennes");
        // The mean at p covers entries p to p+3. For example, (100+200+300+400)/4 = 250 at p=0 and
        // (300+400+500+600)/4 = 450 at p=2. Positions 3 to 5 lack four entries, so they get 0.
        QTest::newRow("six entrées : trois moyennes")
            << QList<double>{100, 200, 300, 400, 500, 600} << QList<double>{250, 350, 450, 0, 0, 0};
        // With five entries the test expects no mean at all, not even at position 0 or 1.
        QTest::newRow("cinq entrées : aucune moyenne")
            << QList<double>{100, 200, 300, 400, 500} << QList<double>{0, 0, 0, 0, 0};
        // Un trimestre sans valeur rend inconnues les moyennes qui le comptent.
        QTest::newRow("un zéro au milieu")
            << QList<double>{100, 200, 300, 0, 500, 600, 700, 800} << QList<double>{0, 0, 0, 0, 650, 0, 0, 0};
        // Means are not rounded. For example, at p=2, (1627+1632+1625+1615)/4 = 6499/4 = 1624.75.
        QTest::newRow("valeurs non arrondies")
            << QList<double>{1629, 1608, 1627, 1632, 1625, 1615} << QList<double>{1624, 1623, 1624.75, 0, 0, 0};
    }
    void moyennes()
    {
        QFETCH(QList<double>, indices);
        QFETCH(QList<double>, moyennes);
        QByteArray contenu;
        for (qsizetype i = 0; i < indices.size(); ++i)
            contenu += LigneIcc("1" + QByteArray::number(2000 - i), QByteArray::number(indices[i]));
        TablesIndices t;
        t.lireTexte(contenu);
        QCOMPARE(t.NombreIndices(), indices.size());
        for (int p = 0; p < t.NombreIndices(); ++p) {
            QCOMPARE(t.indice(p), indices[p]);
            QCOMPARE(t.moyenne(p), moyennes[p]);
        }
    }

    void capacite()
    {
        QByteArray contenu;
        // 405 lines, keys "13000" down to "12596", ICC 1000+i. Only the first 401 are kept, so
        // four lines are over capacity.
        for (int i = 0; i < 405; ++i)
            contenu += LigneIcc("1" + QByteArray::number(3000 - i), QByteArray::number(1000 + i));
        QTemporaryDir d;
        const QString chemin = Ecrire(d, contenu);
        TablesIndices t;
        DialoguesEnregistres dialogues;
        QVERIFY(ChargerIndices(t, chemin, dialogues));
        QCOMPARE(t.NombreIndices(), 401);
        // Position 400 is the 401st line, key "1" + (3000-400) = "12600". The dropped "12599" is
        // absent, so its lookup returns NombreIndices(), 401.
        QCOMPARE(t.textind(400), QStringLiteral("12600"));
        QCOMPARE(t.PositionTrimestre(QStringLiteral("12599")), 401);
        // Les moyennes portent sur les 401 entrées gardées.
        QCOMPARE(t.moyenne(397), (1397.0 + 1398 + 1399 + 1400) / 4);
        QCOMPARE(t.moyenne(398), 0.0);
        // Les quatre lignes de trop sont signalées d'un seul message.
        QCOMPARE(dialogues.messages.size(), 1);
        VerifierMessageCorrompu(dialogues.messages[0], chemin);
        QVERIFY(dialogues.messages[0].texte.contains(QStringLiteral("ligne 402 : « 12599 01/01/2000 1401 »")));
        QVERIFY(dialogues.messages[0].texte.contains(QStringLiteral("(4 au-delà des 401 trimestres")));
    }

    // Une page HTML enregistrée sous ce nom : un seul message, qui compte les
    // lignes illisibles et montre les premières avec leur numéro.
    void unSeulMessagePourLesLignesIllisibles()
    {
        QByteArray page = "<!DOCTYPE html>\r\n<html>\r\n";
        for (int i = 0; i < 50; ++i)
            page += "<p>ligne " + QByteArray::number(i) + "</p>\r\n";
        page += "42015\t99/99/2016\t1629\t\t\t\r\n</html>\r\n";
        QTemporaryDir d;
        const QString chemin = Ecrire(d, page);
        TablesIndices t;
        DialoguesEnregistres dialogues;
        QVERIFY(ChargerIndices(t, chemin, dialogues));
        QCOMPARE(t.NombreIndices(), 54);
        QCOMPARE(dialogues.messages.size(), 1);
        const DialoguesEnregistres::Message &m = dialogues.messages[0];
        VerifierMessageCorrompu(m, chemin);
        QVERIFY2(m.texte.contains(QStringLiteral("54 lignes n'ont pas pu être lues, dont :")), qPrintable(m.texte));
        QVERIFY(m.texte.contains(QStringLiteral("\nligne 1 : « <!DOCTYPE html> »")));
        QVERIFY(m.texte.contains(QStringLiteral("\nligne 5 : « <p>ligne 2</p> »")));
        QVERIFY(!m.texte.contains(QStringLiteral("ligne 6 :")));

        // L'outil en ligne de commande garde une ligne par ligne illisible.
        DialoguesEnregistres console;
        // Passing true as the fourth argument gives one message per unreadable line, 54 in all,
        // each without the detail text.
        QVERIFY(ChargerIndices(t, chemin, console, true));
        QCOMPARE(console.messages.size(), 54);
        QCOMPARE(console.messages[0].texte, QStringLiteral("Fichier des indices corrompu"));
    }

    void numerosDesLignesIllisibles_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QList<int>>("numeros");
        QTest::newRow("CR LF") << QByteArray("'commentaire\r\n\r\n42015\r\n32015\t\t\t\t\t\r\nx\r\n") << QList<int>{3, 5};
        QTest::newRow("CR seuls") << QByteArray("'c\r\rsans\r32015\tzz\t\t\t\t\r") << QList<int>{3, 4};
        // The fragment after the comma is reported under the number of the physical line it came
        // from, 2.
        QTest::newRow("virgule : même ligne") << QByteArray("'c\n42015\t\t1\t\t\t,x\n") << QList<int>{2};
        // Une ligne démesurée n'est pas une ligne d'indices, même avec ses tabulations.
        QTest::newRow("ligne trop longue")
            << ("42015\t15/01/2016\t1629\t\t\t" + QByteArray(2000, '1') + "\r\n32015\t\t\t\t\t\r\n") << QList<int>{1};
    }
    void numerosDesLignesIllisibles()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QList<int>, numeros);
        TablesIndices t;
        const TablesIndices::Resultat r = t.lireTexte(contenu);
        QList<int> lus;
        for (const TablesIndices::LigneIllisible &l : r.illisibles)
            lus.append(l.numero);
        QCOMPARE(lus, numeros);
        QCOMPARE(r.lignesCorrompues, numeros.size());
        for (const TablesIndices::LigneIllisible &l : r.illisibles)
            QVERIFY(l.texte.size() <= 60);
    }

    // Un fichier sans trimestre ne peut servir à rien : il est signalé comme corrompu.
    void fichierSansTrimestre_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("vide") << QByteArray();
        QTest::newRow("commentaires seuls") << QByteArray("'Indices\r\n\r\n");
    }
    void fichierSansTrimestre()
    {
        QFETCH(QByteArray, contenu);
        QTemporaryDir d;
        TablesIndices t;
        DialoguesEnregistres dialogues;
        const QString chemin = Ecrire(d, contenu);
        // A file with no quarter still loads (true), but it is reported as corrupt with "aucun
        // trimestre".
        QVERIFY(ChargerIndices(t, chemin, dialogues));
        QCOMPARE(t.NombreIndices(), 0);
        QCOMPARE(dialogues.messages.size(), 1);
        VerifierMessageCorrompu(dialogues.messages[0], chemin);
        QVERIFY(dialogues.messages[0].texte.contains(QStringLiteral("aucun trimestre")));
    }

    // Un tube ou un périphérique n'est jamais ouvert (la lecture bloquerait ou
    // grossirait sans fin) ; un fichier démesuré n'est pas lu.
    void fichiersRefuses_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::newRow("tube nommé") << QStringLiteral("tube");
        QTest::newRow("/dev/zero") << QStringLiteral("zero");
        QTest::newRow("trop grand") << QStringLiteral("grand");
    }
    void fichiersRefuses()
    {
        QFETCH(QString, genre);
        QTemporaryDir d;
        QString chemin = d.filePath(QStringLiteral("INDINSEE.TXT"));
        // Creates a named pipe at the expected path through the shell. The test is skipped where
        // mkfifo fails.
        if (genre == u"tube") {
            if (::system(qPrintable(QStringLiteral("mkfifo '%1'").arg(chemin))) != 0)
                QSKIP("mkfifo indisponible");
        } else if (genre == u"zero") {
            chemin = QStringLiteral("/dev/zero");
        } else {
            QByteArray gros;
            // Appends lines until the size strictly exceeds TailleMaxFichier, so the file is just
            // over the limit.
            while (gros.size() <= TablesIndices::TailleMaxFichier)
                gros += LigneIcc("12005", "1270");
            // The return value is not needed: chemin already points to the same INDINSEE.TXT.
            Ecrire(d, gros);
        }
        QElapsedTimer chrono;
        chrono.start();
        TablesIndices t;
        DialoguesEnregistres dialogues;
        QVERIFY(!ChargerIndices(t, chemin, dialogues));
        // The elapsed time checks that neither the pipe nor /dev/zero is read until it blocks or
        // grows, since the load must be refused within 5 seconds.
        QVERIFY(chrono.elapsed() < 5000);
        QCOMPARE(t.NombreIndices(), 0);
        QCOMPARE(dialogues.messages.size(), 1);
        QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Installation incomplète, ou mauvais paramètres"));
        QVERIFY2(dialogues.messages[0].texte.contains(QStringLiteral("n'est pas lu")), qPrintable(dialogues.messages[0].texte));
        // The size limit is quoted only when the file is refused for its size.
        QCOMPARE(dialogues.messages[0].texte.contains(QStringLiteral("(au plus 2 Mo)")), genre == u"grand");
    }

    // Chaque série se lit par son nom, à la place que la table des séries lui donne.
    void seriesParNom()
    {
        TablesIndices t;
        // The first line fills both IRL columns (101.8 and 100.5). The five ICC-only lines make
        // the mean at position 0 computable.
        t.lireTexte("32005\t13/01/2006\t1278\t14/10/2005\t101.8\t100.5\r\n" + LigneIcc("22005", "1276") +
                    LigneIcc("12005", "1270") + LigneIcc("42004", "1269") + LigneIcc("32004", "1267") +
                    LigneIcc("22004", "1225"));
        QCOMPARE(SerieParNom(u"ICC"), Serie::Icc);
        QCOMPARE(SerieParNom(u"IRL 2008"), Serie::Irl2008);
        // An unknown name gives std::nullopt, so the dereferences below rely on names known to
        // SerieParNom.
        QCOMPARE(SerieParNom(u"ILC"), std::nullopt);
        QCOMPARE(t.valeur(*SerieParNom(u"ICC"), 0), 1278.0);
        QCOMPARE(t.valeur(*SerieParNom(u"ICC moyen"), 0), (1278.0 + 1276 + 1270 + 1269) / 4);
        QCOMPARE(t.valeur(*SerieParNom(u"IRL 2005"), 0), 101.8);
        QCOMPARE(t.valeur(*SerieParNom(u"IRL 2008"), 0), 100.5);
        // The mean series takes its date from the ICC publication date, and the IRL 2005 series
        // from the IRL date.
        QCOMPARE(t.datePublication(Serie::MoyenneIcc, 0), QDate(2006, 1, 13));
        QCOMPARE(t.datePublication(Serie::Irl2005, 0), QDate(2005, 10, 14));
        QCOMPARE(Description(Serie::Irl2008).idbank, u"001515333");
        QCOMPARE(Description(Serie::Icc).idbank, u"000008630");
        // Irl2005 is the only series checked here with an empty idbank.
        QVERIFY(Description(Serie::Irl2005).idbank.isEmpty());
    }

    void fichierIntrouvable_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("fichier absent") << QStringLiteral("absent/INDINSEE.TXT");
        // The row names and values cross over: an empty nom selects the directory itself, and "-"
        // selects an empty path.
        QTest::newRow("un dossier") << QString();
        QTest::newRow("chemin vide") << QStringLiteral("-");
    }
    void fichierIntrouvable()
    {
        QFETCH(QString, nom);
        QTemporaryDir d;
        const QString chemin = nom == u"-" ? QString() : nom.isEmpty() ? d.path() : d.filePath(nom);
        TablesIndices t;
        // Loading a line first shows that a failed load also empties the table (NombreIndices 0
        // below).
        t.lireTexte(LigneIcc("12005", "1270"));
        DialoguesEnregistres dialogues;
        QVERIFY(!ChargerIndices(t, chemin, dialogues));
        QCOMPARE(dialogues.messages.size(), 1);
        QCOMPARE(dialogues.messages[0].texte,
                 QStringLiteral("Fichier des indices introuvable. (Contrôler avant réinstallation la présence du "
                                "fichier INDINSEE.TXT)."));
        QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Installation incomplète, ou mauvais paramètres"));
        QCOMPARE(dialogues.messages[0].icone, Icone::Erreur);
        QCOMPARE(dialogues.messages[0].boutons, Boutons::Ok);
        QCOMPARE(t.NombreIndices(), 0);
    }

    void rechargementRemplaceTout()
    {
        TablesIndices t;
        t.lireTexte("42015\t15/01/2016\t1629\t15/01/2016\t\t125.28\r\n" + LigneIcc("32015", "1608") +
                    LigneIcc("22015", "1614") + LigneIcc("12015", "1632") + LigneIcc("42014", "1625") +
                    LigneIcc("32014", "1627"));
        QCOMPARE(t.moyenne(0), (1629.0 + 1608 + 1614 + 1632) / 4);
        // Reloading replaces everything: the empty ICC field gives 0, so the mean goes back to 0,
        // the old IRL is gone, and position 2 is now out of range.
        t.lireTexte("42015\t15/01/2016\t\t\t\t\r\n" + LigneIcc("32015", "1608"));
        QCOMPARE(t.NombreIndices(), 2);
        QCOMPARE(t.indice(0), 0.0);
        QCOMPARE(t.moyenne(0), 0.0);
        QCOMPARE(t.DateJoIrl(0), QDate());
        QCOMPARE(t.irl(0), 0.0);
        QCOMPARE(t.textind(2), QString());
        QCOMPARE(t.indice(2), 0.0);
    }

    void lecturesHorsBornes()
    {
        TablesIndices t;
        t.lireTexte("42015\t15/01/2016\t1629\t15/01/2016\t\t125.28\r\n");
        // -1, one past the single entry, and values around the 401 capacity all return empty dates
        // and zero values.
        for (int p : {-1, 1, 400, 401, 100000}) {
            QCOMPARE(t.textind(p), QString());
            QCOMPARE(t.Datejo(p), QDate());
            QCOMPARE(t.indice(p), 0.0);
            QCOMPARE(t.moyenne(p), 0.0);
            QCOMPARE(t.DateJoIrl(p), QDate());
            QCOMPARE(t.irlA(p), 0.0);
            QCOMPARE(t.irl(p), 0.0);
        }
    }

    void fichierLivre()
    {
        TablesIndices t;
        DialoguesEnregistres dialogues;
        // VARONEL_DONNEES gives the directory of the shipped data file. That file must load
        // without any message.
        QVERIFY(ChargerIndices(t, QStringLiteral(VARONEL_DONNEES "/INDINSEE.TXT"), dialogues));
        QCOMPARE(dialogues.messages.size(), 0);
        QVERIFY(t.NombreIndices() > 100);
        QCOMPARE(t.textind(0), QStringLiteral("22026"));
        QCOMPARE(t.textind(t.NombreIndices() - 1), QStringLiteral("41953"));
        // Un trimestre par ligne, sans trou : p + 4 est le même trimestre un an plus tôt.
        for (int p = 0; p + 4 < t.NombreIndices(); ++p) {
            const QString cle = t.textind(p);
            // For example, "22026" at p must be followed four places later by "22025". The first
            // digit is kept and the year is decremented.
            QCOMPARE(t.textind(p + 4), cle.left(1) + QString::number(cle.mid(1).toInt() - 1));
        }
        const int p = t.PositionTrimestre(QStringLiteral("12025"));
        // Counting down from "22026" at 0: 12026, 42025, 32025, 22025, so "12025" is at 5.
        QCOMPARE(p, 5);
        QCOMPARE(t.indice(p), 2146.0);
        QCOMPARE(t.moyenne(p), (2146.0 + 2108 + 2143 + 2205) / 4);
    }

    void positionTrimestre_data()
    {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<int>("attendu");
        QTest::newRow("le plus récent") << QStringLiteral("22025") << 0;
        QTest::newRow("plus ancien") << QStringLiteral("42024") << 2;
        // "12025" appears at positions 1 and 3, and the earlier one wins.
        QTest::newRow("premier de deux doublons") << QStringLiteral("12025") << 1;
        // A missing key, an exact-text mismatch caused by a trailing space and an empty key all
        // give NombreIndices(), here 4.
        QTest::newRow("absent") << QStringLiteral("12030") << 4;
        QTest::newRow("comparaison exacte du texte") << QStringLiteral("12025 ") << 4;
        QTest::newRow("clé vide") << QString() << 4;
    }
    void positionTrimestre()
    {
        QFETCH(QString, cle);
        QFETCH(int, attendu);
        TablesIndices t;
        t.lireTexte(LigneIcc("22025", "1") + LigneIcc("12025", "2") + LigneIcc("42024", "3") +
                    LigneIcc("12025", "4"));
        QCOMPARE(t.PositionTrimestre(cle), attendu);
    }

    void positionDernierPublie_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("habitation");
        QTest::addColumn<int>("attendu");
        // Dwelling leases use the IRL date: 15/07/2025 is before 20/07, so position 0. Commercial
        // leases use only the ICC date, and 01/09 is not yet reached, so position 1 with 01/06.
        QTest::newRow("habitation : IRL publié, ICC pas encore") << QDate(2025, 7, 20) << true << 0;
        QTest::newRow("commerce : seul l'ICC compte") << QDate(2025, 7, 20) << false << 1;
        // Publication must be strictly before the date, so on 15/07 itself the lookup falls back
        // to 15/04 at position 1.
        QTest::newRow("habitation : le jour même ne suffit pas") << QDate(2025, 7, 15) << true << 1;
        QTest::newRow("commerce : le lendemain de la parution") << QDate(2025, 9, 2) << false << 0;
        // Positions 0 and 1 have IRL dates after 02/03. Position 2 has no IRL, so its ICC date
        // 01/03 is used, giving 2.
        QTest::newRow("habitation : sans IRL, date de l'ICC") << QDate(2025, 3, 2) << true << 2;
        QTest::newRow("habitation : rien publié avant") << QDate(2025, 1, 1) << true << 4;
        // 01/03 for the commercial lease is the same day as the ICC at position 2, and position 3
        // has no date, so nothing qualifies and NombreIndices() (4) is returned.
        QTest::newRow("commerce : rien publié avant") << QDate(2025, 3, 1) << false << 4;
        QTest::newRow("date nulle") << QDate() << true << 4;
    }
    void positionDernierPublie()
    {
        QFETCH(QDate, date);
        QFETCH(bool, habitation);
        QFETCH(int, attendu);
        TablesIndices t;
        t.lireTexte("22025\t01/09/2025\t2100\t15/07/2025\t\t146.68\r\n"
                    "12025\t01/06/2025\t2146\t15/04/2025\t\t145.47\r\n"
                    "42024\t01/03/2025\t2108\t\t\t\r\n"
                    "32024\t\t\t\t\t\r\n");
        QCOMPARE(t.PositionDernierPublie(date, habitation), attendu);
    }

    void libelleTrimestre_data()
    {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("attendu");
        // The first digit of the key is the quarter and the rest is the year. 1 gets "1er", 2 to 4
        // get "2è".
        QTest::newRow("premier") << QStringLiteral("12005") << QStringLiteral("1er tr. 2005");
        QTest::newRow("deuxième") << QStringLiteral("22005") << QStringLiteral("2è tr. 2005");
        QTest::newRow("troisième") << QStringLiteral("32014") << QStringLiteral("3è tr. 2014");
        QTest::newRow("quatrième") << QStringLiteral("42015") << QStringLiteral("4è tr. 2015");
        QTest::newRow("vide") << QString() << QString();
        QTest::newRow("chiffre hors 1 à 4 : tel quel") << QStringLiteral("52005") << QStringLiteral("52005");
    }
    void libelleTrimestre()
    {
        QFETCH(QString, cle);
        QFETCH(QString, attendu);
        QCOMPARE(LibelleTrimestre(cle), attendu);
    }

    void copieDesIndices()
    {
        TablesIndices t;
        // Covers a quarter with IRL only, both IRL columns, an ICC with no date, and a non-integer
        // ICC.
        t.lireTexte("32025\t\t\t16/10/2025\t\t145.77\r\n"
                    "12025\t28/06/2025\t2146\t16/04/2025\t\t145.47\r\n"
                    "32005\t13/01/2006\t1278\t14/10/2005\t101.8\t\r\n"
                    "22005\t15/10/2005\t1276\t\t\t\r\n"
                    "12005\t\t1270.5\t\t\t\r\n");
        // One header row, then one row per entry, each ending with CR. Decimals use a comma. An
        // ICC present with a mean of 0 shows "0", while a missing ICC, IRL or date gives an empty
        // field.
        const QString attendu = QStringLiteral(
            "Trimestre\tIndice Insee\tMoyenne des 4 derniers indices\tDate de parution au Journal Officiel\t"
            "Indice de référence des loyers\tIndice de référence des loyers>02/08\t"
            "Date de parution au Journal Officiel\r"
            "3è tr. 2025\t\t\t\t\t145,77\t16/10/2025\r"
            "1er tr. 2025\t2146\t0\t28/06/2025\t\t145,47\t16/04/2025\r"
            "3è tr. 2005\t1278\t0\t13/01/2006\t101,8\t\t14/10/2005\r"
            "2è tr. 2005\t1276\t0\t15/10/2005\t\t\t\r"
            "1er tr. 2005\t1270,5\t0\t\t\t\t\r");
        QCOMPARE(TexteCopieIndices(t), attendu);
    }

    void copieAvecMoyennes()
    {
        TablesIndices t;
        t.lireTexte(LigneIcc("42015", "1629") + LigneIcc("32015", "1608") + LigneIcc("22015", "1614") +
                    LigneIcc("12015", "1632") + LigneIcc("42014", "1625") + LigneIcc("32014", "1627"));
        const QStringList lignes = TexteCopieIndices(t).split(u'\r');
        QCOMPARE(lignes.size(), 8); // en-tête, six trimestres, reste vide après le dernier CR
        // (1629+1608+1614+1632)/4 = 1620.75, shown as "1620,75".
        QCOMPARE(lignes[1], QStringLiteral("4è tr. 2015\t1629\t1620,75\t01/01/2000\t\t\t"));
        QCOMPARE(lignes[7], QString());
    }

    void copieDeTablesVides()
    {
        TablesIndices t;
        const QString texte = TexteCopieIndices(t);
        // An empty table still yields the header, ending with its single CR.
        QCOMPARE(texte.count(u'\r'), 1);
        QVERIFY(texte.endsWith(QStringLiteral("Date de parution au Journal Officiel\r")));
    }
};

VARONEL_TEST(TestTablesIndices)
#include "TestTablesIndices.moc"
