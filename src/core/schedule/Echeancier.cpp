#include "Echeancier.h"

#include "shell/Commun.h"
#include "TextesPeriodes.h"
#include "TotalRegle.h"
#include "indices/ReponseInsee.h"
#include "shell/Monnaies.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QStringBuilder>
#include <QStringList>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <utility>

namespace {

const QDate DateEuro(2002, 1, 1);
const QDate DateMoyenne(1995, 1, 1);
const QDate DateIrl2008(2008, 2, 10);
const QDate DateLimiteLoi(2014, 3, 27);
const QDate DateSansLimite(1900, 1, 1);
// Gel des loyers des logements classés F ou G : contrats conclus ou
// renouvelés depuis ces dates (outre-mer plus tard).
const QDate DateGel(2022, 8, 24);
const QDate DateGelOutreMer(2024, 7, 1);
// Trimestres où la variation annuelle de l'ILC d'un locataire PME est plafonnée.
constexpr int RangPlafondDebut = 2022 * 4 + 1; // 2e trimestre 2022
constexpr int RangPlafondFin = 2024 * 4;       // 1er trimestre 2024
constexpr double Plafond = 1.035;

bool Chiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int ValeurChiffres(const QString &t, qsizetype debut, qsizetype n)
{
    int v = 0;
    for (qsizetype i = debut; i < debut + n; ++i)
        v = v * 10 + (t[i].unicode() - u'0');
    return v;
}

// Lecture d'une date de cellule : la forme "dd/MM/yyyy" que le calcul écrit
// est lue directement, toute autre passe par LireDate (même résultat, plus lent).
QDate DateCellule(const QString &t)
{
    if (t.size() == 10 && t[2] == u'/' && t[5] == u'/' && Chiffre(t[0]) && Chiffre(t[1])
        && Chiffre(t[3]) && Chiffre(t[4]) && Chiffre(t[6]) && Chiffre(t[7]) && Chiffre(t[8])
        && Chiffre(t[9]))
        return QDate(ValeurChiffres(t, 6, 4), ValeurChiffres(t, 3, 2), ValeurChiffres(t, 0, 2));
    return LireDate(t);
}

// Clé aaaammjj d'une date valide.
int CleDate(int annee, int mois, int jour)
{
    return annee * 10000 + mois * 100 + jour;
}

// Clé de la date d'une cellule, -1 quand elle n'est pas lisible : la clé
// d'une période (date valide) est celle de la cellule exactement quand
// DateCellule donnerait cette date.
int CleCellule(const QString &t)
{
    if (t.size() == 10) {
        const QChar *c = t.constData();
        const auto chiffre = [c](int i) { return static_cast<unsigned>(c[i].unicode() - u'0'); };
        bool chiffres = c[2] == u'/' && c[5] == u'/';
        for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
            chiffres = chiffres && chiffre(i) <= 9;
        // Une date impossible ("31/02/2005") donne une clé qu'aucune période
        // n'a : elle ne sera reprise nulle part, comme avec DateCellule.
        if (chiffres) {
            const int a = static_cast<int>(chiffre(6) * 1000 + chiffre(7) * 100 + chiffre(8) * 10 + chiffre(9));
            const int m = static_cast<int>(chiffre(3) * 10 + chiffre(4));
            const int j = static_cast<int>(chiffre(0) * 10 + chiffre(1));
            return CleDate(a, m, j);
        }
    }
    const QDate d = LireDate(t);
    return d.isValid() && d.year() > 0 ? CleDate(d.year(), d.month(), d.day()) : -1;
}

bool Bissextile(int annee)
{
    return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
}

// Même résultat que JoursDuMois, sans passer par des dates.
int JoursMois(int mois, int annee)
{
    static const int jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (annee < 1 || mois < 1 || mois > 12)
        return JoursDuMois(mois, annee);
    return mois == 2 && Bissextile(annee) ? 29 : jours[mois - 1];
}

QString TexteEntier(int v)
{
    return TextesPeriodes::Entier(v);
}

const QString &NomMois(int mois)
{
    static const std::array<QString, 13> noms = [] {
        std::array<QString, 13> t;
        for (int i = 1; i <= 12; ++i)
            t[static_cast<std::size_t>(i)] = NomDuMois(i);
        return t;
    }();
    return noms[mois >= 1 && mois <= 12 ? static_cast<std::size_t>(mois) : 0];
}

// ValeurNombre d'une cellule. Les formes que le programme écrit (chiffres,
// virgule ou point, chiffres) sont lues directement ; la division de deux
// entiers exacts donne le même double que la lecture décimale.
double NombreCellule(const QString &t)
{
    const qsizetype n = t.size();
    if (n == 0 || n > 15)
        return ValeurNombre(t);
    qint64 entier = 0;
    qint64 diviseur = 1;
    bool separateur = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (Chiffre(c)) {
            entier = entier * 10 + (c.unicode() - u'0');
            if (separateur)
                diviseur *= 10;
        } else if ((c == u',' || c == u'.') && !separateur && i > 0) {
            separateur = true;
        } else {
            return ValeurNombre(t);
        }
    }
    if (separateur && diviseur == 1)
        return ValeurNombre(t);
    return diviseur == 1 ? static_cast<double>(entier)
                         : static_cast<double>(entier) / static_cast<double>(diviseur);
}

