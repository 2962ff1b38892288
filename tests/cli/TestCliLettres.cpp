/*
 * Checks the letters that varonel-calcul writes as PDF: the rent revision letter and the final
 * balance letter. Each test builds a command line with Arguments and runs the tool through Lancer
 * or LancerOutil, with the configuration directory m_configuration that every run of the test
 * object shares. It then checks the exit code and the stderr text. It reads the PDF back through
 * TexteDuPdf and compares it with cells that LigneJson and LoyerMensuel take from the reference
 * JSON stored beside each sample file. Other tests cover refused letters (code 1), a failed PDF
 * write and bad arguments (code 2).
 */
#include "CheminsTests.h"
#include "FichiersEssai.h"
#include "LanceurTests.h"
#include "PdfEssai.h"
#include "ProcessusOutil.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>


using namespace Qt::StringLiterals;

// Les courriers de varonel-calcul, lus par pdftotext et comparés à la ligne
// que `varonel-calcul --json` donne du même dossier.
namespace
{

QString Exemple(const QString &nom)
{
    // Plain concatenation, so nom is a file name relative to the sample directory, with no leading
    // separator.
    return QStringLiteral(VARONEL_FIXTURES "/dossiers/") + nom;
}


// Example: Arguments({"--json"}, "X.vrn") gives ["--indices", ".../INDICES-ESSAI.TXT", "--json",
// ".../X.vrn"]. The sample file always comes last, and an empty indices falls back to the sample
// index file.
QStringList Arguments(const QStringList &options, const QString &dossier, const QString &indices = {})
{
    return QStringList{u"--indices"_s, indices.isEmpty() ? Exemple(u"INDICES-ESSAI.TXT"_s) : indices} + options +
           QStringList{Exemple(dossier)};
}

// La ligne n (à partir de 1) de l'échéancier du JSON.
QStringList LigneJson(const QString &dossier, int n)
{
    // The reference JSON has the same path as the .vrn, with every ".vrn" in the path replaced by
    // ".json".
    const QJsonObject o = QJsonDocument::fromJson(Lire(Exemple(dossier).replace(u".vrn"_s, u".json"_s))).object();
    // n is counted from 1, so row n is at index n - 1 of echeancier.lignes.
    const QJsonArray l = o[u"echeancier"_s][u"lignes"_s].toArray()[n - 1].toArray();
    QStringList cellules;
    // Each cell is read with toString, so a cell that is not a string becomes an empty string.
    for (const QJsonValue &v : l)
        cellules << v.toString();
    return cellules;
}

// Loyer du mois entier d'une ligne du JSON : celui du calcul partiel quand la période est partielle.
QString LoyerMensuel(const QStringList &ligne)
{
    // Example: a comment cell "Calcul partiel : 233,33/10x700,00" gives 700,00. A row without that
    // text gives its rent column, index 5.
    const auto m = QRegularExpression(u"Calcul partiel : [\\d,]+/\\d+x([\\d,]+)"_s).match(ligne[9]);
    return m.hasMatch() ? m.captured(1) : ligne[5];
}

} // namespace

class TestCliLettres : public QObject
{
    Q_OBJECT
    QTemporaryDir m_configuration;

