#include "FormulaireBail.h"

#include "shell/Commun.h"
#include "shell/Environnement.h"
#include "shell/VaronelBas.h"

#include <QRegularExpression>

#include <cmath>

namespace {
std::size_t u(int i)
{
    return static_cast<std::size_t>(i);
}
std::size_t u(FormulaireBail::Groupe g)
{
    return static_cast<std::size_t>(g);
}
int premiereAnnee(int index)
{
    // La liste de l'année de référence commence un an plus tôt que les autres.
    return index == 5 ? VaronelBas::AnneeBase : VaronelBas::AnneeBase + 1;
}
}

// Une opération publique peut déclencher des réactions en cascade : la vue
// n'est prévenue qu'une fois, quand tout est retombé.
class FormulaireBail::Operation
{
public:
    explicit Operation(FormulaireBail *f) : m_f(f) { ++m_f->m_profondeur; }
    ~Operation()
    {
        if (--m_f->m_profondeur == 0)
            emit m_f->changement();
    }
    Operation(const Operation &) = delete;
    Operation &operator=(const Operation &) = delete;

private:
    FormulaireBail *m_f;
};

FormulaireBail::FormulaireBail(QObject *parent) : QObject(parent)
{
    m_jour.fill(-1);
    m_mois.fill(-1);
    m_annee.fill(-1);
    // Au premier démarrage : « date de signature du bail », « Le bail ne
    // mentionne rien », date anniversaire ; ensuite ces choix restent.
    m_options[u(Groupe::TypeBail)] = 0;
    m_options[u(Groupe::Option1)] = 1;
    m_options[u(Groupe::Option2)] = 1;
    m_options[u(Groupe::Option3)] = 0;
    m_options[u(Groupe::OptionBailCommercial)] = 1;
    m_options[u(Groupe::OptionBailHabitation)] = 0;
}

// ---------------------------------------------------------------- lecture

bool FormulaireBail::existe(Liste k, int index) const
{
    switch (k) {
    case Liste::Jour:
    case Liste::Mois:
        return index >= 0 && index <= 4;
    case Liste::Annee:
        return (index >= 0 && index <= 3) || index == 5;
    case Liste::Trimestre:
    case Liste::Monnaie:
        return index == 0;
    }
    return false;
}

QStringList FormulaireBail::elements(Liste k, int index) const
{
    if (!existe(k, index))
        return {};
    switch (k) {
    case Liste::Jour:
        return m_jours;
    case Liste::Mois:
        return m_moisTextes;
    case Liste::Annee:
        return index == 5 ? m_anneesReference : m_annees;
    case Liste::Trimestre:
        return m_trimestres;
    case Liste::Monnaie:
        return m_monnaies;
    }
    return {};
}

int FormulaireBail::nombreElements(Liste k, int index) const
{
    return static_cast<int>(elements(k, index).size());
}

int FormulaireBail::position(Liste k, int index) const
{
    if (!existe(k, index))
        return -1;
    switch (k) {
    case Liste::Jour:
        return m_jour[u(index)];
    case Liste::Mois:
        return m_mois[u(index)];
    case Liste::Annee:
        return m_annee[u(index)];
    case Liste::Trimestre:
        return m_trimestre;
    case Liste::Monnaie:
        return m_monnaie;
    }
    return -1;
}

QString FormulaireBail::texte(Liste k, int index) const
{
    const QStringList l = elements(k, index);
    const int p = position(k, index);
    return p >= 0 && p < l.size() ? l[p] : QString();
}

int &FormulaireBail::ref(Liste k, int index)
{
    switch (k) {
    case Liste::Jour:
        return m_jour[u(index)];
    case Liste::Mois:
        return m_mois[u(index)];
    case Liste::Annee:
        return m_annee[u(index)];
    case Liste::Trimestre:
        return m_trimestre;
    case Liste::Monnaie:
        break;
    }
    return m_monnaie;
}

