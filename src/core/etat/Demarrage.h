#pragma once
// Démarrage du programme : les étapes qui se passent de la fenêtre principale,
// chacune une fonction, à appeler dans l'ordre de leur numéro.
#include <QString>

class Dialogues;
struct IndicesEnService;

namespace Demarrage {

// Étape 1 : AnneeBase est une constante (VaronelBas.h).

// Étape 2 : les fichiers *.vrn s'ouvrent avec le programme. Sur un bureau
// freedesktop, pour une copie portable : une entrée .desktop et un type MIME au
// niveau de l'utilisateur, puis ses bases MIME et des applications remises à
// jour (update-mime-database, update-desktop-database) quand un fichier a
// changé et que ces outils existent. Installé par un paquet, le programme
// n'écrit rien : le paquet fournit l'association.
enum class Association { Ecrite, DejaAJour, Impossible, ParLePaquet };
Association AssocierExtension();
inline const QString TypeMime = QStringLiteral("application/x-varonel-simulation");
inline const QString NomEntreeBureau = QStringLiteral("varonel.desktop");
inline const QString NomFichierMime = QStringLiteral("varonel.xml");
// Contenu de l'entrée .desktop ; vide quand le chemin de l'exécutable est refusé
// (relatif, ou avec des caractères de contrôle qui casseraient le fichier).
QString TexteEntreeBureau(const QString &executable);
QString TexteTypeMime();

// Étape 3 : SonPossible, gardé dans l'environnement, demandé au premier son.
void ChercherSortieAudio();

// Étape 4 : le fichier en service (CheminIndices) chargé dans les tables ;
// faux quand le programme doit finir.
bool ChargerLesIndices(IndicesEnService &indices, Dialogues &dialogues);

// Étape 5 : BoutonSonore n'est pas gardé à part : SonBouton lit le réglage.

// Étape 10 : FichierIni, Varonel.ini s'il existe, Indinsee.ini sinon, gardé
// dans l'environnement pour toute la séance.
void ChoisirFichierIni();

// Étape 11 : "FTP"/"CHECKMAJ" de FichierIni vaut "1".
bool LireCheckMaj();

// Réaction de la case « Activer la mise à jour automatique des indices » :
// "1" ou "0" toujours dans Varonel.ini du dossier des données ; faux quand
// le fichier n'a pas pu être écrit (il reste alors tel qu'il était, et
// `dialogues`, quand il est donné, le dit à l'utilisateur).
bool EcrireCheckMaj(bool coche, Dialogues *dialogues = nullptr);

// Étapes 1 à 5 ; faux quand le programme doit finir (fichier des indices absent).
bool AvantFenetre(IndicesEnService &indices, Dialogues &dialogues);

// États des deux cases de mise à jour automatique après le démarrage.
struct CasesMaj {
    bool indices = false; // "FTP"/"CHECKMAJ" du fichier INI
    bool appli = false;   // MajAutoAppli, "MAJ"/"AUTOMATIQUE"
};

// Étapes 9 à 11. caseCochee : l'état de la case des indices avant l'étape 11.
// Quand la valeur lue change l'état de la case, sa réaction écrit la valeur
// dans Varonel.ini, comme le ferait le clic.
CasesMaj ApresFenetre(bool caseCochee);

} // namespace Demarrage
