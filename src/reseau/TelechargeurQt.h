#pragma once
// Téléchargement synchrone par QNetworkAccessManager : une boucle d'événements
// locale attend la réponse. Deux bornes : un délai sans rien recevoir, et une durée
// totale ; un délai dépassé donne droit à un seul nouvel essai.
#include "ServicesReseau.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

class TelechargeurQt : public TelechargeurReglable
{
public:
    TelechargeurQt();

    int delaiInactiviteMs = 15000; // sans octet reçu
    int dureeMaxMs = 300000;       // pour une réponse entière

    void reglerDelais(int inactiviteMs, int dureeMax) override
    {
        delaiInactiviteMs = inactiviteMs;
        dureeMaxMs = dureeMax;
    }

    QByteArray telecharger(const QString &adresse, int *codeHttp = nullptr, QString *erreur = nullptr,
                           qint64 tailleMax = TailleMaxParDefaut) override;

    // Raison d'un échec en français, selon sa nature : serveur introuvable,
    // connexion refusée, délai dépassé, code HTTP... (le texte de Qt est anglais).
    static QString RaisonEchec(QNetworkReply::NetworkError erreur, int codeHttp, const QUrl &url);

private:
    enum class Issue { Reussi, DelaiDepasse, Echec };
    Issue essai(const QUrl &url, qint64 tailleMax, QByteArray *octets, int *code, QString *erreur);

    QNetworkAccessManager m_reseau;
};
