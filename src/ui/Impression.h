#pragma once
// Impressions lancées par la fenêtre principale : choix de l'imprimante, choix
// du tableau pour le solde, curseur occupé et message de l'erreur 482. Le
// dessin lui-même est celui du cœur (output/ImpressionRapports.h), le même
// pour le papier, le PDF et les essais.
#include "output/Impression.h"

#include <QString>
#include <functional>

class Dialogues;
class EtatVaronel;
class QPrinter;
class QWidget;

// Image ImprimerGrille de l'étape 3 : rapport du solde ou état complet.
void ImprimerSolde(QWidget *parent, EtatVaronel &etat, Dialogues &dialogues);
// Image ImprimerTableauLoyers de l'étape 2 : l'échéancier.
void ImprimerEcheancier(QWidget *parent, EtatVaronel &etat, Dialogues &dialogues);

// Aperçu avant impression (QPrintPreviewDialog) des mêmes documents ; son
// bouton d'impression imprime ce qui est montré.
void ApercuSolde(QWidget *parent, EtatVaronel &etat, Dialogues &dialogues);
void ApercuEcheancier(QWidget *parent, EtatVaronel &etat, Dialogues &dialogues);

// Un document quelconque dessiné par `dessin` (qui finit le document), A4 :
// imprimé après le choix de l'imprimante, ou montré en aperçu.
using DessinDocument = std::function<void(Imprimante &, const SignalerErreurImprimante &)>;
void ImprimerDocument(QWidget *parent, const QString &titre, Dialogues &dialogues, const DessinDocument &dessin);
void ApercuDocument(QWidget *parent, const QString &titre, Dialogues &dialogues, const DessinDocument &dessin);

// Choix de l'imprimante : règle `imprimante`, faux quand l'utilisateur renonce.
using ChoixImprimante = std::function<bool(QPrinter &imprimante, QWidget *parent)>;
// Remplace la boîte d'impression du système (les essais y règlent une sortie
// PDF) ; une fonction vide rétablit la boîte.
void RemplacerChoixImprimante(ChoixImprimante choix);

// « Erreur Imprimante », titre « Erreur 482 », icône d'erreur et bouton d'aide
// sur la page de l'impression ; passe par `dialogues` quand ce ne sont pas les
// vraies boîtes (essais).
void SignalerErreurImprimanteQt(QWidget *parent, Dialogues &dialogues);
