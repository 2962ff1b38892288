#include "Echeancier.h"

#include "shell/Commun.h"

#include <QList>
#include <QStringList>
#include <utility>

namespace {

const QDate DateEuro(2002, 1, 1);
const QDate DateMoyenne(1995, 1, 1);
const QDate DateIrl2008(2008, 2, 10);
const QDate DateLimiteLoi(2014, 3, 27);
const QDate DateSansLimite(1900, 1, 1);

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

// Même texte que TexteDate, sans relire un motif de format à chaque cellule.
QString TexteDateCellule(const QDate &d)
{
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999)
        return TexteDate(d);
    const int j = d.day(), m = d.month(), a = d.year();
    const QChar c[10] = {QChar(u'0' + j / 10), QChar(u'0' + j % 10), QChar(u'/'),
                         QChar(u'0' + m / 10), QChar(u'0' + m % 10), QChar(u'/'),
                         QChar(u'0' + a / 1000), QChar(u'0' + a / 100 % 10),
                         QChar(u'0' + a / 10 % 10), QChar(u'0' + a % 10)};
    return QString(c, 10);
}

void Ajouter(QString &commentaire, const QString &texte)
{
    if (!commentaire.isEmpty())
        commentaire += TextesEcheancier::Liaison;
    commentaire += texte;
}

// Copie de travail des périodes de grillesauve, lues une seule fois, tenue
// alignée sur les lignes de la table à mesure qu'elles sont consommées.
class Restauration
{
public:
    explicit Restauration(Grille &sauve) : m_sauve(sauve)
    {
        const int n = sauve.lignesDonnees();
        m_periodes.reserve(n);
        for (int i = 0; i < n; ++i) {
            const int r = sauve.lignesFixes() + i;
            m_periodes.append({DateCellule(sauve.texte(r, ColSauve::DebutPeriode)),
                               DateCellule(sauve.texte(r, ColSauve::FinPeriode))});
        }
    }

    // Remet dans la ligne le loyer réglé de la période [p, q], s'il y en a un.
    void restaurer(Grille &tempo, int ligne, const QDate &p, const QDate &q)
    {
        if (m_periodes.isEmpty())
            return;
        qsizetype k = -1;
        for (qsizetype i = 0; i < m_periodes.size(); ++i) {
            if (m_periodes[i].first == p && m_periodes[i].second == q) {
                k = i;
                break;
            }
        }
        if (k < 0)
            return;
        const int r = m_sauve.lignesFixes() + static_cast<int>(k);
        tempo.setTexte(ligne, ColTempo::LoyerRegle, m_sauve.texte(r, ColSauve::LoyerRegle));
        tempo.setTexte(ligne, ColTempo::MonnaieRegle, m_sauve.texte(r, ColSauve::MonnaieRegle));
        // Une ligne reste toujours dans la sauvegarde.
        if (m_periodes.size() > 1) {
            m_sauve.supprimerLigne(r);
            m_periodes.removeAt(k);
        }
    }

private:
    Grille &m_sauve;
    QList<std::pair<QDate, QDate>> m_periodes;
};

struct PasseLignes
{
    const DonneesBail &bail;
    Grille &tempo;
    Restauration &restauration;
    const LargeurTexte &largeurTexte;
    int jourRevision = 0;
    int moisRevision = 0;
    int n = 1;                  // numéro de révision courant
    int anniversaires = 0;      // compteur des baux commerciaux
    int revisionPrecedente = 0;
    bool premierePeriode = true;
    int plusLarge = 0;

    void compterAnniversaire()
    {
        if (bail.TypeDeBail == TypeBail::Habitation) {
            ++n;
            return;
        }
        ++anniversaires;
        const int seuil = bail.PeriodiciteCommerciale == Periodicite::Triennale ? 3 : 1;
        if (anniversaires == seuil) {
            ++n;
            anniversaires = 0;
        }
    }

    void ajouterLigne(const QDate &p, const QDate &q)
    {
        const int m = JoursDuMois(p.month(), p.year());
        const QString moisAnnee = NomDuMois(p.month()) + u' ' + QString::number(p.year());
        int jours = 0;
        QString libelle;
        if (p.day() == 1 && q.day() == m) {
            libelle = moisAnnee;
        } else if (p.day() == 1) {
            jours = q.day();
            libelle = QStringLiteral("jusqu'au ") + QString::number(q.day()) + u' ' + moisAnnee;
        } else {
            jours = q.day() - p.day() + 1;
            libelle = QStringLiteral("du ") + QString::number(p.day()) + QStringLiteral(" au ")
                      + QString::number(q.day()) + u' ' + moisAnnee;
        }
        if (largeurTexte) {
            const int l = largeurTexte(libelle) + 120;
            if (l > plusLarge)
                plusLarge = l;
        }
        QStringList textes;
        textes.reserve(ColTempo::Nombre);
        textes << libelle << QString::number(jours) << QString::number(m) << QString::number(n)
               << TexteDateCellule(QDate(q.year(), q.month(), 1)) << QString() << QString()
               << QString() << QString() << QString() << TexteDateCellule(p)
               << TexteDateCellule(q);
        const int ligne = tempo.ajouterLigne(textes);
        restauration.restaurer(tempo, ligne, p, q);
    }

