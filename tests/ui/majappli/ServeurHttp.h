#pragma once
// Petit serveur HTTP de l'essai, sur 127.0.0.1 : sert les fichiers d'un dossier,
// note chaque chemin demandé, et peut se taire (ne jamais répondre) aux premières demandes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

class ServeurHttp : public QTcpServer
{
public:
    QString racine;
    QStringList chemins;
    int silences = 0; // demandes laissées sans réponse

    ServeurHttp()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                servir(s);
        });
    }
    // Port 0 lets the system choose a free port, which adresse() then reads back through
    // serverPort().
    bool demarrer() { return listen(QHostAddress::LocalHost, 0); }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

private:
    void servir(QTcpSocket *s)
    {
        // The buffer is shared with the handler so bytes arriving over several readyRead signals
        // accumulate until the headers are complete.
        auto recu = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s, recu] {
            recu->append(s->readAll());
            if (!recu->contains("\r\n\r\n"))
                return;
            // A request line such as "GET /aide/index.html.minisig HTTP/1.1" splits on spaces,
            // giving "/aide/index.html.minisig" as the path.
            const QList<QByteArray> premiere = recu->left(recu->indexOf("\r\n")).split(' ');
            const QString chemin = premiere.size() >= 2 ? QUrl::fromPercentEncoding(premiere.at(1)) : QString();
            chemins.append(chemin);
            recu->clear();
            // The path is already recorded and the socket stays open, so the client waits without
            // getting any reply.
            if (silences > 0) {
                --silences;
                return;
            }
            QByteArray corps, etat = "200 OK";
            // mid(1) drops the leading slash so the path resolves under racine; "/varonel" becomes
            // racine/varonel.
            const QString fichier = QDir(racine).filePath(chemin.mid(1));
            QFile f(fichier);
            if (!chemin.contains(QStringLiteral("..")) && QFileInfo(fichier).isFile() && f.open(QIODevice::ReadOnly)) {
                corps = f.readAll();
            } else {
                etat = "404 Not Found";
                corps = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<title>404 Not Found</title>\n";
            }
            s->write("HTTP/1.1 " + etat + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                     + QByteArray::number(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps);
            s->disconnectFromHost();
        });
    }
};
