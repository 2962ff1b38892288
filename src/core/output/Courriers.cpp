/*
 * Builds the text of the letters from the typed schedule lines and the balance state, then lays
 * them out on the abstract printer. LignesDeRevision and RevisionParDefaut pick a revision line.
 * RefusRevision decides whether that line can have a letter. CourrierRevision and CourrierSolde
 * each build a Courrier: a header from Entete plus a body of paragraphs and figure lines.
 * ImprimerCourrier walks through a Courrier with a Page cursor and wraps text with CouperLignes.
 * ImprimerLettre and ImprimerLettreSolde wrap that layout in ImprimerPagine, and the balance
 * letter is followed by the full statement.
 */
#include "Courriers.h"

#include "output/ImpressionRapports.h"
#include "output/Pagination.h"
#include "shell/Commun.h"

#include <QLocale>
#include <cmath>

namespace
{

// U+00A0 is the non-breaking space. CouperLignes splits only on ordinary spaces, so any text
// joined with this character is never broken across lines, such as a label and its colon or an
// amount and its currency symbol.
const QChar Insecable(0x00A0);

// « Objet : » à la française : l'espace avant les deux-points ne se sépare pas du mot.
QString DeuxPoints(const QString &libelle)
{
    return libelle + Insecable + u':';
}

QString OuARemplir(const QString &texte)
{
    // Text made only of whitespace counts as empty and is replaced by the dotted line.
    return texte.trimmed().isEmpty() ? TextesCourriers::ARemplir : texte;
}

// Un nom et une adresse ; un champ vide laisse sa ligne à remplir à la main.
QStringList Bloc(const QString &nom, const QString &adresse)
{
    // Blank address lines are dropped. For example, "3 rue Neuve\n\n75000 Paris" gives the name
    // plus two lines. If every address line is blank, two dotted lines are added so the address
    // can be filled in by hand.
    QStringList lignes{OuARemplir(nom)};
    const QStringList adresseLignes = adresse.split(u'\n');
    bool vide = true;
    for (const QString &l : adresseLignes)
        if (!l.trimmed().isEmpty()) {
            lignes << l;
            vide = false;
        }
    if (vide)
        lignes << TextesCourriers::ARemplir << TextesCourriers::ARemplir;
    return lignes;
}

QString LieuEtDate(const DonneesCourrier &d)
{
    const QString lieu = d.parties.lieuRedaction.trimmed();
    // When the place is missing, a dotted gap is used instead. An invalid date gives an empty
    // DateLongue, so the text then ends with "le ".
    return (lieu.isEmpty() ? QStringLiteral("....................") : lieu) + QStringLiteral(", le ") +
           TextesCourriers::DateLongue(d.date);
}

QString Nombre(double valeur)
{
    return TexteNombreGeneral(valeur);
}

// Nom de l'indice dans une phrase : « l'indice de référence des loyers (IRL) ».
QString NomSerie(IndiceRevision indice)
{
    QString libelle = LibelleIndice(indice);
    // The percent sign is bound to its number with a non-breaking space before the empty check. An
    // empty label gives an empty name with no article.
    libelle.replace(QStringLiteral(" %"), QString(Insecable) + u'%');
    if (libelle.isEmpty())
        return {};
    libelle[0] = libelle[0].toLower();
    // The article depends only on the first letter once it is lower-cased: "i" gives "l'",
    // anything else gives "la ". For example, "Indice …" becomes "l'indice … (" + NomIndice + ")".
    const QString article = libelle.startsWith(u'i') ? QStringLiteral("l'") : QStringLiteral("la ");
    return article + libelle + QStringLiteral(" (") + NomIndice(indice) + u')';
}

// Ce que la loi ajoute pour les indices venus depuis, dans les mots du résumé.
QString PrecisionIndice(IndiceRevision indice)
{
    // Only the index types listed here get an extra sentence. For any other type the result is
    // empty, and the caller then adds no paragraph.
    switch (indice) {
    case IndiceRevision::Ilc:
    case IndiceRevision::Ilat:
        return QStringLiteral("Indice prévu par les articles L145-34 et L145-38 du code de commerce.");
    case IndiceRevision::IlcPlafonne:
        return QStringLiteral("Locataire PME") + Insecable +
               QStringLiteral(": variation annuelle de l'ILC plafonnée à 3,5") + Insecable +
               QStringLiteral("% du 2e trimestre 2022 au 1er trimestre 2024 (loi du 16 août 2022, loi du 7 "
                              "juillet 2023).");
    case IndiceRevision::IrlCorse:
    case IndiceRevision::IrlOutreMer:
        return QStringLiteral("Indice propre à la situation du logement (loi du 16 août 2022, article 12).");
    default: return {};
    }
}

// L'article que le résumé cite pour le type de bail.
QString BaseLegale(const DonneesBail &b)
{
    // Any lease type other than housing goes to the commercial code. There, a triennial
    // periodicity cites L145-38 and any other periodicity cites L145-39.
    if (b.TypeDeBail == TypeBail::Habitation)
        return QStringLiteral("l'article 17-1 de la loi n°") + Insecable +
               QStringLiteral("89-462 du 6 juillet 1989");
    // Révision légale triennale, ou clause d'échelle mobile d'une révision annuelle.
    return b.PeriodiciteCommerciale == Periodicite::Triennale
               ? QStringLiteral("l'article L145-38 du code de commerce")
               : QStringLiteral("l'article L145-39 du code de commerce");
}

// La clause et la date de révision, dans les mots du résumé.
QString PhraseClause(const DonneesBail &b)
{
    // Value 0 means an increase-only clause and value 2 means a clause that revises both ways. Any
    // other value is written as a lease with no specific clause.
    switch (b.ClauseRevision) {
    case 0: return TextesSolde::ClauseAugmente + QStringLiteral(" (pas d'application des baisses éventuelles)");
    case 2: return TextesSolde::ClauseRevise + QStringLiteral(" (application des baisses éventuelles)");
    default:
        return QStringLiteral("Le bail ne mentionne pas de clause spécifique de révision (application des "
                              "baisses éventuelles)");
    }
}

QString PhraseDateRevision(const DonneesBail &b)
{
    const RegleRevision r = RegleDeRevision(b);
    // The day is padded to two digits. For example, day 1 of month 4 gives "01 " followed by the
    // month name.
    const QString jourMois = QStringLiteral("%1 ").arg(r.jour, 2, 10, QChar(u'0')) + NomDuMois(r.mois);
    return b.RevisionDateConvenue
               ? QStringLiteral("Date de révision prévue au bail le ") + jourMois
               : QStringLiteral("Date de révision non prévue au bail") + Insecable +
                     QStringLiteral(": révision à date anniversaire le ") + jourMois;
}

Courrier Entete(const DonneesCourrier &d, bool duBailleur, const QString &objet)
{
    Courrier c;
    const PartiesDossier &p = d.parties;
    // Both parties' blocks are built once and then swapped according to duBailleur. The signature
    // below also uses the sender's name.
    const QStringList bailleur = Bloc(p.bailleurNom, p.bailleurAdresse);
    const QStringList locataire = Bloc(p.locataireNom, p.locataireAdresse);
    c.expediteur = duBailleur ? bailleur : locataire;
    c.destinataire = duBailleur ? locataire : bailleur;
    c.lieuEtDate = LieuEtDate(d);
    c.objet = DeuxPoints(QStringLiteral("Objet")) + u' ' + objet;
    // Line breaks in the property address become ", " so the reference stays on one paragraph.
    c.references << DeuxPoints(QStringLiteral("Local loué")) + u' ' +
                        OuARemplir(QString(p.adresseLocal).replace(u'\n', QStringLiteral(", ")));
    c.references << DeuxPoints(QStringLiteral("Bail")) + QStringLiteral(" prise d'effet le ") +
                        TexteDate(d.bail.DateDebut);
    c.appel = QStringLiteral("Madame, Monsieur,");
    c.politesse = QStringLiteral("Je vous prie d'agréer, Madame, Monsieur, l'expression de mes salutations "
                                 "distinguées.");
    c.signature = {duBailleur ? OuARemplir(p.bailleurNom) : OuARemplir(p.locataireNom)};
    return c;
}

ElementCourrier Paragraphe(const QString &texte)
{
    return {texte, {}, false};
}

ElementCourrier Chiffre(const QString &libelle, const QString &valeur, bool gras = false)
{
    return {libelle, valeur, gras};
}

// Loyer mensuel en vigueur avant la ligne `indice` : celui de la ligne précédente.
const LigneEcheancier *LignePrecedente(const LignesEcheancier &lignes, int indice)
{
    // There is no previous line for index 0. Callers then fall back to the lease's original amount
    // and currency.
    return indice > 0 ? &lignes[indice - 1] : nullptr;
}

// Clé du trimestre : celle de la ligne, sinon celle des tables à sa position.
QString CleDe(const DonneesCourrier &d, const QString &cle, int position)
{
    // A key stored on the line wins. If the key is empty and there are no tables, the empty key is
    // returned unchanged. Otherwise the key is looked up by position in the tables.
    if (!cle.isEmpty() || !d.tables)
        return cle;
    return d.tables->textind(position);
}

} // namespace

