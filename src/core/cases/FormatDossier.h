#pragma once
// Fichier de simulation (*.vrn), octets <-> dossier : une valeur par ligne,
// reconnue à son seul rang, page de code Windows-1252, fins de ligne CR LF.
// Ce module ne connaît ni la fenêtre ni ses listes : il dit ce que porte
// chaque ligne ; le chargement, la sauvegarde et la liste des dossiers s'en
// servent tous trois.
#include "shell/TermesLoi.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

namespace FormatDossier
{

// Au-delà, aucun dossier réel : 99 ans de loyers tiennent en moins de 100 Kio.
inline constexpr qint64 TailleMaximale = 4 * 1024 * 1024;
// Une ligne plus longue ne porte rien de ce qu'un dossier écrit (le montant
// en a 30 au plus) : elle est illisible, et seuls ses premiers octets sont lus.
inline constexpr int LongueurMaximaleLigne = 256;
// Lignes CLE=valeur qui suivent le total : une adresse sur plusieurs lignes
// y tient sur une seule, d'où une borne plus large que celle des autres lignes.
inline constexpr int LongueurMaximaleLigneCle = 4096;
// Texte d'une partie (nom, adresse) : échappé, il double au pire et tient
// toujours, clé comprise, dans une ligne admise. La saisie s'y borne.
inline constexpr int LongueurMaximalePartie = 2000;
// Lignes inconnues gardées après le total ; au-delà, le dossier est endommagé.
inline constexpr int LignesInconnuesMaximales = 1000;
// Montants qu'un loyer peut porter, en francs comme en euros.
inline constexpr double MontantMaximal = 1e9;
// Le montant du loyer tel que la zone de saisie l'accepte.
inline constexpr int LongueurMaximaleMontant = 30;
// Valeur d'une ligne de nombre démesurée : aucune liste n'a cette position.
inline constexpr int HorsListe = -2;

// Première année des listes d'années, à la position 0.
inline constexpr int PremiereAnnee = 1957;
inline constexpr int PremiereAnneeReference = 1956;

// Une ligne de nombre (position de liste ou code de choix).
struct Nombre {
    bool present = false; // la ligne est dans le fichier
    bool lisible = false; // elle porte un nombre, d'une longueur admise
    int valeur = HorsListe; // entier le plus proche (moitiés vers le pair)

    static Nombre de(int v) { return {true, true, v}; }
    bool operator==(const Nombre &) const = default;
};

// Jour, mois et année d'une date, en positions de listes.
struct Date {
    Nombre jour, mois, annee;
    bool presente() const { return jour.present || mois.present || annee.present; }
    bool operator==(const Date &) const = default;
};

// Index des dates, comme les listes de l'onglet du bail.
enum IndexDate { Debut = 0, Fin = 1, Signature = 2, Instance = 3, RevisionConvenue = 4 };

struct LigneReglee {
    QString montant;               // tel qu'affiché, vide permis
    std::optional<QString> monnaie; // absente quand le fichier s'arrête entre les deux
    bool entiere = true;            // aucune des deux lignes n'est plus longue qu'admis
    bool operator==(const LigneReglee &) const = default;
};

// Clés des lignes qui suivent le total, dans l'ordre où elles s'écrivent.
namespace Cles
{
inline const QString Indice = QStringLiteral("INDICE");
inline const QString Pme = QStringLiteral("PME");
inline const QString Baisses = QStringLiteral("BAISSES");
inline const QString Zone = QStringLiteral("ZONE");
inline const QString Dpe = QStringLiteral("DPE");
inline const QString Conclusion = QStringLiteral("CONCLUSION");
inline const QString Transitions = QStringLiteral("TRANSITIONS");
inline const QString BailleurNom = QStringLiteral("BAILLEUR_NOM");
inline const QString BailleurAdresse = QStringLiteral("BAILLEUR_ADRESSE");
inline const QString LocataireNom = QStringLiteral("LOCATAIRE_NOM");
inline const QString LocataireAdresse = QStringLiteral("LOCATAIRE_ADRESSE");
inline const QString AdresseLocal = QStringLiteral("ADRESSE_LOCAL");
inline const QString LieuRedaction = QStringLiteral("LIEU_REDACTION");
} // namespace Cles

// Ce qui suit le total : les termes du droit en vigueur et les parties, une
// ligne CLE=valeur chacun, puis ce que d'autres outils y ont mis. Les lecteurs
// des seules 27 + 2N lignes ne vont jamais jusque-là.
struct Termes {
    // Une ligne au moins d'un terme ou d'une partie : tout le bloc se réécrit.
    bool present = false;
    // Un terme absent prend la valeur d'un fichier qui n'en dit rien.
    TermesLoi loi;
    PartiesDossier parties;
    // Lignes inconnues (clé d'un autre outil, ligne sans clé), telles quelles
    // et dans leur ordre ; les lignes vides ne sont pas gardées.
    QStringList autres;
    // Clés connues dont la valeur ne se lit pas (ou donnée deux fois).
    QStringList illisibles;
    // Plus de LignesInconnuesMaximales lignes inconnues, ou une plus longue qu'admis.
    bool autresCoupees = false;

