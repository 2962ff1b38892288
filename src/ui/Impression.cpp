/*
 * Drives printing and print preview. Each public entry point builds a high-resolution QPrinter
 * and, for real printing, lets the user pick a printer through ChoisirImprimante, using either a
 * replaceable chooser or the system dialog. It then hands a drawing function to ImprimerSur, which
 * shows a wait cursor, wraps the printer in ImprimanteQt and reports any error still pending at
 * the end. The printer, output format and PDF file last accepted are kept in a static and offered
 * again on the next print. Previews skip the printer choice: the preview dialog runs the same
 * drawing function on each paint request.
 */
#include "Impression.h"

#include "ChoixImpression.h"
#include "DialoguesQt.h"
#include "ImprimanteQt.h"
#include "etat/ImpressionEtat.h"
#include "etat/EtatVaronel.h"
#include "shell/VaronelBas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace
{

// Function-local static holding the chooser set by RemplacerChoixImprimante for the whole session;
// while it is empty, ChoisirImprimante falls back to the system dialog.
ChoixImprimante &ChoixCourant()
{
    static ChoixImprimante choix;
    return choix;
}

// L'imprimante choisie reste proposée pendant toute la session.
struct DernierChoix {
    QString imprimante;
    QString fichier;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
};

// Session store of the last accepted choice; until the first acceptance its strings are empty and
// the format is NativeFormat, so nothing is preset.
DernierChoix &Dernier()
{
    static DernierChoix d;
    return d;
}

bool BoiteDuSysteme(QPrinter &imprimante, QWidget *parent)
{
    // The option calls below grey out page range, selection and current page in the system dialog.
    QPrintDialog boite(&imprimante, parent);
    // Le document s'imprime en entier : ne pas laisser croire qu'une plage de pages serait respectée.
    boite.setOption(QAbstractPrintDialog::PrintPageRange, false);
    boite.setOption(QAbstractPrintDialog::PrintSelection, false);
    boite.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return boite.exec() == QDialog::Accepted;
}

bool ChoisirImprimante(QPrinter &imprimante, QWidget *parent)
{
    DernierChoix &d = Dernier();
    // Une imprimante disparue depuis n'est pas reproposée.
    if (!d.imprimante.isEmpty() && QPrinterInfo::availablePrinterNames().contains(d.imprimante))
        imprimante.setPrinterName(d.imprimante);
    // The PDF file is restored only when the last output really was a named PDF; otherwise the
    // printer keeps its default output.
    if (d.format == QPrinter::PdfFormat && !d.fichier.isEmpty()) {
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(d.fichier);
    }
    const ChoixImprimante &choix = ChoixCourant();
    // A replaced chooser takes precedence over the system dialog; a false result (user gave up)
    // returns early and leaves the remembered choice untouched.
    if (!(choix ? choix(imprimante, parent) : BoiteDuSysteme(imprimante, parent)))
        return false;
    // Recorded only after acceptance, from what the dialog finally set on the printer rather than
    // what was preset.
    d.imprimante = imprimante.printerName();
    d.format = imprimante.outputFormat();
    d.fichier = imprimante.outputFileName();
    return true;
}

// Sablier pendant l'impression, toujours rendu.
class CurseurOccupe
{
public:
    // Scoped wait cursor: the destructor pops the override pushed here, on every way out of the
    // enclosing block.
    CurseurOccupe() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CurseurOccupe() { QGuiApplication::restoreOverrideCursor(); }
    CurseurOccupe(const CurseurOccupe &) = delete;
    CurseurOccupe &operator=(const CurseurOccupe &) = delete;
};

using Dessin = std::function<void(Imprimante &, const SignalerErreurImprimante &)>;

// The reporter given to `dessin` lets the drawing report errors as they happen. Once `dessin`
// returns, an error code still set on the wrapper, such as a failed end of document, is cleared
// and reported once more.
void ImprimerSur(QPrinter &imprimante, QWidget *parent, Dialogues &dialogues, const Dessin &dessin)
{
    CurseurOccupe sablier;
    ImprimanteQt p(&imprimante);
    const SignalerErreurImprimante signaler = [parent, &dialogues] {
        SignalerErreurImprimanteQt(parent, dialogues);
    };
    dessin(p, signaler);
    // La fin du document elle-même a échoué (fichier PDF impossible à écrire...) :
    // l'utilisateur ne doit pas croire l'impression faite.
    if (p.erreur() != 0) {
        p.effacerErreur();
        signaler();
    }
}

// Les courriers et documents sont mis en page pour l'A4.
void PreparerA4(QPrinter &imprimante, const QString &titre)
{
    imprimante.setDocName(titre);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    imprimante.setPageOrientation(QPageLayout::Portrait);
}

// The preview emits paintRequested whenever it needs pages, including when the user prints from
// it, and each request redraws the whole document through ImprimerSur. `dessin` is captured by
// reference, which holds because exec blocks until the dialog closes.
void Apercu(QWidget *parent, QPrinter &imprimante, Dialogues &dialogues, const Dessin &dessin)
{
    QPrintPreviewDialog apercu(&imprimante, parent);
    apercu.setWindowTitle(QStringLiteral("Aperçu avant impression"));
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu,
                     [parent, &dialogues, &dessin](QPrinter *p) { ImprimerSur(*p, parent, dialogues, dessin); });
    apercu.resize(900, 700);
    apercu.exec();
}

