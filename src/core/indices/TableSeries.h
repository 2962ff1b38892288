#pragma once
// Les séries complémentaires (ILC, ILAT, IRL de la Corse et d'outre-mer), lues
// dans le second fichier des indices, INDSERIES.TXT. Même fichier texte que
// INDINSEE.TXT (tabulations, CR LF, commentaires par apostrophe, point
// décimal), mais la première ligne de données nomme les colonnes :
//   Trimestre <tab> ILC <tab> ILC date JO <tab> ILAT <tab> ...
// puis une ligne par trimestre, clé "Taaaa". Chaque série se cherche par la
// clé du trimestre : l'ordre des lignes et les trous ne comptent pas.
#include "LigneIndices.h"
#include "SeriesIndices.h"

#include <QByteArrayView>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

class TableSeries
{
public:
    static constexpr int Capacite = 401;
    static constexpr qint64 TailleMaxFichier = 2 * 1024 * 1024;
    static constexpr int LongueurMaxLigne = 1000;
    static const QString EnTeteTrimestre; // "Trimestre"

    struct Valeur
    {
        double nombre = 0; // 0 : inconnue
        QString texte;     // telle que le fichier l'écrit ("104.60")
        QDate dateJo;      // nulle quand inconnue
    };

    // Nombre de trimestres lus, et leurs clés du plus récent au plus ancien.
    int nombre() const { return static_cast<int>(m_lignes.size()); }
    QStringList cles() const;
    // Valeur de la série au trimestre ; inconnue (nombre 0) quand le fichier ne la donne pas.
    Valeur valeur(SerieComplementaire s, const QString &cle) const;
    // Clé du trimestre le plus récent qui a une valeur de la série ; vide sinon.
    QString plusRecent(SerieComplementaire s) const;
    // Rang (RangTrimestre) du trimestre le plus récent du fichier ; 0 sans trimestre.
    int rangLePlusRecent() const { return m_lignes.isEmpty() ? 0 : m_lignes.lastKey(); }

    void vider() { m_lignes.clear(); }
    ResultatLecture lireFichier(const QString &chemin);
    ResultatLecture lireTexte(QByteArrayView contenu);

private:
    using Ligne = std::array<Valeur, NombreSeriesComplementaires>;
    QMap<int, Ligne> m_lignes; // par rang croissant
};

// La ligne d'en-tête d'un fichier neuf : toutes les séries, valeur puis date.
QByteArray EnTeteSeries();

// Ce qu'une ligne d'en-tête dit de chaque colonne : la série et si c'est sa
// date ; -1 pour la clé du trimestre, nullopt pour une colonne inconnue
// (laissée telle quelle : un programme plus récent peut en ajouter).
struct ColonneSeries
{
    int serie = -1; // rang dans SeriesComplementaires ; -1 : la clé
    bool date = false;
    bool connue = false;
};
// Les colonnes d'une ligne d'en-tête ; rien quand la ligne n'en est pas une
// (premier champ autre que "Trimestre", colonne répétée).
std::optional<QList<ColonneSeries>> LireEnTeteSeries(QByteArrayView ligne);
