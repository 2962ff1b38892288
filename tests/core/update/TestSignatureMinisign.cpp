/*
 * Tests that Minisign::Verifier accepts only well-formed minisign signatures in the prehashed ED
 * format, and that it turns each defect into its own Verdict. verifier runs on fixture files;
 * signaturesDeLOutil runs on signatures made during the run by OutilMinisign::Commun(), and it
 * cross-checks the valid ones with that tool. signaturesDeLessai does the same with CleEssai. The
 * helpers rewrite one of the four lines of a signature, or the bytes decoded from its base64 line,
 * so that each row changes a single thing.
 */
#include "CheminsTests.h"
#include "LanceurTests.h"
#include "SignatureEssai.h"
#include "update/SignatureMinisign.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

namespace {
QByteArray Fixture(const char *nom)
{
    // Fixtures live under the maj subfolder of VARONEL_FIXTURES; a missing one aborts the whole
    // run instead of failing a single row.
    QFile f(QStringLiteral(VARONEL_FIXTURES "/maj/") + QString::fromLatin1(nom));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture absente : %s", nom);
    return f.readAll();
}

// Change la ligne n (0 à 3) d'un fichier de signature.
QByteArray AvecLigne(const QByteArray &signature, int n, const QByteArray &ligne)
{
    // split keeps the empty piece after a final LF, so join gives back the trailing newline
    // unchanged.
    QList<QByteArray> lignes = signature.split('\n');
    lignes[n] = ligne;
    return lignes.join('\n');
}

// Ligne 2 décodée, changée par f, réencodée.
template<typename F>
QByteArray AvecCorps(const QByteArray &signature, F f)
{
    QByteArray corps = QByteArray::fromBase64(signature.split('\n').at(1));
    f(corps);
    return AvecLigne(signature, 1, corps.toBase64());
}
} // namespace

using Minisign::Verdict;
// Needed so that addColumn<Verdict> and QFETCH can store the enum in test data.
Q_DECLARE_METATYPE(Minisign::Verdict)

class TestSignatureMinisign : public QObject
{
    Q_OBJECT
    OutilMinisign &m_outil = OutilMinisign::Commun();

private slots:
    void verifier_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<Verdict>("verdict");

        const QByteArray maj = Fixture("Varonel.maj");
        const QByteArray sig = Fixture("Varonel.maj.minisig");
        // Only the base64 second line of cle.pub is taken, as a bare key; the row at 63 checks
        // that the full two-line file works too.
        const QString cle = QString::fromLatin1(Fixture("cle.pub")).split(u'\n').at(1);
        QByteArray unOctet = maj;
        // Flips the low bit of byte 2, so maj must be at least three bytes long.
        unOctet[2] = static_cast<char>(unOctet[2] ^ 0x01);

