/*
 * Reads and writes a case file as Windows-1252 text lines. The file holds a signature, an optional
 * lease type line, numbers for dates and list choices, the rent text, an optional revision line, a
 * count of paid rents followed by amount and currency pairs, the total and its currency, then
 * key=value terms. Lire fills a Dossier that records for each field whether it was present and
 * readable, stopping where the file ends. Ecrire writes the same fields back in the same order and
 * stops at the first absent one. TermesIllisibles names the fields that cannot be used, and
 * TermesAppliques and PartiesAppliquees merge the terms read with those on screen.
 */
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
    // Keeps a reference to the bytes, and m_derniersOctets views into them, so the array must
    // outlive the reader.
    explicit Lignes(const QByteArray &octets) : m_octets(octets), m_decodeur("windows-1252") {}

    struct Ligne {
        QString texte;
        bool entiere = true; // pas coupée
    };

    // Each call returns the next line from m_i, or nothing once the bytes are used up; borne caps
    // the length decoded and clears entiere when it cuts.
    std::optional<Ligne> lire(qsizetype borne = LongueurMaximaleLigne)
    {
        const qsizetype n = m_octets.size();
        if (m_i >= n)
            return std::nullopt;
        const char *debut = m_octets.constData() + m_i;
        const void *lf = std::memchr(debut, '\n', static_cast<size_t>(n - m_i));
        // Without an LF, the rest of the buffer is the last line, and m_i jumps to the end so the
        // next call returns nothing.
        const qsizetype fin = lf ? static_cast<const char *>(lf) - m_octets.constData() : n;
        qsizetype longueur = fin - m_i;
        m_i = lf ? fin + 1 : n;
        // Only a CR right before the LF is dropped: "abc\r\n" gives length 4, then 3.
        if (longueur > 0 && debut[longueur - 1] == '\r')
            --longueur;
        Ligne l;
        if (longueur > borne) {
            longueur = borne;
            l.entiere = false;
        }
        const QByteArrayView octets(debut, longueur);
        // L'ASCII est le même en Windows-1252 : lu sans le décodeur. Une ligne
        // accentuée qui revient (« € » de chaque mois) reprend le texte déjà décodé.
        if (Ascii(octets)) {
            l.texte = QString::fromLatin1(octets);
        } else {
            // The cache compares bytes, so it decodes again only when this accented line differs
            // from the previous one; isNull covers the first accented line.
            if (m_dernierTexte.isNull() || octets != m_derniersOctets) {
                m_dernierTexte = m_decodeur.decode(octets);
                m_derniersOctets = octets;
            }
            l.texte = m_dernierTexte;
        }
        return l;
    }

private:
    static bool Ascii(QByteArrayView octets)
    {
        for (const char c : octets)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }

    const QByteArray &m_octets;
    QStringDecoder m_decodeur;
    qsizetype m_i = 0;
    QByteArrayView m_derniersOctets;
    QString m_dernierTexte;
};

// Le texte porte-t-il un nombre que ValeurNombre lit, et non un 0 par défaut ?
bool PorteUnNombre(const QString &t)
{
    // Accepts leading blanks, then "&H" with a hex digit, "&O" with an octal digit, or an optional
    // sign followed by a digit or by a point or comma and a digit, with blanks allowed after each
    // prefix. " - ,5" passes; "&O8" and "abc" do not.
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

// " 14 ", "-1 " : la forme que le programme écrit (blancs, signe moins,
// au plus neuf chiffres, blancs), lue sans détour ; toute autre forme passe
// par ValeurNombre.
std::optional<int> EntierSimple(const QString &t)
{
    // Skips spaces only, not tabs. Nine digits cap the value at 999999999 so it fits an int, and a
    // tenth digit leaves i short of n, which sends the text to ValeurNombre. " 14 " gives 14; "-"
    // and "1 2" give nothing.
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n && t[i] == u' ')
        ++i;
    const bool negatif = i < n && t[i] == u'-';
    if (negatif)
        ++i;
    const qsizetype debut = i;
    int v = 0;
    while (i < n && i - debut < 9 && t[i] >= u'0' && t[i] <= u'9')
        v = v * 10 + (t[i++].unicode() - u'0');
    if (i == debut)
        return std::nullopt;
    while (i < n && t[i] == u' ')
        ++i;
    if (i != n)
        return std::nullopt;
    return negatif ? -v : v;
}

