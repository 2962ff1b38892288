/*
 * Loads INDINSEE.TXT into fixed arrays indexed by position in file order, with one column per
 * series and per publication-date field, and then derives the four-quarter ICC average. Lookups go
 * by key (PositionTrimestre) or by publication date (PositionDernierPublie). Complementary series
 * come from the embedded TableSeries, and the regional IRL fall back to the national IRL 2008 up
 * to the second quarter of 2022. ChargerIndices and ChargerSeries wrap the reads with user
 * messages, and TexteCopieIndices and TexteSeries turn the tables back into tab-separated text.
 */
#include "TablesIndices.h"

#include "LigneIndices.h"
#include "ReponseInsee.h"
#include "shell/Commun.h"
#include "shell/Dialogues.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

void TablesIndices::vider()
{
    m_nombre = 0;
    m_textind.fill(QString());
    for (auto &colonne : m_valeurs)
        colonne.fill(0);
    for (auto &colonne : m_dates)
        colonne.fill(QDate());
}

TablesIndices::Resultat TablesIndices::lireFichier(const QString &chemin)
{
    vider();
    // Un tube ou /dev/zero bloquerait la lecture ou la ferait grossir sans fin :
    // seuls les fichiers ordinaires de taille raisonnable sont lus.
    QByteArray contenu;
    const Lecture l = chemin.isEmpty() ? Lecture::Absent : LireFichierBorne(chemin, TailleMaxFichier, contenu);
    if (l != Lecture::Lu) {
        Resultat r;
        r.lecture = l;
        return r;
    }
    return lireTexte(contenu);
}

// Returns true when the line is unreadable. A line that is too long or has no field keeps its
// position but stores nothing, not even its key.
bool TablesIndices::lireEnregistrement(QByteArrayView e, std::size_t p)
{
    if (e.size() > LongueurMaxLigne)
        return true;
    const LigneIndices::ChampsIndices lus = LigneIndices::Decouper(e);
    if (lus.pris == 0)
        return true;
    bool corrompue = false;
    // Fields are numbered from 1 while champs is indexed from 0, hence champ - 1 below.
    m_textind[p] = QString::fromLatin1(lus.champs[0]);
    for (int champ = 2; champ <= lus.pris; ++champ) {
        const QByteArray &valeur = lus.champs[static_cast<std::size_t>(champ - 1)];
        if (valeur.isEmpty())
            continue;
        const QString texte = QString::fromLatin1(valeur);
        // Fields 2 and 4 are dates (ranks 0 and 1 of ChampsDate); an invalid date is not stored
        // and marks the line.
        const int rang = RangDate(champ);
        if (rang >= 0) {
            const QDate d = LireDate(texte);
            if (d.isValid())
                m_dates[static_cast<std::size_t>(rang)][p] = d;
            else
                corrompue = true;
            continue;
        }
        // Fields 3, 5 and 6 go to ICC, IRL 2005 and IRL 2008; MoyenneIcc has champValeur 0 and
        // never matches since champ starts at 2. Whatever ValeurNombre returns is stored without
        // marking the line.
        for (const DescriptionSerie &d : SeriesIndices)
            if (d.champValeur == champ)
                m_valeurs[static_cast<std::size_t>(d.serie)][p] = ValeurNombre(texte);
    }
    return corrompue;
}

TablesIndices::Resultat TablesIndices::lireTexte(QByteArrayView contenu)
{
    vider();
    Resultat r;
    r.lisible = true;
    r.lecture = Lecture::Lu;
    // Un enregistrement finit à une fin de ligne ou à une virgule : une
    // virgule décimale coupe donc la ligne en deux.
    for (const LigneIndices::Enregistrement &e : LigneIndices::Enregistrements(contenu, true)) {
        if (!LigneIndices::EstDonnee(e.texte))
            continue;
        bool illisible = false;
        // Past 401 entries a line is only counted as overflow; below that, even an unreadable line
        // takes a position, so positions keep the file's record order.
        if (m_nombre >= Capacite) {
            ++r.lignesEnTrop;
            illisible = true;
        } else {
            illisible = lireEnregistrement(e.texte, idx(m_nombre));
            if (illisible)
                ++r.lignesCorrompues;
            ++m_nombre;
        }
        if (illisible)
            r.illisibles.append(LigneIndices::Illisible(e));
    }
    calculerMoyennes();
    return r;
}

