#pragma once
// Mise à jour des indices du programme : automatique au démarrage, sur
// demande, ou à la main dans un éditeur de texte. L'adresse de publication et
// la date de la dernière mise à jour réussie sont des réglages de Varonel.ini.
#include "indices/MiseAJourIndices.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QString>

class CommandesDossier;
class Dialogues;
class EtatVaronel;
class TablesIndices;
class Telechargeur;
struct IndicesEnService;

namespace MajIndices {

QString AdresseIndices();
// Identifiants des séries complémentaires : ceux de la table, et pour les IRL
// régionaux ceux des réglages (clés de la table des séries, section "FTP"),
// vides par défaut : une série sans identifiant n'est jamais demandée.
IdentifiantsSeries Identifiants();
// Ce que montre l'onglet « Maintenance » : le trimestre le plus récent de
// chaque série dans les tables, et le jour de la dernière mise à jour réussie.
QString TexteEtatIndices(const TablesIndices &tables, const QDate &derniere);
QDate DerniereMiseAJour();

// Durée maximale de la vérification du démarrage, réseau compris.
constexpr int DureeMaxDemarrageMs = 15000;

// TelechargerIndices : sans connexion rien n'est tenté. Les deux fichiers des
// indices se mettent à jour ensemble ; chaque fichier qui change est écrit dans
// les données de l'utilisateur puis rechargé dans `indices`, dont l'avis part :
// une fenêtre de consultation ouverte se remplit à nouveau ; l'échéancier et le
// solde de `etat` (quand il y en a un) sont à recalculer.
ResultatMajIndices TelechargerIndices(Telechargeur &telechargeur, IndicesEnService &indices, Dialogues &dialogues,
                                      EtatVaronel *etat,
                                      QDeadlineTimer fin = QDeadlineTimer(QDeadlineTimer::Forever));

// VerifierMajIndices : télécharge quand un nouveau fichier est dû ; vrai quand il l'était.
bool VerifierMajIndices(Telechargeur &telechargeur, IndicesEnService &indices, Dialogues &dialogues,
                        EtatVaronel *etat, QDeadlineTimer fin = QDeadlineTimer(QDeadlineTimer::Forever));

// Mise à jour à la main (bouton « Mise à jour manuelle des indices Insee ») :
// après l'accord de l'utilisateur (QuestionManuelle, Oui / Annuler), la copie
// de l'utilisateur du fichier des indices, créée depuis le fichier en service
// au besoin, s'ouvre dans l'éditeur de texte du bureau ; le dossier en cours
// est proposé à l'enregistrement. Vrai quand le programme doit maintenant
// finir ; faux quand l'utilisateur annule, quand aucun éditeur ne s'ouvre
// (EditeurAbsent, qui nomme le fichier) ou quand l'enregistrement demandé a échoué.
bool MiseAJourManuelle(const IndicesEnService &indices, CommandesDossier &commandes, Dialogues &dialogues);
inline const QString TitreManuelle = QStringLiteral("Mise à jour manuelle des indices");
QString QuestionManuelle(const QString &chemin);
QString EditeurAbsent(const QString &chemin);

} // namespace MajIndices
