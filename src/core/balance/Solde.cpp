/*
 * Builds a lease's balance from its schedule lines. Each line's gap between rent due and rent paid
 * is kept whole, prorated or barred, depending on the prescription cutoffs.
 * CalculerLimitesPrescription derives those cutoffs from the lease type and the instance date.
 * CalculerPrescriptions writes the kept lines and their total into the solde grid and an
 * EtatSolde, which AfficherResume turns into a text summary. ConstruireEtatComplet lists every
 * line instead, marking barred ones. Both grid builders share AnalyserLigne and the memoised
 * amount texts.
 */
#include "Solde.h"

#include "shell/Commun.h"
#include "shell/Monnaies.h"

#include <bit>
#include <cmath>

namespace {

const QString Et = QStringLiteral(" & ");

// How a line stands against its cutoff: no gap, gap kept in full, gap kept for the days from the
// cutoff on, or gap entirely barred.
enum class Classe { SansEcart, RetenueEntiere, RetenuePartielle, Prescrite };

// Une ligne de l'échéancier vue par le solde : écart, limite de son sens et
// sort de la prescription ; l'écart est déjà réduit pour une ligne retenue en partie.
struct LigneSolde
{
    // Signed: positive when owed by the tenant, negative when overpaid. It is zero exactly when
    // classe is SansEcart.
    double ecart = 0;
    bool due = false;            // écart dû par le locataire (positif)
    Classe classe = Classe::SansEcart;
    QString libelle;
    QString commentaire;
};

// Compares due and paid in the due currency, then applies the cutoff for the gap's direction.
// Example: in a 31-day period whose cutoff falls on its 11th day, a = 21 and n = 31, so a gap of
// 100 becomes about 67.74 and the comment ends with x21/31.
LigneSolde AnalyserLigne(const LigneEcheancier &ligne, const LimitesPrescription &limites)
{
    LigneSolde l;
    l.libelle = ligne.libelle;
    l.commentaire = ligne.commentaire;

    const double du = ligne.loyerDu;
    const double regle = ligne.regle;
    // Le réglé s'exprime dans la monnaie du loyer dû ; une conversion se prend au centime.
    double paye = regle;
    // monnaieRegle holds a symbol while monnaieDu is an enum, so they are compared through
    // Monnaies::Symbole; on a mismatch, the paid amount is converted and rounded to the cent.
    if (ligne.monnaieRegle != Monnaies::Symbole(ligne.monnaieDu))
        paye = ligne.monnaieDu == Monnaie::Euros ? FrancsEnEurosAuCentime(regle) : EurosEnFrancsAuCentime(regle);

    const double e = du - paye;
    // Exact comparison: a line settled to the cent adds no row and marks no prescription.
    if (e == 0)
        return l;
    l.ecart = e;
    l.due = e > 0;

    const QDate debut = ligne.debut;
    const QDate fin = ligne.fin;
    // Owed rent and overpayments can have different cutoffs, as CalculerLimitesPrescription sets
    // them apart.
    const QDate limite = l.due ? limites.DateLimiteDus : limites.DateLimiteTropVerses;
    // A period starting on or after the cutoff is kept whole, one ending before it is barred, and
    // one straddling it is prorated.
    if (debut >= limite) {
        l.classe = Classe::RetenueEntiere;
    } else if (fin >= limite) {
        // Au prorata des jours de la période à partir de la date limite incluse.
        l.classe = Classe::RetenuePartielle;
        const qint64 a = limite.daysTo(fin) + 1;
        const qint64 n = debut.daysTo(fin) + 1;
        if (!l.commentaire.isEmpty())
            l.commentaire += Et;
        l.commentaire += QStringLiteral("Prescription partielle : ") + TexteMontant(e) + u'x'
                         + QString::number(a) + u'/' + QString::number(n);
        l.ecart = e * static_cast<double>(a) / static_cast<double>(n);
        // The label is rewritten to start at the cutoff day, so the grid shows only the kept part
        // of the period.
        l.libelle = QStringLiteral("du ") + QString::number(limite.day()) + QStringLiteral(" au ")
                    + QString::number(fin.day()) + u' ' + NomDuMois(fin.month()) + u' '
                    + QString::number(fin.year());
    } else {
        l.classe = Classe::Prescrite;
    }
    return l;
}

// Texte d'un montant gardé pour la ligne suivante : le loyer dû ne change
// qu'aux révisions, l'écart nul revient à chaque période sans écart.
class MontantMemorise
{
public:
    explicit MontantMemorise(const FormeNombres &forme) : m_forme(forme) {}

