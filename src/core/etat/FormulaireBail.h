#pragma once
// Onglet « 1 - Bail » : listes, options, montant et leurs réactions. Les
// contrôles de la fenêtre ne font que refléter ce modèle : ils lui passent
// les choix de l'utilisateur et se redessinent sur changement().
#include "cases/FormatDossier.h"
#include "shell/DonneesBail.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class FormulaireBail : public QObject
{
    Q_OBJECT
public:
    // Listes déroulantes. Jour et Mois : index 0 à 4 ; Annee : 0 à 3 et 5
    // (l'index 4, date de révision convenue, n'a pas d'année) ;
    // Trimestre et Monnaie : une seule liste, index 0.
    enum class Liste { Jour, Mois, Annee, Trimestre, Monnaie };
    // Groupes d'options, dans l'ordre de leurs index.
    enum class Groupe { TypeBail, Option1, Option2, Option3, OptionBailCommercial, OptionBailHabitation };

    // Index des dates, sous les noms du format des dossiers ; l'index 5 n'a
    // que l'année du trimestre de référence.
    static constexpr int Debut = FormatDossier::Debut;
    static constexpr int Fin = FormatDossier::Fin;
    static constexpr int Signature = FormatDossier::Signature;
    static constexpr int Instance = FormatDossier::Instance;
    static constexpr int RevisionConvenue = FormatDossier::RevisionConvenue;
    static constexpr int AnneeReference = 5;
    static constexpr int NombreIndex = 6;
    static constexpr int LongueurMaxMontant = 30;

    explicit FormulaireBail(QObject *parent = nullptr);

    // Liens avec la fenêtre principale : le marquage commun (échéancier à
    // recalculer, dossier modifié) et GererPasserEtape.
    void setMarquageCommun(std::function<void()> f) { m_marquage = std::move(f); }
    void setGererPasserEtape(std::function<void(int, bool)> f) { m_passerEtape = std::move(f); }

    // --- Lecture, pour la vue et les calculs
    bool existe(Liste k, int index = 0) const;
    QStringList elements(Liste k, int index = 0) const;
    int position(Liste k, int index = 0) const;   // -1 : rien de choisi
    QString texte(Liste k, int index = 0) const;  // texte de l'élément choisi, vide sinon
    int option(Groupe g) const { return m_options[static_cast<std::size_t>(g)]; }
    bool optionActive(Groupe g) const;
    QString Montant() const { return m_montant; }
    bool Chargement() const { return m_chargement; }
    bool MonnaieModifiee() const { return m_monnaieModifiee; }
    bool JourModifie(int index) const { return dansIndex(index) && m_dates[static_cast<std::size_t>(index)].jourModifie; }
    bool MoisModifie(int index) const { return dansIndex(index) && m_dates[static_cast<std::size_t>(index)].moisModifie; }
    bool AnneeModifiee(int index) const
    {
        return dansIndex(index) && m_dates[static_cast<std::size_t>(index)].anneeModifiee;
    }

    // Date des listes d'un index (0 à 3) ; date nulle quand une liste est vide.
    QDate date(int index) const;
    // Texte "dd/mm/yyyy" remis au calendrier pour l'image Selcal de cet index.
    QString DateCalendrier(int index) const;

    DonneesBail donnees() const;

    // --- Termes du droit en vigueur (indice commercial, PME, baisses, zone,
    // classe énergétique, conclusion, transitions), dans l'ordre du fichier.
    enum class Terme { Indice, Pme, Baisses, Zone, Dpe, Conclusion, Transitions };
    const TermesLoi &termes() const { return m_termes; }
    // Changés, ils marquent l'échéancier à recalculer comme tout terme du bail ;
    // faux quand rien ne change.
    bool definirTermes(const TermesLoi &termes);
    // Un terme ne vaut que pour son type de bail ; le PME, qu'avec l'ILC.
    bool termeActif(Terme t) const;
    // Le terme s'écarte de ce que donne un dossier qui n'en dit rien : les
    // règles d'origine ne s'appliquent plus telles quelles.
    bool termeParticulier(Terme t) const;

    // --- Création de la fenêtre (et « Effacer tout »)
    void setChargement(bool c) { m_chargement = c; }
    // Listes et valeurs par défaut, étapes 1 à 3 ; la date du jour vient de Env().
    void ValeursParDefaut();
    // Étape 4 : le type de bail choisi la dernière fois (réglage GENERAL/TYPE), comme un clic.
    void AppliquerTypeReglage();

    // --- Choix de l'utilisateur (ou du chargement d'un dossier, qui les applique de même)
    // Position -1 : plus rien de choisi. Faux, sans rien changer, pour une
    // liste ou une position qui n'existe pas.
    bool choisir(Liste k, int index, int position);
    // Jour, mois et année d'un index ensemble, en un seul changement : un 31
    // n'est jamais raccourci au mois affiché avant. Une position hors de sa
    // liste laisse cette liste telle quelle ; -1 la vide ; l'année de l'index 4 est ignorée.
    bool choisirDate(int index, int positionJour, int positionMois, int positionAnnee);
    bool choisirOption(Groupe g, int index);
    // Texte du montant tel qu'il est tapé ; faux, sans rien changer, pour un
    // texte qui n'est pas un montant (ni le début d'un montant).
    bool saisirMontant(const QString &texte);
    // Ce que la zone du montant admet : un nombre avec son signe, la virgule
    // ou le point décimal et des blancs, ou le début d'un tel nombre. Des
    // lettres deviendraient un loyer nul sans que personne ne le voie.
    static bool MontantSaisissable(const QString &texte);
    // Le montant perd le focus : mis au motif "0.00".
    void quitterMontant();
    // Touche tapée dans le montant : pas d'exposant.
    static bool ToucheMontantAcceptee(QChar c) { return c != u'e' && c != u'E'; }
    // Retour du calendrier ouvert par Selcal(index) avec le texte qu'il rend.
    // Faux quand rien ne change (texte vide ou illisible, même date, année hors des listes).
    bool Selcal(int index, const QString &dateCalendrier);

    // Date d'introduction de l'instance : la plus tardive de celle que
    // l'utilisateur a choisie et de la date de fin (à chaque recalcul de
    // l'échéancier, comme à chaque changement de la fin). Une fin reculée
    // ramène donc la date relevée : une année intermédiaire traversée au
    // clavier ne laisse pas de trace dans les prescriptions.
    void releverDateInstance();
    // Dernière date d'instance choisie sur ses listes (ou lue dans un dossier),
    // date du jour après les valeurs par défaut ; nulle quand une liste est vide.
    QDate DateInstanceChoisie() const { return m_dateInstanceChoisie; }
    // Vrai quand la date d'instance montrée n'est plus celle qui a été choisie :
    // la date de fin, plus tardive, l'a relevée. La fenêtre le dit à côté.
    bool DateInstanceRelevee() const
    {
        const QDate d = date(Instance);
        return d.isValid() && m_dateInstanceChoisie.isValid() && d != m_dateInstanceChoisie;
    }

    // Contrôle de l'étape 1 ; inverse les dates de début et de fin quand elles
    // sont à rebours, puis appelle GererPasserEtape(0, résultat).
    bool TestePassage1();

signals:
    // Après chaque changement, une fois toutes les réactions passées.
    void changement();

private:
    class Operation;
    struct PartiesDate
    {
        std::optional<int> jour, mois, annee;
        bool vide() const { return !jour && !mois && !annee; }
    };

    // Les listes d'une date : positions (-1 : rien de choisi) et marques
    // « choisi par l'utilisateur », qui arrêtent la liste de suivre sa meneuse.
    struct ListesDate
    {
        int jour = -1, mois = -1, annee = -1;
        bool jourModifie = false, moisModifie = false, anneeModifiee = false;
    };
    static bool dansIndex(int index) { return index >= 0 && index < NombreIndex; }
    int nombreElements(Liste k, int index) const;
    int &ref(Liste k, int index);
    bool *marque(Liste k, int index);
    int anneeDe(int index) const;
    int positionAnnee(int index, int annee) const;
    void construireListes(int anneeCourante);

    void marquer();
    void fixerParCode(Liste k, int index, int position);
    void reagir(Liste k, int index);
    void reactionDate(Liste k, int index);
    void changerDate(int index, const PartiesDate &parties, bool explicite);
    void corrigerJour(int index);
    void suivre(Liste k, int index);
    void regleMonnaie(int index);
    void regleDateFin();
    void retenirDateInstance(int index);
    void cliquerTypeBail(int index);

    std::function<void()> m_marquage;
    std::function<void(int, bool)> m_passerEtape;

    QStringList m_jours, m_moisTextes, m_annees, m_anneesReference, m_trimestres, m_monnaies;
    std::array<ListesDate, NombreIndex> m_dates{};
    int m_trimestre = -1;
    int m_monnaie = -1;
    std::array<int, 6> m_options{};
    bool m_commercialActif = true;
    bool m_habitationActif = true;
    QString m_montant;
    bool m_chargement = false;
    bool m_monnaieModifiee = false;
    int m_profondeur = 0;
    QDate m_dateInstanceChoisie;
    TermesLoi m_termes = TermesLoi::NouveauDossier();
};
