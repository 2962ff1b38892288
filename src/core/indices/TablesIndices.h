#pragma once
// Tables des indices publiés, du trimestre le plus récent (position 0) au plus ancien.
#include "SeriesIndices.h"
#include "shell/Fichiers.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <array>

class Dialogues;

class TablesIndices
{
public:
    static constexpr int Capacite = 401;
    // Au-delà, le fichier n'est pas un fichier des indices : il est refusé sans être lu.
    static constexpr qint64 TailleMaxFichier = 2 * 1024 * 1024;
    // Une ligne plus longue n'est pas une ligne d'indices : elle est illisible.
    static constexpr int LongueurMaxLigne = 1000;

    int NombreIndices() const { return m_nombre; }

    // Toute lecture hors des entrées chargées rend la valeur « non renseignée ».
    QString textind(int p) const { return dedans(p) ? m_textind[idx(p)] : QString(); }
    double valeur(Serie s, int p) const
    {
        return dedans(p) ? m_valeurs[static_cast<std::size_t>(s)][idx(p)] : 0.0;
    }
    // Date de parution au Journal officiel de la valeur de la série.
    QDate datePublication(Serie s, int p) const
    {
        return dedans(p) ? m_dates[static_cast<std::size_t>(RangDate(Description(s).champDate))][idx(p)] : QDate();
    }

    QDate Datejo(int p) const { return datePublication(Serie::Icc, p); }
    double indice(int p) const { return valeur(Serie::Icc, p); }
    double moyenne(int p) const { return valeur(Serie::MoyenneIcc, p); }
    QDate DateJoIrl(int p) const { return datePublication(Serie::Irl2008, p); }
    double irlA(int p) const { return valeur(Serie::Irl2005, p); }
    double irl(int p) const { return valeur(Serie::Irl2008, p); }

    // Première position dont la clé vaut exactement cle ; NombreIndices() sinon.
    int PositionTrimestre(const QString &cle) const;
    // Position la plus récente publiée strictement avant la date ; NombreIndices() sinon.
    int PositionDernierPublie(const QDate &date, bool habitation) const;

    void vider();

    // Une ligne que la lecture n'a pas pu prendre en entier.
    struct LigneIllisible
    {
        int numero = 0;  // ligne du fichier, à partir de 1
        QString texte;   // son début
    };
    // Lecture d'un fichier : résultat du chargement, sans message.
    struct Resultat
    {
        bool lisible = false;          // le fichier a pu être ouvert
        Lecture lecture = Lecture::Absent;
        int lignesCorrompues = 0;      // lignes sans tabulation, dates illisibles
        int lignesEnTrop = 0;          // lignes au-delà de la capacité
        // Les lignes corrompues et en trop, dans l'ordre du fichier.
        QList<LigneIllisible> illisibles;
    };
    Resultat lireFichier(const QString &chemin);
    Resultat lireTexte(QByteArrayView contenu);

private:
    bool dedans(int p) const { return p >= 0 && p < m_nombre; }
    static std::size_t idx(int p) { return static_cast<std::size_t>(p); }
    bool lireEnregistrement(QByteArrayView e, std::size_t p);
    void calculerMoyennes();

    int m_nombre = 0;
    std::array<QString, Capacite> m_textind;
    std::array<std::array<double, Capacite>, NombreSeries> m_valeurs{};
    std::array<std::array<QDate, Capacite>, ChampsDate.size()> m_dates;
};

// Les tables du programme, chargées au démarrage.
TablesIndices &TablesDuProgramme();

// Charge le fichier dans les tables avec les messages à l'utilisateur ;
// faux quand le fichier est absent ou illisible (le programme doit alors s'arrêter).
// Les lignes illisibles font un seul message qui les compte et montre les
// premières ; parLigne : un message par ligne (la sortie d'erreur de l'outil en ligne de commande).
bool ChargerIndices(TablesIndices &tables, const QString &chemin, Dialogues &dialogues, bool parLigne = false);

// Texte du message pour des lignes illisibles ou un fichier sans trimestre, qui
// nomme le fichier ; vide quand tout est lu.
QString TexteFichierCorrompu(const TablesIndices::Resultat &r, int nombreIndices, const QString &chemin);

// "1er tr. 2005", "2è tr. 2005"...
QString LibelleTrimestre(const QString &cle);

// Copie des tables en texte : sept en-têtes, puis un trimestre par ligne, fins de ligne CR.
QString TexteCopieIndices(const TablesIndices &tables);

namespace TextesIndices {
inline const QString Introuvable = QStringLiteral(
    "Fichier des indices introuvable. (Contrôler avant réinstallation la présence du fichier INDINSEE.TXT).");
inline const QString TitreIntrouvable = QStringLiteral("Installation incomplète, ou mauvais paramètres");
inline const QString Corrompu = QStringLiteral("Fichier des indices corrompu");
inline const QString TitreCorrompu = QStringLiteral("Réinstallation nécessaire");
inline const QString TitreIllisible = QStringLiteral("Fichier des indices illisible");
}
