#include "TablesIndices.h"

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

bool TablesIndices::lireEnregistrement(QByteArrayView e, std::size_t p)
{
    if (e.size() > LongueurMaxLigne)
        return true;
    // Champs séparés par des tabulations ; les champs 2 à 5 ne sont pris
    // que suivis d'une tabulation, le sixième est tout le reste.
    qsizetype tab = e.indexOf('\t');
    if (tab < 0)
        return true;
    bool corrompue = false;
    m_textind[p] = QString::fromLatin1(e.first(tab));
    QByteArrayView reste = e.sliced(tab + 1);
    for (int champ = 2; champ <= ChampsFichier; ++champ) {
        QByteArrayView valeur = reste;
        if (champ < ChampsFichier) {
            tab = reste.indexOf('\t');
            if (tab < 0)
                break;
            valeur = reste.first(tab);
            reste = reste.sliced(tab + 1);
        }
        if (valeur.isEmpty())
            continue;
        const QString texte = QString::fromLatin1(valeur);
        const int rang = RangDate(champ);
        if (rang >= 0) {
            const QDate d = LireDate(texte);
            if (d.isValid())
                m_dates[static_cast<std::size_t>(rang)][p] = d;
            else
                corrompue = true;
            continue;
        }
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
    // Une marque d'ordre UTF-8, laissée par un éditeur de texte, ferait de la
    // première ligne une donnée illisible.
    if (contenu.startsWith("\xEF\xBB\xBF"))
        contenu = contenu.sliced(3);
    // Un enregistrement finit à une fin de ligne (CR LF, LF ou CR seul) ou à
    // une virgule : une virgule décimale coupe donc la ligne en deux.
    int numero = 1;
    qsizetype debut = 0;
    const qsizetype taille = contenu.size();
    for (qsizetype i = 0; i <= taille; ++i) {
        const char c = i < taille ? contenu[i] : '\n';
        if (c != '\r' && c != '\n' && c != ',')
            continue;
        const QByteArrayView e = contenu.sliced(debut, i - debut);
        debut = i + 1;
        const int ligne = numero;
        if (c == '\n' || (c == '\r' && (i + 1 >= taille || contenu[i + 1] != '\n')))
            ++numero;
        if (e.isEmpty() || e.front() == '\'')
            continue;
        bool illisible = false;
        if (m_nombre >= Capacite) {
            ++r.lignesEnTrop;
            illisible = true;
        } else {
            illisible = lireEnregistrement(e, idx(m_nombre));
            if (illisible)
                ++r.lignesCorrompues;
            ++m_nombre;
        }
        if (illisible)
            r.illisibles.append({ligne, QString::fromLatin1(e.first(std::min<qsizetype>(e.size(), 60)))});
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
    for (int p = 0; p <= m_nombre - 4; ++p) {
        const std::size_t i = idx(p);
        if (icc[i] != 0 && icc[i + 1] != 0 && icc[i + 2] != 0 && icc[i + 3] != 0)
            moyenne[i] = (icc[i] + icc[i + 1] + icc[i + 2] + icc[i + 3]) / 4;
    }
}

int TablesIndices::PositionTrimestre(const QString &cle) const
{
    for (int p = 0; p < m_nombre; ++p)
        if (m_textind[idx(p)] == cle)
            return p;
    return m_nombre;
}

int TablesIndices::PositionDernierPublie(const QDate &date, bool habitation) const
{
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

TablesIndices &TablesDuProgramme()
{
    static TablesIndices tables;
    return tables;
}

QString TexteFichierCorrompu(const TablesIndices::Resultat &r, int nombreIndices, const QString &chemin)
{
    // Le fichier fautif est nommé : il y en a plusieurs possibles (livré, copie de l'utilisateur).
    const QString entete =
        TextesIndices::Corrompu + QStringLiteral("\n\nFichier : %1\n\n").arg(QDir::toNativeSeparators(chemin));
    QString texte;
    if (!r.illisibles.isEmpty()) {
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
        texte = entete + QStringLiteral("Le fichier ne contient aucun trimestre.");
    }
    return texte;
}

bool ChargerIndices(TablesIndices &tables, const QString &chemin, Dialogues &dialogues, bool parLigne)
{
    const TablesIndices::Resultat r = tables.lireFichier(chemin);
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

QString LibelleTrimestre(const QString &cle)
{
    if (cle.isEmpty())
        return {};
    QString prefixe;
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
