#pragma once
// Tous les réglages du programme, déclarés ici une seule fois : où ils sont
// gardés, leur section, leur clé et leur valeur quand ils manquent. Ils se
// lisent et s'écrivent par l'environnement en service (Env()), que les essais
// remplacent : réglages de l'utilisateur et dossier des données.
#include <QLatin1StringView>
#include <QString>

#include <optional>

namespace Reglages {

enum class Magasin {
    Utilisateur, // réglages de l'utilisateur, application "VARONEL"
    Ini,         // lu dans le fichier INI choisi au démarrage, écrit dans Varonel.ini
    Varonel,     // lu et écrit dans Varonel.ini seul
};

inline const QString NomFichierIni = QStringLiteral("Varonel.ini");
// Fichier de repli, lu seulement quand Varonel.ini n'existe pas au démarrage.
inline const QString NomFichierIniRepli = QStringLiteral("Indinsee.ini");

template<typename T>
struct Reglage {
    Magasin magasin;
    QLatin1StringView section;
    QLatin1StringView cle;
    T defaut;
};

// Case à cocher : "1" cochée, toute autre valeur non ; écrite "1" ou "0".
using Coche = Reglage<bool>;
// Nombre lu par ValeurNombre : un texte qui n'est pas un nombre compte pour 0.
using Nombre = Reglage<double>;
// Mesure en twips : rien quand elle manque ou n'est pas un nombre fini.
using Mesure = Reglage<std::optional<double>>;
// Texte : nul quand il manque et n'a pas de valeur par défaut, pour que
// l'appelant distingue une clé absente d'une clé vide.
using Texte = Reglage<std::optional<QLatin1StringView>>;

using namespace Qt::StringLiterals;

inline constexpr Coche BoutonSonore{Magasin::Utilisateur, "GENERAL"_L1, "BOUTON"_L1, true};
// Indice du type de bail choisi en dernier : 0 habitation, 1 commercial.
inline constexpr Nombre TypeBail{Magasin::Utilisateur, "GENERAL"_L1, "TYPE"_L1, 0};
// Bords de la fenêtre principale ; absents, la fenêtre est centrée.
inline constexpr Mesure GaucheFenetre{Magasin::Utilisateur, "POSITION"_L1, "LEFTVARONEL"_L1, std::nullopt};
inline constexpr Mesure HautFenetre{Magasin::Utilisateur, "POSITION"_L1, "TOPVARONEL"_L1, std::nullopt};
inline constexpr Coche MajAutoAppli{Magasin::Utilisateur, "MAJ"_L1, "AUTOMATIQUE"_L1, false};
inline constexpr Coche MajAutoIndices{Magasin::Ini, "FTP"_L1, "CHECKMAJ"_L1, false};
// Base des adresses des séries ; absente : celle de l'INSEE ; vide : pas de téléchargement.
inline constexpr Texte AdresseIndices{Magasin::Ini, "FTP"_L1, "ADRESSEINDICES"_L1, std::nullopt};
// Jour de la dernière mise à jour réussie des indices, "dd/MM/yyyy".
inline constexpr Texte DerniereMajIndices{Magasin::Ini, "FTP"_L1, "DERNIEREMAJINDICES"_L1, std::nullopt};
// Identifiants à l'INSEE des IRL de la Corse et d'outre-mer ; vides : jamais demandés.
inline constexpr Texte IdentifiantIrlCorse{Magasin::Ini, "FTP"_L1, "IDENTIFIANTIRLCORSE"_L1, std::nullopt};
inline constexpr Texte IdentifiantIrlOutreMer{Magasin::Ini, "FTP"_L1, "IDENTIFIANTIRLOUTREMER"_L1, std::nullopt};
// Emplacement des nouvelles versions qui remplace celui de la construction.
inline constexpr Texte EmplacementMaj{Magasin::Varonel, "MAJ"_L1, "EMPLACEMENT"_L1, std::nullopt};

bool Lire(const Coche &r);
double Lire(const Nombre &r);
std::optional<double> Lire(const Mesure &r);
QString Lire(const Texte &r);

// Les écritures dans Varonel.ini se font d'un coup : en cas d'échec le fichier
// reste tel qu'il était, l'écriture rend faux et la raison. Les réglages de
// l'utilisateur s'écrivent toujours.
bool Ecrire(const Coche &r, bool coche, QString *raison = nullptr);
bool Ecrire(const Nombre &r, int valeur, QString *raison = nullptr);
bool Ecrire(const Mesure &r, qint64 twips, QString *raison = nullptr);
bool Ecrire(const Texte &r, const QString &valeur, QString *raison = nullptr);

// Fichier INI d'où se lisent les réglages du magasin Ini.
QString FichierIniLu();
// Chemin de Varonel.ini, où s'écrivent les réglages des fichiers INI.
QString FichierIniEcrit();

} // namespace Reglages
