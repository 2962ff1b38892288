#include "FormatDossier.h"

#include "TextesDossier.h"
#include "shell/Commun.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>
#include <cstring>

namespace FormatDossier
{
namespace
{

const QString TypeHabitation = QStringLiteral("TYPE HABITATION");
const QString TypeCommercial = QStringLiteral("TYPE COMMERCIAL");
const QString Revision = QStringLiteral("REVISION");

// Lignes d'un fichier déjà en mémoire : fin de ligne LF ou CR LF, la dernière
// compte même sans fin de ligne. Chaque ligne est décodée seule, coupée à la
// longueur admise : une ligne démesurée ne coûte rien de plus.
class Lignes
{
public:
    explicit Lignes(const QByteArray &octets) : m_octets(octets), m_decodeur("windows-1252") {}

    struct Ligne {
        QString texte;
        bool entiere = true; // pas coupée
    };

    std::optional<Ligne> lire()
    {
        const qsizetype n = m_octets.size();
        if (m_i >= n)
            return std::nullopt;
        const char *debut = m_octets.constData() + m_i;
        const void *lf = std::memchr(debut, '\n', static_cast<size_t>(n - m_i));
        const qsizetype fin = lf ? static_cast<const char *>(lf) - m_octets.constData() : n;
        qsizetype longueur = fin - m_i;
        m_i = lf ? fin + 1 : n;
        if (longueur > 0 && debut[longueur - 1] == '\r')
            --longueur;
        Ligne l;
        if (longueur > LongueurMaximaleLigne) {
            longueur = LongueurMaximaleLigne;
            l.entiere = false;
        }
        l.texte = m_decodeur.decode(QByteArrayView(debut, longueur));
        return l;
    }

private:
    const QByteArray &m_octets;
    QStringDecoder m_decodeur;
    qsizetype m_i = 0;
};

// Le texte porte-t-il un nombre que ValeurNombre lit, et non un 0 par défaut ?
bool PorteUnNombre(const QString &t)
{
    qsizetype i = 0;
    const auto passerBlancs = [&] {
        while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\n'))
            ++i;
    };
    const auto chiffre = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
    passerBlancs();
    if (i + 1 < t.size() && t[i] == u'&') {
        const QChar base = t[i + 1].toUpper();
        ++i;
        ++i;
        passerBlancs();
        if (base == u'H')
            return i < t.size() && (chiffre(i) || (t[i].toUpper() >= u'A' && t[i].toUpper() <= u'F'));
        return base == u'O' && i < t.size() && t[i] >= u'0' && t[i] <= u'7';
    }
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        ++i;
        passerBlancs();
    }
    if (chiffre(i))
        return true;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        passerBlancs();
        return chiffre(i);
    }
    return false;
}

Nombre NombreDe(const std::optional<Lignes::Ligne> &l)
{
    Nombre n;
    if (!l)
        return n;
    n.present = true;
    n.lisible = l->entiere && PorteUnNombre(l->texte);
    const double v = ValeurNombre(l->texte);
    // Entier le plus proche, moitiés vers le pair : un fichier retouché à la
    // main qui porte « 2,5 » donne toujours la même position de liste.
    n.valeur = v > -1e9 && v < 1e9 ? static_cast<int>(std::nearbyint(v)) : HorsListe;
    return n;
}

std::optional<QString> Texte(const std::optional<Lignes::Ligne> &l)
{
    return l ? std::optional<QString>(l->texte) : std::nullopt;
}

// Forme des nombres dans les fichiers : un blanc devant un nombre positif
// ou nul, le signe devant un négatif, un blanc après ; les dossiers déjà
// enregistrés l'ont tous, et d'autres outils les lisent ligne à ligne.
QString FormeImprimee(int v)
{
    return v >= 0 ? u' ' + QString::number(v) + u' ' : QString::number(v) + u' ';
}

// Une fin de ligne dans un texte décalerait toutes les lignes suivantes du fichier.
QString SurUneLigne(const QString &texte)
{
    QString t = texte;
    t.remove(u'\r');
    t.remove(u'\n');
    return t;
}

} // namespace

