#include "MajIndicesQt.h"

#include "PageMaintenance.h"
#include "TelechargeurQt.h"
#include "etat/CommandesDossier.h"
#include "etat/EtatVaronel.h"
#include "etat/MajIndices.h"
#include "indices/AvisIndices.h"
#include "indices/TablesIndices.h"
#include "shell/VaronelBas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
class Attente
{
public:
    Attente() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Attente() { QApplication::restoreOverrideCursor(); }
    Attente(const Attente &) = delete;
    Attente &operator=(const Attente &) = delete;
};

void AfficherEtat(PageMaintenance *page, const QString &tentative = {})
{
    QString texte = MajIndices::TexteEtatIndices(TablesDuProgramme(), MajIndices::DerniereMiseAJour());
    if (!tentative.isEmpty())
        texte += u'\n' + tentative;
    page->afficherEtatIndices(texte);
}

QString TexteTentative(const ResultatMajIndices &r)
{
    switch (r.etat) {
    case ResultatMajIndices::Ecrit:
        return QStringLiteral("Indices mis à jour : %1.").arg(r.changements.join(QStringLiteral(" ; ")));
    case ResultatMajIndices::AJour:
        return QStringLiteral("Les indices sont à jour.");
    case ResultatMajIndices::Desactive:
        return QStringLiteral("Téléchargement désactivé : aucune adresse de publication.");
    case ResultatMajIndices::Echec:
        break;
    }
    return QStringLiteral("Dernière tentative de mise à jour manquée : %1. Les indices en service restent les mêmes.")
        .arg(r.raison);
}
} // namespace

void BrancherMajIndices(PageMaintenance *page, EtatVaronel &etat, CommandesDossier &commandes, Dialogues &dialogues,
                        Telechargeur *telechargeur, std::function<void()> finir)
{
    AfficherEtat(page);
    QObject::connect(&AvisIndices::instance(), &AvisIndices::recharges, page, [page] { AfficherEtat(page); });
    QObject::connect(page->Image1(), &QToolButton::clicked, page, [page, &etat, &dialogues, telechargeur] {
        SonBouton();
        ResultatMajIndices r;
        {
            const Attente attente;
            TelechargeurQt reseau;
            reseau.delaiInactiviteMs = 10000;
            reseau.dureeMaxMs = 60000;
            r = MajIndices::TelechargerIndices(telechargeur ? *telechargeur : reseau, dialogues, &etat);
        }
        AfficherEtat(page, TexteTentative(r));
    });
    QObject::connect(page->Boutonmanuel(), &QPushButton::clicked, page, [&commandes, &dialogues, finir] {
        // La fin se fait sans la question ni la position de la fermeture :
        // le dossier vient d'être proposé à l'enregistrement.
        if (!MajIndices::MiseAJourManuelle(commandes, dialogues))
            return;
        if (finir)
            finir();
        else
            QCoreApplication::exit(0);
    });
}

void VerifierIndicesAuDemarrage(bool caseCochee, EtatVaronel &etat, Dialogues &dialogues, Telechargeur *telechargeur)
{
    if (!caseCochee)
        return;
    const QDeadlineTimer fin(MajIndices::DureeMaxDemarrageMs);
    // Deux séries, deux essais chacune au plus : quatre demandes de 3,5 s tiennent dans la borne.
    TelechargeurQt reseau;
    reseau.delaiInactiviteMs = 3500;
    reseau.dureeMaxMs = 3500;
    const Attente attente;
    MajIndices::VerifierMajIndices(telechargeur ? *telechargeur : reseau, dialogues, &etat, fin);
}