void TablesIndices::calculerMoyennes()
{
    // Pas de moyenne du tout avec cinq entrées ou moins.
    if (m_nombre < 6)
        return;
    // Une moyenne dont un des quatre trimestres manque (valeur non publiée ou
    // pas encore relevée) est inconnue : compter ce trimestre pour 0 ferait
    // de la moyenne un quart de la vraie, et d'une révision un loyer multiplié.
    const auto &icc = m_valeurs[static_cast<std::size_t>(Serie::Icc)];
    auto &moyenne = m_valeurs[static_cast<std::size_t>(Serie::MoyenneIcc)];
    // p stops at m_nombre - 4 so positions p to p + 3 are all loaded; each average covers a
    // position and the three after it. With 6 entries p runs from 0 to 2, leaving positions 3 to 5
    // at 0; ICC values 100, 102, 104 and 106 give 103.
    for (int p = 0; p <= m_nombre - 4; ++p) {
        const std::size_t i = idx(p);
        if (icc[i] != 0 && icc[i + 1] != 0 && icc[i + 2] != 0 && icc[i + 3] != 0)
            moyenne[i] = (icc[i] + icc[i + 1] + icc[i + 2] + icc[i + 3]) / 4;
    }
}

int TablesIndices::PositionTrimestre(const QString &cle) const
{
    // Linear scan in file order; the not-found result m_nombre fails dedans, so accessors given it
    // return 0 or an empty value.
    for (int p = 0; p < m_nombre; ++p)
        if (m_textind[idx(p)] == cle)
            return p;
    return m_nombre;
}

int TablesIndices::PositionDernierPublie(const QDate &date, bool habitation) const
{
    // Returns the first position, in file order, whose publication date is strictly before date.
    // For housing the IRL date is used when valid; otherwise the ICC date is used, including
    // housing lines with no IRL date. Positions with neither date are skipped.
    for (int p = 0; p < m_nombre; ++p) {
        const QDate irl = DateJoIrl(p);
        if (habitation && irl.isValid()) {
            if (date > irl)
                return p;
        } else {
            const QDate icc = Datejo(p);
            if (icc.isValid() && date > icc)
                return p;
        }
    }
    return m_nombre;
}

QString TexteFichierCorrompu(const TablesIndices::Resultat &r, int nombreIndices, const QString &chemin,
                             const QString &titre)
{
    // Le fichier fautif est nommé : il y en a plusieurs possibles (livré, copie de l'utilisateur).
    const QString entete =
        titre + QStringLiteral("\n\nFichier : %1\n\n").arg(QDir::toNativeSeparators(chemin));
    QString texte;
    if (!r.illisibles.isEmpty()) {
        // n counts overflow lines as well as corrupted ones, since both are listed in illisibles;
        // only the first five are quoted, with whitespace collapsed. With 7 lines the text says "7
        // lignes ... dont :" and quotes five.
        const qsizetype n = r.illisibles.size();
        texte = entete
                + (n == 1 ? QStringLiteral("Une ligne n'a pas pu être lue :")
                          : QStringLiteral("%1 lignes n'ont pas pu être lues, dont :").arg(n));
        constexpr qsizetype Montrees = 5;
        for (qsizetype i = 0; i < std::min(n, Montrees); ++i) {
            const TablesIndices::LigneIllisible &l = r.illisibles[i];
            texte += QStringLiteral("\nligne %1 : « %2 »").arg(l.numero).arg(l.texte.simplified());
        }
        if (r.lignesEnTrop > 0)
            texte += QStringLiteral("\n(%1 au-delà des %2 trimestres que le programme garde)")
                         .arg(r.lignesEnTrop)
                         .arg(TablesIndices::Capacite);
    } else if (nombreIndices == 0) {
        // Reached only when no line failed: an empty file still gets a message, while a fully read
        // one gets an empty text.
        texte = entete + QStringLiteral("Le fichier ne contient aucun trimestre.");
    }
    return texte;
}

