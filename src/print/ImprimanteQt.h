#pragma once
// L'imprimante réelle : un QPainter sur une imprimante (QPrinter) ou sur un
// fichier PDF (QPdfWriter). QtGui seulement, pour que l'outil en ligne de
// commande, qui n'a pas de fenêtres, imprime avec le même code.
#include "output/Impression.h"

#include <QFont>
#include <QPainter>

class QPagedPaintDevice;

class ImprimanteQt : public Imprimante
{
public:
    // L'appareil doit vivre plus longtemps que l'imprimante.
    explicit ImprimanteQt(QPagedPaintDevice *appareil);
    ~ImprimanteQt() override;
    ImprimanteQt(const ImprimanteQt &) = delete;
    ImprimanteQt &operator=(const ImprimanteQt &) = delete;

    double largeurPage() const override;
    double hauteurPage() const override;
    void police(const QString &nom, double taille, bool gras = false) override;
    double hauteurTexte(const QString &texte) const override;
    double largeurTexte(const QString &texte) const override;
    void texte(double x, double y, const QString &texte) override;
    void ligne(double x1, double y1, double x2, double y2, Couleur couleur) override;
    void rectanglePlein(double x1, double y1, double x2, double y2, Couleur couleur) override;
    void nouvellePage() override;
    void finDocument() override;
    int erreur() const override { return m_erreur; }
    void effacerErreur() override { m_erreur = 0; }

    // Vrai quand une partie du document manque : il n'a pas pu commencer, une
    // page n'a pas pu être ajoutée ou sa fin a échoué. Jamais effacé.
    bool aEchoue() const { return m_echec; }
    // Vrai quand quelque chose a été dessiné.
    bool commence() const { return m_commence; }

private:
    // Le document commence au premier dessin : une impression annulée avant
    // toute page ne laisse ni page blanche ni fichier PDF vide.
    bool commencer();
    double px(double twips) const;
    double py(double twips) const;

    QPagedPaintDevice *m_appareil;
    QPainter m_peintre;
    QFont m_police;
    int m_erreur = 0;
    bool m_commence = false;
    bool m_fini = false;
    bool m_horsService = false;
    bool m_echec = false;
};