// Les derniers textes d'une mise en forme gardés : le même loyer revient d'un
// mois à l'autre, une période partielle cite le loyer du mois entier, et les
// mêmes nombres de jours reviennent chaque année.
template <std::size_t N>
class TextesGardes
{
public:
    using Former = QString (FormeNombres::*)(double) const;
    TextesGardes(const FormeNombres &forme, Former former) : m_forme(forme), m_former(former) {}

    const QString &operator()(double valeur)
    {
        for (const Fait &f : m_faits)
            if (f.present && valeur == f.valeur)
                return f.texte;
        Fait &f = m_faits[m_prochain];
        m_prochain = (m_prochain + 1) % N;
        f = {valeur, (m_forme.*m_former)(valeur), true};
        return f.texte;
    }

private:
    struct Fait
    {
        double valeur = 0;
        QString texte;
        bool present = false;
    };
    const FormeNombres &m_forme;
    Former m_former;
    std::array<Fait, N> m_faits;
    std::size_t m_prochain = 0;
};
using FormatMontant = TextesGardes<2>;
using FormatNombre = TextesGardes<4>;

// Ajoute au commentaire, après la liaison " & " s'il en a déjà un, le texte
// fait des morceaux donnés, en une seule allocation.
void Ajouter(QString &commentaire, std::initializer_list<QStringView> morceaux)
{
    const QStringView liaison = commentaire.isEmpty() ? QStringView() : QStringView(TextesEcheancier::Liaison);
    qsizetype n = commentaire.size() + liaison.size();
    for (QStringView m : morceaux)
        n += m.size();
    QString texte(n, Qt::Uninitialized);
    QChar *q = texte.data();
    const auto copier = [&q](QStringView m) { q = std::copy(m.begin(), m.end(), q); };
    copier(commentaire);
    copier(liaison);
    for (QStringView m : morceaux)
        copier(m);
    commentaire = std::move(texte);
}

// Copie de travail des périodes de grillesauve, lues une seule fois. Une
// ligne reprise est marquée, puis retirée de la table à la fin : retirer
// chaque ligne aussitôt décalerait toute la table à chaque période.
class Restauration
{
public:
    explicit Restauration(Grille &sauve) : m_sauve(sauve)
    {
        const int n = sauve.lignesDonnees();
        m_periodes.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QString *t = sauve.textesLigne(sauve.lignesFixes() + i);
            m_periodes.append({CleCellule(t[ColSauve::DebutPeriode]), CleCellule(t[ColSauve::FinPeriode]), false});
        }
        m_restantes = n;
    }

    // Retire de la sauvegarde les lignes reprises, d'un seul passage.
    void retirerReprises()
    {
        QList<bool> reprises;
        reprises.reserve(m_periodes.size());
        for (const Periode &p : m_periodes)
            reprises.append(p.reprise);
        m_sauve.retirerLignes(m_sauve.lignesFixes(), reprises);
    }

    // Remet dans la ligne le loyer réglé de la période des clés p à q, s'il y
    // en a un.
    void restaurer(LigneEcheancier &ligne, int p, int q)
    {
        if (m_restantes == 0)
            return;
        while (m_premiere < m_periodes.size() && m_periodes[m_premiere].reprise)
            ++m_premiere;
        qsizetype k = -1;
        for (qsizetype i = m_premiere; i < m_periodes.size(); ++i) {
            const Periode &e = m_periodes[i];
            if (!e.reprise && e.debut == p && e.fin == q) {
                k = i;
                break;
            }
        }
        if (k < 0)
            return;
        const int r = m_sauve.lignesFixes() + static_cast<int>(k);
        // Une ligne reste toujours dans la sauvegarde ; les autres reprises en
        // sont retirées à la fin : leurs textes passent à la ligne sans copie.
        if (m_restantes > 1) {
            ligne.texteRegle = m_sauve.prendreTexte(r, ColSauve::LoyerRegle);
            ligne.monnaieRegle = m_sauve.prendreTexte(r, ColSauve::MonnaieRegle);
            m_periodes[k].reprise = true;
            --m_restantes;
        } else {
            ligne.texteRegle = m_sauve.texte(r, ColSauve::LoyerRegle);
            ligne.monnaieRegle = m_sauve.texte(r, ColSauve::MonnaieRegle);
        }
    }

