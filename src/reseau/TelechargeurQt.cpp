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

QByteArray TelechargeurQt::telecharger(const QString &adresse, int *codeHttp, QString *erreur, qint64 tailleMax)
{
    QByteArray octets;
    int code = 0;
    QString raison;
    const QUrl url(adresse.trimmed());
    Issue issue = Issue::Echec;
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        raison = QStringLiteral("Adresse refusée : %1").arg(adresse);
    } else {
        issue = essai(url, tailleMax, &octets, &code, &raison);
        // Un seul nouvel essai, et seulement après un délai dépassé.
        if (issue == Issue::DelaiDepasse)
            issue = essai(url, tailleMax, &octets, &code, &raison);
    }
    if (codeHttp)
        *codeHttp = code;
    if (issue != Issue::Reussi) {
        if (raison.isEmpty())
            raison = QStringLiteral("Téléchargement impossible");
        if (erreur)
            *erreur = raison;
        return {};
    }
    if (erreur)
        erreur->clear();
    return octets;
}

TelechargeurQt::Issue TelechargeurQt::essai(const QUrl &url, qint64 tailleMax, QByteArray *octets, int *code,
                                            QString *erreur)
{
    octets->clear();
    *code = 0;
    erreur->clear();
    QNetworkRequest requete(url);
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    requete.setMaximumRedirectsAllowed(5);
    QNetworkReply *reponse = m_reseau.get(requete);

    QEventLoop boucle;
    QTimer inactivite, duree;
    inactivite.setSingleShot(true);
    duree.setSingleShot(true);
    bool delaiDepasse = false, tropLong = false;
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
        if (recus > tailleMax || total > tailleMax) {
            tropLong = true;
            reponse->abort();
        }
    });
    QObject::connect(reponse, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    inactivite.start(delaiInactiviteMs);
    duree.start(dureeMaxMs);
    if (!reponse->isFinished())
        boucle.exec(QEventLoop::ExcludeUserInputEvents);
    inactivite.stop();
    duree.stop();

    *code = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Issue issue = Issue::Reussi;
    if (delaiDepasse) {
        issue = Issue::DelaiDepasse;
        *erreur = QStringLiteral("Délai dépassé : %1").arg(url.toString());
    } else if (tropLong) {
        issue = Issue::Echec;
        *erreur = QStringLiteral("Réponse trop longue : %1").arg(url.toString());
    } else if (reponse->error() != QNetworkReply::NoError) {
        issue = Issue::Echec;
        *erreur = reponse->errorString();
    } else if (*code != 0 && (*code < 200 || *code >= 300)) {
        issue = Issue::Echec;
        *erreur = QStringLiteral("Réponse HTTP %1 : %2").arg(*code).arg(url.toString());
    } else {
        *octets = reponse->readAll();
        if (octets->size() > tailleMax) {
            octets->clear();
            issue = Issue::Echec;
            *erreur = QStringLiteral("Réponse trop longue : %1").arg(url.toString());
        }
    }
    delete reponse;
    return issue;
}