// ---------------------------------------------------------------- textes

QString TextesCourriers::PasUneRevision(int numero)
{
    // The numbers in these messages count from 1. Callers pass the index plus 1.
    return QStringLiteral("La ligne %1 n'est pas une ligne de révision du loyer").arg(numero);
}

QString TextesCourriers::IndiceInconnu(int numero)
{
    return QStringLiteral("La révision de la ligne %1 n'a pas d'indice connu : le loyer n'a pas pu être révisé, "
                          "aucun courrier n'est possible")
        .arg(numero);
}

QString TextesCourriers::RevisionPrescrite(int numero)
{
    return QStringLiteral("La révision de la ligne %1 est prescrite : elle ne peut plus être réclamée").arg(numero);
}

QString TextesCourriers::AucuneRevision()
{
    return QStringLiteral("L'échéancier ne compte aucune révision du loyer");
}

QString TextesCourriers::SoldeNul()
{
    return QStringLiteral("Le solde est nul : aucune somme n'est due");
}

QString TextesCourriers::Trimestre(const QString &cle)
{
    // Only a five-character key is read: first the quarter digit, then the year. For example,
    // "12020" gives "1er trimestre 2020" and "32021" gives "3e trimestre 2021". A key of any other
    // length is returned as is.
    if (cle.size() != 5)
        return cle;
    const int t = cle.left(1).toInt();
    const QString rang = t == 1 ? QStringLiteral("1er") : QString::number(t) + u'e';
    return rang + QStringLiteral(" trimestre ") + cle.mid(1);
}

