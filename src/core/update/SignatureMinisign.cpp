/*
 * Parses minisign public keys and .minisig files strictly and checks detached signatures with
 * libsodium. Verifier first reads the key and the signature file, then requires the hashed "ED"
 * algorithm and a matching key id. It hashes the content with BLAKE2b-512 and checks the main
 * signature against that hash. It then checks the global signature over the signature bytes
 * followed by the trusted comment. The comment is handed back only after both checks pass, and
 * ChampCommentaire reads "name:value" fields from it.
 */
#include "SignatureMinisign.h"

#include <QList>
#include <QRegularExpression>

#include <sodium.h>

namespace Minisign {

namespace {

// The key is 32 bytes and the signature 64 bytes, both sizes taken from libsodium.
constexpr qsizetype TailleId = 8;
constexpr qsizetype TailleCle = crypto_sign_PUBLICKEYBYTES;
constexpr qsizetype TailleSignature = crypto_sign_BYTES;
const QByteArray PrefixeNonSigne = QByteArrayLiteral("untrusted comment: ");
const QByteArray PrefixeSigne = QByteArrayLiteral("trusted comment: ");

// Base64 strict : la ligne doit être l'écriture exacte de ses octets (ni blanc, ni
// caractère étranger, ni remplissage de trop).
QByteArray Base64(const QByteArray &ligne, bool *ok)
{
    // Encoding the decoded bytes again must give the same line, so spaces, missing padding and
    // non-canonical final bits all fail. An empty line is refused explicitly.
    const auto r = QByteArray::fromBase64Encoding(ligne, QByteArray::AbortOnBase64DecodingErrors);
    *ok = r.decodingStatus == QByteArray::Base64DecodingStatus::Ok && !ligne.isEmpty()
        && r.decoded.toBase64() == ligne;
    return r.decoded;
}

// minisign lit le commentaire non signé dans 1024 octets, fin de ligne comprise.
constexpr qsizetype TailleMaxLigneNonSignee = 1021;

// Les quatre lignes exactement, chacune finie par LF ou CR LF (la dernière peut ne pas
// l'être) : ni ligne vide, ni ligne de plus, ni CR ou octet nul ailleurs. Ce qui se lit
// ici se lit aussi avec minisign -V.
bool QuatreLignes(const QByteArray &fichier, QList<QByteArray> &lignes)
{
    if (fichier.contains('\0'))
        return false;
    qsizetype debut = 0;
    // Reading stops once a fifth line is collected, which is already enough to fail. For example,
    // "\n\n" after the fourth line yields an empty fifth line and the file is refused.
    while (debut < fichier.size() && lignes.size() < 5) {
        const qsizetype fin = fichier.indexOf('\n', debut);
        QByteArray ligne = fichier.mid(debut, fin < 0 ? -1 : fin - debut);
        // A CR is removed only before an LF, so a CR at the end of an unterminated last line makes
        // the file fail.
        if (fin >= 0 && ligne.endsWith('\r'))
            ligne.chop(1);
        if (ligne.contains('\r'))
            return false;
        lignes.append(ligne);
        if (fin < 0)
            break;
        debut = fin + 1;
    }
    return lignes.size() == 4;
}

const unsigned char *Octets(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

bool SodiumPret()
{
    // sodium_init runs once, and its result is kept for every later call.
    static const bool pret = sodium_init() >= 0;
    return pret;
}

} // namespace

ClePublique LireClePublique(const QString &texte)
{
    ClePublique c;
    QString ligne;
    const QStringList lignes = texte.split(u'\n');
    // The last non-empty line wins, so the comment line at the top of a .pub file is skipped.
    for (const QString &l : lignes)
        if (!l.trimmed().isEmpty())
            ligne = l.trimmed();
    if (ligne.isEmpty() || ligne.size() > 256)
        return c;
    bool ok = false;
    const QByteArray octets = Base64(ligne.toLatin1(), &ok);
    // The decoded key must be 2 + 8 + 32 = 42 bytes and begin with "Ed".
    if (!ok || octets.size() != 2 + TailleId + TailleCle || !octets.startsWith("Ed"))
        return c;
    c.idCle = octets.mid(2, TailleId);
    c.cle = octets.mid(2 + TailleId, TailleCle);
    c.valide = true;
    return c;
}

Signature LireSignature(const QByteArray &fichier)
{
    Signature s;
    // The size is checked before any parsing.
    if (fichier.isEmpty() || fichier.size() > TailleMaxSignature)
        return s;
    QList<QByteArray> lignes;
    // The limit on the first line includes its prefix.
    if (!QuatreLignes(fichier, lignes) || !lignes.at(0).startsWith(PrefixeNonSigne)
        || lignes.at(0).size() > TailleMaxLigneNonSignee || !lignes.at(2).startsWith(PrefixeSigne))
        return s;
    bool ok = false;
    const QByteArray corps = Base64(lignes.at(1), &ok);
    // The decoded body must be 2 + 8 + 64 = 74 bytes.
    if (!ok || corps.size() != 2 + TailleId + TailleSignature)
        return s;
    s.algorithme = corps.left(2);
    // Both algorithms are accepted here, so that Verifier can report AncienFormat on its own.
    if (s.algorithme != "ED" && s.algorithme != "Ed")
        return s;
    s.idCle = corps.mid(2, TailleId);
    s.signature = corps.mid(2 + TailleId, TailleSignature);
    s.commentaireConfiance = lignes.at(2).mid(PrefixeSigne.size());
    s.signatureGlobale = Base64(lignes.at(3), &ok);
    if (!ok || s.signatureGlobale.size() != TailleSignature)
        return s;
    s.valide = true;
    return s;
}

Verdict Verifier(const QByteArray &contenu, const QByteArray &fichierSignature, const QString &clePublique,
                 QString *commentaire)
{
    const ClePublique cle = LireClePublique(clePublique);
    if (!cle.valide)
        return Verdict::CleIllisible;
    const Signature sig = LireSignature(fichierSignature);
    if (!sig.valide)
        return Verdict::SignatureIllisible;
    if (sig.algorithme != "ED")
        return Verdict::AncienFormat;
    if (sig.idCle != cle.idCle)
        return Verdict::AutreCle;
    if (!SodiumPret())
        return Verdict::Indisponible;

    // The unkeyed 64-byte BLAKE2b hash of the content is what the "ED" signature covers.
    QByteArray message(crypto_generichash_BYTES_MAX, '\0');
    if (crypto_generichash(reinterpret_cast<unsigned char *>(message.data()), static_cast<size_t>(message.size()),
                           Octets(contenu), static_cast<unsigned long long>(contenu.size()), nullptr, 0)
        != 0)
        return Verdict::Indisponible;
    if (crypto_sign_verify_detached(Octets(sig.signature), Octets(message),
                                    static_cast<unsigned long long>(message.size()), Octets(cle.cle))
        != 0)
        return Verdict::ContenuFalsifie;

    // The trusted comment is used without its prefix, exactly as stored in commentaireConfiance.
    const QByteArray global = sig.signature + sig.commentaireConfiance;
    if (crypto_sign_verify_detached(Octets(sig.signatureGlobale), Octets(global),
                                    static_cast<unsigned long long>(global.size()), Octets(cle.cle))
        != 0)
        return Verdict::CommentaireFalsifie;
    if (commentaire)
        *commentaire = QString::fromUtf8(sig.commentaireConfiance);
    return Verdict::Valide;
}

QString ChampCommentaire(const QString &commentaire, const QString &nom)
{
    // Fields are split on spaces and tabs, and the first field with the exact, case-sensitive
    // prefix wins. For "fichier:aide.lst version:1.2.0" with the name "version", the result is
    // "1.2.0", while a field "fichiers:x" does not match "fichier".
    static const QRegularExpression separateurs(QStringLiteral("[\\t ]+"));
    const QString prefixe = nom + u':';
    const QStringList champs = commentaire.split(separateurs, Qt::SkipEmptyParts);
    for (const QString &c : champs)
        if (c.startsWith(prefixe))
            return c.mid(prefixe.size());
    return {};
}

} // namespace Minisign
