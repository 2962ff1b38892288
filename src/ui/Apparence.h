#pragma once
// Petits outils d'apparence partagés par les onglets : boutons images,
// curseur main, icônes du thème du bureau, cadres, listes et libellés qui
// retiennent leurs mesures.
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QString>

class QAbstractButton;
class QGroupBox;
class QPoint;
class QToolButton;
class QWidget;

// Icône du thème du bureau, avec repli sur une autre quand le thème ne l'a pas.
QIcon IconeTheme(const QString &nom, const QString &repli = {});
// Bouton image d'une commande : icône, bulle répétée en légende à côté, curseur main.
QToolButton *BoutonImage(const QString &icone, const QString &bulle, QWidget *parent);
// Bouton de commande d'un onglet : icône et texte côte à côte (un bouton image).
QToolButton *BoutonCommande(const QString &icone, const QString &texte, QWidget *parent);
// Menu contextuel des tableaux, avec sa seule commande « Copier le tableau » ;
// vrai quand elle est choisie.
bool MenuCopierTableau(const QPoint &global, QWidget *parent);
// Entrée presse le bouton qui a le focus, comme Espace.
void EntreeCommeEspace(QAbstractButton *b);
// Le curseur « main » des commandes.
void CurseurMain(QWidget *w);
// Cadre de focus visible sur un bouton plat, qui prend le focus par Tab.
void MarqueFocus(QToolButton *b);
// La feuille de style des boutons images (survol, appui, focus, partie menu),
// que MarqueFocus leur fait suivre.
QString FeuilleBoutonImage();
// Un bouton image ne reste pas dessiné survolé après une fenêtre modale.
void SuivreSurvol(QToolButton *b);
// Cadre des onglets : titre en gras bleu, bordure claire arrondie ; ce qu'il
// contient garde le style du bureau.
QGroupBox *Cadre(const QString &titre, QWidget *parent);
// Efface l'état « survolé » d'un contrôle que la souris a quitté sans qu'il le sache.
void RafraichirSurvol(QWidget *w);

// Liste déroulante mesurée comme par Qt, chaque texte d'élément mesuré une
// seule fois par police : les listes de dates répètent les mêmes jours, mois
// et années, et Qt les remesure toutes à chaque calcul de taille (deux fois à
// la première apparition), ce qui pesait au démarrage de la fenêtre.
class ListeDeroulante : public QComboBox
{
public:
    using QComboBox::QComboBox;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // Les tailles retenues s'effacent quand Qt efface les siennes : police ou
    // style changés, et la taille idéale à la première apparition.
    mutable QSize m_taille;
    mutable QSize m_tailleMinimale;
    bool m_montree = false;
    QSize calculer(QSize &retenue, bool minimale) const;
};

// Ce dont un libellé de Qt efface ses mesures quand cela change ; la police et
// les bords passent aussi par changeEvent.
struct FormeLibelle
{
    QString texte;
    Qt::TextFormat format = Qt::AutoText;
    int marge = 0;
    int retrait = 0;
    QMargins bords;
    Qt::Alignment alignement;
    bool aLaLigne = false;
    QSizePolicy politique;
    explicit FormeLibelle(const QLabel &l);
    FormeLibelle() = default;
    bool operator==(const FormeLibelle &) const = default;
};

// Libellé d'une ligne : pour ses deux tailles, QLabel met son texte en forme
// trois fois (largeur libre, une ligne, largeur nulle). Sans retour à la ligne
// ni texte riche, les trois mesures sont la même : une seule suffit, retenue.
class Libelle : public QLabel
{
public:
    explicit Libelle(const QString &texte, QWidget *parent = nullptr) : QLabel(texte, parent) {}
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *e) override;

private:
    bool mesureUnique() const;
    QSize taille() const;
    // Comme chez QLabel, une taille minimale posée après la mesure ne l'efface pas.
    mutable FormeLibelle m_forme;
    mutable QSize m_taille;
};

// Libellé qui passe à la ligne, sa hauteur retenue pour chaque largeur : à
// l'ouverture, la mise en page la demande plusieurs fois pour les mêmes
// largeurs, et chaque réponse de Qt remet en forme tout le texte.
class LibelleALaLigne : public QLabel
{
public:
    explicit LibelleALaLigne(const QString &texte, QWidget *parent = nullptr);
    int heightForWidth(int largeur) const override;

protected:
    void changeEvent(QEvent *e) override;

private:
    // Un changement de forme efface les hauteurs retenues.
    mutable FormeLibelle m_forme;
    mutable QHash<int, int> m_hauteurs;
};
