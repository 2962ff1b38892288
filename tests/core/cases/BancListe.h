#pragma once
// Banc d'essai de la liste des dossiers : un dossier du programme temporaire
// (dans un dossier parent, pour voir ce qui en sortirait), une date du jour
// fixée, et des fichiers de simulation écrits par l'essai (DossierEssai).
#include "DialoguesEnregistres.h"
#include "DossierEssai.h"
#include "shell/Environnement.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Ce que la liste lit d'un bail ; le reste du fichier est d'un dossier sans loyer.
struct BailEssai {
    QString type = QStringLiteral("TYPE HABITATION"); // vide : fichier d'avant la ligne du type
    QDate debut{2010, 3, 15};
    QDate fin{2030, 3, 14};
    QDate signature{2010, 3, 15};
    int regle = 0; // 0 : anniversaire ; 1 : date convenue
    int jourConvenu = 1;
    int moisConvenu = 1;
};

// Fichier complet de 27 lignes (aucune ligne d'échéancier), fins de ligne CR LF.
inline QByteArray Vrn(const BailEssai &b)
{
    DossierEssai d;
    d.type = b.type.isEmpty() ? QString() : b.type;
    d.debut = b.debut;
    d.fin = b.fin;
    d.source = 0;
    d.anneeReference = b.signature.year();
    d.signature = b.signature;
    d.clause = 2;
    d.regleDate = b.regle;
    d.jourRevision = b.jourConvenu;
    d.moisRevision = b.moisConvenu;
    d.montant = QStringLiteral("1000,00");
    d.instance = b.fin;
    d.revision = QStringLiteral("REVISION NON");
    return d.octets();
}

struct BancListe {
    QTemporaryDir racine;
    QString dossier; // dossier du programme, sous la racine
    EnvironnementMemoire env;
    DialoguesEnregistres dialogues;

    explicit BancListe(const QDate &aujourdhui = QDate(2024, 3, 10))
    {
        dossier = QDir(racine.path()).filePath(QStringLiteral("programme"));
        QDir().mkpath(dossier);
        env.dossier = dossier;
        env.date = aujourdhui;
        DefinirEnvironnement(&env);
    }
    ~BancListe() { DefinirEnvironnement(nullptr); }
    BancListe(const BancListe &) = delete;
    BancListe &operator=(const BancListe &) = delete;

    QString chemin(const QString &nom) const { return QDir(dossier).filePath(nom); }

    void ecrire(const QString &nom, const QByteArray &contenu) const
    {
        QFile f(chemin(nom));
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(nom));
        f.write(contenu);
    }
    void ecrire(const QString &nom, const BailEssai &b) const { ecrire(nom, Vrn(b)); }

    QByteArray lire(const QString &nom) const
    {
        QFile f(chemin(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
