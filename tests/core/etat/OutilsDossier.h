#pragma once
// Banc d'essai des dossiers : un état de fenêtre neuf dans un environnement en
// mémoire, et des fichiers de simulation écrits ligne à ligne dans l'essai.
#include "DialoguesEnregistres.h"
#include "etat/FichierDossier.h"
#include "indices/TablesIndices.h"
#include "shell/Environnement.h"
#include "etat/EtatVaronel.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

using Liste = FormulaireBail::Liste;
using Groupe = FormulaireBail::Groupe;

// Dialogues qui retiennent aussi le dossier de départ proposé.
class DialoguesDossier : public DialoguesEnregistres
{
public:
    QStringList departsOuvrir, departsEnregistrer;
    QString fichierAOuvrir(const QString &titre, const QString &dossier, const QStringList &filtres) override
    {
        departsOuvrir.append(dossier);
        return DialoguesEnregistres::fichierAOuvrir(titre, dossier, filtres);
    }
    QString fichierAEnregistrer(const QString &titre, const QString &dossier,
                                const QStringList &filtres) override
    {
        departsEnregistrer.append(dossier);
        return DialoguesEnregistres::fichierAEnregistrer(titre, dossier, filtres);
    }
};

struct BancDossier {
    QTemporaryDir dossier;
    EnvironnementMemoire env;
    DialoguesDossier dialogues;
    TablesIndices tables; // vides : les révisions n'entrent pas dans ces essais
    std::unique_ptr<EtatVaronel> etat;

    BancDossier()
    {
        env.dossier = dossier.path();
        DefinirEnvironnement(&env);
        etat = nouvelEtat();
    }
    ~BancDossier() { DefinirEnvironnement(nullptr); }
    BancDossier(const BancDossier &) = delete;
    BancDossier &operator=(const BancDossier &) = delete;

    std::unique_ptr<EtatVaronel> nouvelEtat()
    {
        auto e = std::make_unique<EtatVaronel>(dialogues, tables);
        BrancherDossiers(*e);
        e->Initialiser();
        return e;
    }
    FormulaireBail &bail() { return etat->bail(); }
    QString chemin(const QString &nom) const { return dossier.filePath(nom); }
};

// Positions des listes d'années : 1957 en tête, 1956 pour l'année de référence.
inline int PosAnnee(int annee)
{
    return annee - 1957;
}
inline int PosAnneeRef(int annee)
{
    return annee - 1956;
}

// Pose une date entière (index 0 à 3) comme un choix de l'utilisateur.
inline void PoserDate(FormulaireBail &b, int index, const QDate &d)
{
    b.choisirDate(index, d.day() - 1, d.month() - 1, PosAnnee(d.year()));
}

// Nombre écrit comme dans les fichiers : " 14 ", "-1 ".
inline QString N(int v)
{
    return v >= 0 ? u' ' + QString::number(v) + u' ' : QString::number(v) + u' ';
}

// Fichier de simulation décrit champ par champ ; lignes() donne ses lignes.
struct FichierEssai {
    QString type = QStringLiteral("TYPE HABITATION");
    QDate debut{2005, 1, 1}, fin{2005, 3, 31};
    int source = 1, trimestre = 0, anneeReference = 2004;
    QDate signature{2005, 1, 1};
    int clause = 1, regleDate = 0, jourRevision = 1, moisRevision = 1;
    QString montant = QStringLiteral("500,00");
    int monnaie = 1;
    QDate instance{2005, 6, 1};
    QString revision = QStringLiteral("REVISION OUI");
    QList<std::pair<QString, QString>> loyers;
    int nombre = -1; // -1 : le nombre de loyers
    QString total = QStringLiteral("0,00"), monnaieTotal = QStringLiteral("€");

    QStringList date(const QDate &d) const
    {
        return {N(d.day() - 1), N(d.month() - 1), N(PosAnnee(d.year()))};
    }
    QStringList lignes() const
    {
        QStringList l{QStringLiteral("Simulation loyers")};
        if (!type.isNull())
            l << type;
        l << date(debut) << date(fin) << N(source) << N(trimestre) << N(PosAnneeRef(anneeReference))
          << date(signature) << N(clause) << N(regleDate) << N(jourRevision - 1) << N(moisRevision - 1)
          << montant << N(monnaie) << date(instance);
        if (!revision.isNull())
            l << revision;
        l << N(nombre < 0 ? static_cast<int>(loyers.size()) : nombre);
        for (const auto &[regle, monnaieRegle] : loyers)
            l << regle << monnaieRegle;
        l << total << monnaieTotal;
        return l;
    }
};

inline QByteArray Octets(const QStringList &lignes, const QString &fin = QStringLiteral("\r\n"))
{
    QStringEncoder e("windows-1252");
    return e.encode(lignes.join(fin) + fin);
}

inline bool Ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(contenu) == contenu.size();
}

inline QByteArray Lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