    // Every run made this way uses the shared configuration directory and sansAffichage.
    // pdfImpossible and usage call LancerOutil directly because they add other options.
    ExecutionOutil Lancer(const QStringList &arguments)
    {
        return LancerOutil(arguments, {.configuration = m_configuration.path(), .sansAffichage = true});
    }

private slots:
    // La lettre de révision : trimestres, valeurs des deux indices, loyers avant
    // et après et date d'effet, ceux de la ligne du JSON.
    void revision_data()
    {
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<int>("ligne"); // 0 : sans --ligne
        // The JSON row that the letter must match. It is equal to ligne when ligne is given;
        // otherwise it is the row the tool picks by itself, 53 for the Martin sample.
        QTest::addColumn<int>("attendue");
        QTest::addColumn<QString>("trimestres"); // « ancien|nouveau », vide : non vérifiés
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("phrase"); // ce que la ligne a de particulier
        // Instance du 15/09/2020 : la révision du 15/01/2020, sur une période partielle.
        QTest::newRow("habitation, révision par défaut")
            << u"Martin-prescription.vrn"_s << 0 << 53 << u"3e trimestre 2018|3e trimestre 2019"_s
            << u"article 17-1 de la loi n° 89-462 du 6 juillet 1989"_s << u"révision annuelle de votre loyer"_s;
        // Here --ligne 37 is passed and the same row 37 is expected.
        QTest::newRow("commercial triennal") << u"Boulangerie-triennal.vrn"_s << 37 << 37
                                             << u"4e trimestre 2009|4e trimestre 2012"_s
                                             << u"article L145-38 du code de commerce"_s
                                             << u"révision triennale de votre loyer"_s;
        // L'ICC baisse (1639 → 1629) et le bail dit « augmenté » : le loyer reste 1631,39.
        QTest::newRow("clause d'augmentation")
            << u"Boulangerie-triennal.vrn"_s << 73 << 73 << u"4e trimestre 2012|4e trimestre 2015"_s
            << u"article L145-38 du code de commerce"_s << u"« augmenté », le loyer en vigueur est maintenu"_s;
        // Révision de 2002 avec la moyenne de l'ICC, le loyer déjà passé à l'euro en janvier.
        QTest::newRow("moyenne de l'ICC") << u"Dupont-francs-2002.vrn"_s << 37 << 37 << QString()
                                          << u"article 17-1"_s
                                          << u"la moyenne sur quatre trimestres de l'indice du coût de la construction"_s;
    }
    void revision()
    {
        QFETCH(QString, dossier);
        QFETCH(int, ligne);
        QFETCH(int, attendue);
        QFETCH(QString, trimestres);
        QFETCH(QString, article);
        QFETCH(QString, phrase);
        QTemporaryDir sortie;
        const QString pdf = sortie.filePath(u"revision.pdf"_s);
        // --ligne is added only when ligne > 0, so the row 0 case tests the tool's default choice
        // of revision.
        QStringList options{u"--lettre"_s, u"revision"_s, u"--pdf"_s, pdf};
        if (ligne > 0)
            options << u"--ligne"_s << QString::number(ligne);
        const ExecutionOutil s = Lancer(Arguments(options, dossier));
        // stderr is compared as text first, so a failing run shows its message before the exit
        // code is checked.
        QCOMPARE(QString::fromUtf8(s.erreurs), QString());
        QCOMPARE(s.code, 0);
        // With --pdf, the letter goes to the file only and nothing goes to stdout.
        QCOMPARE(s.sortie, QByteArray());
        const QString texte = TexteDuPdf(pdf);

        const QStringList json = LigneJson(dossier, attendue);
        // The row before the revision gives the rent that was in force before it.
        const QStringList avant = LigneJson(dossier, attendue - 1);
        // Column 9 holds a text such as "Coeff. IRL :129,99/128,45": capture 1 is the new index
        // value and capture 2 is the previous one.
        const auto coeff = QRegularExpression(u"Coeff\\. [A-Z]+ :([\\d,]+)/([\\d,]+)"_s).match(json[9]);
        QVERIFY2(coeff.hasMatch(), qPrintable(json[9]));
        const QString nouveau = coeff.captured(1), ancien = coeff.captured(2);
        QStringList q = trimestres.split(u'|');
        // The trailing space joins quarter and value, as in "3e trimestre 2018 128,45". When
        // trimestres is empty, both index lines shrink to their labels and the values are checked
        // alone just below.
        const QString qAncien = trimestres.isEmpty() ? QString() : q[0] + u' ';
        const QString qNouveau = trimestres.isEmpty() ? QString() : q[1] + u' ';
        // Each string only has to appear somewhere in the PDF text. The formula line is checked as
        // old rent × new index ÷ old index.
        const QStringList attendus{
            u"Objet : Révision du loyer"_s,
            u"Indice précédent, "_s + qAncien + (trimestres.isEmpty() ? QString() : ancien),
            u"Nouvel indice, "_s + qNouveau + (trimestres.isEmpty() ? QString() : nouveau),
            ancien,
            nouveau,
            u"Loyer mensuel avant révision "_s + LoyerMensuel(avant) + u' ' + avant[6],
            u"Loyer mensuel révisé, à compter du "_s + json[10] + u' ' + LoyerMensuel(json) + u' ' + json[6],
            LoyerMensuel(avant) + u" × "_s + nouveau + u" ÷ "_s + ancien,
            article,
            phrase,
            u"page 1 / 1"_s,
        };
        // On failure, the message shows the missing string and then the whole PDF text.
        for (const QString &a : attendus)
            QVERIFY2(texte.contains(a), qPrintable(a + u"\n--- dans ---\n"_s + texte));
    }

