/*
 * Drives the print preview and letter windows on fixture dossiers loaded through Banc. Each dialog
 * these calls open runs its own modal loop, so a Guetteur is set up beforehand. Its timer polls
 * every 10 ms for the active modal widget of the wanted type, then stops, records that it was seen
 * and runs its action, such as reading the preview's page count and rejecting it. The tests cover
 * the schedule and balance previews, with the balance going through ChoixImpression first. They
 * also cover the revision letter window with its disabled prescribed lines, the parties entry and
 * printed PDF, a refused line, and the French print dialog.
 */
#include "BancExemple.h"
#include "CheminsTests.h"
#include "ChoixImpression.h"
#include "DialoguesEnregistres.h"
#include "FrmCourrier.h"
#include "FrmParties.h"
#include "Impression.h"
#include "LanceurTests.h"
#include "PdfEssai.h"
#include "Traduction.h"
#include "etat/EtatVaronel.h"
#include "etat/FichierDossier.h"
#include "indices/TablesIndices.h"
#include "shell/Environnement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// Agit sur la première fenêtre modale de type T dès qu'elle est montrée.
template <typename T>
struct Guetteur {
    explicit Guetteur(std::function<void(T *)> agir)
    {
        minuterie.setInterval(10);
        // The timer is the connection's context, so polling ends with the Guetteur. agir is copied
        // into the lambda and outlives the constructor argument.
        QObject::connect(&minuterie, &QTimer::timeout, &minuterie, [this, agir] {
            // Only the topmost modal widget is checked. A widget of another type, or one not yet
            // visible, leaves the timer running for the next tick.
            auto *f = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!f || !f->isVisible())
                return;
            // Stopping first makes the action run once, even when agir itself enters a further
            // modal loop where timer ticks keep being processed.
            minuterie.stop();
            // vue is set before agir, so it is already true while agir is still blocked in such a
            // loop.
            vue = true;
            agir(f);
        });
        minuterie.start();
    }
    QTimer minuterie;
    bool vue = false;
};


} // namespace

class TestApercuCourriers : public QObject
{
    Q_OBJECT
private slots:
    // L'aperçu de l'échéancier s'ouvre sur ses pages, puis se ferme sans rien imprimer.
    void apercuEcheancier()
    {
        Banc banc(u"Boulangerie-triennal.vrn"_s);
        QVERIFY(banc.charge);
        int pages = 0;
        Guetteur<QPrintPreviewDialog> apercu([&pages](QPrintPreviewDialog *d) {
            pages = d->findChild<QPrintPreviewWidget *>()->pageCount();
            d->reject();
        });
        // Returns only after the Guetteur has rejected the preview.
        ApercuEcheancier(nullptr, *banc.etat, banc.dialogues);
        QVERIFY(apercu.vue);
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        // No wait cursor may be left behind once the preview closes.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(banc.dialogues.messages.size(), 0);
    }

    // L'aperçu du solde passe d'abord par le choix du tableau, comme l'impression.
    void apercuSolde()
    {
        Banc banc(u"Martin-prescription.vrn"_s);
        QVERIFY(banc.charge);
        // Both Guetteurs poll at once and each matches only its own dialog type. The choice is
        // answered first, picking the full table with Option1(1), and the preview that follows is
        // rejected.
        Guetteur<ChoixImpression> choix([](ChoixImpression *b) {
            QTest::mouseClick(b->Option1(1), Qt::LeftButton);
            QTest::mouseClick(b->ImprimerGrille(), Qt::LeftButton);
        });
        int pages = 0;
        Guetteur<QPrintPreviewDialog> apercu([&pages](QPrintPreviewDialog *d) {
            pages = d->findChild<QPrintPreviewWidget *>()->pageCount();
            d->reject();
        });
        ApercuSolde(nullptr, *banc.etat, banc.dialogues);
        QVERIFY(choix.vue);
        QVERIFY(apercu.vue);
        // L'état complet de 58 périodes tient sur deux pages A4.
        QCOMPARE(pages, 2);
    }

    // La fenêtre du courrier de révision : les lignes de révision, celles qui ne
    // peuvent pas recevoir de lettre grisées avec leur raison, la révision par
    // défaut choisie ; les parties vides le disent, la fenêtre « Parties » les
    // remplit et la lettre imprimée les reprend.
    void courrierRevision()
    {
        Banc banc(u"Martin-prescription.vrn"_s);
        QVERIFY(banc.charge);
        PartiesDossier parties;
        // -1 asks for no particular line, so the window picks the default revision. The two
        // lambdas read and store the test's local parties, which is how entries made in FrmParties
        // become visible to the checks below.
        FrmCourrier f(*banc.etat, banc.dialogues, FrmCourrier::Revision, -1, [&parties] { return parties; },
                      [&parties](const PartiesDossier &p) { parties = p; });
        QListWidget *liste = f.ListeRevisions();
        QCOMPARE(liste->count(), 4);
        // The first three of the four items are prescribed revisions: disabled, with the reason in
        // both text and tooltip.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!(liste->item(i)->flags() & Qt::ItemIsEnabled));
            QVERIFY(liste->item(i)->text().contains(u"révision prescrite : ne peut plus être réclamée"_s));
            QVERIFY(liste->item(i)->toolTip().contains(u"est prescrite"_s));
        }
        QCOMPARE(f.ligneChoisie(), 52);
        QVERIFY(liste->item(3)->text().contains(u"700,00"_s));
        QVERIFY(liste->item(3)->text().contains(u"708,39"_s));
        QVERIFY(f.BoutonApercu()->isEnabled());
        QVERIFY(f.EtatParties()->text().startsWith(u"Parties non renseignées"_s));

