#pragma once
// Le réseau de la fenêtre. Son module (Qt Network et ses neuf bibliothèques)
// est embarqué dans l'exécutable et chargé en mémoire au premier téléchargement
// ou à la première question sur la connexion : jamais avant que la fenêtre ne
// s'ouvre. Embarqué plutôt qu'à côté : la mise à jour, qui ne remplace que
// l'exécutable, apporte le module qui va avec lui, et rien sur le disque ne
// peut le remplacer ni le modifier.
#include "ServicesReseau.h"

#include <QByteArrayView>

#include <memory>
#include <optional>
#include <utility>

// Les services du module, chargé une fois ; nul s'il n'a pu l'être, ce que dit
// `raison` (et un seul avertissement).
ServicesReseau *ServicesDuReseau(QString *raison = nullptr);

// Les octets du module embarqué.
QByteArrayView OctetsModuleReseau();

// Charge (dlopen) une bibliothèque donnée par ses octets : un fichier en
// mémoire (memfd), ou, à défaut ou sur demande, une copie privée effacée
// aussitôt chargée. Nul en cas d'échec, ce que dit `erreur`.
void *OuvrirBibliothequeEnMemoire(QByteArrayView octets, const char *nom, QString *erreur,
                                  bool sansMemoire = false);

// Un téléchargeur qui ne charge le module qu'à son premier téléchargement ;
// sans module, chaque téléchargement échoue en disant pourquoi.
class TelechargeurDiffere final : public TelechargeurReglable
{
public:
    void reglerDelais(int inactiviteMs, int dureeMaxMs) override;
    QByteArray telecharger(const QString &adresse, int *codeHttp = nullptr, QString *erreur = nullptr,
                           qint64 tailleMax = TailleMaxParDefaut) override;

private:
    std::unique_ptr<TelechargeurReglable> m_reseau;
    std::optional<std::pair<int, int>> m_delais;
};