    // Les termes du droit en vigueur : l'ILC d'un bail commercial, et le gel d'un
    // logement classé G (contrat renouvelé le 01/09/2022, après le 24/08/2022).
    // La lettre suit la ligne que --json donne du même dossier.
    void termesDuDroit_data()
    {
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QByteArray>("termes");
        QTest::addColumn<QString>("marque"); // début du commentaire de la ligne choisie
        QTest::newRow("ILC") << u"Boulangerie-triennal.vrn"_s << QByteArray("INDICE=ILC\r\n") << u"Coeff. ILC :"_s;
        QTest::newRow("gel, classe G") << u"Martin-prescription.vrn"_s
                                       << QByteArray("DPE=G\r\nCONCLUSION=01/09/2022\r\n")
                                       << u"Gel du loyer : logement classé G"_s;
    }
    void termesDuDroit()
    {
        QFETCH(QString, dossier);
        QFETCH(QByteArray, termes);
        QFETCH(QString, marque);
        QTemporaryDir d;
        // Les indices d'essai et, à côté, les séries ajoutées depuis (ILC...).
        const QString indices = d.filePath(u"INDINSEE.TXT"_s);
        QVERIFY(Ecrire(indices, Lire(Exemple(u"INDICES-ESSAI.TXT"_s))));
        QVERIFY(Ecrire(d.filePath(u"INDSERIES.TXT"_s), Lire(QStringLiteral(VARONEL_SOURCES "/data/INDSERIES.TXT"))));
        // Splitting on '\n' leaves '\r' at the end of each line, so every replacement line also
        // ends with '\r'.
        QList<QByteArray> lignes = Lire(Exemple(dossier)).split('\n');
        if (dossier.startsWith(u"Martin"_s)) {
            // Bail prolongé jusqu'en 2024, instance au 15/09/2024, sans loyer réglé.
            lignes[7] = " 67 \r";
            lignes[22] = " 67 \r";
            // The sample is cut to 24 lines and four lines are added. The last one is empty, so
            // the join ends with '\n' and termes start on their own line.
            lignes = lignes.mid(0, 24) + QList<QByteArray>{" 0 \r", "0,00\r", "\x80\r", ""};
        }
        const QString vrn = d.filePath(u"Dossier.vrn"_s);
        // termes are key=value lines added after the last line of the sample.
        QVERIFY(Ecrire(vrn, lignes.join('\n') + termes));

        // The --json run comes first, to find which row number to ask the letter for.
        const ExecutionOutil j = Lancer({u"--indices"_s, indices, u"--json"_s, vrn});
        QCOMPARE(j.code, 0);
        const QJsonArray tempo = QJsonDocument::fromJson(j.sortie).object()[u"echeancier"_s][u"lignes"_s].toArray();
        // n stays 0 when no row matches. Otherwise it holds the 1-based number of the first row
        // whose comment starts with marque and does not contain "indice inconnu".
        int n = 0;
        // La première ligne marquée dont l'indice est connu.
        for (int i = 0; i < tempo.size() && n == 0; ++i) {
            const QString commentaire = tempo[i].toArray()[9].toString();
            if (commentaire.startsWith(marque) && !commentaire.contains(u"indice inconnu"_s))
                n = i + 1;
        }
        // n must be greater than 1, because row n - 1 is read as the rent before the revision.
        QVERIFY2(n > 1, qPrintable(QString::fromUtf8(j.sortie.left(400))));
        // k is 1-based, like the --ligne numbers.
        const auto cellules = [&tempo](int k) {
            QStringList c;
            for (const QJsonValue &v : tempo[k - 1].toArray())
                c << v.toString();
            return c;
        };
        const QStringList json = cellules(n), avant = cellules(n - 1);

        const QString pdf = d.filePath(u"lettre.pdf"_s);
        const ExecutionOutil s = Lancer({u"--indices"_s, indices, u"--lettre"_s, u"revision"_s, u"--ligne"_s,
                                         QString::number(n), u"--pdf"_s, pdf, vrn});
        QCOMPARE(QString::fromUtf8(s.erreurs), QString());
        QCOMPARE(s.code, 0);
        const QString texte = TexteDuPdf(pdf);
        QStringList attendus;
        // In the freeze case, the letter announces an unrevised rent, and the monthly rent of row
        // n must equal that of row n - 1.
        if (marque.startsWith(u"Gel"_s)) {
            attendus << u"Objet : Loyer non révisé"_s << u"classé G au diagnostic de performance énergétique"_s
                     << u"Loyer mensuel en vigueur "_s + LoyerMensuel(avant) + u" €"_s
                     << u"Loyer mensuel à compter du "_s + json[10] + u' ' + LoyerMensuel(json) + u" €"_s;
            QCOMPARE(LoyerMensuel(json), LoyerMensuel(avant));
        } else {
            // The ILC values printed in the letter must be the two values from the row's "Coeff.
            // ILC :new/previous" comment.
            const auto coeff = QRegularExpression(u"Coeff\\. ILC :([\\d,]+)/([\\d,]+)"_s).match(json[9]);
            QVERIFY2(coeff.hasMatch(), qPrintable(json[9]));
            attendus << u"l'indice des loyers commerciaux (ILC)"_s
                     << u"Indice précédent, 4e trimestre 2012 "_s + coeff.captured(2)
                     << u"Nouvel indice, 4e trimestre 2015 "_s + coeff.captured(1)
                     << u"Loyer mensuel avant révision "_s + LoyerMensuel(avant) + u" €"_s
                     << u"Loyer mensuel révisé, à compter du "_s + json[10] + u' ' + LoyerMensuel(json) + u" €"_s
                     << u"articles L145-34 et L145-38 du code de commerce"_s;
        }
        for (const QString &a : attendus)
            QVERIFY2(texte.contains(a), qPrintable(a + u"\n--- dans ---\n"_s + texte));
        // Only in the ILC case: row 37 (index 36) must show an unknown index, and asking for its
        // letter must fail with code 1.
        if (marque.startsWith(u"Coeff"_s)) {
            // L'ILC du 4e trimestre 2009 n'est pas dans les séries : la révision de 2013 n'a pas de lettre.
            QVERIFY(tempo[36].toArray()[9].toString().startsWith(u"Coeff. ILC : 1 (indice inconnu)"_s));
            const ExecutionOutil r = Lancer({u"--indices"_s, indices, u"--lettre"_s, u"revision"_s, u"--ligne"_s,
                                             u"37"_s, u"--pdf"_s, pdf, vrn});
            QCOMPARE(r.code, 1);
            // The expected message is compared as UTF-8 bytes, so "é" is written as its two bytes.
            QVERIFY(r.erreurs.startsWith("La r\xc3\xa9vision de la ligne 37 n'a pas d'indice connu"));
        }
    }