        // Fields are found by object name and the dialog accepted, which must pass the entries to
        // the store lambda.
        Guetteur<FrmParties> saisie([](FrmParties *p) {
            p->findChild<QLineEdit *>(u"BailleurNom"_s)->setText(u"SCI Les Érables"_s);
            p->findChild<QPlainTextEdit *>(u"LocataireAdresse"_s)->setPlainText(u"Mme Martin\n2 rue Haute\n69001 Lyon"_s);
            p->accept();
        });
        QTest::mouseClick(f.BoutonParties(), Qt::LeftButton);
        QVERIFY(saisie.vue);
        QCOMPARE(parties.bailleurNom, u"SCI Les Érables"_s);
        QCOMPARE(parties.locataireAdresse, u"Mme Martin\n2 rue Haute\n69001 Lyon"_s);
        QCOMPARE(f.EtatParties()->text(), u"Parties du dossier reprises sur la lettre."_s);

        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(u"revision.pdf"_s);
        // Printing goes to a PDF file in the temporary directory instead of a printer dialog;
        // returning true accepts the print.
        RemplacerChoixImprimante([pdf](QPrinter &p, QWidget *) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        });
        QTest::mouseClick(f.BoutonImprimer(), Qt::LeftButton);
        // The empty function restores the normal printer choice for later tests.
        RemplacerChoixImprimante({});
        const QString texte = TexteDuPdf(pdf);
        QVERIFY2(texte.contains(u"SCI Les Érables"_s), qPrintable(texte));
        QVERIFY(texte.contains(u"2 rue Haute"_s));
        QVERIFY(texte.contains(u"Nouvel indice, 3e trimestre 2019 129,99"_s));
        QCOMPARE(banc.dialogues.messages.size(), 0);
    }

    // Une ligne refusée demandée par le bouton droit : la raison s'affiche et
    // rien ne s'imprime ; l'aperçu d'une lettre possible s'ouvre et se ferme.
    void courrierRefuseEtApercu()
    {
        Banc banc(u"Martin-prescription.vrn"_s);
        QVERIFY(banc.charge);
        FrmCourrier refuse(*banc.etat, banc.dialogues, FrmCourrier::Revision, 13, {}, {});
        QCOMPARE(refuse.ligneChoisie(), -1);
        QCOMPARE(refuse.Raison()->text(),
                 u"La révision de la ligne 14 est prescrite : elle ne peut plus être réclamée"_s);
        QVERIFY(!refuse.BoutonImprimer()->isEnabled());
        QVERIFY(!refuse.BoutonApercu()->isEnabled());

        // The balance letter needs no parties here, so empty functions are passed for both
        // providers.
        FrmCourrier solde(*banc.etat, banc.dialogues, FrmCourrier::Solde, -1, {}, {});
        int pages = 0;
        Guetteur<QPrintPreviewDialog> apercu([&pages](QPrintPreviewDialog *d) {
            pages = d->findChild<QPrintPreviewWidget *>()->pageCount();
            d->reject();
        });
        QTest::mouseClick(solde.BoutonApercu(), Qt::LeftButton);
        QVERIFY(apercu.vue);
        // La lettre, puis l'état complet.
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    }

    // La boîte d'impression parle français, y compris les textes que la
    // traduction de Qt 6.4 ne couvre pas (« Double Sided Printing »).
    void boiteDImpressionEnFrancais()
    {
        InstallerTraductionFrancaise(*QCoreApplication::instance());
        QStringList textes;
        {
            QPrinter imprimante;
            QPrintDialog boite(&imprimante);
            for (const QGroupBox *g : boite.findChildren<QGroupBox *>())
                textes << g->title();
            for (const QAbstractButton *b : boite.findChildren<QAbstractButton *>())
                textes << b->text();
            for (const QLabel *l : boite.findChildren<QLabel *>())
                textes << l->text();
        }
        // Rendre l'application telle que les autres essais l'attendent.
        for (QTranslator *t : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        // None of these English labels may appear among the collected group titles, button texts
        // and label texts.
        for (const QString &anglais : {u"Double Sided Printing"_s, u"Long side binding"_s, u"Short side binding"_s,
                                       u"Off"_s, u"Print"_s, u"Cancel"_s, u"Copies:"_s})
            QVERIFY2(!textes.contains(anglais), qPrintable(anglais));
        QVERIFY2(textes.contains(u"Impression recto verso"_s), qPrintable(textes.join(u" | "_s)));
        QVERIFY(textes.contains(u"Reliure côté long"_s));
    }
};

VARONEL_TEST(TestApercuCourriers)
#include "TestApercuCourriers.moc"
