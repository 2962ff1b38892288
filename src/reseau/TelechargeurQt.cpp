/*
 * Fetches an http or https address synchronously. telecharger checks the scheme, then runs essai,
 * which sends a GET through m_reseau and waits in a local QEventLoop for the reply. Two
 * single-shot timers abort the reply: one after delaiInactiviteMs without progress, restarted at
 * each progress signal, and one after dureeMaxMs in all. Either timeout gives one more essai; an
 * oversize body, an error or a non-2xx status ends at once. RaisonEchec turns a Qt error or HTTP
 * status into a French message.
 */
#include "TelechargeurQt.h"

#include <QEventLoop>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

TelechargeurQt::TelechargeurQt()
{
    // Les mandataires du système (variables d'environnement, réglages du bureau).
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

QByteArray TelechargeurQt::telecharger(const QString &adresse, int *codeHttp, QString *erreur,
                                       qint64 tailleMax)
{
    QByteArray octets;
    int code = 0;
    QString raison;
    const QUrl url(adresse.trimmed());
    Issue issue = Issue::Echec;
    // Other schemes fail before any request, so the code written back stays 0.
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        raison = QStringLiteral("adresse refusée : %1").arg(adresse);
    } else {
        issue = essai(url, tailleMax, &octets, &code, &raison);
        // Un seul nouvel essai, et seulement après un délai dépassé.
        if (issue == Issue::DelaiDepasse)
            issue = essai(url, tailleMax, &octets, &code, &raison);
    }
    // Written even on failure: a 404 returns an empty array with the code set to 404.
    if (codeHttp)
        *codeHttp = code;
    if (issue != Issue::Reussi) {
        if (raison.isEmpty())
            raison = QStringLiteral("téléchargement impossible");
        if (erreur)
            *erreur = raison;
        // A successful empty body also returns empty, so callers must tell the cases apart by
        // erreur or the code.
        return {};
    }
    if (erreur)
        erreur->clear();
    return octets;
}

TelechargeurQt::Issue TelechargeurQt::essai(const QUrl &url, qint64 tailleMax, QByteArray *octets, int *code,
                                            QString *erreur)
{
    // Reset so the retry after a timeout starts from nothing left by the first attempt.
    octets->clear();
    *code = 0;
    erreur->clear();
    QNetworkRequest requete(url);
    // Redirects are followed except from https to http, five at most.
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    requete.setMaximumRedirectsAllowed(5);
    QNetworkReply *reponse = m_reseau.get(requete);

    QEventLoop boucle;
    QTimer inactivite, duree;
    inactivite.setSingleShot(true);
    duree.setSingleShot(true);
    bool delaiDepasse = false, tropLong = false;
    // Both timers set the same flag, so either one is reported as a timeout and earns the retry.
    QObject::connect(&inactivite, &QTimer::timeout, &boucle, [&] {
        delaiDepasse = true;
        reponse->abort();
    });
    QObject::connect(&duree, &QTimer::timeout, &boucle, [&] {
        delaiDepasse = true;
        reponse->abort();
    });
    QObject::connect(reponse, &QNetworkReply::downloadProgress, &boucle, [&](qint64 recus, qint64 total) {
        inactivite.start(delaiInactiviteMs);
        // total is -1 when the size is unknown, so only a declared or received size counts; a 20
        // MB Content-Length against a 10 MB limit aborts before the body arrives.
        if (recus > tailleMax || total > tailleMax) {
            tropLong = true;
            reponse->abort();
        }
    });
    QObject::connect(reponse, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    inactivite.start(delaiInactiviteMs);
    duree.start(dureeMaxMs);
    // A reply that has already finished will not emit finished again, so the loop would never
    // quit.
    if (!reponse->isFinished())
        boucle.exec(QEventLoop::ExcludeUserInputEvents);
    inactivite.stop();
    duree.stop();

    *code = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Issue issue = Issue::Reussi;
    // Checked first: our own abort also leaves an error on the reply, which would otherwise be
    // reported as a network failure.
    if (delaiDepasse) {
        issue = Issue::DelaiDepasse;
        *erreur = RaisonEchec(QNetworkReply::TimeoutError, 0, url);
    } else if (tropLong) {
        issue = Issue::Echec;
        *erreur = QStringLiteral("réponse trop longue : %1").arg(url.toString());
    } else if (reponse->error() != QNetworkReply::NoError || (*code != 0 && (*code < 200 || *code >= 300))) {
        issue = Issue::Echec;
        *erreur = RaisonEchec(reponse->error(), *code, url);
    } else {
        *octets = reponse->readAll();
        if (octets->size() > tailleMax) {
            octets->clear();
            issue = Issue::Echec;
            *erreur = QStringLiteral("réponse trop longue : %1").arg(url.toString());
        }
    }
    // The reply belongs to the caller of get, so each attempt frees its own.
    delete reponse;
    return issue;
}

QString TelechargeurQt::RaisonEchec(QNetworkReply::NetworkError erreur, int codeHttp, const QUrl &url)
{
    // RemoveUserInfo keeps any user name and password out of the message.
    const QString adresse = url.toString(QUrl::RemoveUserInfo);
    // port() is -1 when the address names none, leaving the host alone; otherwise "host:8080".
    const QString serveur =
        url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
    // Le serveur a répondu : son code dit tout, quelle que soit l'erreur que Qt en tire.
    if (codeHttp != 0 && (codeHttp < 200 || codeHttp >= 300))
        return QStringLiteral("le serveur a répondu HTTP %1 pour %2").arg(codeHttp).arg(adresse);
    switch (erreur) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("serveur introuvable : %1").arg(url.host());
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("connexion refusée par %1").arg(serveur);
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("délai dépassé : %1 n'a pas répondu à temps").arg(serveur);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("connexion coupée par %1").arg(serveur);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("connexion sécurisée impossible avec %1").arg(serveur);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("réseau indisponible");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("le mandataire du réseau ne laisse pas passer la demande de %1").arg(adresse);
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("redirections refusées pour %1").arg(adresse);
    default:
        break;
    }
    // Unlisted errors show the numeric value of the Qt enumeration.
    return QStringLiteral("échec du réseau pour %1 (erreur %2)").arg(adresse).arg(static_cast<int>(erreur));
}