    // Les parties du fichier (Windows-1252, « \n » pour un saut de ligne) sur la
    // lettre ; le locataire créancier écrit au bailleur ; une adresse vide laisse
    // ses lignes à remplir.
    void parties()
    {
        QTemporaryDir d;
        const QString vrn = d.filePath(u"Martin.vrn"_s);
        // The added parties are Windows-1252 bytes, and a literal backslash-n inside the address
        // marks a line break. The letter must show them as É, É and â, on separate lines.
        QVERIFY(Ecrire(vrn, Lire(Exemple(u"Martin-prescription.vrn"_s)) +
                                "BAILLEUR_NOM=SCI Les \xC9rables\r\n"
                                "BAILLEUR_ADRESSE=3 rue de l'\xC9glise\\nB\xE2timent B\\n69001 Lyon\r\n"
                                "LOCATAIRE_NOM=Mme Martin\r\n"
                                "LIEU_REDACTION=Villeurbanne\r\n"));
        const QString pdf = d.filePath(u"solde.pdf"_s);
        const ExecutionOutil s = Lancer({u"--indices"_s, Exemple(u"INDICES-ESSAI.TXT"_s), u"--lettre"_s, u"solde"_s,
                                         u"--pdf"_s, pdf, vrn});
        QCOMPARE(QString::fromUtf8(s.erreurs), QString());
        QCOMPARE(s.code, 0);
        // Only the first page is read here; it holds the letter itself.
        const QString lettre = TexteDuPdf(pdf, 1);
        // A run of dots stands for each field the file leaves empty.
        const QString points = u".................................................."_s;
        // Le locataire doit : le bailleur écrit, son bloc d'abord.
        QVERIFY2(lettre.startsWith(u"SCI Les Érables 3 rue de l'Église Bâtiment B 69001 Lyon Mme Martin "_s + points +
                                   u' ' + points + u" Villeurbanne, le "_s),
                 qPrintable(lettre.left(300)));
        // The rented premises are not given in the file, so the letter leaves that field as dots.
        QVERIFY(lettre.contains(u"Local loué : "_s + points));
    }