        QTest::newRow("ED de l'outil minisign") << maj << sig << cle << Verdict::Valide;
        QTest::newRow("Ed ancien de l'outil minisign") << maj << Fixture("Varonel.maj.ancien.minisig") << cle
                                                       << Verdict::AncienFormat;
        QTest::newRow("fichier .pub entier") << maj << sig << QString::fromLatin1(Fixture("cle.pub"))
                                             << Verdict::Valide;
        QTest::newRow("signé par une autre clé") << maj << Fixture("Varonel.maj.autre.minisig") << cle
                                                 << Verdict::AutreCle;
        QTest::newRow("vérifié avec une autre clé")
            << maj << sig << QString::fromLatin1(Fixture("autre.pub")).split(u'\n').at(1) << Verdict::AutreCle;
        QTest::newRow("un octet changé") << unOctet << sig << cle << Verdict::ContenuFalsifie;
        // The legacy verdict wins over the changed content, so the format is refused before any
        // content check.
        QTest::newRow("un octet changé, ancien format") << unOctet << Fixture("Varonel.maj.ancien.minisig") << cle
                                                        << Verdict::AncienFormat;
        QTest::newRow("un octet de plus") << maj + '\n' << sig << cle << Verdict::ContenuFalsifie;
        QTest::newRow("contenu vide") << QByteArray() << sig << cle << Verdict::ContenuFalsifie;
        QTest::newRow("commentaire signé changé")
            << maj << AvecLigne(sig, 2, "trusted comment: timestamp:1772323200\tversion:9.9.9") << cle
            << Verdict::CommentaireFalsifie;
        // The global signature covers the signature together with the trusted comment, so taking
        // it from another file makes the comment check fail.
        QTest::newRow("signature globale d'une autre signature")
            << maj << AvecLigne(sig, 3, Fixture("Varonel.maj.ancien.minisig").split('\n').at(3)) << cle
            << Verdict::CommentaireFalsifie;
        // Turning ED into Ed gives the legacy format, not an unreadable one, so the tag is read
        // before anything is verified.
        QTest::newRow("algorithme échangé") << maj << AvecCorps(sig, [](QByteArray &c) { c[1] = 'd'; }) << cle
                                            << Verdict::AncienFormat;
        QTest::newRow("algorithme inconnu") << maj << AvecCorps(sig, [](QByteArray &c) { c[1] = 'X'; }) << cle
                                            << Verdict::SignatureIllisible;
        QTest::newRow("identifiant de clé changé")
            << maj << AvecCorps(sig, [](QByteArray &c) { c[3] = static_cast<char>(c[3] ^ 0x10); }) << cle
            << Verdict::AutreCle;
        QTest::newRow("signature vide") << maj << QByteArray() << cle << Verdict::SignatureIllisible;
        QTest::newRow("page HTML à la place de la signature")
            << maj << QByteArray("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html>Not Found</html>\n")
            << cle << Verdict::SignatureIllisible;
        // Keeps only the untrusted comment and the base64 line, with no trusted comment or global
        // signature.
        QTest::newRow("signature tronquée") << maj << sig.left(sig.indexOf("trusted")) << cle
                                            << Verdict::SignatureIllisible;
        QByteArray abime = sig.split('\n').at(1);
        // An asterisk is outside the base64 alphabet, so decoding must be refused rather than
        // skipped over.
        abime[5] = '*';
        QTest::newRow("base64 abîmé") << maj << AvecLigne(sig, 1, abime) << cle
                                      << Verdict::SignatureIllisible;
        QTest::newRow("sans clé intégrée") << maj << sig << QString() << Verdict::CleIllisible;
        QTest::newRow("clé illisible") << maj << sig << QStringLiteral("RWQ-pas-une-cle") << Verdict::CleIllisible;
    }
    void verifier()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QByteArray, signature);
        QFETCH(QString, cle);
        QFETCH(Verdict, verdict);
        // The sentinel shows that Verifier writes the comment only on Valide; any other verdict
        // must leave it as it was.
        QString commentaire = QStringLiteral("inchangé");
        QCOMPARE(Minisign::Verifier(contenu, signature, cle, &commentaire), verdict);
        if (verdict == Verdict::Valide)
            QCOMPARE(Minisign::ChampCommentaire(commentaire, QStringLiteral("timestamp")), u"1772323200");
        else
            QCOMPARE(commentaire, u"inchangé");
    }

    // Signatures faites par l'outil pendant l'essai, avec une clé faite pour lui.
    void signaturesDeLOutil_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<Verdict>("verdict");

        // The tool must be present because every row below is produced by it.
        QVERIFY2(m_outil.pret(), "minisign manque : scripts/dependances.sh l'installe");
        const QByteArray fichier("1.2.0\r\n01/03/2026\r\n");
        const QByteArray sig = m_outil.signer(fichier, QStringLiteral("version:1.2.0\tfichier:Varonel.maj"));
        QVERIFY(!sig.isEmpty());
        // In the ED format the Ed25519 signature covers this BLAKE2b-512 hash of the file, not the
        // file itself.
        const QByteArray empreinte = QCryptographicHash::hash(fichier, QCryptographicHash::Blake2b_512);
        // 64 bytes, so the hash can pass for a full content whose raw legacy signature would check
        // out.
        QCOMPARE(empreinte.size(), 64);

        QTest::newRow("ED de l'outil") << fichier << sig << Verdict::Valide;
        // L'attaque : "ED" réétiqueté "Ed" fait passer les 64 octets de l'empreinte pour
        // le fichier signé, avec son commentaire signé.
        QTest::newRow("ED réétiqueté Ed, l'empreinte pour contenu")
            << empreinte << AvecCorps(sig, [](QByteArray &c) { c[1] = 'd'; }) << Verdict::AncienFormat;
        // The last argument asks the tool for its legacy format.
        QTest::newRow("ancien format de l'outil (-l)")
            << fichier << m_outil.signer(fichier, QStringLiteral("version:1.2.0"), QStringLiteral("cle"), true)
            << Verdict::AncienFormat;

        // La disposition en quatre lignes : fins CR LF ou LF, et rien d'autre.
        QByteArray crlf = sig;
        crlf.replace("\n", "\r\n");
        QTest::newRow("fins de ligne CR LF") << fichier << crlf << Verdict::Valide;
        // Assumes the tool ends its output with LF; without it the last line is still accepted.
        QTest::newRow("sans fin de ligne finale") << fichier << sig.chopped(1) << Verdict::Valide;
        const QList<QByteArray> l = sig.split('\n');
        const auto avec = [&l](int n, const QByteArray &ligne) {
            QList<QByteArray> m = l;
            m[n] = ligne;
            return m.join('\n');
        };
        // The rows from here on expect whitespace to be taken literally: any extra blank, tab or
        // empty line makes the signature unreadable.
        QTest::newRow("espace après le base64") << fichier << avec(1, l.at(1) + ' ') << Verdict::SignatureIllisible;
        QTest::newRow("tabulation avant le base64") << fichier << avec(1, '\t' + l.at(1))
                                                    << Verdict::SignatureIllisible;
        QTest::newRow("espace après la signature globale") << fichier << avec(3, l.at(3) + ' ')
                                                           << Verdict::SignatureIllisible;
        // Joined with LF, this becomes a space before CR LF, which the CR LF rule at 140 does not
        // cover.
        QTest::newRow("CR LF après un blanc") << fichier << avec(1, l.at(1) + " \r") << Verdict::SignatureIllisible;
        QTest::newRow("ligne vide avant le base64") << fichier << avec(0, l.at(0) + '\n')
                                                    << Verdict::SignatureIllisible;
        // One extra LF adds a fifth, empty line.
        QTest::newRow("ligne vide à la fin") << fichier << sig + '\n' << Verdict::SignatureIllisible;
        QTest::newRow("CR seul au lieu de LF") << fichier << QByteArray(sig).replace('\n', '\r')
                                               << Verdict::SignatureIllisible;
        // The untrusted comment is unsigned, yet a line this long is still refused.
        QTest::newRow("commentaire non signé de 1100 octets")
            << fichier << avec(0, "untrusted comment: " + QByteArray(1100, 'x')) << Verdict::SignatureIllisible;
    }
    void signaturesDeLOutil()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QByteArray, signature);
        QFETCH(Verdict, verdict);
        QString commentaire;
        QCOMPARE(Minisign::Verifier(contenu, signature, m_outil.clePublique(QStringLiteral("cle")), &commentaire),
                 verdict);
        if (verdict == Verdict::Valide) {
            // The fichier field comes from the trusted comment passed to signer at 123.
            QCOMPARE(Minisign::ChampCommentaire(commentaire, QStringLiteral("fichier")), u"Varonel.maj");
            // Ce qui se vérifie ici se vérifie aussi avec l'outil de l'éditeur.
            QVERIFY(m_outil.verifier(contenu, signature));
        }
    }

    void champsDuCommentaire()
    {
        // Fields are key:value pairs separated by a tab or a space.
        const QString c = QStringLiteral("timestamp:1772323200\tversion:1.2.0 file:varonel");
        QCOMPARE(Minisign::ChampCommentaire(c, QStringLiteral("version")), u"1.2.0");
        QCOMPARE(Minisign::ChampCommentaire(c, QStringLiteral("file")), u"varonel");
        // A key must match whole; a prefix such as versio finds nothing.
        QCOMPARE(Minisign::ChampCommentaire(c, QStringLiteral("versio")), QString());
        // Text with no key:value pair yields an empty string.
        QCOMPARE(Minisign::ChampCommentaire(QStringLiteral("signé le 1er mars"), QStringLiteral("version")),
                 QString());
    }

    // La signature faite par libsodium pour les essais suit le format de minisign : le
    // programme la lit comme celles de l'outil, et refuse l'ancien format de même.
    void signaturesDeLessai_data()
    {
        QTest::addColumn<bool>("ancien");
        QTest::newRow("ED") << false;
        QTest::newRow("Ed") << true;
    }
    void signaturesDeLessai()
    {
        QFETCH(bool, ancien);
        const CleEssai cle, autre;
        // The explicit length keeps the bytes after the NUL, so the content is 15 bytes long.
        const QByteArray contenu("contenu\x00binaire", 15);
        const QByteArray sig = cle.signer(contenu, "version:1.2.0", ancien);
        QString commentaire;
        QCOMPARE(Minisign::Verifier(contenu, sig, cle.ligne(), &commentaire),
                 ancien ? Verdict::AncienFormat : Verdict::Valide);
        // A legacy signature gets no further checks, as its comment is never written.
        if (ancien)
            return;
        QCOMPARE(commentaire, u"version:1.2.0");
        // Left out here, the comment pointer is optional.
        QCOMPARE(Minisign::Verifier(contenu, sig, autre.ligne()), Verdict::AutreCle);
        // Dropping the last byte must show up as tampered content.
        QCOMPARE(Minisign::Verifier(contenu.left(14), sig, cle.ligne()), Verdict::ContenuFalsifie);
    }
};

VARONEL_TEST(TestSignatureMinisign)
#include "TestSignatureMinisign.moc"
