#pragma once
// Fenêtre d'un courrier : la lettre de révision du loyer (avec la liste des
// lignes de révision de l'échéancier) ou la lettre du solde ; aperçu et
// impression. Le contenu vient du cœur (output/Courriers.h).
#include "output/Courriers.h"

#include <QDialog>
#include <functional>
#include <optional>

class Dialogues;
class EtatVaronel;
class QLabel;
class QListWidget;
class QPushButton;

class FrmCourrier : public QDialog
{
    Q_OBJECT
public:
    enum Type { Revision, Solde };
    using LireParties = std::function<PartiesDossier()>;
    using EcrireParties = std::function<void(const PartiesDossier &)>;

    // `ligne` : la ligne de révision proposée (indice des lignes de l'échéancier),
    // -1 pour la dernière commencée à la date d'instance. Le dossier garde les parties.
    FrmCourrier(EtatVaronel &etat, Dialogues &dialogues, Type type, int ligne, LireParties lire,
                EcrireParties ecrire, QWidget *parent = nullptr);

    QListWidget *ListeRevisions() const { return m_liste; }
    QLabel *Raison() const { return m_raison; }
    QLabel *EtatParties() const { return m_etatParties; }
    QPushButton *BoutonApercu() const { return m_apercu; }
    QPushButton *BoutonImprimer() const { return m_imprimer; }
    QPushButton *BoutonParties() const { return m_parties; }

    // Ligne de révision choisie (indice des lignes), -1 sans choix.
    int ligneChoisie() const;
    // La lettre telle qu'elle s'imprimerait ; sans valeur avec la raison dans `erreur`.
    std::optional<Courrier> courrier(QString *erreur = nullptr) const;

    void Apercu();
    void Imprimer();
    void ModifierParties();

private:
    void remplirListe(int ligne);
    void actualiser();
    void dessiner(Imprimante &imprimante, const SignalerErreurImprimante &signaler, const Courrier &c) const;

    EtatVaronel &m_etat;
    Dialogues &m_dialogues;
    Type m_type;
    LireParties m_lire;
    EcrireParties m_ecrire;
    QListWidget *m_liste = nullptr;
    QLabel *m_raison, *m_etatParties;
    QPushButton *m_apercu, *m_imprimer, *m_parties;
};
