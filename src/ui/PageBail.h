#pragma once
// Onglet « 1 - Bail » : les contrôles ne font que refléter FormulaireBail.
#include "etat/FormulaireBail.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTimer;
class QLineEdit;
class QPushButton;
class QToolButton;
class QRadioButton;

class PageBail : public QWidget
{
    Q_OBJECT
public:
    explicit PageBail(FormulaireBail &formulaire, QWidget *parent = nullptr);

    // Accès par nom et index, comme les tableaux de contrôles de la fenêtre.
    QComboBox *jour(int i) const { return m_jour[static_cast<std::size_t>(i)]; }
    QComboBox *mois(int i) const { return m_mois[static_cast<std::size_t>(i)]; }
    QComboBox *annee(int i) const { return m_annee[static_cast<std::size_t>(i)]; }
    QComboBox *trimestre() const { return m_trimestre; }
    QComboBox *Monnaie() const { return m_monnaie; }
    QLineEdit *Montant() const { return m_montant; }
    QRadioButton *bouton(FormulaireBail::Groupe g, int index) const;
    QToolButton *Selcal(int i) const { return m_selcal[static_cast<std::size_t>(i)]; }
    QPushButton *Passeretape0() const { return m_passeretape; }
    QToolButton *Dossier0() const { return m_dossier; }
    QToolButton *Effacer() const { return m_effacer; }
    QToolButton *charger1() const { return m_charger; }
    QToolButton *Parties() const { return m_parties; }

    // Cadre « Droit applicable » : termes du droit en vigueur.
    QComboBox *Indice() const { return m_indice; }
    QCheckBox *Pme() const { return m_pme; }
    QCheckBox *Baisses() const { return m_baisses; }
    QComboBox *Zone() const { return m_zone; }
    QComboBox *Dpe() const { return m_dpe; }
    QCheckBox *Conclusion() const { return m_conclusion; }
    QDateEdit *DateConclusion() const { return m_dateConclusion; }
    QCheckBox *Transitions() const { return m_transitions; }
    // Contrôle ou libellé qui porte le nom du terme : en gras quand le terme
    // s'écarte de ce que donne un dossier qui n'en dit rien.
    QWidget *libelleTerme(FormulaireBail::Terme t) const;

    // Redessine tout d'après le modèle.
    void rafraichir();

    // Une liste de date parcourue au clavier ne passe son choix au formulaire
    // qu'une fois la frappe finie (pause, Entrée, sortie de la liste) : un
    // « 02 » traversé en tapant « 06 » ne raccourcit pas le jour. Les commandes
    // qui lisent le bail le font passer avant elles.
    void validerChoixEnAttente();
    bool choixEnAttente() const { return m_attente.liste != nullptr; }
    // Note à côté de la date d'instance quand la date de fin l'a relevée.
    QLabel *NoteInstance() const { return m_noteInstance; }
    static QString TexteNoteInstance(const QDate &choisie);

signals:
    // Le calendrier d'une date est demandé (index 0 à 3).
    void calendrierDemande(int index);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QComboBox *liste(FormulaireBail::Liste k, int index);
    void choixListe(QComboBox *c, FormulaireBail::Liste k, int index, int position);
    QWidget *ligneDate(int index, bool avecAnnee, bool avecCalendrier);
    QRadioButton *option(FormulaireBail::Groupe g, int index, const QString &texte);
    QWidget *cadreTermes();
    void changerTermes(const std::function<void(TermesLoi &)> &changement);

    FormulaireBail &m_formulaire;
    std::array<QComboBox *, 5> m_jour{};
    std::array<QComboBox *, 5> m_mois{};
    std::array<QComboBox *, 6> m_annee{};
    QComboBox *m_trimestre = nullptr;
    QComboBox *m_monnaie = nullptr;
    QLineEdit *m_montant = nullptr;
    std::array<QButtonGroup *, 6> m_groupes{};
    std::array<QToolButton *, 4> m_selcal{};
    QPushButton *m_passeretape = nullptr;
    QToolButton *m_dossier = nullptr;
    QToolButton *m_effacer = nullptr;
    QToolButton *m_charger = nullptr;
    QToolButton *m_parties = nullptr;
    QLabel *m_noteInstance = nullptr;
    QComboBox *m_indice = nullptr;
    QCheckBox *m_pme = nullptr;
    QCheckBox *m_baisses = nullptr;
    QComboBox *m_zone = nullptr;
    QComboBox *m_dpe = nullptr;
    QCheckBox *m_conclusion = nullptr;
    QDateEdit *m_dateConclusion = nullptr;
    QCheckBox *m_transitions = nullptr;
    std::array<QWidget *, 7> m_libellesTermes{};
    // Choix tapé dans une liste de date, pas encore passé au formulaire.
    struct Attente
    {
        QComboBox *liste = nullptr;
        FormulaireBail::Liste k = FormulaireBail::Liste::Jour;
        int index = 0;
        int position = -1;
    };
    Attente m_attente;
    QComboBox *m_frappe = nullptr; // liste qui traite une touche en ce moment
    QTimer *m_finFrappe = nullptr;
};
