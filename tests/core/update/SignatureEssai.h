#pragma once
// Signatures au format minisign pour les essais : faites par l'outil minisign lui-même
// (OutilMinisign, comme l'éditeur les fait), ou par libsodium (CleEssai) quand un essai
// veut un fichier que l'outil ne fait pas.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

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

// L'outil de l'éditeur (paquet minisign, une dépendance déclarée) : paires de clés sans
// mot de passe (-G -W), signatures (-S) et vérifications (-V), dans un dossier temporaire.
class OutilMinisign
{
public:
    QTemporaryDir dossier;
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("minisign"));

    // Une instance pour tout l'essai, avec les clés « cle » et « autre ».
    static OutilMinisign &Commun()
    {
        static OutilMinisign outil;
        static const bool cles = outil.creerCle(QStringLiteral("cle")) && outil.creerCle(QStringLiteral("autre"));
        Q_UNUSED(cles);
        return outil;
    }
    // Faux quand l'outil manque ou n'a pas fait les clés.
    bool pret() const { return !clePublique(QStringLiteral("cle")).isEmpty(); }

    QString chemin(const QString &nom) const { return dossier.filePath(nom); }

    // Crée la paire de clés « nom » ; faux quand l'outil manque ou échoue.
    bool creerCle(const QString &nom)
    {
        if (programme.isEmpty() || !dossier.isValid())
            return false;
        QFile::remove(chemin(nom + QStringLiteral(".pub")));
        QFile::remove(chemin(nom + QStringLiteral(".key")));
        return lancer({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), chemin(nom + QStringLiteral(".pub")),
                       QStringLiteral("-s"), chemin(nom + QStringLiteral(".key"))});
    }
    // Ligne base64 de la clé publique.
    QString clePublique(const QString &nom) const
    {
        QFile f(chemin(nom + QStringLiteral(".pub")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).trimmed().split(u'\n').constLast();
    }

    // Fichier .minisig du contenu, signé par la clé « nom » avec ce commentaire signé ;
    // ancien : l'ancien format (-l). Vide quand l'outil échoue.
    QByteArray signer(const QByteArray &contenu, const QString &commentaire, const QString &nom = QStringLiteral("cle"),
                      bool ancien = false) const
    {
        // Une signature déjà faite resert : l'outil n'est lancé qu'une fois par fichier.
        const QByteArray cle = nom.toUtf8() + '\0' + commentaire.toUtf8() + '\0' + (ancien ? 'l' : 'S') + contenu;
        const auto deja = m_faites.constFind(cle);
        if (deja != m_faites.cend())
            return *deja;
        const QString fichier = chemin(QStringLiteral("a-signer"));
        const QString signature = fichier + QStringLiteral(".minisig");
        QFile::remove(signature);
        if (!Ecrire(fichier, contenu))
            return {};
        QStringList arguments{QStringLiteral("-S"), QStringLiteral("-s"), chemin(nom + QStringLiteral(".key")),
                              QStringLiteral("-t"), commentaire, QStringLiteral("-m"), fichier};
        if (ancien)
            arguments.prepend(QStringLiteral("-l"));
        if (!lancer(arguments))
            return {};
        QFile s(signature);
        const QByteArray faite = s.open(QIODevice::ReadOnly) ? s.readAll() : QByteArray();
        if (!faite.isEmpty())
            m_faites.insert(cle, faite);
        return faite;
    }

    // Verdict de l'outil lui-même (minisign -V) sur ce contenu et ce fichier de signature.
    bool verifier(const QByteArray &contenu, const QByteArray &signature, const QString &nom = QStringLiteral("cle")) const
    {
        const QString fichier = chemin(QStringLiteral("a-verifier"));
        const QString sig = fichier + QStringLiteral(".sig");
        return Ecrire(fichier, contenu) && Ecrire(sig, signature)
            && lancer({QStringLiteral("-V"), QStringLiteral("-q"), QStringLiteral("-P"), clePublique(nom),
                       QStringLiteral("-x"), sig, QStringLiteral("-m"), fichier});
    }

private:
    mutable QHash<QByteArray, QByteArray> m_faites;

    static bool Ecrire(const QString &chemin, const QByteArray &octets)
    {
        QFile f(chemin);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
    }
    bool lancer(const QStringList &arguments) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programme, arguments);
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(2000);
            return false;
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning("minisign : %s", p.readAll().constData());
            return false;
        }
        return true;
    }
};