    void testerRevision(QDate p, const QDate &q)
    {
        const QDate r = DateDebordante(p.year(), moisRevision, jourRevision);
        if (r > p && r <= q && !premierePeriode) {
            ajouterLigne(p, r.addDays(-1));
            compterAnniversaire();
            p = r;
        } else if (r == p && !premierePeriode) {
            compterAnniversaire();
        }
        ajouterLigne(p, q);
        if (premierePeriode)
            premierePeriode = false;
        else if (n != revisionPrecedente)
            tempo.setCouleurLigne(tempo.lignes() - 1, Couleurs::OrangeClair);
        revisionPrecedente = n;
    }

    void executer()
    {
        const QDate s = bail.DateDebut;
        const QDate e = bail.DateFin;
        if (!s.isValid() || !e.isValid())
            return;
        QDate d = s;
        while (d <= e) {
            const QDate finMois(d.year(), d.month(), d.daysInMonth());
            const bool dernierMois = d.year() == e.year() && d.month() == e.month();
            testerRevision(d, dernierMois ? e : finMois);
            d = QDate(d.year(), d.month(), 1).addMonths(1);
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

} // namespace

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
    for (int r = tempo.lignesFixes(); r < tempo.lignes(); ++r) {
        if (tempo.texte(r, ColTempo::LoyerRegle).isEmpty())
            continue;
        sauve.ajouterLigne({tempo.texte(r, ColTempo::LoyerRegle), tempo.texte(r, ColTempo::MonnaieRegle),
                            tempo.texte(r, ColTempo::DebutPeriode), tempo.texte(r, ColTempo::FinPeriode)});
    }
}

int recherche(const Grille &sauve, const QDate &d1, const QDate &d2)
{
    for (int r = sauve.lignesFixes(); r < sauve.lignes(); ++r) {
        if (DateCellule(sauve.texte(r, ColSauve::DebutPeriode)) == d1
            && DateCellule(sauve.texte(r, ColSauve::FinPeriode)) == d2)
            return r;
    }
    return -1;
}

ResultatEcheancier CalculerTableauTempo(const DonneesBail &bail, const TablesIndices &tables,
                                        Grille &tempo, Grille &sauve, const LargeurTexte &largeurTexte)
{
    using namespace TextesEcheancier;
    ResultatEcheancier res;
    if (tempo.colonnes() < ColTempo::Nombre)
        tempo.setColonnes(ColTempo::Nombre);
    if (sauve.colonnes() < ColSauve::Nombre)
        sauve.setColonnes(ColSauve::Nombre);

    // --- Passe des lignes ---------------------------------------------------
    const int jourRevision = bail.RevisionDateConvenue ? bail.JourRevision : bail.DateSignature.day();
    const int moisRevision = bail.RevisionDateConvenue ? bail.MoisRevision : bail.DateSignature.month();
    res.JourRevision = jourRevision;
    res.MoisRevision = moisRevision;

    tempo.viderDonnees();
    Restauration restauration(sauve);
    PasseLignes lignes{bail, tempo, restauration, largeurTexte};
    lignes.jourRevision = jourRevision;
    lignes.moisRevision = moisRevision;
    lignes.executer();
    res.largeurPeriode = lignes.plusLarge;

    const int premiere = tempo.lignesFixes();
    for (int r = premiere; r < tempo.lignes(); ++r) {
        tempo.setCouleur(r, ColTempo::LoyerDu, Couleurs::JauneClair);
        tempo.setCouleur(r, ColTempo::MonnaieDu, Couleurs::JauneClair);
        tempo.setCouleur(r, ColTempo::LoyerRegle, Couleurs::VertClair);
        tempo.setCouleur(r, ColTempo::MonnaieRegle, Couleurs::VertClair);
    }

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

    const int pas = bail.TypeDeBail == TypeBail::Commercial
                            && bail.PeriodiciteCommerciale == Periodicite::Triennale
                        ? 3
                        : 1;
    const auto valeurIndice = [&tables](int colonne, int p) {
        switch (colonne) {
        case 0: return tables.irl(p);
        case 1: return tables.irlA(p);
        case 2: return tables.indice(p);
        default: return tables.moyenne(p);
        }
    };
    const QString textesRegle[4] = {CoeffIrl, CoeffIrla, CoeffII, CoeffMII};

    for (int r = premiere; r < tempo.lignes(); ++r) {
        QString commentaire;
        const QDate f = DateCellule(tempo.texte(r, ColTempo::DebutMois));
        const QDate s = DateCellule(tempo.texte(r, ColTempo::DebutPeriode));
        const int n = static_cast<int>(ValeurNombre(tempo.texte(r, ColTempo::Revision)));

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
                Ajouter(commentaire, RevisionPrescrite);
            } else {
                const int regle = irl ? (s >= DateIrl2008 ? 0 : 1)
                                      : (f < DateMoyenne || !habitation ? 2 : 3);
                const bool lisibles = referenceConnue && nouvelle >= 0 && nouvelle < nombre
                                      && precedente >= 0 && precedente < nombre;
                const double vNouvelle = lisibles ? valeurIndice(regle, nouvelle) : 0.0;
                const double vPrecedente = lisibles ? valeurIndice(regle, precedente) : 0.0;
                if (vNouvelle == 0 || vPrecedente == 0) {
                    Ajouter(commentaire, textesRegle[regle] + IndiceInconnu);
                } else {
                    loyer = loyer * vNouvelle / vPrecedente;
                    Ajouter(commentaire, textesRegle[regle] + TexteNombreGeneral(vNouvelle) + u'/'
                                             + TexteNombreGeneral(vPrecedente));
                }
            }
            loyer = AuCentime(loyer);
            if (bail.ClauseRevision == 0 && loyer < loyerEnVigueur) {
                loyer = loyerEnVigueur;
                Ajouter(commentaire, ClauseAugmentation);
            }
            if (!euros && f >= DateEuro) {
                euros = true;
                loyer = AuCentime(loyer / TauxEuro);
                Ajouter(commentaire, PassageEuro);
            }
            loyerEnVigueur = loyer;
            ++revisionPrecedente;
        }

