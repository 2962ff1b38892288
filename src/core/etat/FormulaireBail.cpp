/*
 * Keeps the lease form's state as list positions: day, month and year for each date, plus the
 * quarter and currency lists, the option groups, the amount text and the law terms. Dates are
 * stored as zero-based positions, and donnees() turns them into real dates and values. A single
 * choice can set off a cascade through reagir, reactionDate and changerDate. That cascade corrects
 * impossible days, carries the start date on to the signature and revision dates and the reference
 * year, sets the currency from the year, makes the instance date follow the end date, and reruns
 * the step 1 check, which is reported through m_passerEtape. Each public operation holds an
 * Operation, and `changement` is emitted once, when the outermost one ends. While m_chargement is
 * set, date positions change without any reaction.
 */
#include "FormulaireBail.h"

#include "shell/Commun.h"
#include "shell/Environnement.h"
#include "shell/TableReglages.h"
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
    return index == FormulaireBail::AnneeReference ? VaronelBas::AnneeBase : VaronelBas::AnneeBase + 1;
}
}

// Une opération publique peut déclencher des réactions en cascade : la vue
// n'est prévenue qu'une fois, quand tout est retombé.
class FormulaireBail::Operation
{
public:
    // Nested operations only count up, so the depth returns to zero, and the signal fires, at the
    // end of the outermost one. Copying is deleted so that each increment has exactly one
    // decrement.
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
        // The revision date has a day and month list but no year, so it has no Annee entry.
        return index >= Debut && index <= RevisionConvenue;
    case Liste::Annee:
        return (index >= Debut && index <= Instance) || index == AnneeReference;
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
        return index == AnneeReference ? m_anneesReference : m_annees;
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
    // An index without this list answers -1, the same value as "nothing chosen".
    if (!existe(k, index))
        return -1;
    switch (k) {
    case Liste::Jour:
        return m_dates[u(index)].jour;
    case Liste::Mois:
        return m_dates[u(index)].mois;
    case Liste::Annee:
        return m_dates[u(index)].annee;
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

// Does not check existe. Callers check it first. Liste::Monnaie, and any value the switch does not
// list, resolve to m_monnaie.
int &FormulaireBail::ref(Liste k, int index)
{
    switch (k) {
    case Liste::Jour:
        return m_dates[u(index)].jour;
    case Liste::Mois:
        return m_dates[u(index)].mois;
    case Liste::Annee:
        return m_dates[u(index)].annee;
    case Liste::Trimestre:
        return m_trimestre;
    case Liste::Monnaie:
        break;
    }
    return m_monnaie;
}

bool *FormulaireBail::marque(Liste k, int index)
{
    // Only the day, month and year lists carry a "changed by the user" flag. Every other list gets
    // null.
    if (index < 0 || index >= NombreIndex)
        return nullptr;
    switch (k) {
    case Liste::Jour:
        return &m_dates[u(index)].jourModifie;
    case Liste::Mois:
        return &m_dates[u(index)].moisModifie;
    case Liste::Annee:
        return &m_dates[u(index)].anneeModifiee;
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
    const int p = m_dates[u(index)].annee;
    // No year chosen (-1) gives 0 rather than a year.
    return p < 0 ? 0 : premiereAnnee(index) + p;
}

int FormulaireBail::positionAnnee(int index, int annee) const
{
    // The result can fall outside the list, either negative or past the end. Callers check it
    // against nombreElements.
    return annee - premiereAnnee(index);
}

QDate FormulaireBail::date(int index) const
{
    if (index < Debut || index > Instance)
        return {};
    const int j = m_dates[u(index)].jour, m = m_dates[u(index)].mois, a = m_dates[u(index)].annee;
    // Any missing part makes the date invalid. Positions are zero-based, which is why 1 is added
    // to month and day.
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
    b.DateDebut = date(Debut);
    b.DateFin = date(Fin);
    b.ReferenceAuBail = option(Groupe::Option1) == 0;
    // Positions are zero-based: position 0 is quarter 1, and position 1 of the currency list is
    // Euros.
    b.TrimestreReference = m_trimestre + 1;
    b.AnneeReference = anneeDe(AnneeReference);
    b.DateSignature = date(Signature);
    b.ClauseRevision = option(Groupe::Option2);
    b.PeriodiciteCommerciale =
        option(Groupe::OptionBailCommercial) == 0 ? Periodicite::Annuelle : Periodicite::Triennale;
    b.RevisionsEffectuees = option(Groupe::OptionBailHabitation) == 0;
    b.RevisionDateConvenue = option(Groupe::Option3) == 1;
    b.JourRevision = m_dates[RevisionConvenue].jour + 1;
    b.MoisRevision = m_dates[RevisionConvenue].mois + 1;
    b.MontantOriginel = ValeurNombre(m_montant);
    b.MonnaieOriginelle = m_monnaie == 1 ? Monnaie::Euros : Monnaie::Francs;
    b.DateInstance = date(Instance);
    b.Termes = m_termes;
    return b;
}

bool FormulaireBail::definirTermes(const TermesLoi &termes)
{
    if (termes == m_termes)
        return false;
    // The Operation is created only after the equality check, so identical terms neither mark the
    // lease nor emit a signal.
    Operation op(this);
    m_termes = termes;
    marquer();
    return true;
}

bool FormulaireBail::termeActif(Terme t) const
{
    const bool commercial = option(Groupe::TypeBail) == 1;
    switch (t) {
    case Terme::Indice:
    case Terme::Baisses:
        return commercial;
    case Terme::Pme:
        // The Pme term applies only to a commercial lease whose index is Ilc.
        return commercial && m_termes.indice == IndiceCommercial::Ilc;
    case Terme::Zone:
    case Terme::Dpe:
    case Terme::Conclusion:
        return !commercial;
    case Terme::Transitions:
        return true;
    }
    return false;
}

bool FormulaireBail::termeParticulier(Terme t) const
{
    // A default-built TermesLoi is the reference, so a term counts as particular when it differs
    // from that default.
    const TermesLoi muet;
    switch (t) {
    case Terme::Indice:
        return m_termes.indice != muet.indice;
    case Terme::Pme:
        return m_termes.pme != muet.pme;
    case Terme::Baisses:
        return m_termes.baisses != muet.baisses;
    case Terme::Zone:
        return m_termes.zone != muet.zone;
    case Terme::Dpe:
        return m_termes.dpe != muet.dpe;
    case Terme::Conclusion:
        return m_termes.conclusion != muet.conclusion;
    case Terme::Transitions:
        return m_termes.transitions != muet.transitions;
    }
    return false;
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
    // Years run up to nine past the current year. For 2024, the last entry is 2033.
    for (int a = premiereAnnee(Debut); a <= anneeCourante + 9; ++a)
        m_annees.append(QString::number(a));
    for (int a = premiereAnnee(AnneeReference); a <= anneeCourante + 9; ++a)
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

    // Loading mode keeps fixerParCode below from starting date reactions while the positions are
    // still being set.
    m_chargement = true;
    construireListes(annee);
    for (int i = Debut; i <= RevisionConvenue; ++i) {
        m_dates[u(i)].jour = 0;
        m_dates[u(i)].mois = 0;
    }
    // En janvier, l'année qui commence n'a pas encore de loyers.
    const int anneeDebut = aujourdhui.month() == 1 ? annee - 1 : annee;
    m_dates[Debut].annee = positionAnnee(Debut, anneeDebut);
    m_dates[Fin].annee = positionAnnee(Fin, anneeDebut + 3);
    m_dates[AnneeReference].annee = positionAnnee(AnneeReference, annee + 8);
    m_trimestre = 0;
    fixerParCode(Liste::Monnaie, 0, 0);
    m_dates[Instance].jour = aujourdhui.day() - 1;
    m_dates[Instance].mois = aujourdhui.month() - 1;
    m_dates[Instance].annee = positionAnnee(Instance, annee);
    m_dateInstanceChoisie = aujourdhui;

    m_chargement = false;
    // Reactions are back on here, so this choice carries the start year to the signature date and
    // reference year (unless they are marked changed), sets the currency from it, and runs the
    // step 1 check.
    choisir(Liste::Annee, Debut, positionAnnee(Debut, 2001));

    saisirMontant(QStringLiteral("100"));
    fixerParCode(Liste::Monnaie, 0, 1);
    // The forced Euros is not counted as a user choice, so later year changes can still set the
    // currency.
    m_monnaieModifiee = false;
    // Un dossier neuf part du droit en vigueur.
    m_termes = TermesLoi::NouveauDossier();
}

void FormulaireBail::AppliquerTypeReglage()
{
    // Une valeur illisible ou hors des deux types compte pour l'habitation.
    const double v = Reglages::Lire(Reglages::TypeBail);
    // Going through choisirOption runs cliquerTypeBail, which enables the matching option group
    // and writes the value back to the setting.
    choisirOption(Groupe::TypeBail, v == 1 ? 1 : 0);
}

// ---------------------------------------------------------------- choix

bool FormulaireBail::choisir(Liste k, int index, int position)
{
    // Position -1 is allowed and clears the list.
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
    if (index < Debut || index > RevisionConvenue)
        return false;
    // An invalid part is dropped rather than refusing the whole date. The call fails only when no
    // part is left.
    const auto partie = [this, index](Liste k, int p) -> std::optional<int> {
        if (!existe(k, index) || p < -1 || p >= nombreElements(k, index))
            return std::nullopt;
        return p;
    };
    PartiesDate parties;
    parties.jour = partie(Liste::Jour, positionJour);
    parties.mois = partie(Liste::Mois, positionMois);
    if (index != RevisionConvenue)
        parties.annee = partie(Liste::Annee, positionAnnee);
    if (parties.vide())
        return false;
    Operation op(this);
    // `explicite` true runs the reactions even when every position is already as given.
    changerDate(index, parties, true);
    retenirDateInstance(index);
    return true;
}

bool FormulaireBail::choisirOption(Groupe g, int index)
{
    // Option2 has three choices. Every other group has two.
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
    // Accepts optional spaces, an optional sign, digits mixed with spaces and one '.' or ','
    // decimal part. For example, "1 200,50" passes and "12a" fails. The empty string also passes.
    static const QRegularExpression motif(QStringLiteral("^ *[+-]?[0-9 ]*([.,][0-9 ]*)? *$"));
    return texte.size() <= LongueurMaxMontant && motif.match(texte).hasMatch();
}

bool FormulaireBail::saisirMontant(const QString &texte)
{
    if (!MontantSaisissable(texte))
        return false;
    // The same text counts as a success but causes no marking and no step check.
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
    // A non-finite value is replaced by "0", so the field never keeps something that cannot be
    // computed.
    saisirMontant(std::isfinite(v) ? TexteMontant(v) : QStringLiteral("0"));
}

bool FormulaireBail::Selcal(int index, const QString &dateCalendrier)
{
    if (index < Debut || index > Instance || dateCalendrier.isEmpty())
        return false;
    const QDate d = LireDate(dateCalendrier);
    if (!d.isValid() || d == date(index))
        return false;
    // Une année que les listes ne montrent pas ne peut pas être choisie :
    // rien ne change plutôt qu'une date à moitié prise.
    const int pa = positionAnnee(index, d.year());
    // For example, a year before the list's first year gives a negative position and leaves the
    // date untouched.
    if (pa < 0 || pa >= nombreElements(Liste::Annee, index))
        return false;
    Operation op(this);
    changerDate(index, {d.day() - 1, d.month() - 1, pa}, true);
    retenirDateInstance(index);
    return true;
}

void FormulaireBail::releverDateInstance()
{
    // regleDateFin is private. This wrapper adds the Operation, so the view hears about the
    // change.
    Operation op(this);
    regleDateFin();
}

bool FormulaireBail::TestePassage1()
{
    Operation op(this);
    const QDate debut = date(Debut), fin = date(Fin);
    bool resultat = false;
    // Example: start 01/01/2020, end 01/01/2019 and amount "100". The dates are swapped, and the
    // result is true. Equal dates, or an amount worth 0, give false.
    if (debut.isValid() && fin.isValid() && debut != fin) {
        if (fin < debut) {
            // Échange des positions sans réaction (Chargement).
            const bool chargement = m_chargement;
            m_chargement = true;
            ListesDate &listesDebut = m_dates[Debut], &listesFin = m_dates[Fin];
            std::swap(listesDebut.jour, listesFin.jour);
            std::swap(listesDebut.mois, listesFin.mois);
            std::swap(listesDebut.annee, listesFin.annee);
            m_chargement = chargement;
        }
        resultat = ValeurNombre(m_montant) != 0;
    }
    // EtatVaronel maps step 0 to button 0 and the rents tab.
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
    // Unlike choisir, there is no range check, no Operation and no recording of the instance date.
    // Setting the same position does nothing.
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
        // Any currency change counts as the user's, which stops regleMonnaie from overriding it.
        // Callers that set it by code clear the flag afterwards.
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
    // Flagging the part as changed stops it from following its leader date from now on.
    if (bool *m = marque(k, index))
        *m = true;
    // L'année de référence n'entre pas dans le contrôle de l'étape 1.
    if (k == Liste::Annee && index == AnneeReference)
        return;
    if (index != RevisionConvenue)
        corrigerJour(index);
    suivre(k, index);
    if (k == Liste::Annee && (index == Debut || index == Signature))
        regleMonnaie(index);
    if (index == Fin)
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
        // All parts are set before any reaction runs. That way the day correction and the step
        // check see the whole new date, not a half-changed one.
        change = change || r != *p;
        r = *p;
    };
    poser(Liste::Jour, parties.jour);
    poser(Liste::Mois, parties.mois);
    poser(Liste::Annee, parties.annee);
    // A non-explicit call that changed nothing stops here, which ends the recursion through the
    // follower dates.
    if ((!explicite && !change) || m_chargement)
        return;

    // Les réactions ne courent qu'une fois la date entière en place.
    marquer();
    if (parties.jour)
        m_dates[u(index)].jourModifie = true;
    if (parties.mois)
        m_dates[u(index)].moisModifie = true;
    if (parties.annee)
        m_dates[u(index)].anneeModifiee = true;
    if (index != RevisionConvenue)
        corrigerJour(index);

    if (index == Debut || index == Signature) {
        // La date suiveuse prend elle aussi la date en un seul changement.
        const int s = index == Debut ? Signature : RevisionConvenue;
        PartiesDate suite;
        if (parties.jour && !m_dates[u(s)].jourModifie)
            suite.jour = m_dates[u(index)].jour;
        if (parties.mois && !m_dates[u(s)].moisModifie)
            suite.mois = m_dates[u(index)].mois;
        if (index == Debut && parties.annee && !m_dates[u(s)].anneeModifiee)
            suite.annee = m_dates[Debut].annee;
        if (!suite.vide()) {
            changerDate(s, suite, false);
            // The recursive call flagged the follower's parts as changed. Clearing the flags lets
            // them keep following.
            if (suite.jour)
                m_dates[u(s)].jourModifie = false;
            if (suite.mois)
                m_dates[u(s)].moisModifie = false;
            if (suite.annee)
                m_dates[u(s)].anneeModifiee = false;
        }
        if (index == Debut && parties.annee && !m_dates[AnneeReference].anneeModifiee) {
            fixerParCode(Liste::Annee, AnneeReference, m_dates[Debut].annee);
            m_dates[AnneeReference].anneeModifiee = false;
        }
        if (parties.annee)
            regleMonnaie(index);
    }
    if (index == Fin)
        regleDateFin();
    TestePassage1();
}

void FormulaireBail::corrigerJour(int index)
{
    // Jour trop grand pour le mois (31/04, 30/02, 29/02 d'une année commune) :
    // la liste descend d'un cran à la fois, chaque cran étant un changement.
    for (;;) {
        const int j = m_dates[u(index)].jour;
        // Day position 0 (the 1st) always exists, and an incomplete date cannot be checked.
        if (j <= 0 || m_dates[u(index)].mois < 0 || m_dates[u(index)].annee < 0)
            return;
        const QDate d = date(index);
        // The loop stops once date() returns the day that was chosen. For example, 31/04 steps
        // down to 30/04.
        if (d.day() == j + 1)
            return;
        fixerParCode(Liste::Jour, index, j - 1);
    }
}

void FormulaireBail::suivre(Liste k, int index)
{
    const auto suiveur = [this](Liste kk, int s, int p) {
        bool *m = marque(kk, s);
        // A follower part the user changed keeps its own value. A list with no flag at all never
        // follows.
        if (!m || *m)
            return;
        fixerParCode(kk, s, p);
        *marque(kk, s) = false;
    };
    switch (k) {
    case Liste::Jour:
    case Liste::Mois:
        if (index == Debut)
            suiveur(k, Signature, position(k, Debut));
        else if (index == Signature)
            suiveur(k, RevisionConvenue, position(k, Signature));
        break;
    case Liste::Annee:
        // Même position : même année pour la signature, l'année d'avant pour
        // la référence dont la liste commence un an plus tôt.
        if (index == Debut) {
            suiveur(k, Signature, m_dates[Debut].annee);
            suiveur(k, AnneeReference, m_dates[Debut].annee);
        }
        break;
    default:
        break;
    }
}

void FormulaireBail::regleMonnaie(int index)
{
    if (m_monnaieModifiee || m_dates[u(index)].annee < 0)
        return;
    // From 2002 on, the currency is position 1 (Euros). Before that it is Francs. For example,
    // 2001 gives Francs.
    fixerParCode(Liste::Monnaie, 0, anneeDe(index) >= 2002 ? 1 : 0);
    // The reaction inside fixerParCode set the "changed" flag. This is an automatic choice, so the
    // flag is cleared.
    m_monnaieModifiee = false;
}

void FormulaireBail::retenirDateInstance(int index)
{
    // Seul un choix de l'utilisateur (ou d'un dossier) fait la date propre ;
    // le relèvement par la date de fin passe par changerDate, pas par ici.
    if (index == Instance)
        m_dateInstanceChoisie = date(Instance);
}

void FormulaireBail::regleDateFin()
{
    const QDate fin = date(Fin), instance = date(Instance);
    if (!fin.isValid() || !instance.isValid())
        return;
    // The instance date follows the end date forward and falls back to the user's own date.
    // Example: own date 15/03/2024, end 01/06/2024 gives an instance of 01/06/2024. Moving the end
    // back to 01/01/2024 restores 15/03/2024.
    const QDate propre = m_dateInstanceChoisie.isValid() ? m_dateInstanceChoisie : instance;
    if (fin >= propre) {
        changerDate(Instance, {m_dates[Fin].jour, m_dates[Fin].mois, m_dates[Fin].annee}, false);
        return;
    }
    const int pa = positionAnnee(Instance, propre.year());
    // An own year that the list cannot show leaves the instance date unchanged.
    if (pa < 0 || pa >= nombreElements(Liste::Annee, Instance))
        return;
    changerDate(Instance, {propre.day() - 1, propre.month() - 1, pa}, false);
}

void FormulaireBail::cliquerTypeBail(int index)
{
    marquer();
    Reglages::Ecrire(Reglages::TypeBail, index);
    if (index == 0) {
        m_commercialActif = false;
        m_habitationActif = true;
        // The sub-option is set directly, with no further marking. Only the group that matches the
        // lease type stays enabled.
        m_options[u(Groupe::OptionBailHabitation)] = 0;
    } else {
        m_commercialActif = true;
        m_habitationActif = false;
        m_options[u(Groupe::OptionBailCommercial)] = 1;
    }
}
