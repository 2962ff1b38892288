/*
 * Holds the main window's state around a FormulaireBail. Changes to the lease mark the schedule
 * table GrilleTempo with the tag "Recalcul". Entering tab 2 or 3 then rebuilds the schedule, and
 * rebuilding it tags GrilleSolde so the balance is recomputed on tab 3. Steps are two parallel
 * flag arrays, one for the Passeretape buttons and one for the tabs. The lease drives step 2
 * through the callback set in the constructor, and this class drives step 3. Each change is
 * announced through the signals so the window can redraw.
 */
#include "EtatVaronel.h"

#include "shell/Commun.h"
#include "shell/Dialogues.h"
#include "shell/VaronelBas.h"
#include "indices/TablesIndices.h"

namespace {
const QString Recalcul = QStringLiteral("Recalcul");

// Sans police connue : environ six pixels par caractère.
int LargeurTexteParDefaut(const QString &texte)
{
    // At 90 twips per character, a 10-character text measures 900 twips.
    return static_cast<int>(texte.size()) * 90;
}
}

const QString EtatVaronel::QuestionSansLoyers =
    QStringLiteral("Vous n'avez saisi les loyers réglés. Est-ce normal ?");
const QString EtatVaronel::TitreSansLoyers = QStringLiteral("Saisie des loyers");

EtatVaronel::EtatVaronel(Dialogues &dialogues, const TablesIndices &tables, QObject *parent)
    : QObject(parent), m_dialogues(dialogues), m_tables(tables), m_largeurTexte(LargeurTexteParDefaut)
{
    PreparerGrilleTempo(GrilleTempo);
    PreparerGrilleSauve(grillesauve);
    PreparerGrilleSolde(GrilleSolde);
    // These callbacks connect the lease to this state. Any lease change then tags the schedule for
    // recomputing, and the lease's step 1 check opens or closes step 2 here.
    m_bail.setMarquageCommun([this] { MarquerChangementBail(); });
    m_bail.setGererPasserEtape([this](int noetape, bool etat) { GererPasserEtape(noetape, etat); });
}

void EtatVaronel::setLargeurTexte(LargeurTexte f)
{
    // An empty function would leave nothing to call, so the estimate is restored in its place.
    m_largeurTexte = f ? std::move(f) : LargeurTexte(LargeurTexteParDefaut);
}

void EtatVaronel::brancherSaisie(std::function<bool()> enCours, std::function<void()> arreter)
{
    m_saisieEnCours = std::move(enCours);
    m_arreterSaisie = std::move(arreter);
}

void EtatVaronel::ArreterSaisie()
{
    // Both callbacks are needed. Without the `arreter` one, an open editor stays open.
    if (SaisieEnCours() && m_arreterSaisie)
        m_arreterSaisie();
}

bool EtatVaronel::ongletActif(int onglet) const
{
    // Any value outside the four tabs counts as closed.
    if (onglet < 0 || onglet >= 4)
        return false;
    // L'étape 3 ne s'ouvre jamais sans l'étape 2 : un bail qui ne passe pas
    // le contrôle de l'étape 1 (dates égales, loyer nul) n'a pas de solde.
    if (onglet == OngletSolde && !m_ongletActif[OngletLoyers])
        return false;
    return m_ongletActif[static_cast<std::size_t>(onglet)];
}

bool EtatVaronel::PasseretapeVisible(int index) const
{
    // Button 1 leads to step 3, so it is hidden whenever the rents tab is closed.
    if (index == 1 && !m_ongletActif[OngletLoyers])
        return false;
    return index >= 0 && index < 2 && m_passeretape[static_cast<std::size_t>(index)];
}

QString EtatVaronel::TexteVersion()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(VARONEL_VERSION_MAJEURE)
        .arg(VARONEL_VERSION_MINEURE)
        .arg(VARONEL_VERSION_REVISION);
}

void EtatVaronel::MarquerChangementBail()
{
    // The tag is only a marker. RafraichirEcheancier rebuilds only while it is non-empty.
    GrilleTempo.setTag(Recalcul);
    DossierModifie = true;
}

bool EtatVaronel::definirParties(const PartiesDossier &parties)
{
    if (parties == m_parties)
        return false;
    m_parties = parties;
    DossierModifie = true;
    emit partiesModifiees();
    return true;
}

void EtatVaronel::Initialiser()
{
    // The saved-rents table is cleared too, so that rents paid in the previous file cannot be
    // restored into the new schedule.
    PreparerGrilleTempo(GrilleTempo);
    PreparerGrilleSolde(GrilleSolde);
    GrilleSolde.setTag(QString());
    // Effacer tout : rien de l'ancien dossier ne doit revenir dans le nouveau,
    // ni ses loyers réglés par la sauvegarde, ni ses totaux.
    PreparerGrilleSauve(grillesauve);
    DernierEcheancier = ResultatEcheancier();
    Totaldu.clear();
    MonnaieDu.clear();
    Totalregle.clear();
    MonnaieReglee.clear();
    PartielVisible = false;
    monnaiedu2.clear();
    totalecart.clear();
    Resume.clear();
    RecadrerTempo(GrilleTempo.largeur(ColTempo::Periode));

    m_bail.setChargement(true);
    lblVersion = TexteVersion();
    // Steps are closed before the tab check, so a current tab 2 or 3 is now closed and falls back
    // to the lease tab.
    PasseralEtape(2, false);
    PasseralEtape(3, false);
    // Jamais d'onglet fermé au premier plan.
    if (!ongletActif(m_onglet)) {
        m_onglet = OngletBail;
        emit ongletSelectionne(m_onglet);
    }
    m_bail.ValeursParDefaut();
    m_bail.AppliquerTypeReglage();
    LignesInconnues.clear();
    if (!m_parties.vide()) {
        m_parties = {};
        emit partiesModifiees();
    }
    emit grillesModifiees();
    emit libellesModifies();
    emit etapesModifiees();
}