    // La lettre du solde : la somme du JSON, puis l'état complet sur les pages suivantes.
    void solde()
    {
        QTemporaryDir sortie;
        const QString pdf = sortie.filePath(u"solde.pdf"_s);
        const ExecutionOutil s =
            Lancer(Arguments({u"--lettre"_s, u"solde"_s, u"--pdf"_s, pdf}, u"Martin-prescription.vrn"_s));
        QCOMPARE(QString::fromUtf8(s.erreurs), QString());
        QCOMPARE(s.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(Lire(Exemple(u"Martin-prescription.json"_s))).object();
        const QString total = o[u"solde"_s][u"totalEcart"_s].toString();
        // Pins the reference total, so the literal 95,88 in the page checks below refers to the
        // same amount.
        QCOMPARE(total, u"95,88"_s);
        const int pages = PagesDuPdf(pdf);
        // Page 1 is the letter and the full statement starts on page 2, so at least two pages are
        // needed.
        QVERIFY(pages >= 2);
        const QString lettre = TexteDuPdf(pdf, 1);
        QVERIFY2(lettre.contains(u"Somme due par le locataire "_s + total + u" €"_s), qPrintable(lettre));
        QVERIFY(lettre.contains(u"Objet : Solde de tous comptes"_s));
        QVERIFY(lettre.contains(u"du 15/01/2016 au "_s));
        QVERIFY(lettre.contains(u"Loyers trop versés prescrits avant le 15/09/2017"_s));
        // The table header must appear only on the statement pages, not in the letter.
        QVERIFY(!lettre.contains(u"Période Loyer max."_s));
        const QString etat = TexteDuPdf(pdf, 2);
        QVERIFY2(etat.startsWith(u"Bail d'habitation Somme due par le locataire : 95,88 €"_s), qPrintable(etat));
        QVERIFY(etat.contains(u"Période Loyer max. Loyer réglé Ecart Commentaires"_s));
        QVERIFY(TexteDuPdf(pdf, pages).contains(u"Total retenu 95,88 €"_s));
        // arg fills both %1 markers, so the last page must read "page N / N".
        QVERIFY(TexteDuPdf(pdf, pages).contains(u"page %1 / %1"_s.arg(pages)));
    }

    // Pas de lettre : message clair, code 1, et aucun fichier écrit.
    void refus_data()
    {
        QTest::addColumn<QStringList>("options");
        // When true, the index file is rewritten without the third-quarter 2019 value before the
        // run.
        QTest::addColumn<bool>("sansTroisiemeTrimestre2019");
        QTest::addColumn<QString>("message");
        QTest::newRow("pas une ligne de révision")
            << QStringList{u"--ligne"_s, u"2"_s} << false << u"La ligne 2 n'est pas une ligne de révision du loyer"_s;
        QTest::newRow("au-delà de l'échéancier")
            << QStringList{u"--ligne"_s, u"500"_s} << false << u"La ligne 500 n'est pas une ligne de révision du loyer"_s;
        QTest::newRow("pas un nombre") << QStringList{u"--ligne"_s, u"x"_s} << false
                                       << u"La ligne x n'est pas un numéro de ligne"_s;
        QTest::newRow("révision prescrite")
            << QStringList{u"--ligne"_s, u"14"_s} << false
            << u"La révision de la ligne 14 est prescrite : elle ne peut plus être réclamée"_s;
        // Sans l'IRL du 3e trimestre 2019, la révision de 2020 garde le loyer.
        QTest::newRow("indice inconnu")
            << QStringList{} << true
            << u"La révision de la ligne 53 n'a pas d'indice connu : le loyer n'a pas pu être révisé, aucun "
               "courrier n'est possible"_s;
    }
    void refus()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, sansTroisiemeTrimestre2019);
        QFETCH(QString, message);
        QTemporaryDir dossier;
        QString indices;
        // The whole line that begins with the key "32019\t" is removed, newline included. debut >
        // 0 checks that the key was found.
        if (sansTroisiemeTrimestre2019) {
            indices = dossier.filePath(u"INDICES.TXT"_s);
            QByteArray texte = Lire(Exemple(u"INDICES-ESSAI.TXT"_s));
            const qsizetype debut = texte.indexOf("32019\t");
            QVERIFY(debut > 0);
            texte.remove(debut, texte.indexOf('\n', debut) - debut + 1);
            QVERIFY(Ecrire(indices, texte));
        }
        const QString pdf = dossier.filePath(u"lettre.pdf"_s);
        const ExecutionOutil s = Lancer(
            Arguments(QStringList{u"--lettre"_s, u"revision"_s, u"--pdf"_s, pdf} + options,
                      u"Martin-prescription.vrn"_s, indices));
        QCOMPARE(s.code, 1);
        QCOMPARE(QString::fromUtf8(s.erreurs), message + u'\n');
        // A refused letter must not create the PDF file.
        QVERIFY(!QFile::exists(pdf));
    }

