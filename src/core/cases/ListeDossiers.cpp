#include "ListeDossiers.h"

#include "FormatDossier.h"
#include "TextesDossier.h"
#include "shell/Fichiers.h"
#include "shell/Commun.h"
#include "shell/Dialogues.h"
#include "shell/DonneesBail.h"
#include "shell/Environnement.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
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
// Une période de révision au-delà du plus long bail n'a pas de sens.
constexpr int PeriodeMaximale = 99;
// Pas de la marche des révisions : bien plus que 1957 à aujourd'hui par an.
constexpr int MarcheMaximale = 10000;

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

// Les premières lignes du fichier (au plus LignesUtiles) : seules celles-ci
// sont lues ; un dossier de mille loyers n'en coûte pas plus. Sans saut de
// ligne, la fin du fichier termine la ligne ; la fin d'une lecture partielle
// la coupe : elle ne compte pas.
QByteArray PremieresLignes(const QByteArray &debut, bool complet)
{
    qsizetype i = 0;
    for (int n = 0; n < LignesUtiles; ++n) {
        const qsizetype fin = debut.indexOf('\n', i);
        if (fin < 0)
            return complet ? debut : debut.left(i);
        i = fin + 1;
    }
    return debut.left(i);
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
    // Un tube ou un périphérique bloquerait la lecture ou ne finirait pas.
    if (!EstFichierOrdinaire(chemin))
        return {};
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
std::optional<double> NombreSeul(const QString &t)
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
    using namespace FormatDossier;
    Dossier f;
    if (!Lire(PremieresLignes(debut, complet), f))
        return std::nullopt;

    LigneDossier r;
    const bool commercial = f.type == Dossier::Type::Commercial;
    r.type = commercial ? TextesListe::Commercial : TextesListe::Habitation;
    // Un code qui ne donne pas de période utilisable est pris comme le
    // lecteur le prend : triennal.
    int anneesCommerciales = 3;
    const Nombre &code = f.codePeriode;
    if (code.present && code.valeur != HorsListe && code.valeur + 1 >= 1 && code.valeur + 1 <= PeriodeMaximale)
        anneesCommerciales = code.valeur + 1;

    // Une position hors de sa liste rend la ligne illisible : elle ne donne
    // jamais une date lointaine d'où la marche des révisions ne reviendrait pas.
    const Listes listes = Listes::pour(aujourdhui.year());
    const auto dans = [](const Nombre &n, int taille) { return n.present && n.valeur >= 0 && n.valeur < taille; };
    bool valide = true;
    const auto date = [&](const Date &x) {
        if (!dans(x.jour, listes.jours) || !dans(x.mois, listes.mois) || !dans(x.annee, listes.annees)) {
            valide = false;
            return QDate();
        }
        return DateDebordante(PremiereAnnee + x.annee.valeur, x.mois.valeur + 1, x.jour.valeur + 1);
    };
    const QDate debutBail = date(f.dates[Debut]);
    const QDate fin = date(f.dates[Fin]);
    const QDate signature = date(f.dates[Signature]);
    const Date &convenue = f.dates[RevisionConvenue];
    if (!valide || !f.regleDate.present || !convenue.jour.present || !convenue.mois.present)
        return std::nullopt;

    const bool dateConvenue = f.regleDate.valeur != 0;
    if (dateConvenue && (!dans(convenue.jour, listes.jours) || !dans(convenue.mois, listes.mois)))
        return std::nullopt;
    const RegleRevision regle =
        RegleDeRevision(commercial ? TypeBail::Commercial : TypeBail::Habitation, anneesCommerciales, dateConvenue,
                        convenue.jour.valeur + 1, convenue.mois.valeur + 1, signature);
    r.periode = regle.pasAnnees;
    QDate d = signature;
    if (dateConvenue) {
        d = DateDebordante(signature.year(), regle.mois, regle.jour);
        if (d > debutBail)
            d = DateDebordante(d.year() - 1, d.month(), d.day());
    }
    // Les dates lues sont dans les listes : la marche compte au plus quelques
    // dizaines de pas. La borne et la date invalide l'arrêtent quoi qu'il arrive.
    QDate precedente;
    for (int pas = 0; d.isValid() && d < aujourdhui; ++pas) {
        if (pas >= MarcheMaximale)
            return std::nullopt;
        precedente = d;
        d = DateDebordante(d.year() + r.periode, d.month(), d.day());
    }
    if (!d.isValid())
        return std::nullopt;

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
    Chargerdossier(Env().dossierDossiers());
}

std::optional<QList<EntreeDossier>> LireDossiers(const QString &dossier, const QDate &aujourdhui)
{
    if (dossier.isEmpty())
        return std::nullopt;
    const QDir d(dossier);
    if (!d.exists() || !d.isReadable())
        return std::nullopt;
    // Fichiers ordinaires seulement (ni dossiers, ni fichiers cachés, ni tubes
    // qui bloqueraient la lecture), triés par nom comme une liste de fichiers.
    const QStringList noms = d.entryList({QStringLiteral("*.vrn")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QList<EntreeDossier> entrees;
    for (const QString &nom : noms) {
        bool complet = false;
        const QByteArray debut = LireDebut(d.filePath(nom), complet);
        std::optional<LigneDossier> l = AnalyserDossier(debut, aujourdhui, complet);
        if (l)
            entrees.append({nom, std::move(*l)});
    }
    return entrees;
}

QStringList TextesEntree(const EntreeDossier &e)
{
    const LigneDossier &l = e.ligne;
    return {e.nom, l.precedente, l.prochaine, l.type, QString::number(l.periode), l.clePrecedente, l.cleProchaine};
}

bool ListeDossiers::Chargerdossier(const QString &dossier)
{
    m_grille.viderDonnees();
    m_ligneCourante = 0;
    const std::optional<QList<EntreeDossier>> entrees = LireDossiers(dossier, Env().aujourdhui());
    if (!entrees)
        return false;
    for (const EntreeDossier &e : *entrees) {
        const int r = m_grille.ajouterLigne(TextesEntree(e));
        if (e.ligne.moisCourant)
            m_grille.setCouleurLigne(r, Couleurs::VertClair);
    }
    if (m_grille.lignesDonnees() > 0)
        m_ligneCourante = m_grille.lignesFixes();
    return true;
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
        const std::optional<double> x = NombreSeul(a), y = NombreSeul(b);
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
        // Copie d'un seul coup : un fichier remplacé reste intact si l'écriture
        // échoue. Seul un fichier de la taille d'un dossier est copié.
        QByteArray contenu;
        const bool ok = LireFichierBorne(source, FormatDossier::TailleMaximale, contenu) == Lecture::Lu &&
                        EcrireFichierAtomique(cible, contenu);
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