        double montant = loyer;
        const double d = ValeurNombre(tempo.texte(r, ColTempo::JoursPartiels));
        if (d != 0) {
            const QString joursMois = tempo.texte(r, ColTempo::JoursMois);
            montant = d / ValeurNombre(joursMois) * loyer;
            Ajouter(commentaire, CalculPartiel + TexteNombreGeneral(d) + u'/' + joursMois + u'x'
                                     + TexteMontant(loyer));
            tempo.setCouleur(r, ColTempo::LoyerRegle, Couleurs::Vert);
            partiel = true;
        }
        if (!euros && f >= DateEuro) {
            euros = true;
            montant = AuCentime(montant / TauxEuro);
            Ajouter(commentaire, PassageEuro);
            loyer = AuCentime(loyer / TauxEuro);
            loyerEnVigueur = loyer;
        }
        const QString &symbole = euros ? SymboleEuros : SymboleFrancs;
        tempo.setTexte(r, ColTempo::LoyerDu, TexteMontant(montant));
        tempo.setTexte(r, ColTempo::MonnaieDu, symbole);
        if (tempo.texte(r, ColTempo::LoyerRegle).isEmpty())
            tempo.setTexte(r, ColTempo::MonnaieRegle, symbole);
        tempo.setTexte(r, ColTempo::Commentaire, commentaire);
        (euros ? totalEuros : totalFrancs) += montant;
    }

    LibellesEcheancier &l = res.libelles;
    const QString derniere = tempo.lignes() > premiere ? tempo.texte(tempo.lignes() - 1, ColTempo::MonnaieDu)
                                                       : QString();
    l.MonnaieDu = derniere;
    l.monnaiedu2 = derniere;
    l.MonnaieReglee = derniere;

    const double totalDu = euros ? AuCentime(totalFrancs / TauxEuro + totalEuros) : totalFrancs;
    l.Totaldu = TexteNombreGeneral(totalDu);

    double regleFrancs = 0, regleEuros = 0;
    for (int r = premiere; r < tempo.lignes(); ++r) {
        const double v = ValeurNombre(tempo.texte(r, ColTempo::LoyerRegle));
        if (v == 0)
            continue;
        (tempo.texte(r, ColTempo::MonnaieRegle) == SymboleFrancs ? regleFrancs : regleEuros) += v;
    }
    const double totalRegle = AuCentime(l.MonnaieReglee == SymboleFrancs ? regleFrancs + regleEuros * TauxEuro
                                                                         : regleFrancs / TauxEuro + regleEuros);
    if (totalRegle != 0)
        l.Totalregle = TexteMontant(totalRegle);
    l.partielVisible = partiel;
    return res;
}
