#pragma once
// D'où viennent les nouvelles versions : l'emplacement de publication, la page
// du produit et la clé publique de l'éditeur, fixés à la construction.
#include <QString>

namespace ReglagesMaj {

// Emplacement de publication (adresse web ou dossier) ; vide : pas de mise à jour.
QString EmplacementConstruit();
// Adresse de la page du produit ; vide : pas de lien.
QString PageProduit();
// Ligne base64 de la clé publique minisign de l'éditeur. Jamais lue d'un fichier
// que l'utilisateur peut écrire : seule la construction la donne.
QString CleMaj();

// Nom de l'exécutable publié et celui de la copie téléchargée à côté du programme.
QString NomExecutablePublie();
// "varonel" -> "varonel2", "Varonel.exe" -> "Varonel2.exe".
QString NomCopie(const QString &nomExecutable);
// Inverse de NomCopie ; vide quand le nom ne se termine pas par "2".
QString NomOriginal(const QString &nomCopie);

} // namespace ReglagesMaj