void EtatVaronel::GererPasserEtape(int noetape, bool etat)
{
    if (noetape != 0 && noetape != 1)
        return;
    // Step 0 (the lease check) sets button 0 and opens tab 1. Step 1 sets button 1 and opens tab
    // 2.
    m_passeretape[static_cast<std::size_t>(noetape)] = etat;
    m_ongletActif[static_cast<std::size_t>(noetape + 1)] = etat;
    emit etapesModifiees();
}

void EtatVaronel::PasseralEtape(int noetape, bool etat)
{
    if (noetape != 2 && noetape != 3)
        return;
    // Numbered from 2, these are the same flags as GererPasserEtape: 2 maps to button 0 and tab 1,
    // and 3 maps to button 1 and tab 2.
    m_passeretape[static_cast<std::size_t>(noetape - 2)] = etat;
    m_ongletActif[static_cast<std::size_t>(noetape - 1)] = etat;
    emit etapesModifiees();
}

bool EtatVaronel::SelectionnerOnglet(int onglet)
{
    if (!ongletActif(onglet) || onglet == m_onglet)
        return false;
    m_onglet = onglet;
    emit ongletSelectionne(onglet);

    // The editor is stopped after the signal, so its last value is validated before the schedule
    // is saved and rebuilt below.
    ArreterSaisie();
    SonBouton();
    if (onglet == OngletLoyers || onglet == OngletSolde) {
        RafraichirEcheancier();
        // Reaching either rents or balance opens step 3.
        GererPasserEtape(1, true);
    }
    if (onglet == OngletSolde && !GrilleSolde.tag().isEmpty())
        CalculerPrescriptions();
    return true;
}

void EtatVaronel::CliquerPasseretape(int index)
{
    if (index != 0 && index != 1)
        return;
    SonBouton();
    // The instance date is pulled from the end date before leaving the lease tab.
    if (index == 0)
        m_bail.releverDateInstance();
    // The question is asked only from the rents tab, and only when the paid total reads 0. Any
    // answer but Oui stays on the tab.
    if (m_onglet == OngletLoyers && ValeurNombre(Totalregle) == 0) {
        const Reponse r = m_dialogues.message(QuestionSansLoyers, TitreSansLoyers, Icone::Question,
                                              Boutons::OuiNon, Reponse::Non);
        if (r != Reponse::Oui)
            return;
    }
    SelectionnerOnglet(index + 1);
}

void EtatVaronel::RafraichirEcheancier()
{
    // Rents typed into the table are saved first, so the rebuild can put them back on their
    // periods.
    sauvegarderlesdonnees(GrilleTempo, grillesauve);
    if (!GrilleTempo.tag().isEmpty()) {
        m_bail.releverDateInstance();
        CalculerTableauTempo();
    }
}

void EtatVaronel::CalculerTableauTempo()
{
    DernierEcheancier =
        ::CalculerTableauTempo(m_bail.donnees(), m_tables, GrilleTempo, grillesauve, m_largeurTexte);
    const LibellesEcheancier &l = DernierEcheancier.libelles;
    Totaldu = l.Totaldu;
    MonnaieDu = l.MonnaieDu;
    Totalregle = l.Totalregle;
    MonnaieReglee = l.MonnaieReglee;
    monnaiedu2 = l.monnaiedu2;
    PartielVisible = l.partielVisible;

    GrilleTempo.setTag(QString());
    GrilleSolde.setTag(Recalcul);
    // Le dossier de la ligne de commande n'est pas « modifié » par son propre chargement.
    if (!ChargementLigneCommande)
        DossierModifie = true;
    ChargementLigneCommande = false;
    RecadrerTempo(DernierEcheancier.largeurPeriode);
    // The second save records the rebuilt table, including rents placed back on their periods.
    sauvegarderlesdonnees(GrilleTempo, grillesauve);
    emit grillesModifiees();
    emit libellesModifies();
}

void EtatVaronel::CalculerPrescriptions()
{
    const DonneesBail d = m_bail.donnees();
    // LignesAJour copies into the last schedule the paid rents typed since it was built.
    DernierSolde = ::CalculerPrescriptions(d, LignesAJour(), GrilleTempo.largeur(ColTempo::Periode), monnaiedu2,
                                           GrilleSolde, m_largeurTexte);
    totalecart = DernierSolde.totalecart;
    Resume = AfficherResume(d, DernierSolde, monnaiedu2, m_tables, DernierEcheancier.PositionTrimestreReference);
    GrilleSolde.setTag(QString());
    emit grillesModifiees();
    emit libellesModifies();
}

const LignesEcheancier &EtatVaronel::LignesAJour()
{
    ReleverLoyersRegles(GrilleTempo, DernierEcheancier.lignes);
    return DernierEcheancier.lignes;
}

void EtatVaronel::RecadrerTempo(int largeur)
{
    GrilleTempo.setLargeur(ColTempo::Periode, largeur);
    const int v = largeur - 90;
    // The positions are offsets from the period column width. For a width of 1000, v is 910, which
    // gives {1090, 2110, 2290, 3310}.
    PositionsTotaux = {v + 180, v + 1200, v + 1380, v + 2400};
}

void EtatVaronel::MarquerSaisieValidee()
{
    GrilleSolde.setTag(QStringLiteral("Recalcul"));
    DossierModifie = true;
}