bool ChargerIndices(TablesIndices &tables, const QString &chemin, Dialogues &dialogues, bool parLigne)
{
    const TablesIndices::Resultat r = tables.lireFichier(chemin);
    // The size note for TropGrand works out to 2 * 1024 * 1024 / (1024 * 1024) = 2, so it reads
    // "au plus 2 Mo".
    if (!r.lisible) {
        // Un tube, un périphérique ou un fichier démesuré : la raison exacte, car
        // réinstaller n'y changerait rien. Un dossier reste un fichier introuvable.
        if (r.lecture == Lecture::TropGrand || (r.lecture == Lecture::PasUnFichier && !QFileInfo(chemin).isDir()))
            dialogues.message(QStringLiteral("Le fichier des indices %1 n'est pas lu : %2%3.")
                                  .arg(chemin, RaisonLecture(r.lecture),
                                       r.lecture == Lecture::TropGrand
                                           ? QStringLiteral(" (au plus %1 Mo)").arg(TablesIndices::TailleMaxFichier
                                                                                   / (1024 * 1024))
                                           : QString()),
                              TextesIndices::TitreIntrouvable, Icone::Erreur);
        else
            dialogues.message(TextesIndices::Introuvable, TextesIndices::TitreIntrouvable, Icone::Erreur);
        return false;
    }
    if (parLigne) {
        // Per-line mode repeats the same message once per corrupted line, then once more for
        // overflow or for a file with no entry and no unreadable line.
        for (int i = 0; i < r.lignesCorrompues; ++i)
            dialogues.message(TextesIndices::Corrompu, TextesIndices::TitreCorrompu, Icone::Erreur);
        if (r.lignesEnTrop > 0 || (r.illisibles.isEmpty() && tables.NombreIndices() == 0))
            dialogues.message(TextesIndices::Corrompu, TextesIndices::TitreCorrompu, Icone::Erreur);
        return true;
    }
    // Un seul message, quel que soit le nombre de lignes fautives.
    const QString texte = TexteFichierCorrompu(r, tables.NombreIndices(), chemin);
    if (!texte.isEmpty())
        dialogues.message(texte, TextesIndices::TitreCorrompu, Icone::Erreur);
    return true;
}

double TablesIndices::valeurTrimestre(SerieComplementaire s, const QString &cle) const
{
    const int rang = RangTrimestre(cle);
    // The rank is year * 4 + quarter - 1. Q2 2022 gives 8089, equal to RangDernierIrlNational, so
    // the national IRL 2008 is read from the main table; Q3 2022 gives 8090 and reads the regional
    // column. A key of rank 0 goes to m_series, where rank 0 is never stored, so the result is 0.
    if (Description(s).irlNationalAvant && rang > 0 && rang <= RangDernierIrlNational)
        return valeurTrimestre(Serie::Irl2008, cle);
    return m_series.valeur(s, cle).nombre;
}

QDate TablesIndices::datePublicationTrimestre(SerieComplementaire s, const QString &cle) const
{
    const int rang = RangTrimestre(cle);
    // This is the same split as in valeurTrimestre; the national date is given only when the
    // national value at that key is known.
    if (Description(s).irlNationalAvant && rang > 0 && rang <= RangDernierIrlNational)
        return irl(PositionTrimestre(cle)) != 0 ? DateJoIrl(PositionTrimestre(cle)) : QDate();
    const TableSeries::Valeur v = m_series.valeur(s, cle);
    return v.nombre != 0 ? v.dateJo : QDate();
}