private:
    struct Periode
    {
        int debut, fin; // clés aaaammjj, -1 pour une cellule illisible
        bool reprise;
    };
    Grille &m_sauve;
    QList<Periode> m_periodes;
    qsizetype m_restantes = 0;   // lignes encore dans la sauvegarde
    qsizetype m_premiere = 0;    // avant elle, toutes les lignes sont reprises
};

struct PasseLignes
{
    const DonneesBail &bail;
    LignesEcheancier &lignes;
    Restauration &restauration;
    const LargeurTexte &largeurTexte;
    int jourRevision = 0;
    int moisRevision = 0;
    int pasAnnees = 1;          // années entre deux révisions
    int n = 1;                  // numéro de révision courant
    int anniversaires = 0;      // compteur des baux commerciaux
    int revisionPrecedente = 0;
    bool premierePeriode = true;
    int plusLarge = 0;
    // Date de révision de l'année en cours, calculée une fois par an.
    int anneeRevision = 0;
    // Texte de l'année en cours, fait une fois par an.
    int anneeTexte = 0;
    QString texteAnnee = {};
    int ra = 0, rm = 0, rj = 0;
    // Mois en cours : jour julien de son premier jour et nombre de ses jours.
    qint64 julienMois = 0;
    int joursMois = 0;

    void compterAnniversaire()
    {
        if (bail.TypeDeBail == TypeBail::Habitation) {
            ++n;
            return;
        }
        ++anniversaires;
        if (anniversaires == pasAnnees) {
            ++n;
            anniversaires = 0;
        }
    }

    // Ligne de la période du jour jp au jour jq d'un même mois.
    void ajouterLigne(int annee, int mois, int jp, int jq)
    {
        const int m = joursMois;
        int jours = 0;
        QString libelle;
        if (jp == 1 && jq == m) {
            libelle = TextesPeriodes::Mois(annee, mois);
        } else {
            if (annee != anneeTexte) {
                texteAnnee = QString::number(annee);
                anneeTexte = annee;
            }
            const QString &an = texteAnnee;
            if (jp == 1) {
                jours = jq;
                libelle = u"jusqu'au " % TexteEntier(jq) % u' ' % NomMois(mois) % u' ' % an;
            } else {
                jours = jq - jp + 1;
                libelle = u"du " % TexteEntier(jp) % u" au " % TexteEntier(jq) % u' ' % NomMois(mois) % u' ' % an;
            }
        }
        if (largeurTexte) {
            const int l = largeurTexte(libelle) + 120;
            if (l > plusLarge)
                plusLarge = l;
        }
        LigneEcheancier &l = lignes.emplace_back();
        l.debutMoisCivil = QDate::fromJulianDay(julienMois);
        l.debut = QDate::fromJulianDay(julienMois + jp - 1);
        l.fin = QDate::fromJulianDay(julienMois + jq - 1);
        l.joursPartiels = jours;
        l.joursMois = m;
        l.revision = n;
        l.libelle = std::move(libelle);
        restauration.restaurer(l, CleDate(annee, mois, jp), CleDate(annee, mois, jq));
    }

    void testerRevision(int annee, int mois, int jp, int jq)
    {
        if (annee != anneeRevision) {
            // Jour et mois de révision mis dans l'année, le surplus débordant
            // sur le mois suivant (31/04 donne le 1er mai).
            DateDebordante(annee, moisRevision, jourRevision).getDate(&ra, &rm, &rj);
            anneeRevision = annee;
        }
        const bool ceMois = ra == annee && rm == mois;
        if (ceMois && rj > jp && rj <= jq && !premierePeriode) {
            ajouterLigne(annee, mois, jp, rj - 1);
            compterAnniversaire();
            jp = rj;
        } else if (ceMois && rj == jp && !premierePeriode) {
            compterAnniversaire();
        }
        ajouterLigne(annee, mois, jp, jq);
        if (premierePeriode)
            premierePeriode = false;
        else if (n != revisionPrecedente)
            lignes.last().debutRevision = true;
        revisionPrecedente = n;
    }

