#pragma once
// Les séries d'indices que le programme connaît, chacune par son nom. Une
// nouvelle série (ILC, ILAT...) s'ajoute ici : sa place dans le fichier des
// indices, sa date de parution, son identifiant à l'INSEE.
#include <QStringView>

#include <array>
#include <optional>

enum class Serie : int {
    Icc,        // indice du coût de la construction
    MoyenneIcc, // moyenne de l'ICC sur quatre trimestres, calculée
    Irl2005,    // indice de référence des loyers, définition de 2005 (série arrêtée)
    Irl2008,    // indice de référence des loyers, définition de février 2008
};

struct DescriptionSerie
{
    Serie serie;
    QStringView nom;
    // Identifiant de la série à l'INSEE ; vide : jamais téléchargée.
    QStringView idbank;
    // Champ du fichier des indices qui porte la valeur (2 à ChampsFichier) ; 0 :
    // valeur calculée à partir d'une autre série.
    int champValeur;
    // Champ de la date de parution au Journal officiel.
    int champDate;
};

// Champs d'une ligne du fichier : trimestre, date ICC, ICC, date IRL, IRL 2005, IRL 2008.
inline constexpr int ChampsFichier = 6;

inline constexpr std::array<DescriptionSerie, 4> SeriesIndices = {{
    {Serie::Icc, u"ICC", u"000008630", 3, 2},
    {Serie::MoyenneIcc, u"ICC moyen", u"", 0, 2},
    {Serie::Irl2005, u"IRL 2005", u"", 5, 4},
    {Serie::Irl2008, u"IRL 2008", u"001515333", 6, 4},
}};
inline constexpr int NombreSeries = static_cast<int>(SeriesIndices.size());

constexpr const DescriptionSerie &Description(Serie s)
{
    return SeriesIndices[static_cast<std::size_t>(s)];
}

inline std::optional<Serie> SerieParNom(QStringView nom)
{
    for (const DescriptionSerie &d : SeriesIndices)
        if (d.nom == nom)
            return d.serie;
    return std::nullopt;
}

// Les champs de date, dans l'ordre du fichier ; rang d'un champ de date parmi eux.
inline constexpr std::array<int, 2> ChampsDate = {2, 4};
constexpr int RangDate(int champ)
{
    for (std::size_t i = 0; i < ChampsDate.size(); ++i)
        if (ChampsDate[i] == champ)
            return static_cast<int>(i);
    return -1;
}

// Chaque série est rangée à sa place dans la table ci-dessus.
constexpr bool SeriesRangees()
{
    for (std::size_t i = 0; i < SeriesIndices.size(); ++i) {
        const DescriptionSerie &d = SeriesIndices[i];
        if (static_cast<std::size_t>(d.serie) != i || RangDate(d.champDate) < 0 || d.champValeur > ChampsFichier)
            return false;
    }
    return true;
}
static_assert(SeriesRangees());
