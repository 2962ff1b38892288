#pragma once
// Téléchargement d'une ressource entière, de façon synchrone. La fenêtre fournit
// le vrai réseau ; les tests un serveur local ou des réponses préparées.
#include <QByteArray>
#include <QString>

class Telechargeur
{
public:
    // Au-delà, la réponse est abandonnée : une adresse détournée ne remplit pas la mémoire.
    static constexpr qint64 TailleMaxParDefaut = 64 * 1024 * 1024;

    virtual ~Telechargeur() = default;

    // Les octets de la ressource. En cas d'échec (réseau, délai dépassé deux fois de suite,
    // code HTTP d'erreur, réponse trop longue) : rien, et erreur dit pourquoi. codeHttp
    // reçoit le code de la réponse (0 sans réponse).
    virtual QByteArray telecharger(const QString &adresse, int *codeHttp = nullptr, QString *erreur = nullptr,
                                   qint64 tailleMax = TailleMaxParDefaut) = 0;
};
