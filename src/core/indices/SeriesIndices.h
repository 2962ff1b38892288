#pragma once
// Les séries d'indices que le programme connaît, chacune par son nom : celles
// de INDINSEE.TXT, dont la disposition ne change pas (d'autres copies du
// programme et les fichiers retouchés à la main la lisent), et celles venues
// depuis, rangées dans un second fichier à colonnes nommées.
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

// Séries du second fichier (INDSERIES.TXT). Une nouvelle série s'ajoute ici :
// son nom, qui est aussi l'en-tête de sa colonne, et son identifiant à l'INSEE.
enum class SerieComplementaire : int {
    Ilc,         // indice des loyers commerciaux (base 100 au 1er trimestre 2008)
    Ilat,        // indice des loyers des activités tertiaires (base 100 au 1er trimestre 2010)
    IrlCorse,    // IRL de la Corse, distinct du national depuis le 3e trimestre 2022
    IrlOutreMer, // IRL des départements d'outre-mer, de même
};

struct DescriptionSerieComplementaire
{
    SerieComplementaire serie;
    QStringView nom;         // en-tête de la colonne des valeurs
    QStringView colonneDate; // en-tête de la colonne des dates de parution au Journal officiel
    QStringView libelle;     // nom complet, pour l'affichage
    // Identifiant à l'INSEE ; vide : celui du réglage cleIdentifiant, vide par
    // défaut. Un identifiant vide n'est jamais demandé.
    QStringView idbank;
    QStringView cleIdentifiant;
    // Vrai pour les IRL régionaux : jusqu'au 2e trimestre 2022 compris, la
    // valeur est celle de l'IRL national.
    bool irlNationalAvant;
};

inline constexpr std::array<DescriptionSerieComplementaire, 4> SeriesComplementaires = {{
    {SerieComplementaire::Ilc, u"ILC", u"ILC date JO", u"Indice des loyers commerciaux", u"001532540", u"", false},
    {SerieComplementaire::Ilat, u"ILAT", u"ILAT date JO", u"Indice des loyers des activités tertiaires", u"001617112",
     u"", false},
    {SerieComplementaire::IrlCorse, u"IRL Corse", u"IRL Corse date JO", u"IRL de la Corse", u"",
     u"IDENTIFIANTIRLCORSE", true},
    {SerieComplementaire::IrlOutreMer, u"IRL outre-mer", u"IRL outre-mer date JO", u"IRL d'outre-mer", u"",
     u"IDENTIFIANTIRLOUTREMER", true},
}};
inline constexpr int NombreSeriesComplementaires = static_cast<int>(SeriesComplementaires.size());

constexpr const DescriptionSerieComplementaire &Description(SerieComplementaire s)
{
    return SeriesComplementaires[static_cast<std::size_t>(s)];
}

inline std::optional<SerieComplementaire> SerieComplementaireParNom(QStringView nom)
{
    for (const DescriptionSerieComplementaire &d : SeriesComplementaires)
        if (d.nom == nom)
            return d.serie;
    return std::nullopt;
}

// Dernier trimestre (rang de RangTrimestre : année * 4 + trimestre - 1) où
// les IRL régionaux valent l'IRL national : le 2e trimestre 2022.
inline constexpr int RangDernierIrlNational = 2022 * 4 + 1;

constexpr bool SeriesComplementairesRangees()
{
    for (std::size_t i = 0; i < SeriesComplementaires.size(); ++i)
        if (static_cast<std::size_t>(SeriesComplementaires[i].serie) != i)
            return false;
    return true;
}
static_assert(SeriesComplementairesRangees());
