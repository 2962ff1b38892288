#pragma once
// Imprimante des essais : garde chaque texte, trait, rectangle, saut de page et
// fin de document avec ses coordonnées, dans l'ordre ; des pannes s'y programment.
#include "output/Impression.h"

#include <QHash>
#include <QList>
#include <QStringList>

class ImprimanteEnregistreuse : public Imprimante
{
public:
    struct Texte {
        int page;
        double x, y;
        QString texte;
        QString police;
        double taille;
    };
    struct Trace // trait ou rectangle plein
    {
        int page;
        double x1, y1, x2, y2;
        Couleur couleur;
    };
    // L'opération (« police », « texte », « ligne », « rectangle », « page »,
    // « fin ») à sa n-ième occurrence, comptée à partir de 1, laisse ce code d'erreur.
    struct Panne {
        QString operation;
        int occurrence;
        int code;
    };

    ImprimanteEnregistreuse(double largeur = 12000, double hauteur = 16000)
        : largeur(largeur), hauteur(hauteur)
    {
    }

    double largeur, hauteur;
    QList<Texte> textes;
    QList<Trace> traits;
    QList<Trace> rectangles;
    QStringList journal;
    QList<Panne> pannes;
    int page = 1;
    int fins = 0;
    int erreurCourante = 0;

    double largeurPage() const override { return largeur; }
    double hauteurPage() const override { return hauteur; }
    void police(const QString &nom, double taille, bool gras = false) override
    {
        Q_UNUSED(gras)
        m_police = nom;
        m_taille = taille;
        noter(QStringLiteral("police"));
    }
    // 23 twips par point : Arial 8 fait 184 twips, Arial 10 230, Arial 12 276.
    double hauteurTexte(const QString &) const override { return m_taille * 23; }
    double largeurTexte(const QString &t) const override { return t.size() * m_taille * 10; }
    void texte(double x, double y, const QString &t) override
    {
        textes.append({page, x, y, t, m_police, m_taille});
        noter(QStringLiteral("texte"));
    }
    void ligne(double x1, double y1, double x2, double y2, Couleur c) override
    {
        traits.append({page, x1, y1, x2, y2, c});
        noter(QStringLiteral("ligne"));
    }
    void rectanglePlein(double x1, double y1, double x2, double y2, Couleur c) override
    {
        rectangles.append({page, x1, y1, x2, y2, c});
        noter(QStringLiteral("rectangle"));
    }
    void nouvellePage() override
    {
        ++page;
        noter(QStringLiteral("page"));
    }
    void finDocument() override
    {
        ++fins;
        noter(QStringLiteral("fin"));
    }
    int erreur() const override { return erreurCourante; }
    void effacerErreur() override { erreurCourante = 0; }

    // Textes imprimés, dans l'ordre.
    QStringList lesTextes() const
    {
        QStringList l;
        for (const Texte &t : textes)
            l.append(t.texte);
        return l;
    }
    // Textes d'une ligne imprimée (même page, même hauteur), de gauche à droite.
    QStringList ligneA(int page, double y) const
    {
        QStringList l;
        for (const Texte &t : textes)
            if (t.page == page && t.y == y)
                l.append(t.texte);
        return l;
    }
    const Texte *chercher(const QString &t) const
    {
        for (const Texte &x : textes)
            if (x.texte == t)
                return &x;
        return nullptr;
    }

private:
    void noter(const QString &operation)
    {
        journal.append(operation);
        const int n = ++m_compte[operation];
        for (const Panne &p : pannes)
            if (p.operation == operation && p.occurrence == n)
                erreurCourante = p.code;
    }

    QString m_police;
    double m_taille = 0;
    QHash<QString, int> m_compte;
};