bool Lire(const QByteArray &octets, Dossier &d)
{
    d = Dossier();
    Lignes lignes(octets);
    const std::optional<Lignes::Ligne> signature = lignes.lire();
    if (!signature || !signature->entiere || signature->texte != TextesDossier::Signature)
        return false;

    // Type de bail ; les fichiers plus anciens commencent directement par le jour de début.
    std::optional<Lignes::Ligne> ligne = lignes.lire();
    if (ligne && ligne->texte.startsWith(QStringLiteral("TYPE"))) {
        d.ligneType = true;
        if (ligne->texte.left(15) == TypeHabitation) {
            d.type = Dossier::Type::Habitation;
        } else {
            d.type = Dossier::Type::Commercial;
            const qsizetype tab = ligne->texte.indexOf(u'\t');
            d.triennale = tab < 0 || ValeurNombre(ligne->texte.mid(tab + 1)) != 0;
            if (tab >= 0)
                d.codePeriode = NombreDe(Lignes::Ligne{ligne->texte.mid(tab + 1), ligne->entiere});
        }
        ligne = lignes.lire();
    } else if (ligne) {
        d.type = Dossier::Type::Habitation;
    }

    const auto suivant = [&lignes] { return NombreDe(lignes.lire()); };
    d.dates[Debut] = {NombreDe(ligne), suivant(), suivant()};
    d.dates[Fin] = {suivant(), suivant(), suivant()};
    d.source = suivant();
    d.trimestre = suivant();
    d.anneeReference = suivant();
    d.dates[Signature] = {suivant(), suivant(), suivant()};
    d.clause = suivant();
    d.regleDate = suivant();
    d.dates[RevisionConvenue].jour = suivant();
    d.dates[RevisionConvenue].mois = suivant();
    if (const std::optional<Lignes::Ligne> m = lignes.lire()) {
        d.montant = m->texte;
        d.montantLisible = m->entiere;
    }
    d.monnaie = suivant();
    d.dates[Instance] = {suivant(), suivant(), suivant()};

    ligne = lignes.lire();
    if (ligne && ligne->texte.left(8) == Revision) {
        d.ligneRevision = true;
        d.revise = ligne->texte.mid(9, 3) == QStringLiteral("OUI");
        ligne = lignes.lire();
    }
    if (ligne)
        d.nombreLignes = std::nearbyint(ValeurNombre(ligne->texte));
    // Autant de lignes que le fichier en annonce et en porte : le compte ne
    // dépasse jamais ce qui reste du fichier.
    const double nombre = d.nombreLignes.value_or(0);
    for (double i = 1; i <= nombre; ++i) {
        const std::optional<Lignes::Ligne> regle = lignes.lire();
        if (!regle)
            break;
        LigneReglee r{regle->texte, std::nullopt, regle->entiere};
        if (const std::optional<Lignes::Ligne> monnaie = lignes.lire()) {
            r.monnaie = monnaie->texte;
            r.entiere = r.entiere && monnaie->entiere;
        }
        d.lignes.append(r);
        if (!r.monnaie)
            break;
    }
    if (!d.lignes.isEmpty() && !d.lignes.last().monnaie)
        return true;
    d.total = Texte(lignes.lire());
    d.monnaieTotal = Texte(lignes.lire());
    return true;
}