#ifdef Q_OS_LINUX
    // Disque plein pendant l'écriture : code 1, et le PDF d'avant reste tel quel.
    void pdfImpossible()
    {
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(u"lettre.pdf"_s);
        // Puts an existing file in place of the target, so the test can check that it survives the
        // failed write.
        QVERIFY(Ecrire(pdf, "%PDF ancien"));
        // The run is launched with FichiersBornes(4096) as avantLancement, and under that setting
        // the PDF write is expected to fail.
        const ExecutionOutil s = LancerOutil(
            Arguments({u"--lettre"_s, u"solde"_s, u"--pdf"_s, pdf}, u"Martin-prescription.vrn"_s),
            {.configuration = m_configuration.path(), .sansAffichage = true, .avantLancement = FichiersBornes(4096)});
        QCOMPARE(s.code, 1);
        QCOMPARE(QString::fromUtf8(s.erreurs), u"Le fichier PDF "_s + pdf + u" n'a pas pu être écrit\n"_s);
        QCOMPARE(Lire(pdf), QByteArray("%PDF ancien"));
        // The listing includes hidden files, so a leftover temporary file next to the PDF would
        // make this check fail.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList(u"lettre.pdf"_s));
    }
#endif

    // Arguments faux : l'usage, code 2.
    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("lettre inconnue") << QStringList{u"--lettre"_s, u"relance"_s, u"--pdf"_s, u"x.pdf"_s,
                                                        Exemple(u"Martin-prescription.vrn"_s)};
        // Without --pdf, a letter request is a usage error.
        QTest::newRow("sans --pdf") << QStringList{u"--lettre"_s, u"solde"_s, Exemple(u"Martin-prescription.vrn"_s)};
        // --ligne is accepted only for the revision letter.
        QTest::newRow("--ligne pour le solde")
            << QStringList{u"--lettre"_s, u"solde"_s, u"--ligne"_s, u"3"_s, u"--pdf"_s, u"x.pdf"_s,
                           Exemple(u"Martin-prescription.vrn"_s)};
        QTest::newRow("deux dossiers") << QStringList{u"--lettre"_s, u"solde"_s, u"--pdf"_s, u"x.pdf"_s,
                                                      Exemple(u"Martin-prescription.vrn"_s),
                                                      Exemple(u"Dupont-francs-2002.vrn"_s)};
        QTest::newRow("--json en plus") << QStringList{u"--lettre"_s, u"solde"_s, u"--json"_s, u"--pdf"_s,
                                                       u"x.pdf"_s, Exemple(u"Martin-prescription.vrn"_s)};
    }
    void usage()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dossier;
        // The working directory is the empty temporary directory, so a relative x.pdf would be
        // created there.
        const ExecutionOutil s = LancerOutil(
            arguments, {.configuration = m_configuration.path(), .travail = dossier.path(), .sansAffichage = true});
        QCOMPARE(s.code, 2);
        QVERIFY(s.erreurs.startsWith("Usage : varonel-calcul [--indices FICHIER] --lettre"));
        // After a usage error, the working directory must still be empty, which shows that no PDF
        // was written.
        QVERIFY(QDir(dossier.path()).isEmpty());
    }
};

VARONEL_TEST(TestCliLettres)
#include "TestCliLettres.moc"
