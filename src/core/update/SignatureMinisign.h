#pragma once
// Signatures détachées Ed25519 au format de l'outil minisign, vérifiées avec
// libsodium contre la clé publique de l'éditeur.
//
// Clé publique : base64 de "Ed" + identifiant de clé (8 octets) + clé (32 octets).
// Fichier .minisig, quatre lignes :
//   untrusted comment: <texte libre, non signé>
//   base64 de l'algorithme (2 octets) + identifiant de clé (8) + signature (64)
//   trusted comment: <texte signé>
//   base64 de la signature globale (64) de : signature + texte du commentaire signé
// Lignes finies par LF ou CR LF, sans blanc autour du base64 ni ligne vide : lu aussi
// strictement que par minisign -V.
// Seul l'algorithme "ED" est accepté : la signature porte sur l'empreinte BLAKE2b-512
// du fichier. L'ancien "Ed" signe le fichier lui-même ; comme ces deux lettres ne sont
// couvertes par aucune signature, l'accepter ferait passer l'empreinte d'un fichier
// signé pour un fichier signé de 64 octets.
#include <QByteArray>
#include <QString>

namespace Minisign {

struct ClePublique
{
    bool valide = false;
    QByteArray idCle; // 8 octets
    QByteArray cle;   // 32 octets
};
// La ligne base64, ou le fichier .pub entier (sa dernière ligne non vide).
ClePublique LireClePublique(const QString &texte);

struct Signature
{
    bool valide = false;
    QByteArray algorithme;           // "ED" ou "Ed"
    QByteArray idCle;                // 8 octets
    QByteArray signature;            // 64 octets
    QByteArray commentaireConfiance; // sans le préfixe "trusted comment: "
    QByteArray signatureGlobale;     // 64 octets
};
inline constexpr qint64 TailleMaxSignature = 4096;
Signature LireSignature(const QByteArray &fichier);

enum class Verdict {
    Valide,
    CleIllisible,        // clé intégrée absente ou mal formée
    SignatureIllisible,  // pas un fichier .minisig (vide, page HTML...)
    AncienFormat,        // algorithme "Ed" (fichier signé sans empreinte) : refusé
    AutreCle,            // signé par une autre clé
    ContenuFalsifie,     // la signature ne correspond pas au contenu
    CommentaireFalsifie, // le commentaire signé a été changé
    Indisponible         // libsodium n'a pas pu s'initialiser
};
// Vérifie le contenu contre sa signature. commentaire reçoit le commentaire signé
// quand le verdict est Valide.
Verdict Verifier(const QByteArray &contenu, const QByteArray &fichierSignature, const QString &clePublique,
                 QString *commentaire = nullptr);

// Valeur d'un champ "nom:valeur" du commentaire signé (champs séparés par des
// tabulations ou des espaces) ; vide quand il manque.
QString ChampCommentaire(const QString &commentaire, const QString &nom);

} // namespace Minisign