Nombre NombreDe(const std::optional<Lignes::Ligne> &l)
{
    // A missing line gives present false; a cut line is present but never lisible, even when its
    // kept part holds a valid number.
    Nombre n;
    if (!l)
        return n;
    n.present = true;
    if (const std::optional<int> e = EntierSimple(l->texte)) {
        n.lisible = l->entiere;
        n.valeur = *e;
        return n;
    }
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
    // 5 becomes " 5 " and −3 becomes "-3 ", and EntierSimple reads both back.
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

const QString Oui = QStringLiteral("OUI");
const QString Non = QStringLiteral("NON");

QString OuiNon(bool v)
{
    return v ? Oui : Non;
}

// Needs an exact, case-sensitive match; on failure b keeps its value and the key is then reported
// as illegible.
bool LireOuiNon(const QString &v, bool &b)
{
    if (v != Oui && v != Non)
        return false;
    b = v == Oui;
    return true;
}

// Codes des listes de choix, dans l'ordre de leurs valeurs.
const QStringList CodesIndice{QStringLiteral("ICC"), QStringLiteral("ILC"), QStringLiteral("ILAT")};
// The position in each list is the enum value: the readers cast it, and CodesTermes uses
// QStringList::value, which gives an empty code for a value outside the list.
const QStringList CodesZone{QStringLiteral("METROPOLE"), QStringLiteral("CORSE"), QStringLiteral("OUTREMER")};

// Date jj/mm/aaaa qui existe ; rien de ce qui déborderait sur le mois suivant.
std::optional<QDate> LireDateTerme(const QString &v)
{
    // Needs exactly two digits, a slash, two digits, a slash and four digits; QDate rejects
    // "31/02/2024" instead of rolling it into March.
    if (v.size() != 10 || v[2] != u'/' || v[5] != u'/')
        return std::nullopt;
    for (qsizetype i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (v[i] < u'0' || v[i] > u'9')
            return std::nullopt;
    const QDate d(v.mid(6, 4).toInt(), v.mid(3, 2).toInt(), v.left(2).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Une clé connue : son nom pour l'utilisateur et la lecture de sa valeur.
struct CleConnue {
    // cle refers to one of the Cles strings; lire returns false for a value it cannot take,
    // leaving that field as it was.
    const QString &cle;
    const char *nom;
    bool (*lire)(const QString &valeur, Termes &t);
};

// Assigns only when every escape is valid, so a bad value leaves cible untouched.
bool LirePartieDans(const QString &v, QString &cible)
{
    const std::optional<QString> p = LirePartie(v);
    if (p)
        cible = *p;
    return p.has_value();
}

const CleConnue ClesConnues[] = {
    {Cles::Indice, "indice de révision du bail commercial",
     [](const QString &v, Termes &t) {
         const qsizetype i = CodesIndice.indexOf(v);
         if (i >= 0)
             t.loi.indice = static_cast<IndiceCommercial>(i);
         return i >= 0;
     }},
    {Cles::Pme, "locataire PME", [](const QString &v, Termes &t) { return LireOuiNon(v, t.loi.pme); }},
    {Cles::Baisses, "loyer qui suit l'indice à la baisse",
     [](const QString &v, Termes &t) { return LireOuiNon(v, t.loi.baisses); }},
    {Cles::Zone, "situation du logement",
     [](const QString &v, Termes &t) {
         const qsizetype i = CodesZone.indexOf(v);
         if (i >= 0)
             t.loi.zone = static_cast<ZoneLogement>(i);
         return i >= 0;
     }},
    {Cles::Dpe, "classe énergétique du logement",
     [](const QString &v, Termes &t) {
         // An empty value clears the class; otherwise only a single capital letter from A to G is
         // accepted.
         if (v.isEmpty()) {
             t.loi.dpe = QChar();
             return true;
         }
         if (v.size() != 1 || v[0] < u'A' || v[0] > u'G')
             return false;
         t.loi.dpe = v[0];
         return true;
     }},
    {Cles::Conclusion, "date de conclusion ou de renouvellement du contrat",
     [](const QString &v, Termes &t) {
         // Empty means no date, and CodesTermes later writes that as the lease start.
         if (v.isEmpty()) {
             t.loi.conclusion = QDate();
             return true;
         }
         const std::optional<QDate> d = LireDateTerme(v);
         if (d)
             t.loi.conclusion = *d;
         return d.has_value();
     }},
    {Cles::Transitions, "dispositions transitoires des prescriptions",
     [](const QString &v, Termes &t) { return LireOuiNon(v, t.loi.transitions); }},
    {Cles::BailleurNom, "nom du bailleur",
     [](const QString &v, Termes &t) { return LirePartieDans(v, t.parties.bailleurNom); }},
    {Cles::BailleurAdresse, "adresse du bailleur",
     [](const QString &v, Termes &t) { return LirePartieDans(v, t.parties.bailleurAdresse); }},
    {Cles::LocataireNom, "nom du locataire",
     [](const QString &v, Termes &t) { return LirePartieDans(v, t.parties.locataireNom); }},
    {Cles::LocataireAdresse, "adresse du locataire",
     [](const QString &v, Termes &t) { return LirePartieDans(v, t.parties.locataireAdresse); }},
    {Cles::AdresseLocal, "adresse du local loué",
     [](const QString &v, Termes &t) { return LirePartieDans(v, t.parties.adresseLocal); }},
    {Cles::LieuRedaction, "lieu de rédaction des courriers",
     [](const QString &v, Termes &t) { return LirePartieDans(v, t.parties.lieuRedaction); }},
};

const CleConnue *Connue(const QString &cle)
{
    // Linear search that returns the first entry with exactly that key.
    for (const CleConnue &c : ClesConnues)
        if (c.cle == cle)
            return &c;
    return nullptr;
}

// Lignes qui suivent le total, jusqu'à la fin du fichier.
void LireTermes(Lignes &lignes, Termes &t)
{
    QStringList vues;
    // Key lines are cut at LongueurMaximaleLigneCle instead of the general limit; blank lines are
    // skipped and so vanish when the file is rewritten.
    while (const std::optional<Lignes::Ligne> l = lignes.lire(LongueurMaximaleLigneCle)) {
        if (l->texte.isEmpty())
            continue;
        const qsizetype egal = l->texte.indexOf(u'=');
        // The key is everything before the first '='. A line that starts with '=' or has none is
        // kept as unknown.
        const CleConnue *c = egal > 0 ? Connue(l->texte.left(egal)) : nullptr;
        if (!c) {
            // Réécrite telle quelle : une ligne coupée ne le pourrait pas.
            if (!l->entiere || t.autres.size() >= LignesInconnuesMaximales)
                t.autresCoupees = true;
            else
                t.autres.append(l->texte);
            continue;
        }
        // present is set for any known key, even one with a bad value, so Ecrire writes all the
        // terms back.
        t.present = true;
        // Deux valeurs pour un même terme : aucune n'est plus sûre que l'autre.
        const bool lu = l->entiere && !vues.contains(c->cle) && c->lire(l->texte.mid(egal + 1), t);
        if (!lu && !t.illisibles.contains(c->cle))
            t.illisibles.append(c->cle);
        vues.append(c->cle);
    }
}

} // namespace

QList<std::pair<QString, QString>> CodesTermes(const TermesLoi &t, const QDate &debutBail)
{
    // A null conclusion date is written as the lease start. If that is invalid too, the code is
    // empty, which reads back as a null date.
    const QDate conclusion = t.conclusion.isNull() ? debutBail : t.conclusion;
    return {
        {Cles::Indice, CodesIndice.value(static_cast<int>(t.indice))},
        {Cles::Pme, OuiNon(t.pme)},
        {Cles::Baisses, OuiNon(t.baisses)},
        {Cles::Zone, CodesZone.value(static_cast<int>(t.zone))},
        {Cles::Dpe, t.dpe.isNull() ? QString() : QString(t.dpe)},
        {Cles::Conclusion, conclusion.isValid() ? TexteDate(conclusion) : QString()},
        {Cles::Transitions, OuiNon(t.transitions)},
    };
}

TermesLoi TermesAppliques(const Termes &lus, const TermesLoi &ecran)
{
    // Starts from the values read, and for each key listed in illisibles keeps the screen value
    // instead: a Pme line whose value is neither OUI nor NON leaves pme as shown on screen.
    TermesLoi t = lus.loi;
    const auto garder = [&lus](const QString &cle) { return lus.illisibles.contains(cle); };
    if (garder(Cles::Indice))
        t.indice = ecran.indice;
    if (garder(Cles::Pme))
        t.pme = ecran.pme;
    if (garder(Cles::Baisses))
        t.baisses = ecran.baisses;
    if (garder(Cles::Zone))
        t.zone = ecran.zone;
    if (garder(Cles::Dpe))
        t.dpe = ecran.dpe;
    if (garder(Cles::Conclusion))
        t.conclusion = ecran.conclusion;
    if (garder(Cles::Transitions))
        t.transitions = ecran.transitions;
    return t;
}

PartiesDossier PartiesAppliquees(const Termes &lus, const PartiesDossier &ecran)
{
    // Applies the same rule to the parties: an unreadable party field keeps its screen text.
    PartiesDossier p = lus.parties;
    const auto garder = [&lus](const QString &cle, QString &champ, const QString &avant) {
        if (lus.illisibles.contains(cle))
            champ = avant;
    };
    garder(Cles::BailleurNom, p.bailleurNom, ecran.bailleurNom);
    garder(Cles::BailleurAdresse, p.bailleurAdresse, ecran.bailleurAdresse);
    garder(Cles::LocataireNom, p.locataireNom, ecran.locataireNom);
    garder(Cles::LocataireAdresse, p.locataireAdresse, ecran.locataireAdresse);
    garder(Cles::AdresseLocal, p.adresseLocal, ecran.adresseLocal);
    garder(Cles::LieuRedaction, p.lieuRedaction, ecran.lieuRedaction);
    return p;
}

// Doubles each backslash and turns each line break (CR, LF or CR LF) into a backslash and n, so
// the value fits on one file line; a lone CR therefore comes back from LirePartie as LF.
QString EchapperPartie(const QString &texte)
{
    QString e;
    e.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == u'\\') {
            e += QStringLiteral("\\\\");
        } else if (c == u'\n' || c == u'\r') {
            // CR LF d'un presse-papiers Windows : une seule fin de ligne.
            if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n')
                ++i;
            e += QStringLiteral("\\n");
        } else {
            e += c;
        }
    }
    return e;
}

std::optional<QString> LirePartie(const QString &ligne)
{
    QString t;
    t.reserve(ligne.size());
    for (qsizetype i = 0; i < ligne.size(); ++i) {
        if (ligne[i] != u'\\') {
            t += ligne[i];
            continue;
        }
        // A trailing backslash, or one followed by anything other than n or a backslash, makes the
        // whole value unreadable.
        if (++i >= ligne.size())
            return std::nullopt;
        if (ligne[i] == u'n')
            t += u'\n';
        else if (ligne[i] == u'\\')
            t += u'\\';
        else
            return std::nullopt;
    }
    return t;
}

bool Lire(const QByteArray &octets, Dossier &d)
{
    // d is reset first, so a false return leaves a default Dossier.
    d = Dossier();
    Lignes lignes(octets);
    const std::optional<Lignes::Ligne> signature = lignes.lire();
    // The signature must be whole and match exactly, otherwise nothing else is read.
    if (!signature || !signature->entiere || signature->texte != TextesDossier::Signature)
        return false;

    // Type de bail ; les fichiers plus anciens commencent directement par le jour de début.
    std::optional<Lignes::Ligne> ligne = lignes.lire();
    if (ligne && ligne->texte.startsWith(QStringLiteral("TYPE"))) {
        d.ligneType = true;
        // Only the first 15 characters decide; any other line starting with "TYPE" counts as
        // commercial.
        if (ligne->texte.left(15) == TypeHabitation) {
            d.type = Dossier::Type::Habitation;
        } else {
            d.type = Dossier::Type::Commercial;
            const qsizetype tab = ligne->texte.indexOf(u'\t');
            // No tab counts as triennial, and Ecrire writes the flag back after a tab as "2" or
            // "0". The code is wrapped in a Ligne so that a cut type line marks it unreadable.
            d.triennale = tab < 0 || ValeurNombre(ligne->texte.mid(tab + 1)) != 0;
            if (tab >= 0)
                d.codePeriode = NombreDe(Lignes::Ligne{ligne->texte.mid(tab + 1), ligne->entiere});
        }
        ligne = lignes.lire();
    } else if (ligne) {
        // In an older file this line is already the start day, which is passed to NombreDe below.
        // With no line at all, the type stays at its default.
        d.type = Dossier::Type::Habitation;
    }

    // Once the file ends, every further call yields an absent Nombre, so all later fields are
    // absent.
    const auto suivant = [&lignes] { return NombreDe(lignes.lire()); };
    // Fields follow in a fixed order, and Ecrire writes them in the same order.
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
    // The rent is kept as raw text; TermesIllisibles checks its length and value.
    if (const std::optional<Lignes::Ligne> m = lignes.lire()) {
        d.montant = m->texte;
        d.montantLisible = m->entiere;
    }
    d.monnaie = suivant();
    d.dates[Instance] = {suivant(), suivant(), suivant()};

    ligne = lignes.lire();
    // Written as "REVISION OUI" or "REVISION NON", so the answer starts at position 9, after the
    // space.
    if (ligne && ligne->texte.left(8) == Revision) {
        d.ligneRevision = true;
        d.revise = ligne->texte.mid(9, 3) == QStringLiteral("OUI");
        ligne = lignes.lire();
    }
    // A missing count leaves nombreLignes empty, which Ecrire and TermesIllisibles treat as the
    // file ending before the paid rents.
    if (ligne)
        d.nombreLignes = std::nearbyint(ValeurNombre(ligne->texte));
    // Autant de lignes que le fichier en annonce et en porte : le compte ne
    // dépasse jamais ce qui reste du fichier.
    const double nombre = d.nombreLignes.value_or(0);
    // A double counter follows a count that may be huge, negative or fractional; zero or less
    // reads no pairs, and running out of lines stops the loop.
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
        // A pair without its currency ends the file, so no total or terms are read after it.
        if (!r.monnaie)
            break;
    }
    if (!d.lignes.isEmpty() && !d.lignes.last().monnaie)
        return true;
    d.total = Texte(lignes.lire());
    d.monnaieTotal = Texte(lignes.lire());
    if (d.monnaieTotal)
        LireTermes(lignes, d.termes);
    return true;
}