bool *FormulaireBail::marque(Liste k, int index)
{
    if (index < 0 || index >= NombreIndex)
        return nullptr;
    switch (k) {
    case Liste::Jour:
        return &m_jourModifie[u(index)];
    case Liste::Mois:
        return &m_moisModifie[u(index)];
    case Liste::Annee:
        return &m_anneeModifiee[u(index)];
    default:
        return nullptr;
    }
}

bool FormulaireBail::optionActive(Groupe g) const
{
    if (g == Groupe::OptionBailCommercial)
        return m_commercialActif;
    if (g == Groupe::OptionBailHabitation)
        return m_habitationActif;
    return true;
}

int FormulaireBail::anneeDe(int index) const
{
    const int p = m_annee[u(index)];
    return p < 0 ? 0 : premiereAnnee(index) + p;
}

int FormulaireBail::positionAnnee(int index, int annee) const
{
    return annee - premiereAnnee(index);
}

QDate FormulaireBail::date(int index) const
{
    if (index < 0 || index > 3)
        return {};
    const int j = m_jour[u(index)], m = m_mois[u(index)], a = m_annee[u(index)];
    if (j < 0 || m < 0 || a < 0)
        return {};
    return DateDebordante(anneeDe(index), m + 1, j + 1);
}

QString FormulaireBail::DateCalendrier(int index) const
{
    const QDate d = date(index);
    return d.isValid() ? TexteDate(d) : QString();
}

DonneesBail FormulaireBail::donnees() const
{
    DonneesBail b;
    b.TypeDeBail = option(Groupe::TypeBail) == 1 ? TypeBail::Commercial : TypeBail::Habitation;
    b.DateDebut = date(0);
    b.DateFin = date(1);
    b.ReferenceAuBail = option(Groupe::Option1) == 0;
    b.TrimestreReference = m_trimestre + 1;
    b.AnneeReference = anneeDe(5);
    b.DateSignature = date(2);
    b.ClauseRevision = option(Groupe::Option2);
    b.PeriodiciteCommerciale =
        option(Groupe::OptionBailCommercial) == 0 ? Periodicite::Annuelle : Periodicite::Triennale;
    b.RevisionsEffectuees = option(Groupe::OptionBailHabitation) == 0;
    b.RevisionDateConvenue = option(Groupe::Option3) == 1;
    b.JourRevision = m_jour[4] + 1;
    b.MoisRevision = m_mois[4] + 1;
    b.MontantOriginel = ValeurNombre(m_montant);
    b.MonnaieOriginelle = m_monnaie == 1 ? Monnaie::Euros : Monnaie::Francs;
    b.DateInstance = date(3);
    return b;
}

// ---------------------------------------------------------------- création