    void executer()
    {
        const QDate s = bail.DateDebut;
        const QDate e = bail.DateFin;
        if (!s.isValid() || !e.isValid() || s > e)
            return;
        int sa = 0, sm = 0, sj = 0, ea = 0, em = 0, ej = 0;
        s.getDate(&sa, &sm, &sj);
        e.getDate(&ea, &em, &ej);
        int annee = sa, mois = sm, jour = sj;
        // Les jours des mois suivent d'un mois à l'autre sans refaire de date.
        julienMois = s.toJulianDay() - (sj - 1);
        // Un mois par ligne, plus une coupure par an.
        lignes.reserve(static_cast<qsizetype>(ea - sa + 1) * 13);
        while (annee < ea || (annee == ea && mois <= em)) {
            const bool dernierMois = annee == ea && mois == em;
            joursMois = JoursMois(mois, annee);
            testerRevision(annee, mois, jour, dernierMois ? ej : joursMois);
            julienMois += joursMois;
            jour = 1;
            if (++mois > 12) {
                mois = 1;
                ++annee;
            }
        }
    }
};

// Vrai quand le trimestre de la révision appelle l'IRL : second semestre 2005
// et après, ou 2005 T2 avec une révision de janvier à avril.
bool TrimestreIrl(const QString &cle, int moisRevision)
{
    if (cle.isEmpty())
        return false;
    const QString annee = cle.right(4);
    const QChar trimestre = cle.at(0);
    const QString an2005 = QStringLiteral("2005");
    if (annee > an2005)
        return true;
    if (annee != an2005)
        return false;
    if (trimestre == u'3' || trimestre == u'4')
        return true;
    return trimestre == u'2' && moisRevision >= 1 && moisRevision <= 4;
}

QString CleTrimestre(int trimestre, int annee)
{
    return QString::number(trimestre) + QStringLiteral("%1").arg(annee, 4, 10, QChar(u'0'));
}

double ValeurRang(const TablesIndices &tables, SerieComplementaire s, int rang)
{
    return rang > 0 ? tables.valeurTrimestre(s, CleDeRang(rang)) : 0.0;
}

double IlcPlafonneRang(const TablesIndices &tables, int rang)
{
    const double ilc = ValeurRang(tables, SerieComplementaire::Ilc, rang);
    if (ilc == 0 || rang < RangPlafondDebut)
        return ilc;
    // La perte du plafond est définitive : après la fenêtre, la chaîne suit
    // les variations publiées à partir de sa propre valeur.
    const double ilcAvant = ValeurRang(tables, SerieComplementaire::Ilc, rang - 4);
    const double chaineAvant = ilcAvant != 0 ? IlcPlafonneRang(tables, rang - 4) : 0.0;
    if (chaineAvant == 0)
        return 0;
    const double variation = ilc / ilcAvant;
    return chaineAvant * (rang <= RangPlafondFin ? std::min(variation, Plafond) : variation);
}

// Indice d'une révision : la règle d'origine, remplacée selon les termes du
// dossier (indice commercial, zone du logement).
IndiceRevision IndiceDeRegle(Serie regle, const TermesLoi &termes, bool habitation, bool plafonne)
{
    if (!habitation && regle == Serie::Icc) {
        if (termes.indice == IndiceCommercial::Ilat)
            return IndiceRevision::Ilat;
        if (termes.indice == IndiceCommercial::Ilc)
            return termes.pme && plafonne ? IndiceRevision::IlcPlafonne : IndiceRevision::Ilc;
    }
    if (habitation && regle == Serie::Irl2008) {
        if (termes.zone == ZoneLogement::Corse)
            return IndiceRevision::IrlCorse;
        if (termes.zone == ZoneLogement::OutreMer)
            return IndiceRevision::IrlOutreMer;
    }
    switch (regle) {
    case Serie::Icc: return IndiceRevision::Icc;
    case Serie::MoyenneIcc: return IndiceRevision::MoyenneIcc;
    case Serie::Irl2005: return IndiceRevision::Irl2005;
    case Serie::Irl2008: break;
    }
    return IndiceRevision::Irl2008;
}

// Valeur de l'indice au trimestre de la position p (clé cle) ; 0 quand inconnue.
double ValeurIndice(const TablesIndices &tables, IndiceRevision indice, int p, const QString &cle)
{
    switch (indice) {
    case IndiceRevision::Icc: return tables.valeur(Serie::Icc, p);
    case IndiceRevision::MoyenneIcc: return tables.valeur(Serie::MoyenneIcc, p);
    case IndiceRevision::Irl2005: return tables.valeur(Serie::Irl2005, p);
    case IndiceRevision::Irl2008: return tables.valeur(Serie::Irl2008, p);
    case IndiceRevision::Ilc: return ValeurRang(tables, SerieComplementaire::Ilc, RangTrimestre(cle));
    case IndiceRevision::IlcPlafonne: return IlcPlafonne(tables, cle);
    case IndiceRevision::Ilat: return ValeurRang(tables, SerieComplementaire::Ilat, RangTrimestre(cle));
    case IndiceRevision::IrlCorse: return ValeurRang(tables, SerieComplementaire::IrlCorse, RangTrimestre(cle));
    case IndiceRevision::IrlOutreMer:
        return ValeurRang(tables, SerieComplementaire::IrlOutreMer, RangTrimestre(cle));
    }
    return 0;
}