QByteArray Ecrire(const Dossier &d)
{
    // Les champs absents terminent le fichier, comme ils l'ont terminé à la lecture.
    QStringList l;
    bool fin = false;
    const auto texte = [&](const std::optional<QString> &t) {
        if (fin || !t)
            fin = true;
        else
            l << SurUneLigne(*t);
    };
    const auto nombre = [&](const Nombre &n) {
        if (fin || !n.present)
            fin = true;
        else
            l << FormeImprimee(n.valeur);
    };
    const auto date = [&](const Date &x, bool avecAnnee) {
        nombre(x.jour);
        nombre(x.mois);
        if (avecAnnee)
            nombre(x.annee);
    };

    l << TextesDossier::Signature;
    if (d.ligneType) {
        if (d.type == Dossier::Type::Commercial)
            l << TypeCommercial + u'\t' + (d.triennale ? QStringLiteral("2") : QStringLiteral("0"));
        else
            l << TypeHabitation;
    }
    date(d.dates[Debut], true);
    date(d.dates[Fin], true);
    nombre(d.source);
    nombre(d.trimestre);
    nombre(d.anneeReference);
    date(d.dates[Signature], true);
    nombre(d.clause);
    nombre(d.regleDate);
    date(d.dates[RevisionConvenue], false);
    texte(d.montant);
    nombre(d.monnaie);
    date(d.dates[Instance], true);
    if (d.ligneRevision && d.revise)
        texte(Revision + (*d.revise ? QStringLiteral(" OUI") : QStringLiteral(" NON")));
    if (d.nombreLignes) {
        texte(FormeImprimee(static_cast<int>(d.lignes.size())));
        for (const LigneReglee &r : d.lignes) {
            texte(r.montant);
            texte(r.monnaie);
        }
        texte(d.total);
        texte(d.monnaieTotal);
    }

    QStringEncoder encodeur("windows-1252");
    return encodeur.encode(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

Listes Listes::pour(int anneeCourante)
{
    Listes l;
    l.annees = anneeCourante + 9 - PremiereAnnee + 1;
    l.anneesReference = anneeCourante + 9 - PremiereAnneeReference + 1;
    return l;
}

bool MontantAdmis(double montant)
{
    return std::isfinite(montant) && std::fabs(montant) <= MontantMaximal;
}

bool LigneAdmise(const LigneReglee &ligne)
{
    return ligne.entiere && MontantAdmis(ValeurNombre(ligne.montant));
}

QStringList TermesIllisibles(const Dossier &d, const Listes &listes)
{
    QStringList t;
    // -1 : rien de choisi dans la liste, comme le fichier l'écrit.
    const auto dansListe = [](const Nombre &n, int taille) {
        return n.present && n.lisible && n.valeur >= -1 && n.valeur < taille;
    };
    const auto date = [&](IndexDate i, const QString &nom) {
        const Date &x = d.dates[i];
        if (!dansListe(x.jour, listes.jours) || !dansListe(x.mois, listes.mois) ||
            (i != RevisionConvenue && !dansListe(x.annee, listes.annees)))
            t << nom;
    };
    date(Debut, QStringLiteral("date de début du bail"));
    date(Fin, QStringLiteral("date de fin du bail"));
    if (!dansListe(d.source, 2))
        t << QStringLiteral("origine du trimestre de référence");
    if (!dansListe(d.trimestre, listes.trimestres))
        t << QStringLiteral("trimestre de référence");
    if (!dansListe(d.anneeReference, listes.anneesReference))
        t << QStringLiteral("année du trimestre de référence");
    date(Signature, QStringLiteral("date de signature du bail"));
    if (!dansListe(d.clause, 3))
        t << QStringLiteral("clause de révision");
    if (!dansListe(d.regleDate, 2))
        t << QStringLiteral("date de révision (anniversaire ou convenue)");
    date(RevisionConvenue, QStringLiteral("date de révision convenue"));
    if (!d.montant || !d.montantLisible || d.montant->size() > LongueurMaximaleMontant ||
        !MontantAdmis(ValeurNombre(*d.montant)))
        t << QStringLiteral("montant du loyer");
    if (!dansListe(d.monnaie, listes.monnaies))
        t << QStringLiteral("monnaie du loyer");
    date(Instance, QStringLiteral("date d'introduction de l'instance"));

    if (!d.nombreLignes) {
        t << QStringLiteral("loyers réglés et leur total (le fichier s'arrête avant)");
        return t;
    }
    const qsizetype annoncees = *d.nombreLignes > 0 ? static_cast<qsizetype>(std::min(*d.nombreLignes, 1e9)) : 0;
    bool coupe = d.lignes.size() < annoncees || (!d.lignes.isEmpty() && !d.lignes.last().monnaie);
    if (coupe) {
        t << QStringLiteral("loyers réglés (le fichier s'arrête avant la fin de ses %1 lignes)").arg(annoncees);
    } else {
        QStringList horsBornes;
        for (qsizetype i = 0; i < d.lignes.size(); ++i)
            if (!LigneAdmise(d.lignes[i]))
                horsBornes << QString::number(i + 1);
        if (!horsBornes.isEmpty())
            t << QStringLiteral("loyer réglé de la ligne %1").arg(horsBornes.mid(0, 5).join(QStringLiteral(", ")) +
                                                                 (horsBornes.size() > 5 ? QStringLiteral("...")
                                                                                        : QString()));
        if (!d.total || !d.monnaieTotal)
            t << QStringLiteral("total réglé");
    }
    return t;
}

} // namespace FormatDossier