QString TextesCourriers::DateLongue(const QDate &date)
{
    if (!date.isValid())
        return {};
    // Day 1 is written as "1er" and any other day as a plain number. An invalid date gives an
    // empty string, checked just above.
    return (date.day() == 1 ? QStringLiteral("1er") : QString::number(date.day())) + u' ' +
           NomDuMois(date.month()) + u' ' + QString::number(date.year());
}

QString TextesCourriers::Montant(double valeur, Monnaie monnaie)
{
    return TexteMontant(valeur) + Insecable + Monnaies::Symbole(monnaie);
}

// ---------------------------------------------------------------- choix de la ligne

QList<int> LignesDeRevision(const LignesEcheancier &lignes)
{
    QList<int> r;
    for (int i = 0; i < lignes.size(); ++i)
        if (lignes[i].debutRevision)
            r.append(i);
    return r;
}

int RevisionParDefaut(const LignesEcheancier &lignes, const QDate &instance)
{
    int choisie = -1;
    for (int i : LignesDeRevision(lignes))
        if (!instance.isValid() || lignes[i].debut <= instance)
            choisie = i;
    return choisie;
}

QString RefusRevision(const LignesEcheancier &lignes, int indice)
{
    // The checks run in a fixed order: out of range or not a revision line, then time-barred, then
    // frozen, then unknown index. A time-barred frozen line is therefore refused.
    if (indice < 0 || indice >= lignes.size() || !lignes[indice].debutRevision)
        return TextesCourriers::PasUneRevision(indice + 1);
    const LigneEcheancier &l = lignes[indice];
    if (l.revisionPrescrite)
        return TextesCourriers::RevisionPrescrite(indice + 1);
    // Le gel n'a pas besoin d'indice : le loyer reste celui en vigueur.
    if (l.gel)
        return {};
    if (!l.coefficientPresent || !l.coefficient.connu())
        return TextesCourriers::IndiceInconnu(indice + 1);
    return {};
}