void FormulaireBail::construireListes(int anneeCourante)
{
    // Une seconde création ne les remplit pas de nouveau : les positions
    // enregistrées dans les dossiers restent celles de la première.
    if (!m_jours.isEmpty())
        return;
    for (int j = 1; j <= 31; ++j)
        m_jours.append(QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0')));
    for (int m = 1; m <= 12; ++m)
        m_moisTextes.append(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    for (int a = premiereAnnee(0); a <= anneeCourante + 9; ++a)
        m_annees.append(QString::number(a));
    for (int a = premiereAnnee(5); a <= anneeCourante + 9; ++a)
        m_anneesReference.append(QString::number(a));
    m_trimestres = {QStringLiteral("1er trimestre"), QStringLiteral("2ème trimestre"),
                    QStringLiteral("3éme trimestre"), QStringLiteral("4ème trimestre")};
    m_monnaies = {QStringLiteral("Francs"), QStringLiteral("Euros")};
}

void FormulaireBail::ValeursParDefaut()
{
    Operation op(this);
    const QDate aujourdhui = Env().aujourdhui();
    const int annee = aujourdhui.year();

    m_chargement = true;
    construireListes(annee);
    for (int i = 0; i <= 4; ++i) {
        m_jour[u(i)] = 0;
        m_mois[u(i)] = 0;
    }
    // En janvier, l'année qui commence n'a pas encore de loyers.
    const int anneeDebut = aujourdhui.month() == 1 ? annee - 1 : annee;
    m_annee[0] = positionAnnee(0, anneeDebut);
    m_annee[1] = positionAnnee(1, anneeDebut + 3);
    m_annee[5] = positionAnnee(5, annee + 8);
    m_trimestre = 0;
    fixerParCode(Liste::Monnaie, 0, 0);
    m_jour[3] = aujourdhui.day() - 1;
    m_mois[3] = aujourdhui.month() - 1;
    m_annee[3] = positionAnnee(3, annee);
    m_dateInstanceChoisie = aujourdhui;

    m_chargement = false;
    choisir(Liste::Annee, 0, positionAnnee(0, 2001));

    saisirMontant(QStringLiteral("100"));
    fixerParCode(Liste::Monnaie, 0, 1);
    m_monnaieModifiee = false;
}

void FormulaireBail::AppliquerTypeReglage()
{
    // Une valeur illisible ou hors des deux types compte pour l'habitation.
    const double v = ValeurNombre(Env().lireReglage(QStringLiteral("GENERAL"), QStringLiteral("TYPE"),
                                                    QStringLiteral("0")));
    choisirOption(Groupe::TypeBail, v == 1 ? 1 : 0);
}

// ---------------------------------------------------------------- choix

bool FormulaireBail::choisir(Liste k, int index, int position)
{
    if (!existe(k, index) || position < -1 || position >= nombreElements(k, index))
        return false;
    Operation op(this);
    ref(k, index) = position;
    reagir(k, index);
    if (k == Liste::Jour || k == Liste::Mois || k == Liste::Annee)
        retenirDateInstance(index);
    return true;
}

bool FormulaireBail::choisirDate(int index, int positionJour, int positionMois, int positionAnnee)
{
    if (index < 0 || index > 4)
        return false;
    const auto partie = [this, index](Liste k, int p) -> std::optional<int> {
        if (!existe(k, index) || p < -1 || p >= nombreElements(k, index))
            return std::nullopt;
        return p;
    };
    PartiesDate parties;
    parties.jour = partie(Liste::Jour, positionJour);
    parties.mois = partie(Liste::Mois, positionMois);
    if (index != 4)
        parties.annee = partie(Liste::Annee, positionAnnee);
    if (parties.vide())
        return false;
    Operation op(this);
    changerDate(index, parties, true);
    retenirDateInstance(index);
    return true;
}

bool FormulaireBail::choisirOption(Groupe g, int index)
{
    const int nombre = g == Groupe::Option2 ? 3 : 2;
    if (index < 0 || index >= nombre)
        return false;
    Operation op(this);
    m_options[u(g)] = index;
    if (g == Groupe::TypeBail)
        cliquerTypeBail(index);
    else
        marquer();
    return true;
}

bool FormulaireBail::MontantSaisissable(const QString &texte)
{
    static const QRegularExpression motif(QStringLiteral("^ *[+-]?[0-9 ]*([.,][0-9 ]*)? *$"));
    return texte.size() <= LongueurMaxMontant && motif.match(texte).hasMatch();
}

bool FormulaireBail::saisirMontant(const QString &texte)
{
    if (!MontantSaisissable(texte))
        return false;
    if (texte == m_montant)
        return true;
    Operation op(this);
    m_montant = texte;
    marquer();
    TestePassage1();
    return true;
}

void FormulaireBail::quitterMontant()
{
    const double v = ValeurNombre(m_montant);
    saisirMontant(std::isfinite(v) ? TexteMontant(v) : QStringLiteral("0"));
}

bool FormulaireBail::Selcal(int index, const QString &dateCalendrier)
{
    if (index < 0 || index > 3 || dateCalendrier.isEmpty())
        return false;
    const QDate d = LireDate(dateCalendrier);
    if (!d.isValid() || d == date(index))
        return false;
    // Une année que les listes ne montrent pas ne peut pas être choisie :
    // rien ne change plutôt qu'une date à moitié prise.
    const int pa = positionAnnee(index, d.year());
    if (pa < 0 || pa >= nombreElements(Liste::Annee, index))
        return false;
    Operation op(this);
    changerDate(index, {d.day() - 1, d.month() - 1, pa}, true);
    retenirDateInstance(index);
    return true;
}

void FormulaireBail::releverDateInstance()
{
    Operation op(this);
    regleDateFin();
}

bool FormulaireBail::TestePassage1()
{
    Operation op(this);
    const QDate debut = date(0), fin = date(1);
    bool resultat = false;
    if (debut.isValid() && fin.isValid() && debut != fin) {
        if (fin < debut) {
            // Échange des positions sans réaction (Chargement).
            const bool chargement = m_chargement;
            m_chargement = true;
            std::swap(m_jour[0], m_jour[1]);
            std::swap(m_mois[0], m_mois[1]);
            std::swap(m_annee[0], m_annee[1]);
            m_chargement = chargement;
        }
        resultat = ValeurNombre(m_montant) != 0;
    }
    if (m_passerEtape)
        m_passerEtape(0, resultat);
    return resultat;
}

// ---------------------------------------------------------------- réactions

void FormulaireBail::marquer()
{
    if (m_marquage)
        m_marquage();
}

void FormulaireBail::fixerParCode(Liste k, int index, int position)
{
    int &p = ref(k, index);
    if (p == position)
        return;
    p = position;
    reagir(k, index);
}

void FormulaireBail::reagir(Liste k, int index)
{
    switch (k) {
    case Liste::Jour:
    case Liste::Mois:
    case Liste::Annee:
        reactionDate(k, index);
        break;
    case Liste::Trimestre:
        marquer();
        break;
    case Liste::Monnaie:
        m_monnaieModifiee = true;
        marquer();
        TestePassage1();
        break;
    }
}

void FormulaireBail::reactionDate(Liste k, int index)
{
    if (m_chargement)
        return;
    marquer();
    if (bool *m = marque(k, index))
        *m = true;
    // L'année de référence n'entre pas dans le contrôle de l'étape 1.
    if (k == Liste::Annee && index == 5)
        return;
    if (index != 4)
        corrigerJour(index);
    suivre(k, index);
    if (k == Liste::Annee && (index == 0 || index == 2))
        regleMonnaie(index);
    if (index == 1)
        regleDateFin();
    TestePassage1();
}

void FormulaireBail::changerDate(int index, const PartiesDate &parties, bool explicite)
{
    bool change = false;
    const auto poser = [&](Liste k, const std::optional<int> &p) {
        if (!p)
            return;
        int &r = ref(k, index);
        change = change || r != *p;
        r = *p;
    };
    poser(Liste::Jour, parties.jour);
    poser(Liste::Mois, parties.mois);
    poser(Liste::Annee, parties.annee);
    if ((!explicite && !change) || m_chargement)
        return;

    // Les réactions ne courent qu'une fois la date entière en place.
    marquer();
    if (parties.jour)
        m_jourModifie[u(index)] = true;
    if (parties.mois)
        m_moisModifie[u(index)] = true;
    if (parties.annee)
        m_anneeModifiee[u(index)] = true;
    if (index != 4)
        corrigerJour(index);

    if (index == 0 || index == 2) {
        // La date suiveuse prend elle aussi la date en un seul changement.
        const int s = index == 0 ? 2 : 4;
        PartiesDate suite;
        if (parties.jour && !m_jourModifie[u(s)])
            suite.jour = m_jour[u(index)];
        if (parties.mois && !m_moisModifie[u(s)])
            suite.mois = m_mois[u(index)];
        if (index == 0 && parties.annee && !m_anneeModifiee[u(s)])
            suite.annee = m_annee[0];
        if (!suite.vide()) {
            changerDate(s, suite, false);
            if (suite.jour)
                m_jourModifie[u(s)] = false;
            if (suite.mois)
                m_moisModifie[u(s)] = false;
            if (suite.annee)
                m_anneeModifiee[u(s)] = false;
        }
        if (index == 0 && parties.annee && !m_anneeModifiee[5]) {
            fixerParCode(Liste::Annee, 5, m_annee[0]);
            m_anneeModifiee[5] = false;
        }
        if (parties.annee)
            regleMonnaie(index);
    }
    if (index == 1)
        regleDateFin();
    TestePassage1();
}

void FormulaireBail::corrigerJour(int index)
{
    // Jour trop grand pour le mois (31/04, 30/02, 29/02 d'une année commune) :
    // la liste descend d'un cran à la fois, chaque cran étant un changement.
    for (;;) {
        const int j = m_jour[u(index)];
        if (j <= 0 || m_mois[u(index)] < 0 || m_annee[u(index)] < 0)
            return;
        const QDate d = date(index);
        if (d.day() == j + 1)
            return;
        fixerParCode(Liste::Jour, index, j - 1);
    }
}

void FormulaireBail::suivre(Liste k, int index)
{
    const auto suiveur = [this](Liste kk, int s, int p) {
        bool *m = marque(kk, s);
        if (!m || *m)
            return;
        fixerParCode(kk, s, p);
        *marque(kk, s) = false;
    };
    switch (k) {
    case Liste::Jour:
    case Liste::Mois:
        if (index == 0)
            suiveur(k, 2, position(k, 0));
        else if (index == 2)
            suiveur(k, 4, position(k, 2));
        break;
    case Liste::Annee:
        // Même position : même année pour la signature, l'année d'avant pour
        // la référence dont la liste commence un an plus tôt.
        if (index == 0) {
            suiveur(k, 2, m_annee[0]);
            suiveur(k, 5, m_annee[0]);
        }
        break;
    default:
        break;
    }
}

void FormulaireBail::regleMonnaie(int index)
{
    if (m_monnaieModifiee || m_annee[u(index)] < 0)
        return;
    fixerParCode(Liste::Monnaie, 0, anneeDe(index) >= 2002 ? 1 : 0);
    m_monnaieModifiee = false;
}

void FormulaireBail::retenirDateInstance(int index)
{
    // Seul un choix de l'utilisateur (ou d'un dossier) fait la date propre ;
    // le relèvement par la date de fin passe par changerDate, pas par ici.
    if (index == 3)
        m_dateInstanceChoisie = date(3);
}

void FormulaireBail::regleDateFin()
{
    const QDate fin = date(1), instance = date(3);
    if (!fin.isValid() || !instance.isValid())
        return;
    const QDate propre = m_dateInstanceChoisie.isValid() ? m_dateInstanceChoisie : instance;
    if (fin >= propre) {
        changerDate(3, {m_jour[1], m_mois[1], m_annee[1]}, false);
        return;
    }
    const int pa = positionAnnee(3, propre.year());
    if (pa < 0 || pa >= nombreElements(Liste::Annee, 3))
        return;
    changerDate(3, {propre.day() - 1, propre.month() - 1, pa}, false);
}

void FormulaireBail::cliquerTypeBail(int index)
{
    marquer();
    Env().ecrireReglage(QStringLiteral("GENERAL"), QStringLiteral("TYPE"), QString::number(index));
    if (index == 0) {
        m_commercialActif = false;
        m_habitationActif = true;
        m_options[u(Groupe::OptionBailHabitation)] = 0;
    } else {
        m_commercialActif = true;
        m_habitationActif = false;
        m_options[u(Groupe::OptionBailCommercial)] = 1;
    }
}