    // Reformats only when the value changes. bit_cast compares exact bits, so 0.0 and -0.0 differ
    // and a NaN matches itself. The returned reference changes on the next call that reformats.
    const QString &operator()(double valeur)
    {
        if (m_texte.isNull() || std::bit_cast<quint64>(valeur) != std::bit_cast<quint64>(m_valeur)) {
            m_valeur = valeur;
            m_texte = m_forme.montant(valeur);
        }
        return m_texte;
    }

private:
    const FormeNombres &m_forme;
    double m_valeur = 0;
    QString m_texte;
};

// La forme des nombres relevée une fois pour toutes les lignes d'un solde.
struct TextesMontantsSolde
{
    FormeNombres forme;
    // Declared after forme, so both memos receive an already constructed FormeNombres and keep a
    // reference to it.
    MontantMemorise du{forme}, ecart{forme};
};

// Cellules d'une ligne du solde, écrites en place dans une nouvelle ligne de la table.
void AjouterCellulesSolde(Grille &g, const LigneEcheancier &e, LigneSolde &&l, TextesMontantsSolde &montants)
{
    using namespace ColonnesSolde;
    const QString &monnaieDue = Monnaies::Symbole(e.monnaieDu);
    // ajouterLigne appends a row and returns its index; the libelle and commentaire of l are moved
    // into it and not used afterwards.
    const int r = g.ajouterLigne();
    g.setTexte(r, Periode, std::move(l.libelle));
    g.setTexte(r, LoyerMax, montants.du(e.loyerDu));
    g.setTexte(r, MonnaieDue, monnaieDue);
    g.setTexte(r, LoyerRegle, e.texteRegle);
    g.setTexte(r, MonnaieReglee, e.monnaieRegle);
    g.setTexte(r, Ecart, montants.ecart(l.ecart));
    g.setTexte(r, MonnaieEcart, monnaieDue);
    g.setTexte(r, Commentaires, std::move(l.commentaire));
}

// Only lines barred in whole or in part raise a flag, picked by the gap's direction. Flags are
// never lowered, so they accumulate over all lines.
void MarquerPrescription(const LigneSolde &l, bool &dusPrescrits, bool &tropVersesPrescrits)
{
    if (l.classe != Classe::RetenuePartielle && l.classe != Classe::Prescrite)
        return;
    (l.due ? dusPrescrits : tropVersesPrescrits) = true;
}

QString DeuxChiffres(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// " nnn" : le numéro de ligne sur trois chiffres au moins.
void AjouterNumero(QString &numeros, int n)
{
    // Example: 7 gives " 007", and 1234 gives " 1234".
    const QString chiffres = QString::number(n);
    numeros += u' ';
    for (qsizetype i = chiffres.size(); i < 3; ++i)
        numeros += u'0';
    numeros += chiffres;
}
} // namespace

QString TextesSolde::Trimestre(int trimestre)
{
    // Returns an empty text outside 1 to 4; AfficherResume relies on that to detect an unknown
    // quarter.
    switch (trimestre) {
    case 1: return QStringLiteral("1er trimestre");
    case 2: return QStringLiteral("2ème trimestre");
    case 3: return QStringLiteral("3éme trimestre");
    case 4: return QStringLiteral("4ème trimestre");
    default: return {};
    }
}

// The rules are applied from newest to oldest, each overriding the last for older instance dates.
// By default the period is three years for a dwelling and five otherwise. Older dates use five
// years each way, and older still use five years for owed rent and thirty (dwelling) or ten years
// for overpayments.
LimitesPrescription CalculerLimitesPrescription(TypeBail type, const QDate &dateInstance, bool transitions)
{
    const int j = dateInstance.day(), m = dateInstance.month(), a = dateInstance.year();
    const auto avant = [&](int ans) { return DateDebordante(a - ans, m, j); };
    const bool habitation = type == TypeBail::Habitation;

    // Chaque réforme de la prescription remplace la règle précédente.
    LimitesPrescription l;
    l.DateLimiteDus = avant(habitation ? 3 : 5);
    l.DateLimiteTropVerses = l.DateLimiteDus;
    if (dateInstance < QDate(2014, 3, 27)) {
        l.DateLimiteDus = avant(5);
        l.DateLimiteTropVerses = avant(5);
    }
    if (dateInstance < QDate(2005, 1, 18)) {
        l.DateLimiteTropVerses = avant(habitation ? 30 : 10);
        l.DateLimiteDus = avant(5);
    }
    // With transitions off, the plain rule is returned unchanged.
    if (!transitions)
        return l;

    // Le délai nouveau court de l'entrée en vigueur de la réforme sans dépasser
    // l'ancien : cinq ans depuis le 20/01/2005, trois ans depuis le 27/03/2014.
    LimitesPrescription t = l;
    // Near each reform, the older and longer cutoffs come back. transitoires is set only when that
    // actually moves a cutoff.
    if (dateInstance <= QDate(2010, 1, 19)) {
        t.DateLimiteTropVerses = avant(habitation ? 30 : 10);
        t.DateLimiteDus = avant(5);
    } else if (habitation && dateInstance >= QDate(2014, 3, 27) && dateInstance <= QDate(2017, 3, 26)) {
        t.DateLimiteDus = avant(5);
        t.DateLimiteTropVerses = avant(5);
    }
    t.transitoires = t.DateLimiteDus != l.DateLimiteDus || t.DateLimiteTropVerses != l.DateLimiteTropVerses;
    return t;
}

LimitesPrescription CalculerLimitesPrescription(const DonneesBail &bail)
{
    return CalculerLimitesPrescription(bail.TypeDeBail, bail.DateInstance, bail.Termes.transitions);
}

// Resizes the grid to the solde columns, keeps at least the header row, and writes its headers and
// widths; only the two rent columns are right-aligned.
void PreparerGrilleSolde(Grille &solde)
{
    using namespace ColonnesSolde;
    solde.setColonnes(Nombre);
    solde.viderDonnees();
    if (solde.lignes() < 1)
        solde.setLignes(1);
    const QString entetes[Nombre] = {QStringLiteral("Période"), QStringLiteral("Loyer max."), {},
                                     QStringLiteral("Loyer réglé"), {}, QStringLiteral("Ecart"), {},
                                     QStringLiteral("Commentaires")};
    const int largeurs[Nombre] = {3000, 1000, 200, 1000, 200, 1000, 200, 5000};
    for (int c = 0; c < Nombre; ++c) {
        solde.setTexte(0, c, entetes[c]);
        solde.setLargeur(c, largeurs[c]);
        solde.setAlignement(c, c == LoyerMax || c == LoyerRegle ? Alignement::Droite : Alignement::Gauche);
    }
}

void RecadrerSolde(Grille &solde, int largeur)
{
    solde.setLargeur(ColonnesSolde::Periode, largeur);
}

// Fills the grid with kept lines only. It returns the cutoffs, the prescription flags, the first
// frozen period (taken over all lines, kept or barred), the period column width and the formatted
// total.
EtatSolde CalculerPrescriptions(const DonneesBail &bail, const LignesEcheancier &lignes, int largeurPeriode,
                                const QString &monnaiedu2, Grille &solde, const LargeurTexteSolde &largeurTexte)
{
    EtatSolde etat;
    const LimitesPrescription limites = CalculerLimitesPrescription(bail);
    etat.DateLimiteDus = limites.DateLimiteDus;
    etat.DateLimiteTropVerses = limites.DateLimiteTropVerses;
    etat.LimitesTransitoires = limites.transitoires;
    etat.totalecart = QStringLiteral("0");

    // The grid is rebuilt only when its shape differs, but it is emptied in both cases before rows
    // are appended.
    if (solde.colonnes() != ColonnesSolde::Nombre || solde.lignes() < 1)
        PreparerGrilleSolde(solde);
    solde.viderDonnees();
    etat.largeurPeriode = largeurPeriode;
    RecadrerSolde(solde, etat.largeurPeriode);

    const bool totalEnEuros = monnaiedu2 == Monnaies::SymboleEuros;
    double total = 0;
    TextesMontantsSolde montants;
    for (const LigneEcheancier &e : lignes) {
        if (e.gel && !etat.PremierGel.isValid())
            etat.PremierGel = e.debut;
        LigneSolde l = AnalyserLigne(e, limites);
        MarquerPrescription(l, etat.DusPrescrits, etat.TropVersesPrescrits);
        if (l.classe != Classe::RetenueEntiere && l.classe != Classe::RetenuePartielle)
            continue;
        // A prorated label is longer than a usual one. When its measured width plus 120 exceeds
        // the column, the column widens and etat carries the new width.
        if (l.classe == Classe::RetenuePartielle && largeurTexte) {
            const int largeur = largeurTexte(l.libelle) + 120;
            if (largeur > solde.largeur(ColonnesSolde::Periode)) {
                etat.largeurPeriode = largeur;
                RecadrerSolde(solde, largeur);
            }
        }
        // Total dans la monnaie d'affichage, sans arrondi entre les lignes.
        const bool ligneEnEuros = e.monnaieDu == Monnaie::Euros;
        // Each gap is converted into the display currency with TauxEuro and summed unrounded.
        // Example: a franc gap added to a euro total contributes ecart / TauxEuro.
        if (totalEnEuros == ligneEnEuros)
            total += l.ecart;
        else if (totalEnEuros)
            total += l.ecart / TauxEuro;
        else
            total += l.ecart * TauxEuro;
        AjouterCellulesSolde(solde, e, std::move(l), montants);
    }

    // The total is formatted once, after the loop. Every row from lignesFixes on gets pale yellow
    // gap cells.
    etat.totalecart = TexteMontant(total);
    for (int r = solde.lignesFixes(); r < solde.lignes(); ++r) {
        solde.setCouleur(r, ColonnesSolde::Ecart, Couleurs::JauneClair);
        solde.setCouleur(r, ColonnesSolde::MonnaieEcart, Couleurs::JauneClair);
    }
    solde.setTag(QString());
    return etat;
}

// The total is parsed back from etat.totalecart, and a zero gives an empty summary. Otherwise each
// fact is one line ending in a newline. The sign of the total says who owes, and its absolute
// value gives the amount.
QString AfficherResume(const DonneesBail &bail, const EtatSolde &etat, const QString &monnaiedu2,
                       const TablesIndices &tables, int PositionTrimestreReference)
{
    const double total = ValeurNombre(etat.totalecart);
    if (total == 0)
        return {};

    QString t;
    const auto ligne = [&t](const QString &texte) { t += texte + u'\n'; };

    if (bail.TypeDeBail == TypeBail::Habitation) {
        ligne(QStringLiteral("Bail d'habitation"));
    } else {
        ligne(QStringLiteral("Bail commercial"));
        ligne(QStringLiteral("Période de révision : ")
              + (bail.PeriodiciteCommerciale == Periodicite::Annuelle ? QStringLiteral("annuelle")
                                                                       : QStringLiteral("triennale")));
    }
    ligne(QString());
    ligne(QStringLiteral("Somme due par le ")
          + (total > 0 ? QStringLiteral("locataire") : QStringLiteral("bailleur")) + QStringLiteral(" : ")
          + TexteMontant(std::abs(total)) + u' ' + monnaiedu2);
    ligne(QString());
    ligne(QStringLiteral("Données :"));
    ligne(QStringLiteral("- Date de début de bail : ") + TexteDate(bail.DateDebut));
    ligne(QStringLiteral("- Date de fin de bail   : ") + TexteDate(bail.DateFin));

    if (!bail.ReferenceAuBail) {
        // The key's first character is read as the quarter number and the rest is shown after it;
        // an unusable quarter gives the fixed "trimestre inconnu" text.
        const QString cle = tables.textind(PositionTrimestreReference);
        const QString trimestre = TextesSolde::Trimestre(cle.left(1).toInt());
        // Un trimestre absent des tables ne doit pas donner un libellé pris au hasard.
        const QString quel = trimestre.isEmpty() ? QStringLiteral("trimestre inconnu")
                                                 : trimestre + u' ' + cle.mid(1);
        ligne(QStringLiteral("- Trimestre de référence  non indiqué au bail. Utilisation de l'indice du ") + quel);
    } else {
        ligne(QStringLiteral("- Trimestre de référence indiqué au bail : ")
              + TextesSolde::Trimestre(bail.TrimestreReference) + u' '
              + QStringLiteral("%1").arg(bail.AnneeReference, 4, 10, QChar(u'0')));
    }

    // Only values 0 and 2 name an explicit clause; any other value is described as no specific
    // clause.
    if (bail.ClauseRevision == 0)
        ligne(QStringLiteral("- ") + TextesSolde::ClauseAugmente
              + QStringLiteral(" (pas d'application des baisses éventuelles)"));
    else if (bail.ClauseRevision == 2)
        ligne(QStringLiteral("- ") + TextesSolde::ClauseRevise + QStringLiteral(" (application des baisses éventuelles)"));
    else
        ligne(QStringLiteral("- Le bail ne mentionne pas de clause spécifique de révision "
                             "(application des baisses éventuelles)"));

    if (!bail.RevisionDateConvenue)
        ligne(QStringLiteral("- Date de révision non prévue au bail : révision à date anniversaire le ")
              + DeuxChiffres(bail.DateSignature.day()) + u' ' + NomDuMois(bail.DateSignature.month()));
    else
        ligne(QStringLiteral("- Date de révision prévue au bail le ") + DeuxChiffres(bail.JourRevision) + u' '
              + NomDuMois(bail.MoisRevision));

    ligne(QStringLiteral("- Montant initial du loyer : ") + TexteMontant(bail.MontantOriginel) + u' '
          + Monnaies::Symbole(bail.MonnaieOriginelle));

    if (etat.DusPrescrits)
        ligne(QStringLiteral("- Loyers dus prescrits au-delà du ") + TexteDate(etat.DateLimiteDus));
    if (etat.TropVersesPrescrits)
        ligne(QStringLiteral("- Loyers trop versés prescrits au-delà du ") + TexteDate(etat.DateLimiteTropVerses));

    // Les termes du droit en vigueur qui ont joué, dans l'ordre du formulaire.
    const TermesLoi &termes = bail.Termes;
    const bool commercial = bail.TypeDeBail == TypeBail::Commercial;
    // Lines tied to the commercial index depend on the chosen index, the housing lines on the
    // zone, and the frozen-revision line on whether CalculerPrescriptions found a frozen period.
    if (commercial && termes.indice != IndiceCommercial::Icc)
        ligne(QStringLiteral("- Indice de révision : ")
              + (termes.indice == IndiceCommercial::Ilc ? QStringLiteral("ILC") : QStringLiteral("ILAT"))
              + QStringLiteral(" (articles L145-34 et L145-38 du code de commerce)"));
    if (commercial && termes.indice == IndiceCommercial::Ilc && termes.pme)
        ligne(QStringLiteral("- Locataire PME : variation annuelle de l'ILC plafonnée à 3,5 % du 2e trimestre 2022 "
                             "au 1er trimestre 2024 (loi du 16 août 2022, loi du 7 juillet 2023)"));
    if (commercial && bail.ClauseRevision == 0 && termes.baisses)
        ligne(QStringLiteral("- Clause excluant les baisses réputée non écrite : le loyer suit l'indice à la hausse "
                             "comme à la baisse (articles L145-15 et L145-39 du code de commerce)"));
    if (!commercial && termes.zone == ZoneLogement::Corse)
        ligne(QStringLiteral("- Logement situé en Corse : IRL de Corse (loi du 16 août 2022, article 12)"));
    else if (!commercial && termes.zone == ZoneLogement::OutreMer)
        ligne(QStringLiteral("- Logement situé en outre-mer : IRL d'outre-mer (loi du 16 août 2022, article 12)"));
    if (etat.PremierGel.isValid())
        ligne(QStringLiteral("- Logement classé ") + termes.dpe + QStringLiteral(" : révisions gelées à compter du ")
              + TexteDate(etat.PremierGel) + QStringLiteral(" (article 17-1 de la loi du 6 juillet 1989)"));
    if (etat.LimitesTransitoires)
        ligne(QStringLiteral("- Prescription : dispositions transitoires appliquées (article 2222 du code civil)"));
    return t;
}

// Unlike CalculerPrescriptions, this keeps every line: it copies the header row from the solde
// grid and prefixes barred lines' comments with Prescrit. The row index of each kept line is
// recorded before the row is added.
EtatComplet ConstruireEtatComplet(const DonneesBail &bail, const LignesEcheancier &lignes, const Grille &solde)
{
    EtatComplet etat;
    const LimitesPrescription limites = CalculerLimitesPrescription(bail);
    etat.DateLimiteDus = limites.DateLimiteDus;
    etat.DateLimiteTropVerses = limites.DateLimiteTropVerses;

    Grille &complet = etat.GrilleComplet;
    for (int c = 0; c < ColonnesSolde::Nombre; ++c) {
        complet.setTexte(0, c, solde.texte(0, c));
        complet.setLargeur(c, solde.largeur(c));
        complet.setAlignement(c, solde.alignement(c));
    }

    QString numeros;
    TextesMontantsSolde montants;
    // Every schedule line becomes a row, so all rows are reserved up front.
    complet.reserverLignes(complet.lignesFixes() + static_cast<int>(lignes.size()));
    for (const LigneEcheancier &e : lignes) {
        LigneSolde l = AnalyserLigne(e, limites);
        MarquerPrescription(l, etat.DusPrescrits, etat.TropVersesPrescrits);
        if (l.classe == Classe::RetenueEntiere || l.classe == Classe::RetenuePartielle)
            AjouterNumero(numeros, complet.lignes());
        if (l.classe == Classe::Prescrite)
            l.commentaire = l.commentaire.isEmpty() ? QStringLiteral("Prescrit")
                                                    : QStringLiteral("Prescrit") + Et + l.commentaire;
        AjouterCellulesSolde(complet, e, std::move(l), montants);
    }
    // Example: if the grid holds only the header and the first and third lines are kept, numeros
    // is " 001 003" and the result is " 000  001 003 ".
    etat.lignesGrisees = QStringLiteral(" 000 ") + numeros + u' ';
    return etat;
}