// ---------------------------------------------------------------- lettres

std::optional<Courrier> CourrierRevision(const DonneesCourrier &d, int indice, QString *erreur)
{
    // The reason is written only when the caller passed a place for it.
    const QString refus = RefusRevision(d.lignes, indice);
    if (!refus.isEmpty()) {
        if (erreur)
            *erreur = refus;
        return std::nullopt;
    }
    const LigneEcheancier &l = d.lignes[indice];
    const LigneEcheancier *avant = LignePrecedente(d.lignes, indice);
    // The rent before the revision comes from the previous line, or from the lease's original
    // amount and currency when this is the first line.
    const double loyerAvant = avant ? avant->loyerMensuel : d.bail.MontantOriginel;
    const Monnaie monnaieAvant = avant ? avant->monnaieDu : d.bail.MonnaieOriginelle;
    const QString dateEffet = TexteDate(l.debut);
    const bool commercial = d.bail.TypeDeBail == TypeBail::Commercial;
    // A housing lease is always annual. A commercial lease is triennial or annual, depending on
    // its periodicity.
    const QString periodicite = !commercial ? QStringLiteral("annuelle")
                                : d.bail.PeriodiciteCommerciale == Periodicite::Triennale
                                    ? QStringLiteral("triennale")
                                    : QStringLiteral("annuelle");

    // A frozen rent gets its own letter with no index figures. The figures show the current rent,
    // the planned date and the line's rent, which is printed in bold.
    if (l.gel) {
        Courrier c = Entete(d, true, TextesCourriers::ObjetGel);
        c.titre = TextesCourriers::ObjetGel;
        const QChar classe = d.bail.Termes.dpe;
        // If no energy class is recorded, both possible classes are named.
        const QString classeTexte = classe.isNull() ? QStringLiteral("F ou G") : QString(classe);
        c.corps << Paragraphe(QStringLiteral("Le bail qui nous lie prévoit une révision ") + periodicite +
                              QStringLiteral(" du loyer, qui tomberait le ") + dateEffet + u'.');
        c.corps << Paragraphe(PhraseDateRevision(d.bail) + u'.');
        c.corps << Paragraphe(QStringLiteral("Le logement étant classé ") + classeTexte +
                              QStringLiteral(" au diagnostic de performance énergétique, son loyer ne peut "
                                             "pas être révisé (") +
                              BaseLegale(d.bail) +
                              QStringLiteral(", dans sa rédaction issue de la loi n°") + Insecable +
                              QStringLiteral("2021-1104 du 22 août 2021)."));
        c.corps << Chiffre(QStringLiteral("Loyer mensuel en vigueur"),
                           TextesCourriers::Montant(loyerAvant, monnaieAvant));
        c.corps << Chiffre(QStringLiteral("Date de révision prévue"), dateEffet);
        c.corps << Chiffre(QStringLiteral("Loyer mensuel à compter du ") + dateEffet,
                           TextesCourriers::Montant(l.loyerMensuel, l.monnaieDu), true);
        c.corps << Paragraphe(QStringLiteral("Votre loyer reste donc inchangé."));
        return c;
    }

    const CoefficientRevision &k = l.coefficient;
    Courrier c = Entete(d, true, TextesCourriers::ObjetRevision);
    c.titre = TextesCourriers::ObjetRevision;
    c.corps << Paragraphe(QStringLiteral("Conformément au bail qui nous lie, je vous informe de la révision ") +
                          periodicite + QStringLiteral(" de votre loyer au ") + dateEffet + u'.');
    c.corps << Paragraphe(PhraseClause(d.bail) + u'.');
    // This paragraph is added only for a commercial lease that has an increase-only clause (value
    // 0) and whose terms say decreases apply.
    if (commercial && d.bail.ClauseRevision == 0 && d.bail.Termes.baisses)
        c.corps << Paragraphe(QStringLiteral("Cette clause excluant les baisses est réputée non écrite") +
                              Insecable +
                              QStringLiteral(": le loyer suit l'indice à la hausse comme à la baisse (articles "
                                             "L145-15 et L145-39 du code de commerce)."));
    c.corps << Paragraphe(PhraseDateRevision(d.bail) + u'.');
    c.corps << Paragraphe(QStringLiteral("Le loyer suit la variation de ") + NomSerie(k.indice) + u'.');
    if (const QString precision = PrecisionIndice(k.indice); !precision.isEmpty())
        c.corps << Paragraphe(precision);
    // Each quarter key comes from the line, or from the tables when the line has none, and is then
    // turned into words by Trimestre.
    const QString ancien = TextesCourriers::Trimestre(CleDe(d, k.clePrecedente, k.trimestrePrecedent));
    const QString nouveau = TextesCourriers::Trimestre(CleDe(d, k.cleNouvelle, k.trimestreNouveau));
    // La chaîne plafonnée n'est pas publiée : au centième, comme dans le commentaire de la ligne.
    const auto valeur = [&k](double v) {
        // The capped index is shown to two decimals with TexteMontant. Every other index uses the
        // general number format.
        return k.indice == IndiceRevision::IlcPlafonne ? TexteMontant(v) : Nombre(v);
    };
    c.corps << Chiffre(QStringLiteral("Indice précédent, ") + ancien, valeur(k.valeurPrecedente));
    c.corps << Chiffre(QStringLiteral("Nouvel indice, ") + nouveau, valeur(k.valeurNouvelle));
    c.corps << Chiffre(QStringLiteral("Loyer mensuel avant révision"),
                       TextesCourriers::Montant(loyerAvant, monnaieAvant));
    // Le calcul tel que le fait l'échéancier : loyer × nouvel indice ÷ indice précédent, au centime.
    const double calcul = std::floor(loyerAvant * k.valeurNouvelle / k.valeurPrecedente * 100 + 0.5) / 100;
    c.corps << Chiffre(TexteMontant(loyerAvant) + QStringLiteral(" × ") + valeur(k.valeurNouvelle) +
                           QStringLiteral(" ÷ ") + valeur(k.valeurPrecedente),
                       QStringLiteral("=") + Insecable + TextesCourriers::Montant(calcul, monnaieAvant));
    // When the line carries the increase-only flag, a sentence explains that the calculated lower
    // rent is not applied.
    if (l.clauseAugmentation)
        c.corps << Paragraphe(QStringLiteral("L'indice ayant baissé, le calcul donne un loyer inférieur au loyer "
                                             "en vigueur") +
                              Insecable + QStringLiteral("; le bail prévoyant que le loyer sera «") + Insecable +
                              QStringLiteral("augmenté") + Insecable +
                              QStringLiteral("», le loyer en vigueur est maintenu."));
    if (l.passageEuro)
        c.corps << Paragraphe(QStringLiteral("Le loyer est désormais exprimé en euros (1") + Insecable +
                              QStringLiteral("€ = 6,55957") + Insecable + QStringLiteral("F)."));
    // The final amount is the line's own monthly rent and currency, not the value just calculated.
    // The two can differ when the rent is kept or converted.
    c.corps << Chiffre(QStringLiteral("Loyer mensuel révisé, à compter du ") + dateEffet,
                       TextesCourriers::Montant(l.loyerMensuel, l.monnaieDu), true);
    c.corps << Paragraphe(QStringLiteral("Cette révision est faite en application de ") + BaseLegale(d.bail) +
                          u'.');
    c.corps << Paragraphe(QStringLiteral("Je vous remercie de bien vouloir régler le loyer révisé à compter de "
                                         "l'échéance du ") +
                          dateEffet + u'.');
    return c;
}

