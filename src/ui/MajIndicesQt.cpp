/*
 * Connects the Maintenance page to the index update logic. BrancherMajIndices shows the index
 * status and redraws it on every reload signal. It runs a download from Image1 under a wait cursor
 * and appends the outcome, and runs the manual update from Boutonmanuel, then ends the program.
 * VerifierIndicesAuDemarrage runs only when the box is ticked, with one deadline that bounds every
 * request through TelechargeurBorne. A downloader passed in by tests replaces the real network in
 * both paths.
 */
#include "MajIndicesQt.h"

#include "PageMaintenance.h"
#include "ReseauEmbarque.h"
#include "etat/CommandesDossier.h"
#include "etat/EtatVaronel.h"
#include "etat/MajIndices.h"
#include "indices/IndicesEnService.h"
#include "shell/VaronelBas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {
class Attente
{
public:
    Attente() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Attente() { QApplication::restoreOverrideCursor(); }
    Attente(const Attente &) = delete;
    Attente &operator=(const Attente &) = delete;
};

// The status comes from the tables and the last update date; an attempt message, when given, is
// appended on its own line.
void AfficherEtat(PageMaintenance *page, const TablesIndices &tables, const QString &tentative = {})
{
    QString texte = MajIndices::TexteEtatIndices(tables, MajIndices::DerniereMiseAJour());
    if (!tentative.isEmpty())
        texte += u'\n' + tentative;
    page->afficherEtatIndices(texte);
}

// Chaque demande du démarrage prend au plus 3,5 s par essai, et jamais plus
// que ce qui reste de la borne partagé entre ses deux essais : quatre séries
// tiennent dans la même borne que deux.
class TelechargeurBorne : public Telechargeur
{
public:
    TelechargeurBorne(TelechargeurReglable &reseau, QDeadlineTimer fin) : m_reseau(reseau), m_fin(fin) {}
    QByteArray telecharger(const QString &adresse, int *codeHttp, QString *erreur, qint64 tailleMax) override
    {
        // Half of the remaining time, kept between 1 and 3500 ms, set as both delays. With 5000 ms
        // left a try gets 2500 ms, with 9000 ms left 3500 ms, and with the deadline passed 1 ms,
        // never zero.
        const int essai = static_cast<int>(std::clamp<qint64>(m_fin.remainingTime() / 2, 1, 3500));
        m_reseau.reglerDelais(essai, essai);
        return m_reseau.telecharger(adresse, codeHttp, erreur, tailleMax);
    }

private:
    TelechargeurReglable &m_reseau;
    QDeadlineTimer m_fin;
};

QString TexteTentative(const ResultatMajIndices &r)
{
    // Echec, and any value not listed, falls through to the failure message with its reason.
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

void BrancherMajIndices(PageMaintenance *page, IndicesEnService &indices, EtatVaronel &etat,
                        CommandesDossier &commandes, Dialogues &dialogues, Telechargeur *telechargeur,
                        std::function<void()> finir)
{
    AfficherEtat(page, indices.tables);
    QObject::connect(&indices.avis, &AvisIndices::recharges, page,
                     [page, &indices] { AfficherEtat(page, indices.tables); });
    QObject::connect(page->Image1(), &QToolButton::clicked, page, [page, &indices, &etat, &dialogues, telechargeur] {
        SonBouton();
        ResultatMajIndices r;
        {
            // The inner block ends the wait cursor and destroys the network object before the
            // status is redrawn.
            const Attente attente;
            TelechargeurDiffere reseau;
            // A manual download gets far longer delays than the 3.5 s cap of the startup check.
            reseau.reglerDelais(10000, 60000);
            r = MajIndices::TelechargerIndices(telechargeur ? *telechargeur : reseau, indices, dialogues, &etat);
        }
        AfficherEtat(page, indices.tables, TexteTentative(r));
    });
    QObject::connect(page->Boutonmanuel(), &QPushButton::clicked, page, [&indices, &commandes, &dialogues, finir] {
        // La fin se fait sans la question ni la position de la fermeture :
        // le dossier vient d'être proposé à l'enregistrement.
        if (!MajIndices::MiseAJourManuelle(indices, commandes, dialogues))
            return;
        // Reached only when the manual update succeeded; an empty `finir` exits the application
        // with code 0.
        if (finir)
            finir();
        else
            QCoreApplication::exit(0);
    });
}

void VerifierIndicesAuDemarrage(bool caseCochee, IndicesEnService &indices, EtatVaronel &etat, Dialogues &dialogues,
                                Telechargeur *telechargeur)
{
    if (!caseCochee)
        return;
    // The deadline starts here and is shared by the bounded downloader and VerifierMajIndices, so
    // the whole check stays within it.
    const QDeadlineTimer fin(MajIndices::DureeMaxDemarrageMs);
    TelechargeurDiffere reseau;
    TelechargeurBorne borne(reseau, fin);
    const Attente attente;
    MajIndices::VerifierMajIndices(telechargeur ? *telechargeur : borne, indices, dialogues, &etat, fin);
}
