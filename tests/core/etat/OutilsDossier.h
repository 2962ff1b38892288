#pragma once
// Banc d'essai des dossiers : un état de fenêtre neuf dans un environnement en
// mémoire ; les fichiers de simulation s'écrivent avec DossierEssai.
#include "FichiersEssai.h"
#include "DialoguesEnregistres.h"
#include "DossierEssai.h"
#include "etat/FichierDossier.h"
#include "indices/TablesIndices.h"
#include "shell/Environnement.h"
#include "etat/EtatVaronel.h"

#include <QDate>
#include <QDir>
#include <QFile>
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
        e->Initialiser();
        return e;
    }
    FormulaireBail &bail() { return etat->bail(); }
    QString chemin(const QString &nom) const { return dossier.filePath(nom); }
};

// Pose une date entière (index 0 à 3) comme un choix de l'utilisateur.
inline void PoserDate(FormulaireBail &b, int index, const QDate &d)
{
    b.choisirDate(index, d.day() - 1, d.month() - 1, PosAnnee(d.year()));
}

