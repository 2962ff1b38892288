// Vérification d'une signature minisign sur des octets quelconques, pour un fichier de
// version et la clé qui l'a signé (graine : signatures faites par l'outil minisign avec
// cette clé). Une signature lue l'est dans sa seule écriture exacte (quatre lignes, LF
// ou CR LF, base64 sans blanc) ; une signature acceptée est de l'algorithme "ED" ;
// l'empreinte du fichier n'est jamais acceptée à la place du fichier.
#include "update/SignatureMinisign.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
const QByteArray Contenu = QByteArrayLiteral("1.2.0\r\n01/03/2026\r\n");
const QString Cle = QStringLiteral("RWT4Tz2Dh3B9EigYSFjnGLmWuogP0Hk3Ey5hdoLXbtNz9TA1ko+0CaLf");

// La signature lue, réécrite ligne à ligne, redonne les octets reçus.
bool EcritureExacte(const QByteArray &octets, const Minisign::Signature &s)
{
    QByteArray lf = octets;
    lf.replace("\r\n", "\n");
    if (lf.contains('\r'))
        return false;
    QList<QByteArray> lignes = lf.split('\n');
    if (lignes.size() == 5 && lignes.constLast().isEmpty())
        lignes.removeLast();
    return lignes.size() == 4 && lignes.at(0).startsWith("untrusted comment: ")
        && lignes.at(1) == (s.algorithme + s.idCle + s.signature).toBase64()
        && lignes.at(2) == "trusted comment: " + s.commentaireConfiance
        && lignes.at(3) == s.signatureGlobale.toBase64();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray octets(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Minisign::Signature s = Minisign::LireSignature(octets);
    if (s.valide && !EcritureExacte(octets, s))
        std::abort();

    QString commentaire;
    const Minisign::Verdict v = Minisign::Verifier(Contenu, octets, Cle, &commentaire);
    if (v == Minisign::Verdict::Valide
        && (!s.valide || s.algorithme != "ED" || commentaire.toUtf8() != s.commentaireConfiance))
        std::abort();
    Minisign::ChampCommentaire(commentaire, QStringLiteral("fichier"));

    // Les 64 octets de l'empreinte du fichier ne passent pas pour un fichier signé.
    static const QByteArray empreinte = QCryptographicHash::hash(Contenu, QCryptographicHash::Blake2b_512);
    if (Minisign::Verifier(empreinte, octets, Cle) == Minisign::Verdict::Valide)
        std::abort();
    return 0;
}