bool ChargerSeries(TablesIndices &tables, const QString &chemin, Dialogues &dialogues)
{
    const ResultatLecture r = tables.series().lireFichier(chemin);
    if (!r.lisible) {
        if (r.lecture == Lecture::Absent)
            return true;
        dialogues.message(QStringLiteral("Le fichier des séries d'indices %1 n'est pas lu : %2.")
                              .arg(chemin, RaisonLecture(r.lecture)),
                          TextesIndices::TitreCorrompu, Icone::Erreur);
        return false;
    }
    // Unlike ChargerIndices, an empty file with no unreadable line shows nothing here, and
    // corrupted lines still return true.
    if (!r.illisibles.isEmpty())
        dialogues.message(TexteFichierCorrompu(r, tables.series().nombre(), chemin, TextesIndices::SeriesCorrompu),
                          TextesIndices::TitreCorrompu, Icone::Erreur);
    return true;
}

QString LibelleTrimestre(const QString &cle)
{
    if (cle.isEmpty())
        return {};
    QString prefixe;
    // The first character is the quarter digit and the rest is the year: "32022" gives "3è tr.
    // 2022".
    switch (cle[0].unicode()) {
    case u'1': prefixe = QStringLiteral("1er tr."); break;
    case u'2': prefixe = QStringLiteral("2è tr."); break;
    case u'3': prefixe = QStringLiteral("3è tr."); break;
    case u'4': prefixe = QStringLiteral("4è tr."); break;
    default: return cle; // clé inattendue : montrée telle quelle
    }
    return prefixe + u' ' + cle.mid(1);
}

QString TexteCopieIndices(const TablesIndices &t)
{
    const QStringList entetes = {QStringLiteral("Trimestre"),
                                 QStringLiteral("Indice Insee"),
                                 QStringLiteral("Moyenne des 4 derniers indices"),
                                 QStringLiteral("Date de parution au Journal Officiel"),
                                 QStringLiteral("Indice de référence des loyers"),
                                 QStringLiteral("Indice de référence des loyers>02/08"),
                                 QStringLiteral("Date de parution au Journal Officiel")};
    QString texte = entetes.join(u'\t') + u'\r';
    for (int p = 0; p < t.NombreIndices(); ++p) {
        QStringList c;
        c << LibelleTrimestre(t.textind(p));
        // Without an ICC value, the average and ICC date columns are left blank too; the IRL date
        // is shown when either IRL value is known, since both IRL take their date from field 4.
        if (t.indice(p) != 0)
            c << TexteNombreGeneral(t.indice(p)) << TexteNombreGeneral(t.moyenne(p)) << TexteDate(t.Datejo(p));
        else
            c << QString() << QString() << QString();
        c << (t.irlA(p) != 0 ? TexteNombreGeneral(t.irlA(p)) : QString());
        c << (t.irl(p) != 0 ? TexteNombreGeneral(t.irl(p)) : QString());
        c << (t.irlA(p) != 0 || t.irl(p) != 0 ? TexteDate(t.DateJoIrl(p)) : QString());
        texte += c.join(u'\t') + u'\r';
    }
    return texte;
}

QString TexteSeries(const TableSeries &series)
{
    QString texte = QString::fromLatin1(EnTeteSeries()) + u'\n';
    // Rows come most recent first, as cles() returns them; the first column is the display label,
    // and values are the text as read.
    for (const QString &cle : series.cles()) {
        QStringList c{LibelleTrimestre(cle)};
        for (const DescriptionSerieComplementaire &d : SeriesComplementaires) {
            const TableSeries::Valeur v = series.valeur(d.serie, cle);
            c << v.texte << (v.nombre != 0 ? TexteDate(v.dateJo) : QString());
        }
        texte += c.join(u'\t') + u'\n';
    }
    return texte;
}