std::optional<Courrier> CourrierSolde(const DonneesCourrier &d, QString *erreur)
{
    // The total is read back from the displayed text. A zero total or an empty schedule gives no
    // letter.
    const double total = ValeurNombre(d.totalEcart);
    if (total == 0 || d.lignes.isEmpty()) {
        if (erreur)
            *erreur = TextesCourriers::SoldeNul();
        return std::nullopt;
    }
    // Le signe du total dit qui doit, comme le résumé.
    const bool locataireDoit = total > 0;
    Courrier c = Entete(d, locataireDoit, TextesCourriers::ObjetSolde);
    c.titre = TextesCourriers::ObjetSolde;
    // The period covered runs from the start of the first line to the end of the last line.
    const QString debut = TexteDate(d.lignes.first().debut), fin = TexteDate(d.lignes.last().fin);
    c.corps << Paragraphe(QStringLiteral("Le décompte des loyers dus et des loyers réglés au titre du bail, pour "
                                         "la période du ") +
                          debut + QStringLiteral(" au ") + fin +
                          QStringLiteral(", établit le solde de tous comptes suivant."));
    c.corps << Chiffre(QStringLiteral("Somme due par le ") +
                           (locataireDoit ? QStringLiteral("locataire") : QStringLiteral("bailleur")),
                       TexteMontant(std::fabs(total)) + Insecable + d.monnaieTotal, true);
    c.corps << Chiffre(QStringLiteral("Période couverte"), QStringLiteral("du ") + debut + QStringLiteral(" au ") + fin);
    // Each time-bar date is listed only when it is valid.
    if (d.solde.DateLimiteDus.isValid())
        c.corps << Chiffre(QStringLiteral("Loyers dus prescrits avant le"), TexteDate(d.solde.DateLimiteDus));
    if (d.solde.DateLimiteTropVerses.isValid())
        c.corps << Chiffre(QStringLiteral("Loyers trop versés prescrits avant le"),
                           TexteDate(d.solde.DateLimiteTropVerses));
    // The closing sentence changes as soon as either kind of gap is time-barred.
    if (!d.solde.DusPrescrits && !d.solde.TropVersesPrescrits)
        c.corps << Paragraphe(QStringLiteral("Aucun écart n'est atteint par la prescription."));
    else
        c.corps << Paragraphe(QStringLiteral("Les écarts antérieurs à ces dates, prescrits, ne sont pas comptés."));
    c.corps << Paragraphe(locataireDoit
                              ? QStringLiteral("Je vous remercie de bien vouloir me régler cette somme.")
                              : QStringLiteral("Je vous remercie de bien vouloir me rembourser cette somme."));
    c.corps << Paragraphe(QStringLiteral("Le décompte de toutes les périodes est joint à ce courrier."));
    return c;
}