    bool operator==(const Termes &) const = default;
};

// Codes des termes, dans l'ordre du fichier : clé et valeur. Avec une date de
// début valide, CONCLUSION donne la date retenue quand le dossier n'en dit rien.
QList<std::pair<QString, QString>> CodesTermes(const TermesLoi &termes, const QDate &debutBail = {});
// Termes lus appliqués à ceux de l'écran : un terme illisible garde sa valeur.
TermesLoi TermesAppliques(const Termes &lus, const TermesLoi &ecran);
// Parties lues appliquées à celles de l'écran, de même.
PartiesDossier PartiesAppliquees(const Termes &lus, const PartiesDossier &ecran);
// Texte d'une partie sur une ligne : fin de ligne en \n, barre oblique inverse doublée.
QString EchapperPartie(const QString &texte);
// Inverse ; rien pour une séquence d'échappement inconnue ou une barre finale seule.
std::optional<QString> LirePartie(const QString &ligne);

// Ce que porte un fichier de simulation. Un champ absent (présent = faux,
// nullopt) est une ligne que le fichier n'a pas : il s'est arrêté avant.
struct Dossier {
    enum class Type { Absent, Habitation, Commercial };
    Type type = Type::Absent;
    // Ligne du type présente ; sans elle (fichiers plus anciens), la deuxième
    // ligne est déjà le jour de début et le bail est d'habitation.
    bool ligneType = false;
    bool triennale = true; // bail commercial : "0" après la tabulation donne l'annuelle
    Nombre codePeriode;    // le code après la tabulation, quand il y en a une

    std::array<Date, 5> dates; // IndexDate ; la date de révision convenue n'a pas d'année
    Nombre source, trimestre, anneeReference, clause, regleDate, monnaie;
    std::optional<QString> montant; // texte tel que tapé
    bool montantLisible = true;     // pas plus long qu'une ligne admise

    // Réponse « Les loyers ont-ils été révisés ? » ; absente des fichiers plus anciens.
    std::optional<bool> revise;
    bool ligneRevision = false;
    // Nombre de lignes annoncé ; absent quand le fichier finit avant.
    std::optional<double> nombreLignes;
    QList<LigneReglee> lignes; // lues, au plus le nombre annoncé
    std::optional<QString> total, monnaieTotal;
    Termes termes;

    bool operator==(const Dossier &) const = default;
};

// Lit un fichier entier ; faux quand sa première ligne n'est pas la
// signature. Tolérant, comme il l'a toujours été : chaque ligne vaut pour
// elle-même, un fichier court laisse les champs suivants absents. Après le
// total, une ligne CLE=valeur d'une clé connue donne son terme ; toute autre
// ligne non vide (clé inconnue, texte sans clé) est gardée telle quelle pour
// être réécrite, les lignes vides sont passées.
bool Lire(const QByteArray &octets, Dossier &dossier);

// Texte du fichier (dernière ligne comprise terminée par CR LF). Les textes
// sur plusieurs lignes sont mis sur une seule. Après le total : tous les
// termes et toutes les parties quand le dossier en porte, puis les lignes
// inconnues dans leur ordre.
QByteArray Ecrire(const Dossier &dossier);

// Tailles des listes de l'onglet du bail, pour dire si une position en sort.
struct Listes {
    int jours = 31, mois = 12, trimestres = 4, monnaies = 2;
    int annees = 0, anneesReference = 0;
    // Listes d'années de 1957 (1956) à anneeCourante + 9.
    static Listes pour(int anneeCourante);
};

// Termes du bail qui manquent ou ne se lisent pas (position hors de sa liste,
// -1 « rien de choisi » admis), lignes réglées coupées, montants hors de ce
// qu'un loyer peut être : leurs noms en français, dans l'ordre du fichier.
// Vide pour un dossier entier, y compris dans ses dispositions plus anciennes.
QStringList TermesIllisibles(const Dossier &dossier, const Listes &listes);

// Montant qu'un loyer peut porter (fini, au plus MontantMaximal en valeur absolue).
bool MontantAdmis(double montant);
// Ligne de loyer réglé entière dont le montant est admis.
bool LigneAdmise(const LigneReglee &ligne);

} // namespace FormatDossier