// Texte du coefficient de chaque indice dans le commentaire d'une révision.
const QString &TexteIndice(IndiceRevision indice)
{
    using namespace TextesEcheancier;
    switch (indice) {
    case IndiceRevision::Icc: return CoeffII;
    case IndiceRevision::MoyenneIcc: return CoeffMII;
    case IndiceRevision::Irl2005: return CoeffIrla;
    case IndiceRevision::Irl2008: return CoeffIrl;
    case IndiceRevision::Ilc: return CoeffIlc;
    case IndiceRevision::IlcPlafonne: return CoeffIlcPlafonne;
    case IndiceRevision::Ilat: return CoeffIlat;
    case IndiceRevision::IrlCorse: return CoeffIrlCorse;
    case IndiceRevision::IrlOutreMer: break;
    }
    return CoeffIrlOutreMer;
}

} // namespace

double IlcPlafonne(const TablesIndices &tables, const QString &cle)
{
    return IlcPlafonneRang(tables, RangTrimestre(cle));
}

QDate DateGelLoyers(const DonneesBail &bail)
{
    const TermesLoi &t = bail.Termes;
    if (bail.TypeDeBail != TypeBail::Habitation || (t.dpe != u'F' && t.dpe != u'G'))
        return {};
    const QDate conclusion = t.conclusion.isValid() ? t.conclusion : bail.DateDebut;
    const QDate debutGel = t.zone == ZoneLogement::OutreMer ? DateGelOutreMer : DateGel;
    return conclusion.isValid() && conclusion >= debutGel ? conclusion : QDate();
}

LargeurTexte LargeurTexteMemorisee(LargeurTexte mesure)
{
    auto cache = std::make_shared<QHash<QString, int>>();
    return [mesure = std::move(mesure), cache](const QString &texte) {
        const auto it = cache->constFind(texte);
        if (it != cache->constEnd())
            return it.value();
        const int l = mesure ? mesure(texte) : 0;
        cache->insert(texte, l);
        return l;
    };
}

void PreparerGrilleTempo(Grille &tempo)
{
    tempo = Grille(ColTempo::Nombre, 1);
    tempo.setTexte(0, ColTempo::Periode, QStringLiteral("Période"));
    tempo.setTexte(0, ColTempo::LoyerDu, QStringLiteral("Loyer max."));
    tempo.setTexte(0, ColTempo::LoyerRegle, QStringLiteral("Loyer réglé"));
    tempo.setTexte(0, ColTempo::Commentaire, QStringLiteral("Commentaires"));
    const int largeurs[ColTempo::Nombre] = {3000, 0, 0, 0, 0, 1000, 200, 1000, 200, 5000, 0, 0};
    for (int c = 0; c < ColTempo::Nombre; ++c)
        tempo.setLargeur(c, largeurs[c]);
    tempo.setAlignement(ColTempo::LoyerDu, Alignement::Droite);
    tempo.setAlignement(ColTempo::LoyerRegle, Alignement::Droite);
    tempo.setTag(TextesEcheancier::NonCalcule);
}

void PreparerGrilleSauve(Grille &sauve)
{
    sauve = Grille(ColSauve::Nombre, 1);
}

void sauvegarderlesdonnees(const Grille &tempo, Grille &sauve)
{
    sauve.viderDonnees();
    if (tempo.colonnes() < ColTempo::Nombre)
        return;
    sauve.reserverLignes(tempo.lignes());
    for (int r = tempo.lignesFixes(); r < tempo.lignes(); ++r) {
        const QString *t = tempo.textesLigne(r);
        if (t[ColTempo::LoyerRegle].isEmpty())
            continue;
        sauve.ajouterLigneDe(t[ColTempo::LoyerRegle], t[ColTempo::MonnaieRegle], t[ColTempo::DebutPeriode],
                             t[ColTempo::FinPeriode]);
    }
}

int recherche(const Grille &sauve, const QDate &d1, const QDate &d2)
{
    // Une cellule illisible ne doit pas passer pour la période d'une date nulle.
    if (!d1.isValid() || !d2.isValid())
        return -1;
    for (int r = sauve.lignesFixes(); r < sauve.lignes(); ++r) {
        if (DateCellule(sauve.texte(r, ColSauve::DebutPeriode)) == d1
            && DateCellule(sauve.texte(r, ColSauve::FinPeriode)) == d2)
            return r;
    }
    return -1;
}