// ---------------------------------------------------------------- mise en page

QStringList CouperLignes(const Imprimante &p, const QString &texte, double largeur)
{
    QStringList lignes;
    QString courante;
    // Only ordinary spaces separate words. Empty parts are skipped, so repeated spaces collapse
    // into one.
    const QStringList mots = texte.split(u' ', Qt::SkipEmptyParts);
    for (QString mot : mots) {
        // Words are added greedily while the trial line still fits the width.
        const QString essai = courante.isEmpty() ? mot : courante + u' ' + mot;
        if (p.largeurTexte(essai) <= largeur) {
            courante = essai;
            continue;
        }
        if (!courante.isEmpty())
            lignes << courante;
        // Un mot plus large que la ligne est coupé où il déborderait.
        while (p.largeurTexte(mot) > largeur && mot.size() > 1) {
            // Searches down from the whole word minus one character for the longest prefix that
            // fits. The search stops at one character, so each cut removes at least one character
            // and the loop always ends.
            qsizetype n = mot.size() - 1;
            while (n > 1 && p.largeurTexte(mot.left(n)) > largeur)
                --n;
            lignes << mot.left(n);
            mot = mot.mid(n);
        }
        courante = mot;
    }
    // Empty text still gives one empty line, so a blank field keeps its height on the page.
    if (!courante.isEmpty() || lignes.isEmpty())
        lignes << courante;
    return lignes;
}

