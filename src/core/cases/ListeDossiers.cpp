#include "ListeDossiers.h"

#include "TextesDossier.h"
#include "shell/Commun.h"
#include "shell/Dialogues.h"
#include "shell/Environnement.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Lignes du fichier lues pour la liste : jusqu'au mois de révision convenu.
constexpr int LignesUtiles = 18;
// Au-delà, ce n'est pas un fichier de simulation : la liste ne lit pas plus loin.
constexpr qint64 LectureMaximale = 64 * 1024;
constexpr int PremiereAnnee = 1957;
// Une période de révision au-delà du plus long bail n'a pas de sens.
constexpr int PeriodeMaximale = 99;

struct ColonneListe {
    const char16_t *titre;
    int largeur;
    Alignement alignement;
};
const ColonneListe Colonnes[ColListe::Nombre] = {
    {u"Nom du dossier", 3400, Alignement::Gauche},
    {u"Précedente révision", 1600, Alignement::Centre},
    {u"Prochaine révision", 1600, Alignement::Centre},
    {u"Type", 1500, Alignement::Centre},
    {u"Périodicité", 1040, Alignement::Centre},
    {u"", 0, Alignement::Gauche},
    {u"", 0, Alignement::Gauche},
};

// Position de liste lue sur une ligne : entier le plus proche (moitiés vers le
// pair, comme le lecteur des dossiers) ; rien pour une valeur démesurée.
std::optional<int> Position(const QString &ligne)
{
    const double v = ValeurNombre(ligne);
    if (!(v > -1e6 && v < 1e6))
        return std::nullopt;
    return static_cast<int>(std::nearbyint(v));
}

// Les premières lignes du fichier (au plus LignesUtiles), sans fin de ligne
// (LF ou CR LF). Seules celles-ci sont découpées : un dossier de mille loyers
// n'en coûte pas plus.
QList<QByteArray> PremieresLignes(const QByteArray &debut, bool complet)
{
    QList<QByteArray> lignes;
    lignes.reserve(LignesUtiles);
    qsizetype i = 0;
    while (lignes.size() < LignesUtiles && i < debut.size()) {
        const qsizetype fin = debut.indexOf('\n', i);
        // Sans saut de ligne, la fin du fichier termine la ligne ; la fin d'une
        // lecture partielle la coupe : elle ne compte pas.
        if (fin < 0 && !complet)
            break;
        QByteArray l = debut.mid(i, (fin < 0 ? debut.size() : fin) - i);
        if (l.endsWith('\r'))
            l.chop(1);
        lignes.append(l);
        i = fin < 0 ? debut.size() : fin + 1;
    }
    return lignes;
}