LignesEcheancier CalculerLignesEcheancier(const DonneesBail &bail, const TablesIndices &tables, Grille &sauve,
                                          const LargeurTexte &largeurTexte, ResultatEcheancier &res)
{
    using namespace TextesEcheancier;
    if (sauve.colonnes() < ColSauve::Nombre)
        sauve.setColonnes(ColSauve::Nombre);

    // --- Passe des lignes ---------------------------------------------------
    const RegleRevision regleRevision = RegleDeRevision(bail);
    const int jourRevision = regleRevision.jour;
    const int moisRevision = regleRevision.mois;
    res.JourRevision = jourRevision;
    res.MoisRevision = moisRevision;

    LignesEcheancier lignes;
    Restauration restauration(sauve);
    PasseLignes passe{bail, lignes, restauration, largeurTexte};
    passe.jourRevision = jourRevision;
    passe.moisRevision = moisRevision;
    passe.pasAnnees = regleRevision.pasAnnees;
    passe.executer();
    restauration.retirerReprises();
    res.largeurPeriode = passe.plusLarge;

    // --- Passe des montants -------------------------------------------------
    const bool habitation = bail.TypeDeBail == TypeBail::Habitation;
    const int nombre = tables.NombreIndices();
    int reference = 0;
    if (bail.ReferenceAuBail)
        reference = tables.PositionTrimestre(CleTrimestre(bail.TrimestreReference, bail.AnneeReference));
    else
        reference = tables.PositionDernierPublie(bail.DateSignature, habitation);
    res.PositionTrimestreReference = reference;
    // Un trimestre de référence absent des tables ne doit pas faire lire les
    // indices d'autres trimestres : toute révision garde alors le loyer.
    const bool referenceConnue = reference >= 0 && reference < nombre;
    res.ReferenceConnue = referenceConnue;

    double loyer = bail.MontantOriginel;
    bool euros = bail.MonnaieOriginelle == Monnaie::Euros;
    int revisionPrecedente = 1;
    double loyerEnVigueur = bail.MontantOriginel;
    double totalFrancs = 0, totalEuros = 0;
    bool partiel = false;

    res.DateLimiteRevision = DateSansLimite;
    const QDate k = bail.DateInstance;
    if (k.isValid() && k >= DateLimiteLoi && !bail.RevisionsEffectuees)
        res.DateLimiteRevision = DateDebordante(k.year() - 1, k.month(), k.day());

    const int pas = regleRevision.pasAnnees;
    const TermesLoi &termes = bail.Termes;
    // Une révision dont la période commence à cette date ou après n'est pas appliquée.
    const QDate gel = DateGelLoyers(bail);
    // Un bail commercial à clause « augmenté » suit l'indice à la baisse quand
    // la clause est réputée non écrite.
    const bool clauseAugmentation = bail.ClauseRevision == 0 && (habitation || !termes.baisses);
    // Rang (année × 4 + trimestre − 1) du trimestre de référence : il situe les
    // révisions dans le temps même hors des tables.
    int rangReference = 0;
    if (referenceConnue)
        rangReference = RangTrimestre(tables.textind(reference));
    else if (bail.ReferenceAuBail)
        rangReference = RangTrimestre(CleTrimestre(bail.TrimestreReference, bail.AnneeReference));
    const auto lisible = [&](int p) { return referenceConnue && p >= 0 && p < nombre; };
    const auto rangPosition = [&](int p, const QString &cle) {
        const int rang = RangTrimestre(cle);
        return rang > 0 || rangReference == 0 ? rang : rangReference + (reference - p);
    };
    const FormeNombres forme;
    FormatMontant texteMontant(forme, &FormeNombres::montant);
    FormatNombre texteNombre(forme, &FormeNombres::nombreGeneral);
    SommeParMonnaie sommeReglee;
    double dernierMontant = std::numeric_limits<double>::quiet_NaN();
    double dernierDu = 0;

    for (LigneEcheancier &ligne : lignes) {
        QString &commentaire = ligne.commentaire;
        const QDate f = ligne.debutMoisCivil;
        const QDate s = ligne.debut;
        const int n = ligne.revision;

        if (n != revisionPrecedente) {
            // Ligne de révision : trimestre nouveau et trimestre précédent.
            const int nouvelle = reference - 4 * pas * (n - 1);
            const int precedente = nouvelle + 4 * pas;
            bool irl = false;
            if (habitation) {
                if (referenceConnue) {
                    irl = nouvelle < 0 || TrimestreIrl(tables.textind(nouvelle), moisRevision);
                } else if (bail.ReferenceAuBail) {
                    irl = TrimestreIrl(CleTrimestre(bail.TrimestreReference,
                                                    bail.AnneeReference + (n - 1) * pas),
                                       moisRevision);
                }
            }
            if (s < res.DateLimiteRevision) {
                ligne.revisionPrescrite = true;
                Ajouter(commentaire, {RevisionPrescrite});
            } else if (gel.isValid() && s >= gel) {
                ligne.gel = true;
                Ajouter(commentaire, {GelLoyer, QStringView(&termes.dpe, 1)});
            } else {
                const Serie regle = irl ? (s >= DateIrl2008 ? Serie::Irl2008 : Serie::Irl2005)
                                        : (f < DateMoyenne || !habitation ? Serie::Icc : Serie::MoyenneIcc);
                const bool lisibles = lisible(nouvelle) && lisible(precedente);
                CoefficientRevision &c = ligne.coefficient;
                ligne.coefficientPresent = true;
                c.trimestreNouveau = nouvelle;
                c.trimestrePrecedent = precedente;
                c.cleNouvelle = lisible(nouvelle) ? tables.textind(nouvelle) : QString();
                c.clePrecedente = lisible(precedente) ? tables.textind(precedente) : QString();
                // L'ILC plafonné ne sert qu'aux révisions dont les trimestres
                // (après le précédent, jusqu'au nouveau inclus) touchent la fenêtre du plafond.
                const int rangNouveau = rangPosition(nouvelle, c.cleNouvelle);
                const int rangPrecedent = rangPosition(precedente, c.clePrecedente);
                const bool plafonne = rangNouveau >= RangPlafondDebut && rangPrecedent > 0
                                      && rangPrecedent + 1 <= RangPlafondFin;
                c.indice = IndiceDeRegle(regle, termes, habitation, plafonne);
                c.valeurNouvelle = lisibles ? ValeurIndice(tables, c.indice, nouvelle, c.cleNouvelle) : 0.0;
                c.valeurPrecedente = lisibles ? ValeurIndice(tables, c.indice, precedente, c.clePrecedente) : 0.0;
                const QString &texte = TexteIndice(c.indice);
                if (!c.connu()) {
                    Ajouter(commentaire, {texte, IndiceInconnu});
                } else {
                    loyer = loyer * c.valeurNouvelle / c.valeurPrecedente;
                    // La chaîne plafonnée n'est pas publiée : montrée au centième.
                    const auto valeur = [&c, &forme](double v) {
                        return c.indice == IndiceRevision::IlcPlafonne ? forme.montant(v) : forme.nombreGeneral(v);
                    };
                    Ajouter(commentaire, {texte, valeur(c.valeurNouvelle), u"/", valeur(c.valeurPrecedente)});
                }
            }
            loyer = AuCentime(loyer);
            if (clauseAugmentation && !ligne.gel && loyer < loyerEnVigueur) {
                loyer = loyerEnVigueur;
                ligne.clauseAugmentation = true;
                Ajouter(commentaire, {ClauseAugmentation});
            }
            if (!euros && f >= DateEuro) {
                euros = true;
                loyer = FrancsEnEurosAuCentime(loyer);
                ligne.passageEuro = true;
                Ajouter(commentaire, {PassageEuro});
            }
            loyerEnVigueur = loyer;
            ++revisionPrecedente;
        }

        double montant = loyer;
        const int d = ligne.joursPartiels;
        if (d != 0) {
            montant = static_cast<double>(d) / static_cast<double>(ligne.joursMois) * loyer;
            Ajouter(commentaire, {CalculPartiel, texteNombre(d), u"/", TexteEntier(ligne.joursMois), u"x",
                                  texteMontant(loyer)});
            partiel = true;
        }
        if (!euros && f >= DateEuro) {
            euros = true;
            montant = FrancsEnEurosAuCentime(montant);
            ligne.passageEuro = true;
            Ajouter(commentaire, {PassageEuro});
            loyer = FrancsEnEurosAuCentime(loyer);
            loyerEnVigueur = loyer;
        }
        // Le loyer dû est celui du texte affiché, au centime ; le même
        // montant revient de mois en mois.
        if (!(montant == dernierMontant)) {
            dernierMontant = montant;
            dernierDu = forme.valeurMontant(montant);
        }
        ligne.loyerDu = dernierDu;
        ligne.loyerMensuel = d == 0 ? ligne.loyerDu : forme.valeurMontant(loyer);
        ligne.monnaieDu = euros ? Monnaie::Euros : Monnaie::Francs;
        if (ligne.texteRegle.isEmpty())
            ligne.monnaieRegle = Monnaies::Symbole(ligne.monnaieDu);
        ligne.regle = NombreCellule(ligne.texteRegle);
        sommeReglee.ajouter(ligne.regle, ligne.monnaieRegle);
        (euros ? totalEuros : totalFrancs) += montant;
    }

    LibellesEcheancier &l = res.libelles;
    const QString derniere = lignes.isEmpty() ? QString() : Monnaies::Symbole(lignes.last().monnaieDu);
    l.MonnaieDu = derniere;
    l.monnaiedu2 = derniere;
    l.MonnaieReglee = derniere;

    const double totalDu = euros ? AuCentime(totalFrancs / TauxEuro + totalEuros) : totalFrancs;
    l.Totaldu = forme.nombreGeneral(totalDu);

    const double totalRegle = sommeReglee.total(l.MonnaieReglee);
    if (totalRegle != 0)
        l.Totalregle = texteMontant(totalRegle);
    l.partielVisible = partiel;
    return lignes;
}