namespace
{

// Géométrie de la lettre, en parts de la page imprimable.
struct Page
{
    Imprimante &p;
    const SignalerErreurImprimante &signaler;
    double gauche, droite, haut, bas, y;
    double colonneDestinataire;

    void verifier() { VerifierImprimante(p, signaler); }

    void saut(double hauteur)
    {
        if (y + hauteur <= bas)
            return;
        p.nouvellePage();
        verifier();
        y = haut;
    }

    void ligne(double x, const QString &texte)
    {
        const double h = p.hauteurTexte(texte);
        saut(h);
        p.texte(x, y, texte);
        verifier();
        y += h;
    }

    void paragraphe(double x, double largeur, const QString &texte)
    {
        for (const QString &l : CouperLignes(p, texte, largeur))
            ligne(x, l);
    }

    // Adds a fraction of the height of one line of text. It never starts a page itself; the next
    // line drawn does that if needed.
    void blanc(double part = 1) { y += part * p.hauteurTexte(QStringLiteral("A")); }
};

} // namespace

double ImprimerCourrier(Imprimante &p, const Courrier &c, const SignalerErreurImprimante &signaler)
{
    const double W = p.largeurPage(), H = p.hauteurPage();
    // Left and right margins are at 9 % and 91 % of the width, and the top and bottom limits at 5
    // % and 92 % of the height. The cursor starts at the top. The recipient column starts at 55 %
    // of the width.
    Page g{p, signaler, 0.09 * W, 0.91 * W, 0.05 * H, 0.92 * H, 0.05 * H, 0.55 * W};
    const double largeur = g.droite - g.gauche;
    const QString police = TextesImpression::Police;

    // Expéditeur en haut à gauche.
    p.police(police, 11, true);
    // The sender's first entry, the name, is printed in bold. The rest is wrapped to the space
    // left of the recipient column, less 200 units.
    if (!c.expediteur.isEmpty())
        g.ligne(g.gauche, c.expediteur.first());
    p.police(police, 11);
    for (qsizetype i = 1; i < c.expediteur.size(); ++i)
        g.paragraphe(g.gauche, g.colonneDestinataire - g.gauche - 200, c.expediteur[i]);

    // Destinataire à droite, à hauteur d'une fenêtre d'enveloppe.
    g.y = std::max(g.y + p.hauteurTexte(QStringLiteral("A")), 0.15 * H);
    const double largeurDroite = g.droite - g.colonneDestinataire;
    p.police(police, 11, true);
    if (!c.destinataire.isEmpty())
        g.paragraphe(g.colonneDestinataire, largeurDroite, c.destinataire.first());
    p.police(police, 11);
    for (qsizetype i = 1; i < c.destinataire.size(); ++i)
        g.paragraphe(g.colonneDestinataire, largeurDroite, c.destinataire[i]);

    g.blanc(2);
    g.paragraphe(g.colonneDestinataire, largeurDroite, c.lieuEtDate);
    g.blanc(2);

    p.police(police, 11, true);
    g.paragraphe(g.gauche, largeur, c.objet);
    p.police(police, 10);
    for (const QString &r : c.references)
        g.paragraphe(g.gauche, largeur, r);
    p.police(police, 11);
    g.blanc(1.5);
    g.paragraphe(g.gauche, largeur, c.appel);
    g.blanc(0.5);

    // Les chiffres en retrait, leur valeur alignée à droite.
    const double retrait = 0.05 * W;
    const double finChiffres = g.droite - retrait;
    bool dansChiffres = false;
    for (const ElementCourrier &e : c.corps) {
        if (e.estChiffre()) {
            // A 0.3-line gap opens a run of figure lines, and another closes it before the next
            // paragraph.
            if (!dansChiffres)
                g.blanc(0.3);
            dansChiffres = true;
            p.police(police, 11, e.gras);
            const double lv = p.largeurTexte(e.valeur);
            // The label gets whatever width is left after the value and a 300-unit gap. For
            // example, with W = 12000 and a value 1500 wide: 10320 − 1500 − 300 − 1680 = 6840.
            const double place = finChiffres - lv - 300 - (g.gauche + retrait);
            const QStringList libelle = CouperLignes(p, e.texte, place);
            for (qsizetype i = 0; i < libelle.size(); ++i) {
                const double h = p.hauteurTexte(libelle[i]);
                // Page breaks are handled here instead of through ligne, because the value has to
                // sit on the label's last line.
                g.saut(h);
                p.texte(g.gauche + retrait, g.y, libelle[i]);
                if (i + 1 == libelle.size())
                    p.texte(finChiffres - lv, g.y, e.valeur);
                g.verifier();
                g.y += h;
            }
            continue;
        }
        if (dansChiffres)
            g.blanc(0.3);
        dansChiffres = false;
        p.police(police, 11, e.gras);
        g.blanc(0.5);
        g.paragraphe(g.gauche, largeur, e.texte);
    }
    p.police(police, 11);
    g.blanc(1.5);
    g.paragraphe(g.gauche, largeur, c.politesse);
    g.blanc(2);
    for (const QString &s : c.signature)
        g.paragraphe(g.colonneDestinataire, largeurDroite, s);
    // Returns the cursor height on the last page that was used.
    return g.y;
}