// Le rapport du solde choisi : le tableau affiché, ou l'état complet de toutes les périodes.
Dessin DessinSolde(EtatVaronel &etat, ChoixImpression::Choix choix)
{
    // `etat` is captured by reference, so the returned drawing must not outlive it. NonPrescrits
    // draws the displayed solde report; any other choice draws the complete state.
    return [&etat, choix](Imprimante &p, const SignalerErreurImprimante &s) {
        if (choix == ChoixImpression::NonPrescrits)
            ImprimerRapportSolde(p, etat, s);
        else
            CalculerEtatComplet(p, etat, s);
    };
}

} // namespace

void RemplacerChoixImprimante(ChoixImprimante choix)
{
    // An empty function makes the test at `choix ? ...` false again, which restores the system
    // dialog.
    ChoixCourant() = std::move(choix);
}

void SignalerErreurImprimanteQt(QWidget *parent, Dialogues &dialogues)
{
    // The message always goes through `dialogues`, with the help page anchor for printing errors;
    // `parent` plays no part.
    Q_UNUSED(parent)
    dialogues.messageAvecAide(TextesImpression::ErreurImprimante, TextesImpression::TitreErreur482, Icone::Erreur,
                              QStringLiteral("impression.html#erreur"));
}

void ImprimerSolde(QWidget *parent, EtatVaronel &etat, Dialogues &dialogues)
{
    SonBouton();
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QStringLiteral("Solde de tous comptes"));
    if (!ChoisirImprimante(imprimante, parent))
        return;
    // Asked only after a printer was accepted, so giving up on the printer skips this question.
    const ChoixImpression::Choix choix = ChoixImpression::demander(parent);
    ImprimerSur(imprimante, parent, dialogues, DessinSolde(etat, choix));
}

void ImprimerEcheancier(QWidget *parent, EtatVaronel &etat, Dialogues &dialogues)
{
    SonBouton();
    // Le loyer en cours de saisie fait partie du tableau imprimé.
    etat.ArreterSaisie();
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QStringLiteral("Tableau des loyers"));
    if (!ChoisirImprimante(imprimante, parent))
        return;
    ImprimerSur(imprimante, parent, dialogues, [&etat](Imprimante &p, const SignalerErreurImprimante &s) {
        ImprimerTableauLoyers(p, etat, s);
    });
}

void ApercuSolde(QWidget *parent, EtatVaronel &etat, Dialogues &dialogues)
{
    SonBouton();
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QStringLiteral("Solde de tous comptes"));
    // No printer choice for a preview, so the report type is asked at once.
    const ChoixImpression::Choix choix = ChoixImpression::demander(parent);
    Apercu(parent, imprimante, dialogues, DessinSolde(etat, choix));
}

void ApercuEcheancier(QWidget *parent, EtatVaronel &etat, Dialogues &dialogues)
{
    SonBouton();
    // Ends the edit in progress so the row being typed appears in the preview, as in
    // ImprimerEcheancier.
    etat.ArreterSaisie();
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QStringLiteral("Tableau des loyers"));
    Apercu(parent, imprimante, dialogues, [&etat](Imprimante &p, const SignalerErreurImprimante &s) {
        ImprimerTableauLoyers(p, etat, s);
    });
}

void ImprimerDocument(QWidget *parent, const QString &titre, Dialogues &dialogues, const DessinDocument &dessin)
{
    QPrinter imprimante(QPrinter::HighResolution);
    // A4 portrait is set before the printer dialog, so the dialog opens with it.
    PreparerA4(imprimante, titre);
    if (!ChoisirImprimante(imprimante, parent))
        return;
    ImprimerSur(imprimante, parent, dialogues, dessin);
}

void ApercuDocument(QWidget *parent, const QString &titre, Dialogues &dialogues, const DessinDocument &dessin)
{
    QPrinter imprimante(QPrinter::HighResolution);
    PreparerA4(imprimante, titre);
    Apercu(parent, imprimante, dialogues, dessin);
}