QString Cle(const QDate &d)
{
    return QStringLiteral("%1%2%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

bool MemeMois(const QDate &a, const QDate &b)
{
    return a.year() == b.year() && a.month() == b.month();
}

// Lit le début d'un fichier : assez pour ses 18 premières lignes.
QByteArray LireDebut(const QString &chemin, bool &complet)
{
    complet = false;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray b;
    while (b.size() < LectureMaximale) {
        const QByteArray morceau = f.read(4096);
        if (morceau.isEmpty()) {
            complet = true;
            break;
        }
        b += morceau;
        if (b.count('\n') >= LignesUtiles)
            break;
    }
    return b;
}

// Valeur d'un texte qui n'est qu'un nombre ; rien sinon.
std::optional<double> Nombre(const QString &t)
{
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

QString TextesListe::QuestionSupprimer(const QString &nom)
{
    return QStringLiteral("Désirez vous supprimer le dossier ") + nom + QStringLiteral(" ?");
}

QString TextesListe::NonSupprime(const QString &nom)
{
    return QStringLiteral("Dossier ") + nom + QStringLiteral(" non supprimé");
}

QString TextesListe::QuestionDupliquer(const QString &nom)
{
    return QStringLiteral("Désirez vous dupliquer le dossier ") + nom + QStringLiteral(" ?");
}

QString TextesListe::NonDuplique(const QString &nom, const QString &chemin)
{
    return QStringLiteral("Dossier ") + nom + QStringLiteral(" non dupliqué vers ") + chemin;
}

QString TextesListe::TitreRenommer(const QString &nom)
{
    return QStringLiteral("Renommer le dossier ") + nom;
}

std::optional<LigneDossier> AnalyserDossier(const QByteArray &debut, const QDate &aujourdhui, bool complet)
{
    const QList<QByteArray> fichier = PremieresLignes(debut, complet);
    static const QByteArray entete = TextesDossier::Signature.toLatin1();
    if (fichier.isEmpty() || fichier.first() != entete)
        return std::nullopt;

    LigneDossier r;
    // Seuls des caractères ASCII comptent ici : Latin-1 suffit à les lire.
    const QString ligne2 = fichier.size() > 1 ? QString::fromLatin1(fichier.at(1)) : QString();
    // Les fichiers d'avant la ligne du type commencent directement par le jour de début.
    const bool avecType = ligne2.startsWith(QStringLiteral("TYPE"));
    r.type = TextesListe::Habitation;
    if (avecType && !ligne2.startsWith(QStringLiteral("TYPE HABITATION"))) {
        r.type = TextesListe::Commercial;
        r.periode = 3;
        const qsizetype tab = ligne2.indexOf(u'\t');
        if (tab >= 0) {
            const std::optional<int> code = Position(ligne2.mid(tab + 1));
            // Un code qui ne donne pas de période utilisable (0 ou moins ferait
            // tourner le calcul sans fin) est pris comme le lecteur le prend :
            // triennal.
            if (code && *code + 1 >= 1 && *code + 1 <= PeriodeMaximale)
                r.periode = *code + 1;
        }
    }
    const int decalage = avecType ? 0 : -1;
    if (fichier.size() < LignesUtiles + decalage)
        return std::nullopt;
    // Ligne n (1 à 18) de la disposition du fichier.
    const auto ligne = [&](int n) { return Position(QString::fromLatin1(fichier.at(n - 1 + decalage))); };

    const int derniereAnnee = aujourdhui.year() + 9 - PremiereAnnee;
    bool valide = true;
    const auto date = [&](int premiereLigne) {
        const std::optional<int> j = ligne(premiereLigne), m = ligne(premiereLigne + 1),
                                 a = ligne(premiereLigne + 2);
        if (!j || !m || !a || *a < 0 || *a > derniereAnnee) {
            valide = false;
            return QDate();
        }
        return DateDebordante(PremiereAnnee + *a, *m + 1, *j + 1);
    };
    const QDate debutBail = date(3);
    const QDate fin = date(6);
    const QDate signature = date(12);
    const std::optional<int> regle = ligne(16), jourConvenu = ligne(17), moisConvenu = ligne(18);
    if (!valide || !regle || !jourConvenu || !moisConvenu)
        return std::nullopt;

    QDate d = signature;
    if (*regle != 0) {
        d = DateDebordante(signature.year(), *moisConvenu + 1, *jourConvenu + 1);
        if (d > debutBail)
            d = DateDebordante(d.year() - 1, d.month(), d.day());
    }
    QDate precedente;
    while (d < aujourdhui) {
        precedente = d;
        d = DateDebordante(d.year() + r.periode, d.month(), d.day());
    }

    if (precedente.isValid()) {
        if (precedente >= fin) {
            r.precedente = TextesListe::Clos;
        } else {
            r.precedente = TexteDate(precedente);
            r.clePrecedente = Cle(precedente);
        }
    }
    if (d >= fin) {
        r.prochaine = TextesListe::Clos;
    } else {
        r.prochaine = TexteDate(d);
        r.cleProchaine = Cle(d);
    }
    r.moisCourant = r.precedente != TextesListe::Clos &&
                    (MemeMois(d, aujourdhui) || (precedente.isValid() && MemeMois(precedente, aujourdhui)));
    return r;
}

bool EstNomSimple(const QString &nom)
{
    if (nom.isEmpty() || nom == QStringLiteral(".") || nom == QStringLiteral(".."))
        return false;
    for (const QChar c : nom)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}

ListeDossiers::ListeDossiers(Dialogues &dialogues) : m_dialogues(dialogues), m_grille(ColListe::Nombre, 1)
{
    for (int c = 0; c < ColListe::Nombre; ++c) {
        m_grille.setTexte(0, c, QString::fromUtf16(Colonnes[c].titre));
        m_grille.setLargeur(c, Colonnes[c].largeur);
        m_grille.setAlignement(c, Colonnes[c].alignement);
    }
}

QString ListeDossiers::chemin(const QString &nom) const
{
    return QDir(Env().dossierDossiers()).filePath(nom);
}

void ListeDossiers::Chargerdossier()
{
    m_grille.viderDonnees();
    m_ligneCourante = 0;
    const QString dossier = Env().dossierDossiers();
    if (dossier.isEmpty())
        return;
    // Fichiers ordinaires seulement (ni dossiers, ni fichiers cachés, ni tubes
    // qui bloqueraient la lecture), triés par nom comme une liste de fichiers.
    const QStringList noms =
        QDir(dossier).entryList({QStringLiteral("*.vrn")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QDate aujourdhui = Env().aujourdhui();
    for (const QString &nom : noms) {
        bool complet = false;
        const QByteArray debut = LireDebut(QDir(dossier).filePath(nom), complet);
        const std::optional<LigneDossier> l = AnalyserDossier(debut, aujourdhui, complet);
        if (!l)
            continue;
        const int r = m_grille.ajouterLigne({nom, l->precedente, l->prochaine, l->type,
                                             QString::number(l->periode), l->clePrecedente, l->cleProchaine});
        if (l->moisCourant)
            m_grille.setCouleurLigne(r, Couleurs::VertClair);
    }
    if (m_grille.lignesDonnees() > 0)
        m_ligneCourante = m_grille.lignesFixes();
}

void ListeDossiers::Trier(int colonne)
{
    if (colonne < 0 || colonne >= ColListe::Nombre)
        return;
    const bool descendant = m_grille.texte(0, colonne).endsWith(u'>');
    for (int c = 0; c < ColListe::Nombre; ++c) {
        QString t = m_grille.texte(0, c);
        if (t.endsWith(u'<') || t.endsWith(u'>'))
            t.chop(1);
        if (c == colonne)
            t += descendant ? u'<' : u'>';
        m_grille.setTexte(0, c, t);
    }
    // Les dates se trient sur leur clé aaaammjj cachée, pas sur leur texte jj/mm/aaaa.
    const int premiere = colonne == ColListe::Precedente  ? ColListe::ClePrecedente
                         : colonne == ColListe::Prochaine ? ColListe::CleProchaine
                                                          : colonne;

    struct Ligne {
        QStringList textes;
        Couleur couleur;
    };
    std::vector<Ligne> lignes;
    for (int r = m_grille.lignesFixes(); r < m_grille.lignes(); ++r)
        lignes.push_back({m_grille.ligne(r), m_grille.couleur(r, 0)});

    QCollator collation{QLocale()};
    const auto comparer = [&](const QString &a, const QString &b) {
        const std::optional<double> x = Nombre(a), y = Nombre(b);
        if (x && y)
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
        return collation.compare(a, b);
    };
    std::stable_sort(lignes.begin(), lignes.end(), [&](const Ligne &a, const Ligne &b) {
        for (int c = premiere; c < ColListe::Nombre; ++c) {
            const int o = comparer(a.textes.value(c), b.textes.value(c));
            if (o != 0)
                return descendant ? o > 0 : o < 0;
        }
        return false;
    });

    m_grille.viderDonnees();
    for (const Ligne &l : lignes) {
        const int r = m_grille.ajouterLigne(l.textes);
        m_grille.setCouleurLigne(r, l.couleur);
    }
}

void ListeDossiers::setLigneCourante(int ligne)
{
    if (ligne >= m_grille.lignesFixes() && ligne < m_grille.lignes())
        m_ligneCourante = ligne;
}

bool ListeDossiers::aLigneCourante() const
{
    return m_ligneCourante >= m_grille.lignesFixes() && m_ligneCourante < m_grille.lignes();
}

QString ListeDossiers::nomCourant() const
{
    return aLigneCourante() ? m_grille.texte(m_ligneCourante, ColListe::Nom) : QString();
}

bool ListeDossiers::Charger()
{
    if (!aLigneCourante())
        return false;
    m_dossierACharger = nomCourant();
    return true;
}

bool ListeDossiers::Supprimer()
{
    if (!aLigneCourante())
        return false;
    const QString nom = nomCourant();
    if (m_dialogues.message(TextesListe::QuestionSupprimer(nom), TextesListe::TitreSuppression, Icone::Erreur,
                            Boutons::OuiNon, Reponse::Non) != Reponse::Oui)
        return false;
    if (!QFile::remove(chemin(nom)))
        m_dialogues.message(TextesListe::NonSupprime(nom), TextesListe::TitreSuppressionImpossible,
                            Icone::Erreur);
    // La ligne part même quand le fichier est resté : la liste n'est pas relue.
    if (m_grille.lignesDonnees() > 1)
        m_grille.supprimerLigne(m_ligneCourante);
    else
        m_grille.viderDonnees();
    if (m_ligneCourante >= m_grille.lignes())
        m_ligneCourante = m_grille.lignes() - 1;
    if (m_grille.lignesDonnees() == 0)
        m_ligneCourante = 0;
    return true;
}

void ListeDossiers::Dupliquer()
{
    if (!aLigneCourante())
        return;
    const QString nom = nomCourant();
    if (m_dialogues.message(TextesListe::QuestionDupliquer(nom), TextesListe::TitreDuplication, Icone::Erreur,
                            Boutons::OuiNon, Reponse::Non) != Reponse::Oui)
        return;
    const QString cible = m_dialogues.fichierAEnregistrer(TextesDossier::InfoSauver, Env().dossierDossiers(),
                                                          TextesDossier::Filtres());
    const QString source = chemin(nom);
    bool copier = !cible.isEmpty();
    if (copier && QFileInfo::exists(cible)) {
        // Le dossier copié sur lui-même : l'écraser le perdrait, il n'y a rien à faire.
        if (QFileInfo(cible).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
            copier = false;
        // Un autre dossier ne disparaît pas sans que l'utilisateur l'ait voulu.
        else if (m_dialogues.message(TextesDossier::QuestionRemplacer(cible),
                                     TextesDossier::TitreRemplacer(cible), Icone::Question, Boutons::OuiNon,
                                     Reponse::Oui) != Reponse::Oui)
            copier = false;
    }
    if (copier) {
        // Copie d'un seul coup : un fichier remplacé reste intact si l'écriture échoue.
        QFile f(source);
        QSaveFile s(cible);
        bool ok = f.open(QIODevice::ReadOnly);
        const QByteArray contenu = ok ? f.readAll() : QByteArray();
        ok = ok && f.error() == QFileDevice::NoError && s.open(QIODevice::WriteOnly) &&
             s.write(contenu) == contenu.size() && s.commit();
        if (!ok)
            m_dialogues.message(TextesListe::NonDuplique(nom, cible), TextesListe::TitreDuplicationImpossible,
                                Icone::Erreur);
    }
    Chargerdossier();
}

bool ListeDossiers::Renommer()
{
    if (!aLigneCourante())
        return false;
    const QString nom = nomCourant();
    const std::optional<QString> reponse =
        m_dialogues.texteSaisi(TextesListe::InviteRenommer, TextesListe::TitreRenommer(nom), nom);
    if (!reponse || reponse->isEmpty() || *reponse == nom)
        return false;
    // Un nom de fichier seul : le dossier renommé reste dans le dossier du programme.
    if (!EstNomSimple(*reponse))
        return false;
    // QFile::rename ne remplace jamais un fichier existant.
    if (!QFile::rename(chemin(nom), chemin(*reponse)))
        return false;
    m_grille.setTexte(m_ligneCourante, ColListe::Nom, *reponse);
    return true;
}
