#pragma once
// varonel-calcul : chaque dossier est chargé dans un état de fenêtre neuf,
// comme le ferait le programme, puis l'onglet « 3 - Solde de tous comptes »
// est choisi ; le résultat sort en texte (copie du solde) ou en JSON, et le
// rapport du solde peut s'imprimer dans un fichier PDF.
#include "output/Impression.h"
#include "shell/Dialogues.h"
#include "shell/Environnement.h"

#include <QByteArray>
#include <QMutex>
#include <QHash>
#include <QList>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

class EtatVaronel;
class TablesIndices;
struct EtatComplet;

// Réglages de l'utilisateur lus une fois, jamais réécrits : le calcul d'un
// dossier commercial ne doit pas changer le type de bail que la fenêtre
// proposera ensuite, ni un dossier influer sur le suivant. Les dossiers se
// calculent sur plusieurs fils : chaque fil a ses propres écritures. La date
// du jour est lue une fois : tous les dossiers d'un lot se calculent au même
// jour, même quand le lot passe minuit.
class EnvironnementCalcul : public Environnement
{
public:
    EnvironnementCalcul();
    QDate aujourdhui() const override { return m_aujourdhui; }
    QString lireReglage(const QString &section, const QString &cle,
                        const QString &defaut = {}) const override;
    void ecrireReglage(const QString &section, const QString &cle, const QString &valeur) override;
    // Oublie ce que le dossier précédent de ce fil a « écrit ».
    void oublierEcritures();

private:
    QDate m_aujourdhui;
    mutable QMutex m_verrou;
    mutable QHash<QString, std::optional<QString>> m_lus;
    // Les écritures d'un fil : quelques clés, cherchées dans l'ordre ; la
    // liste garde sa place d'un dossier à l'autre.
    QHash<std::thread::id, QList<std::pair<QString, QString>>> m_ecrits;
};

// Les messages du chargement d'un dossier sont gardés pour sa ligne d'erreur ;
// les questions reçoivent leur réponse par défaut.
class DialoguesGardes : public Dialogues
{
public:
    QStringList messages;
    Reponse message(const QString &texte, const QString &, Icone, Boutons, Reponse parDefaut) override
    {
        messages.append(texte);
        return parDefaut;
    }
};

namespace TextesCalcul
{
QString Introuvable(const QString &chemin);
QString SoldeImpossible(const QString &chemin);
QString PdfImpossible(const QString &chemin);
QString DossierEndommage(const QString &chemin, const QStringList &termes);
QString ListeImpossible(const QString &dossier);
} // namespace TextesCalcul

// Objet JSON compact d'un dossier calculé : échéancier, solde, résumé, état
// complet ; les mêmes octets que QJsonDocument en ferait, écrits directement,
// puis la fin de ligne.
QByteArray DossierEnJson(const EtatVaronel &etat, const EtatComplet &complet);

struct ResultatCalcul {
    QString erreur;    // vide quand le dossier est calculé
    QByteArray sortie; // texte ou ligne JSON, fin de ligne comprise
};

// Calcule un dossier dans un état neuf ; tables déjà chargées. Avec `pdf`, le
// rapport du solde est aussi imprimé dans ce fichier (QGuiApplication requise).
ResultatCalcul CalculerDossier(const QString &chemin, const TablesIndices &tables, bool json,
                               EnvironnementCalcul &environnement, const QString &pdf = {});

// Document dessiné sur une imprimante PDF A4 : la fonction reçoit l'imprimante
// et de quoi signaler une erreur d'impression.
using DessinPdf = std::function<void(Imprimante &, const SignalerErreurImprimante &)>;

// Le document fait en mémoire puis écrit d'un coup dans `chemin` : un échec
// laisse le PDF d'avant intact. Rend l'erreur, vide quand le fichier est écrit.
QString EcrirePdf(const QString &chemin, const QString &titre, const DessinPdf &dessin);

// Rapport du solde de l'état dans le fichier PDF `chemin`, écrit d'un coup :
// en cas d'échec, un fichier déjà présent reste intact. Rend l'erreur, vide
// quand le fichier est écrit.
QString ImprimerSoldePdf(EtatVaronel &etat, const QString &chemin);

// Liste des dossiers (*.vrn) d'un dossier, comme la fenêtre « Dossiers » la
// montre à son ouverture : sept colonnes séparées par des tabulations, ou un
// objet JSON. Rien quand le dossier ne se lit pas.
std::optional<QByteArray> ListeEnTexte(const QString &dossier, bool json);

// Calcule chaque dossier avec les tables chargées et écrit son résultat sur
// `sortie` (sa raison sur `erreurs` quand il ne se calcule pas) ; 1 quand un
// dossier au moins n'a pas pu l'être. Les dossiers se calculent sur `fils` fils
// (0 : autant que de cœurs), leurs sorties écrites dans l'ordre des arguments :
// les mêmes octets qu'avec un seul fil.
int EcrireDossiers(const QStringList &dossiers, const TablesIndices &tables, bool json, const QString &pdf,
                   EnvironnementCalcul &environnement, std::FILE *sortie, std::FILE *erreurs, int fils = 0);
