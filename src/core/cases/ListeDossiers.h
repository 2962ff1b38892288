#pragma once
// Liste des dossiers (*.vrn) du dossier du programme, avec les dates de leur
// dernière et de leur prochaine révision, et les commandes sur ces fichiers :
// supprimer, dupliquer, renommer. Aucune fenêtre ici : la fenêtre montre la
// grille et transmet les choix de l'utilisateur.
#include "shell/Grille.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Dialogues;

namespace ColListe
{
inline constexpr int Nom = 0;
inline constexpr int Precedente = 1;
inline constexpr int Prochaine = 2;
inline constexpr int Type = 3;
inline constexpr int Periodicite = 4;
inline constexpr int ClePrecedente = 5; // aaaammjj ou vide, cachée
inline constexpr int CleProchaine = 6;  // aaaammjj ou vide, cachée
inline constexpr int Nombre = 7;
} // namespace ColListe

namespace TextesListe
{
inline const QString Titre = QStringLiteral("Dossiers");
inline const QString Aide =
    QStringLiteral("Double-clic : Sur l'entête de colonne pour trier, ou Sur une ligne "
                   "pour charger le dossier            Bouton droit=menu");
inline const QString MnuCharge = QStringLiteral("Charger le dossier");
inline const QString MnuSupprime = QStringLiteral("Supprimer le dossier");
inline const QString MnuDuplique = QStringLiteral("Dupliquer le dossier");
inline const QString MnuRename = QStringLiteral("Renommer le dossier");
inline const QString Clos = QStringLiteral("clos");
inline const QString Habitation = QStringLiteral("habitation");
inline const QString Commercial = QStringLiteral("commercial");
inline const QString TitreSuppression = QStringLiteral("Suppression d'un dossier");
inline const QString TitreSuppressionImpossible = QStringLiteral("Suppression impossible");
inline const QString TitreDuplication = QStringLiteral("Duplication de dossier");
inline const QString TitreDuplicationImpossible = QStringLiteral("Duplication impossible");
inline const QString InviteRenommer = QStringLiteral("Nouveau nom");
// "Désirez vous supprimer le dossier " + nom + " ?"
QString QuestionSupprimer(const QString &nom);
// "Dossier " + nom + " non supprimé"
QString NonSupprime(const QString &nom);
// "Désirez vous dupliquer le dossier " + nom + " ?"
QString QuestionDupliquer(const QString &nom);
// "Dossier " + nom + " non dupliqué vers " + chemin
QString NonDuplique(const QString &nom, const QString &chemin);
// "Renommer le dossier " + nom
QString TitreRenommer(const QString &nom);
} // namespace TextesListe

// Ce que la liste montre d'un fichier de simulation.
struct LigneDossier {
    QString precedente; // date, "clos" ou vide
    QString prochaine;  // date ou "clos"
    QString type;       // "habitation" ou "commercial"
    int periode = 1;    // années entre deux révisions
    QString clePrecedente;
    QString cleProchaine;
    bool moisCourant = false; // ligne à peindre en vert clair
};

// Calcule ce que la liste montre d'un fichier de simulation au jour donné,
// d'après le début du fichier (ses 18 premières lignes suffisent) ; complet :
// debut est le fichier entier, sa dernière ligne compte même sans fin de ligne.
// Rien pour un fichier qui n'est pas une simulation, trop court ou dont une
// année sort des listes.
std::optional<LigneDossier> AnalyserDossier(const QByteArray &debut, const QDate &aujourdhui,
                                            bool complet = true);

// Un fichier de la liste : son nom et ce que la liste en montre.
struct EntreeDossier {
    QString nom;
    LigneDossier ligne;
};

// Les simulations (*.vrn) d'un dossier au jour donné, triées par nom comme une
// liste de fichiers ; rien quand le dossier ne se lit pas. La grille de la
// liste et la ligne de commande en sont deux vues.
std::optional<QList<EntreeDossier>> LireDossiers(const QString &dossier, const QDate &aujourdhui);
// Les textes de ses colonnes (ColListe), tels que la liste les montre.
QStringList TextesEntree(const EntreeDossier &e);

// Un nom de fichier seul : ni séparateur de dossier, ni "." ni "..", ni
// deux-points (lecteur sous Windows). Un renommage ne quitte jamais le dossier.
bool EstNomSimple(const QString &nom);

class ListeDossiers
{
public:
    explicit ListeDossiers(Dialogues &dialogues);

    const Grille &grille() const { return m_grille; }

    // Reconstruit toute la liste depuis les *.vrn du dossier des dossiers.
    void Chargerdossier();
    // Même liste, pour les *.vrn d'un dossier donné ; faux quand il ne se lit pas.
    bool Chargerdossier(const QString &dossier);

    // Tri par la colonne c (double-clic sur l'en-tête) : croissant au premier
    // double-clic, marqué ">", décroissant au suivant, marqué "<".
    void Trier(int colonne);

    // Ligne courante de la grille (en-tête compris : 1 est la première ligne
    // de données ; 0 quand il n'y en a pas).
    int ligneCourante() const { return m_ligneCourante; }
    void setLigneCourante(int ligne);
    bool aLigneCourante() const;
    QString nomCourant() const;

    // Nom de fichier (sans dossier) à charger ; vide : rien à charger.
    const QString &DossierACharger() const { return m_dossierACharger; }
    // « Charger le dossier » : le nom de la ligne courante devient celui à charger.
    bool Charger();

    // « Supprimer le dossier » ; vrai quand la ligne a été retirée.
    bool Supprimer();
    // « Dupliquer le dossier » ; la liste est reconstruite ensuite.
    void Dupliquer();
    // « Renommer le dossier » ; vrai quand le fichier a changé de nom.
    bool Renommer();

private:
    QString chemin(const QString &nom) const;

    Dialogues &m_dialogues;
    Grille m_grille;
    int m_ligneCourante = 0;
    QString m_dossierACharger;
};
