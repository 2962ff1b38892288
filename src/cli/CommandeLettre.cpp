// varonel-calcul [--indices FICHIER] --lettre revision [--ligne N] --pdf SORTIE.pdf DOSSIER.vrn
// varonel-calcul [--indices FICHIER] --lettre solde --pdf SORTIE.pdf DOSSIER.vrn
// Les courriers de la fenêtre, sans fenêtre : la lettre de révision d'une ligne
// de l'échéancier (la dernière révision commencée à la date d'instance par
// défaut), ou la lettre du solde suivie de l'état complet.
#include "CalculDossiers.h"
#include "Commande.h"

#include "cases/TextesDossier.h"
#include "etat/CourriersEtat.h"
#include "etat/EtatVaronel.h"
#include "etat/FichierDossier.h"
#include "indices/TablesIndices.h"
#include "shell/Dialogues.h"


using namespace Qt::StringLiterals;

namespace
{

// A function-local static builds the option once; CommandeLettre registers it with the parser and
// Executer queries the parser with the same object.
const QCommandLineOption &OptionLettre()
{
    static const QCommandLineOption o(u"lettre"_s, u"courrier à imprimer en PDF : revision ou solde"_s,
                                      u"revision|solde"_s);
    return o;
}

// The number is one-based; Executer subtracts one before passing it as an index into the schedule
// lines.
const QCommandLineOption &OptionLigne()
{
    static const QCommandLineOption o(
        u"ligne"_s, u"ligne de révision de l'échéancier (numéro des lignes du JSON) pour --lettre revision"_s,
        u"N"_s);
    return o;
}

// The only two values argumentsValables accepts for --lettre; Executer tests for Solde and treats
// every other accepted value as the revision letter.
const QString Revision = u"revision"_s;
const QString Solde = u"solde"_s;


// Loads the index tables, then the dossier into a fresh state, then renders one letter into the
// --pdf path. Each failure writes one line on the error output and returns 1. Success returns 0
// once EcrirePdf reports no error.
int Executer(const QCommandLineParser &p, const Sorties &sorties)
{
    EnvironnementCalcul environnement;
    // Declared before any loading, so the environment scope stays in place for every later step
    // until the function returns.
    const PorteeEnvironnement portee(environnement);
    TablesIndices tables;
    if (!ChargerTablesDemandees(p, sorties, tables))
        return 1;
    // argumentsValables demands exactly one positional argument, the dossier path.
    const QString chemin = p.positionalArguments().first();
    const QString pdf = p.value(u"pdf"_s);
    // Every failure path ends here: the reason plus a newline on the error output, and exit code
    // 1.
    const auto echec = [&sorties](const QString &raison) {
        Ecrire(sorties.erreurs, raison + u'\n');
        return 1;
    };

    // Le dossier chargé dans un état neuf, puis l'onglet du solde choisi, comme dans la fenêtre.
    DialoguesGardes dialogues;
    EtatVaronel etat(dialogues, tables);
    etat.Initialiser();
    QStringList illisibles;
    switch (ChargerleFichier(etat, chemin, &illisibles)) {
    case ResultatChargement::Illisible: return echec(TextesCalcul::Introuvable(chemin));
    case ResultatChargement::Endommage: return echec(TextesCalcul::DossierEndommage(chemin, illisibles));
    // Refuse and PasUneSimulation share one report: the first message the dialogs caught during
    // loading, or the generic one when none was raised.
    case ResultatChargement::Refuse:
    case ResultatChargement::PasUneSimulation:
        return echec(dialogues.messages.isEmpty() ? TextesDossier::PasUneSimulation(chemin)
                                                  : dialogues.messages.first());
    case ResultatChargement::Charge: break;
    }
    // Both letters need the solde tab selected, as in the window; when it cannot be, nothing is
    // printed.
    if (!etat.SelectionnerOnglet(EtatVaronel::OngletSolde))
        return echec(TextesCalcul::SoldeImpossible(chemin));

    const DonneesCourrier d = DonneesCourrierDe(etat, PartiesDuDossier(etat));
    QString erreur;
    if (p.value(OptionLettre()) == Solde) {
        const std::optional<Courrier> c = CourrierSolde(d, &erreur);
        if (!c)
            return echec(erreur);
        // Copied into locals that the printing callback captures by reference, along with the
        // letter and its data.
        const Grille solde = etat.GrilleSolde;
        const QString resume = etat.Resume;
        erreur = EcrirePdf(pdf, c->titre, [&](Imprimante &imprimante, const SignalerErreurImprimante &s) {
            ImprimerLettreSolde(imprimante, *c, d, solde, resume, s);
        });
        return erreur.isEmpty() ? 0 : echec(erreur);
    }

    // An explicit --ligne replaces this default. Example: --ligne 3 gives index 2, while --ligne
    // abc fails toInt and is reported with the given text.
    int indice = RevisionParDefaut(d.lignes, d.bail.DateInstance);
    if (p.isSet(OptionLigne())) {
        bool nombre = false;
        indice = p.value(OptionLigne()).toInt(&nombre) - 1;
        if (!nombre)
            return echec(u"La ligne "_s + p.value(OptionLigne()) + u" n'est pas un numéro de ligne"_s);
    } else if (indice < 0) {
        return echec(TextesCourriers::AucuneRevision());
    }
    const std::optional<Courrier> c = CourrierRevision(d, indice, &erreur);
    if (!c)
        return echec(erreur);
    erreur = EcrirePdf(pdf, c->titre, [&c](Imprimante &imprimante, const SignalerErreurImprimante &s) {
        ImprimerLettre(imprimante, *c, s);
    });
    return erreur.isEmpty() ? 0 : echec(erreur);
}

} // namespace

// Chosen whenever --lettre is set; argumentsValables then checks the whole combination of options.
Commande CommandeLettre()
{
    Commande c;
    c.usage = u"[--indices FICHIER] --lettre revision|solde [--ligne N] --pdf FICHIER.pdf DOSSIER.vrn"_s;
    c.options = {OptionLettre(), OptionLigne()};
    c.acceptees = {u"indices"_s, u"lettre"_s, u"ligne"_s, u"pdf"_s};
    c.choisie = [](const QCommandLineParser &p) { return p.isSet(OptionLettre()); };
    // Valid means: --lettre once, as revision or solde; --pdf once and non-empty; --ligne at most
    // once and only with revision; one dossier path. Example: --lettre solde --ligne 2 fails
    // because the allowed --ligne count is 0.
    c.argumentsValables = [](const QCommandLineParser &p) {
        const QString lettre = p.value(OptionLettre());
        return p.values(OptionLettre()).size() == 1 && (lettre == Revision || lettre == Solde) &&
               p.values(u"pdf"_s).size() == 1 && !p.value(u"pdf"_s).isEmpty() &&
               p.values(OptionLigne()).size() <= (lettre == Revision ? 1 : 0) &&
               p.positionalArguments().size() == 1;
    };
    c.executer = Executer;
    return c;
}
