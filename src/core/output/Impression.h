#pragma once
// Moteur d'impression des tableaux : il dessine à travers une imprimante
// abstraite, si bien que le même code imprime sur papier, en PDF et sur
// l'imprimante enregistreuse des essais.
#include "shell/Grille.h"

#include <QString>
#include <functional>

// Erreur d'imprimante signalée à l'utilisateur (saut de page ou document impossible).
inline constexpr int ErreurImprimante482 = 482;

namespace CouleursImpression
{
// Traits du quadrillage : la valeur 1 en bleu-vert-rouge, pratiquement noir.
inline constexpr Couleur Trait = 0x010000;
// Fond des lignes et colonnes grisées.
inline constexpr Couleur GrisClair = 0xE0E0E0;
} // namespace CouleursImpression

namespace TextesImpression
{
inline const QString ErreurImprimante = QStringLiteral("Erreur Imprimante");
inline const QString TitreErreur482 = QStringLiteral("Erreur 482");
inline const QString Police = QStringLiteral("Arial");
} // namespace TextesImpression

// Imprimante vue par le programme : coordonnées en twips depuis le coin haut
// gauche de la surface imprimable. Une opération qui échoue laisse un code
// d'erreur que l'appelant lit puis efface.
class Imprimante
{
public:
    virtual ~Imprimante() = default;

    virtual double largeurPage() const = 0;
    virtual double hauteurPage() const = 0;

    virtual void police(const QString &nom, double taille, bool gras = false) = 0;
    // Hauteur d'une ligne du texte dans la police courante (une ligne vide compte).
    virtual double hauteurTexte(const QString &texte) const = 0;
    virtual double largeurTexte(const QString &texte) const = 0;

    // Texte dont le haut de la ligne est en (x, y), sans découpe.
    virtual void texte(double x, double y, const QString &texte) = 0;
    virtual void ligne(double x1, double y1, double x2, double y2, Couleur couleur) = 0;
    // Rectangle plein, bords compris.
    virtual void rectanglePlein(double x1, double y1, double x2, double y2, Couleur couleur) = 0;
    virtual void nouvellePage() = 0;
    // Fin du document : les pages partent à l'imprimante.
    virtual void finDocument() = 0;

    // 0 quand tout va bien.
    virtual int erreur() const = 0;
    virtual void effacerErreur() = 0;
};

// Annonce de l'erreur 482 à l'utilisateur ; l'impression continue ensuite.
using SignalerErreurImprimante = std::function<void()>;

// Après chaque étape d'un document : l'erreur 482 est annoncée, toute autre
// est oubliée, et l'impression continue.
void VerifierImprimante(Imprimante &p, const SignalerErreurImprimante &signaler);

// Entier le plus proche, les moitiés allant à l'entier pair.
int ArrondiPair(double x);

// Ce que les documents ajoutent au tableau nu : l'en-tête (ligne 0) repris en
// haut de chaque page suivante, des colonnes alignées à droite (les montants),
// et le haut des pages suivantes choisi par l'appelant, qui y dessine son
// entête de page. Sans habillage, le tableau s'imprime comme il l'a toujours fait.
struct HabillageTableau
{
    bool repeterEntete = false;
    // Positions imprimées alignées à droite, hors ligne 0, écrites comme les colonnes grisées.
    QString colonnesADroite;
    // Appelée après chaque saut de page ; rend le haut de la page pour le tableau.
    std::function<double()> hautPageSuivante;
};

// Imprime `tableau` sous ce que l'appelant a déjà imprimé. `colonnes` : numéros
// de colonnes sur deux chiffres, dans l'ordre d'impression ("0001020304").
// `haut` : position verticale atteinte (twips) ; le tableau commence une ligne
// plus bas. `largeurMax` : plafond de chaque largeur quand il n'est pas nul.
// `colonnesGrisees` : positions imprimées (0 = première colonne imprimée),
// `lignesGrisees` : lignes de la grille, chacune écrite sur trois chiffres
// entre deux blancs (" 000 "). Ne finit pas le document.
void ImprimerTableau(Imprimante &imprimante, const Grille &tableau, const QString &colonnes, int haut,
                     int largeurMax = 0, const QString &colonnesGrisees = {},
                     const QString &lignesGrisees = {}, const SignalerErreurImprimante &signaler = {},
                     const HabillageTableau &habillage = {});

// Vrai quand la liste (" 000  012 ") contient le numéro, écrit sur trois chiffres entre deux blancs.
bool DansListeGrisee(const QString &liste, int numero);
