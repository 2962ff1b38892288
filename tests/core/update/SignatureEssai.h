#pragma once
// Paire de clés et signatures au format minisign, faites par libsodium pour les essais
// (les fichiers faits par l'outil minisign lui-même sont dans fixtures/maj).
#include <QByteArray>
#include <QString>

#include <sodium.h>

struct CleEssai
{
    QByteArray id = QByteArray(8, '\0');
    unsigned char publique[crypto_sign_PUBLICKEYBYTES];
    unsigned char secrete[crypto_sign_SECRETKEYBYTES];

    CleEssai()
    {
        if (sodium_init() < 0)
            qFatal("libsodium");
        crypto_sign_keypair(publique, secrete);
        randombytes_buf(id.data(), static_cast<size_t>(id.size()));
    }

    // Ligne base64 de la clé publique.
    QString ligne() const
    {
        return QString::fromLatin1(
            (QByteArray("Ed") + id + QByteArray(reinterpret_cast<const char *>(publique), sizeof publique)).toBase64());
    }

    QByteArray signerOctets(const QByteArray &message) const
    {
        QByteArray s(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(s.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()), secrete);
        return s;
    }

    // Fichier .minisig du contenu ; ancien : l'algorithme "Ed", sur le contenu lui-même.
    QByteArray signer(const QByteArray &contenu, const QByteArray &commentaire = "timestamp:1", bool ancien = false) const
    {
        QByteArray message = contenu;
        if (!ancien) {
            message.resize(crypto_generichash_BYTES_MAX);
            crypto_generichash(reinterpret_cast<unsigned char *>(message.data()), crypto_generichash_BYTES_MAX,
                               reinterpret_cast<const unsigned char *>(contenu.constData()),
                               static_cast<unsigned long long>(contenu.size()), nullptr, 0);
        }
        const QByteArray sig = signerOctets(message);
        const QByteArray globale = signerOctets(sig + commentaire);
        return "untrusted comment: essai\n" + (QByteArray(ancien ? "Ed" : "ED") + id + sig).toBase64()
            + "\ntrusted comment: " + commentaire + "\n" + globale.toBase64() + "\n";
    }
};