QByteArray Ecrire(const Dossier &d)
{
    // Les champs absents terminent le fichier, comme ils l'ont terminé à la lecture.
    QStringList l;
    // Once fin is set, every later field is dropped, present or not, so a file that was cut short
    // is written back cut at the same point.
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
    // The type line is written only if one was read, so older files keep their layout.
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
    // An absent revision answer writes nothing and, unlike other fields, does not end the file.
    if (d.ligneRevision && d.revise)
        texte(Revision + (*d.revise ? QStringLiteral(" OUI") : QStringLiteral(" NON")));
    if (d.nombreLignes) {
        // The count written is the number of pairs actually read, not the count the file
        // announced.
        texte(FormeImprimee(static_cast<int>(d.lignes.size())));
        for (const LigneReglee &r : d.lignes) {
            texte(r.montant);
            texte(r.monnaie);
        }
        texte(d.total);
        texte(d.monnaieTotal);
        // Terms are written only after a present total and its currency; unknown lines are
        // rewritten even when no known key was read.
        if (!fin) {
            const Termes &t = d.termes;
            if (t.present) {
                for (const auto &[cle, code] : CodesTermes(t.loi))
                    l << cle + u'=' + code;
                const PartiesDossier &p = t.parties;
                for (const auto &[cle, valeur] : {std::pair{&Cles::BailleurNom, &p.bailleurNom},
                                                  {&Cles::BailleurAdresse, &p.bailleurAdresse},
                                                  {&Cles::LocataireNom, &p.locataireNom},
                                                  {&Cles::LocataireAdresse, &p.locataireAdresse},
                                                  {&Cles::AdresseLocal, &p.adresseLocal},
                                                  {&Cles::LieuRedaction, &p.lieuRedaction}})
                    l << *cle + u'=' + EchapperPartie(*valeur);
            }
            l << t.autres;
        }
    }

    // Lines are joined with CR LF, and the last one also ends with CR LF.
    QStringEncoder encodeur("windows-1252");
    return encodeur.encode(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

Listes Listes::pour(int anneeCourante)
{
    Listes l;
    // Counts the years from PremiereAnnee through nine years after the current one, both ends
    // included; reference years are counted the same way.
    l.annees = anneeCourante + 9 - PremiereAnnee + 1;
    l.anneesReference = anneeCourante + 9 - PremiereAnneeReference + 1;
    return l;
}

bool MontantAdmis(double montant)
{
    // Rejects NaN and infinities, as well as amounts beyond MontantMaximal in either direction.
    return std::isfinite(montant) && std::fabs(montant) <= MontantMaximal;
}

bool LigneAdmise(const LigneReglee &ligne)
{
    // A cut line is refused whatever its amount.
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
        // The agreed revision date has no year, so only its day and month are checked.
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

    // Without the count, nothing after it was read, so the terms are not reported and this is the
    // last entry.
    if (!d.nombreLignes) {
        t << QStringLiteral("loyers réglés et leur total (le fichier s'arrête avant)");
        return t;
    }
    // Termes et parties lus après le total, nommés en fin de liste.
    QStringList apres;
    for (const CleConnue &c : ClesConnues)
        if (d.termes.illisibles.contains(c.cle))
            apres << QString::fromUtf8(c.nom) + QStringLiteral(" (") + c.cle + u')';
    if (d.termes.autresCoupees)
        apres << QStringLiteral("lignes inconnues après le total (plus de %1, ou plus longues que %2 octets)")
                     .arg(LignesInconnuesMaximales)
                     .arg(LongueurMaximaleLigneCle);

    // The announced count is capped at 1e9 for the conversion, and zero or less expects no lines.
    const qsizetype annoncees = *d.nombreLignes > 0 ? static_cast<qsizetype>(std::min(*d.nombreLignes, 1e9)) : 0;
    // When the rents are cut, the per-line and total checks are skipped because the file ended
    // before them.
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
    // Terms come last, after the rents, as they do in the file.
    t << apres;
    return t;
}

} // namespace FormatDossier
