#pragma once
// Petit serveur HTTP des essais, sur 127.0.0.1 seulement : chaque chemin a sa
// file de réponses (la dernière se répète), et une réponse « muette » garde
// la connexion ouverte sans rien répondre, pour faire dépasser un délai.
// Il vit dans le fil des essais : il répond pendant que le code essayé attend
// dans sa propre boucle d'événements.
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class ServeurHttpEssai
{
public:
    struct Reponse
    {
        int statut = 200;
        QByteArray corps;
        QByteArray type = "application/xml";
        bool muette = false;
    };

    ServeurHttpEssai()
    {
        m_serveur.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_serveur, &QTcpServer::newConnection, &m_serveur, [this] {
            while (QTcpSocket *s = m_serveur.nextPendingConnection()) {
                s->setParent(&m_serveur);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { lire(s); });
            }
        });
    }
    ~ServeurHttpEssai()
    {
        m_serveur.close();
    }

    bool ecoute() const { return m_serveur.isListening(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_serveur.serverPort()); }

    void repondre(const QString &chemin, const QList<Reponse> &reponses) { m_reponses.insert(chemin, reponses); }
    void repondre(const QString &chemin, const Reponse &r) { repondre(chemin, QList<Reponse>{r}); }
    static Reponse Xml(const QByteArray &corps) { return {200, corps, "application/xml", false}; }
    static Reponse Page(int statut, const QByteArray &corps) { return {statut, corps, "text/html", false}; }
    static Reponse Muette() { return {200, {}, {}, true}; }

    // Chemins demandés, dans l'ordre.
    QStringList demandes;

private:
    void lire(QTcpSocket *s)
    {
        QByteArray &tampon = m_tampons[s];
        tampon += s->readAll();
        const qsizetype fin = tampon.indexOf("\r\n\r\n");
        if (fin < 0)
            return;
        const QList<QByteArray> premiere = tampon.left(tampon.indexOf("\r\n")).split(' ');
        m_tampons.remove(s);
        const QString chemin = premiere.size() >= 2 ? QString::fromLatin1(premiere[1]) : QString();
        demandes.append(chemin);
        QList<Reponse> &file = m_reponses[chemin];
        Reponse r = file.isEmpty() ? Reponse{404, "<html><body>Not Found</body></html>", "text/html", false}
                                   : file.first();
        if (file.size() > 1)
            file.removeFirst();
        if (r.muette)
            return;
        QByteArray texte = "HTTP/1.1 " + QByteArray::number(r.statut) + " Essai\r\nContent-Type: " + r.type
                           + "\r\nContent-Length: " + QByteArray::number(r.corps.size())
                           + "\r\nConnection: close\r\n\r\n" + r.corps;
        s->write(texte);
        s->disconnectFromHost();
    }

    QTcpServer m_serveur;
    QHash<QString, QList<Reponse>> m_reponses;
    QHash<QTcpSocket *, QByteArray> m_tampons;
};