void ImprimerLettre(Imprimante &imprimante, const Courrier &courrier, const SignalerErreurImprimante &signaler)
{
    ImprimerPagine(imprimante, {}, {},
                   [&courrier](ImprimantePaginee &p, const SignalerErreurImprimante &s) {
                       ImprimerCourrier(p, courrier, s);
                       // Any error still pending on the printer is cleared before the document is
                       // finished.
                       p.effacerErreur();
                       p.finDocument();
                   },
                   signaler);
}

void ImprimerLettreSolde(Imprimante &imprimante, const Courrier &courrier, const DonneesCourrier &d,
                         const Grille &solde, const QString &resume, const SignalerErreurImprimante &signaler)
{
    ImprimerPagine(imprimante, {}, {},
                   [&](ImprimantePaginee &p, const SignalerErreurImprimante &s) {
                       ImprimerCourrier(p, courrier, s);
                       // The full statement starts on a new page. Only error code
                       // ErreurImprimante482 is cleared here and reported through the callback, if
                       // one is set.
                       p.nouvellePage();
                       if (p.erreur() == ErreurImprimante482) {
                           p.effacerErreur();
                           if (s)
                               s();
                       }
                       Grille complet, transit;
                       // The local grids are filled by the statement code. The total is passed
                       // with its currency, or as an empty string when no total is displayed. The
                       // first page starts at the current top of page, and the callback gives the
                       // top for each page after it.
                       ImprimerPagesEtatComplet(p, d.bail, d.lignes, solde, resume, complet, transit, s,
                                                d.totalEcart.isEmpty() ? QString()
                                                                       : d.totalEcart + u' ' + d.monnaieTotal,
                                                p.hautDePage(), [&p] { return p.hautDePage(); });
                       p.effacerErreur();
                       p.finDocument();
                   },
                   signaler);
}