void ProjeterEcheancier(const LignesEcheancier &lignes, Grille &tempo)
{
    if (tempo.colonnes() < ColTempo::Nombre)
        tempo.setColonnes(ColTempo::Nombre);
    tempo.viderDonnees();
    tempo.reserverLignes(tempo.lignesFixes() + static_cast<int>(lignes.size()));
    const FormeNombres forme;
    FormatMontant texteMontant(forme, &FormeNombres::montant);
    QDate moisCourant;
    int annee = 0, mois = 0;
    for (const LigneEcheancier &l : lignes) {
        // Les lignes se suivent de mois en mois : l'année et le mois avancent
        // sans relire la date.
        if (l.debutMoisCivil != moisCourant) {
            if (moisCourant.isValid() && annee > 0
                && l.debutMoisCivil.toJulianDay() == moisCourant.toJulianDay() + JoursMois(mois, annee)) {
                if (++mois > 12) {
                    mois = 1;
                    ++annee;
                }
            } else {
                l.debutMoisCivil.getDate(&annee, &mois, nullptr);
            }
            moisCourant = l.debutMoisCivil;
        }
        const qint64 premier = moisCourant.toJulianDay();
        const int jp = static_cast<int>(l.debut.toJulianDay() - premier) + 1;
        const int jq = static_cast<int>(l.fin.toJulianDay() - premier) + 1;
        const QString debutMois = TextesPeriodes::Date(annee, mois, 1);
        // Une ligne écrite d'un coup, dans l'ordre des colonnes.
        static_assert(ColTempo::Periode == 0 && ColTempo::JoursPartiels == 1 && ColTempo::JoursMois == 2
                      && ColTempo::Revision == 3 && ColTempo::DebutMois == 4 && ColTempo::LoyerDu == 5
                      && ColTempo::MonnaieDu == 6 && ColTempo::LoyerRegle == 7 && ColTempo::MonnaieRegle == 8
                      && ColTempo::Commentaire == 9 && ColTempo::DebutPeriode == 10 && ColTempo::FinPeriode == 11);
        const int r = tempo.ajouterLigneDe(
            l.libelle, TexteEntier(l.joursPartiels), TexteEntier(l.joursMois), TexteEntier(l.revision), debutMois,
            texteMontant(l.loyerDu), Monnaies::Symbole(l.monnaieDu), l.texteRegle, l.monnaieRegle, l.commentaire,
            jp == 1 ? debutMois : TextesPeriodes::Date(annee, mois, jp), TextesPeriodes::Date(annee, mois, jq));
        if (l.debutRevision)
            tempo.setCouleurLigne(r, Couleurs::OrangeClair);
        tempo.setCouleur(r, ColTempo::LoyerDu, Couleurs::JauneClair);
        tempo.setCouleur(r, ColTempo::MonnaieDu, Couleurs::JauneClair);
        tempo.setCouleur(r, ColTempo::LoyerRegle, l.partielle() ? Couleurs::Vert : Couleurs::VertClair);
        tempo.setCouleur(r, ColTempo::MonnaieRegle, Couleurs::VertClair);
    }
}

void ReleverLoyersRegles(const Grille &tempo, LignesEcheancier &lignes)
{
    const int premiere = tempo.lignesFixes();
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        LigneEcheancier &l = lignes[i];
        const int r = premiere + static_cast<int>(i);
        l.texteRegle = tempo.texte(r, ColTempo::LoyerRegle);
        l.monnaieRegle = tempo.texte(r, ColTempo::MonnaieRegle);
        l.regle = NombreCellule(l.texteRegle);
    }
}

ResultatEcheancier CalculerTableauTempo(const DonneesBail &bail, const TablesIndices &tables,
                                        Grille &tempo, Grille &sauve, const LargeurTexte &largeurTexte)
{
    ResultatEcheancier res;
    res.lignes = CalculerLignesEcheancier(bail, tables, sauve, largeurTexte, res);
    ProjeterEcheancier(res.lignes, tempo);
    return res;
}
