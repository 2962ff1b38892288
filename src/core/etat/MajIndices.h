#pragma once
// Mise à jour des indices du programme : automatique au démarrage, sur
// demande, ou à la main dans un éditeur de texte. Réglages dans Varonel.ini,
// section "FTP" : l'adresse de publication et la date de la dernière mise à jour réussie.
#include "indices/MiseAJourIndices.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QString>

class CommandesDossier;
class Dialogues;
class EtatVaronel;
class TablesIndices;
class Telechargeur;

namespace MajIndices {

inline const QString Section = QStringLiteral("FTP");
// Base des adresses des séries ; absente : celle de l'INSEE ; vide : pas de téléchargement.
inline const QString CleAdresse = QStringLiteral("ADRESSEINDICES");
// Jour de la dernière mise à jour réussie (fichier réécrit ou déjà à jour), "dd/MM/yyyy".
inline const QString CleDerniere = QStringLiteral("DERNIEREMAJINDICES");

QString AdresseIndices();
// Ce que montre l'onglet « Maintenance » : le trimestre le plus récent de
// chaque série dans les tables, et le jour de la dernière mise à jour réussie.
QString TexteEtatIndices(const TablesIndices &tables, const QDate &derniere);
QDate DerniereMiseAJour();

// Durée maximale de la vérification du démarrage, réseau compris.
constexpr int DureeMaxDemarrageMs = 15000;

// TelechargerIndices : sans connexion rien n'est tenté. Le fichier mis à jour
// est écrit dans les données de l'utilisateur puis rechargé ; une fenêtre de
// consultation ouverte se remplit à nouveau, et l'échéancier et le solde de
// `etat` (quand il y en a un) sont à recalculer.
ResultatMajIndices TelechargerIndices(Telechargeur &telechargeur, Dialogues &dialogues, EtatVaronel *etat,
                                      QDeadlineTimer fin = QDeadlineTimer(QDeadlineTimer::Forever));

// VerifierMajIndices : télécharge quand un nouveau fichier est dû ; vrai quand il l'était.
bool VerifierMajIndices(Telechargeur &telechargeur, Dialogues &dialogues, EtatVaronel *etat,
                        QDeadlineTimer fin = QDeadlineTimer(QDeadlineTimer::Forever));

// Mise à jour à la main (bouton « Mise à jour manuelle des indices Insee ») :
// après l'accord de l'utilisateur (QuestionManuelle, Oui / Annuler), la copie
// de l'utilisateur du fichier des indices, créée depuis le fichier en service
// au besoin, s'ouvre dans l'éditeur de texte du bureau ; le dossier en cours
// est proposé à l'enregistrement. Vrai quand le programme doit maintenant
// finir ; faux quand l'utilisateur annule, quand aucun éditeur ne s'ouvre
// (EditeurAbsent, qui nomme le fichier) ou quand l'enregistrement demandé a échoué.
bool MiseAJourManuelle(CommandesDossier &commandes, Dialogues &dialogues);
inline const QString TitreManuelle = QStringLiteral("Mise à jour manuelle des indices");
QString QuestionManuelle(const QString &chemin);
QString EditeurAbsent(const QString &chemin);

} // namespace MajIndices
