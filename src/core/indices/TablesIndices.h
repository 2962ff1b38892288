#pragma once
// Tables des indices publiés, du trimestre le plus récent (position 0) au plus ancien.
#include "LigneIndices.h"
#include "SeriesIndices.h"
#include "TableSeries.h"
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

    // Vide les colonnes de INDINSEE.TXT ; les séries complémentaires se
    // chargent à part (ChargerSeries) et restent.
    void vider();

    // Séries du second fichier.
    const TableSeries &series() const { return m_series; }
    TableSeries &series() { return m_series; }

    // Valeur d'une série au trimestre de clé "Taaaa" ; 0 quand elle est inconnue.
    // Les IRL de la Corse et d'outre-mer valent l'IRL national jusqu'au 2e
    // trimestre 2022 compris, puis leur propre valeur (inconnue quand le second
    // fichier ne la donne pas : jamais la valeur nationale).
    double valeurTrimestre(Serie s, const QString &cle) const { return valeur(s, PositionTrimestre(cle)); }
    double valeurTrimestre(SerieComplementaire s, const QString &cle) const;
    // Date de parution au Journal officiel de cette valeur ; nulle quand inconnue.
    QDate datePublicationTrimestre(SerieComplementaire s, const QString &cle) const;

    using LigneIllisible = ::LigneIllisible;
    using Resultat = ResultatLecture;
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
    TableSeries m_series;
};

// Les séries complémentaires en texte : une ligne d'en-tête, puis un trimestre
// par ligne, du plus récent au plus ancien ; valeurs telles que publiées,
// dates jj/mm/aaaa, champs séparés par des tabulations, fins de ligne LF.
QString TexteSeries(const TableSeries &series);

namespace TextesIndices {
inline const QString Introuvable = QStringLiteral(
    "Fichier des indices introuvable. (Contrôler avant réinstallation la présence du fichier INDINSEE.TXT).");
inline const QString TitreIntrouvable = QStringLiteral("Installation incomplète, ou mauvais paramètres");
inline const QString Corrompu = QStringLiteral("Fichier des indices corrompu");
inline const QString TitreCorrompu = QStringLiteral("Réinstallation nécessaire");
inline const QString TitreIllisible = QStringLiteral("Fichier des indices illisible");
inline const QString SeriesCorrompu = QStringLiteral("Fichier des séries d'indices INDSERIES.TXT corrompu");
}

// Charge le fichier dans les tables avec les messages à l'utilisateur ;
// faux quand le fichier est absent ou illisible (le programme doit alors s'arrêter).
// Les lignes illisibles font un seul message qui les compte et montre les
// premières ; parLigne : un message par ligne (la sortie d'erreur de l'outil en ligne de commande).
bool ChargerIndices(TablesIndices &tables, const QString &chemin, Dialogues &dialogues, bool parLigne = false);

// Charge le second fichier dans tables.series(). Un fichier absent n'est pas
// une faute : les séries sont alors inconnues, sans message. Un fichier qui ne
// se lit pas (tube, trop grand) ou des lignes illisibles font un message ;
// faux quand rien n'a pu être lu.
bool ChargerSeries(TablesIndices &tables, const QString &chemin, Dialogues &dialogues);

// Texte du message pour des lignes illisibles ou un fichier sans trimestre, qui
// nomme le fichier ; vide quand tout est lu.
QString TexteFichierCorrompu(const TablesIndices::Resultat &r, int nombreIndices, const QString &chemin,
                             const QString &titre = TextesIndices::Corrompu);

// "1er tr. 2005", "2è tr. 2005"...
QString LibelleTrimestre(const QString &cle);

// Copie des tables en texte : sept en-têtes, puis un trimestre par ligne, fins de ligne CR.
QString TexteCopieIndices(const TablesIndices &tables);

