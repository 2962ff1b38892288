// varonel-calcul [--indices FICHIER] [--json] --pdf FICHIER.pdf DOSSIER.vrn :
// le rapport du solde d'un dossier imprimé dans un fichier PDF, en plus de sa sortie.
#include "Commande.h"

using namespace Qt::StringLiterals;

namespace
{
const QCommandLineOption &OptionPdf()
{
    static const QCommandLineOption o(
        u"pdf"_s, u"imprime aussi le rapport du solde du dossier (un seul) dans ce fichier"_s,
        u"FICHIER.pdf"_s);
    return o;
}
} // namespace

Commande CommandePdf()
{
    Commande c;
    c.usage = u"[--indices FICHIER] [--json] --pdf FICHIER.pdf DOSSIER.vrn"_s;
    c.options = {OptionPdf()};
    c.acceptees = {u"indices"_s, u"json"_s, u"tables"_s, u"pdf"_s};
    c.choisie = [](const QCommandLineParser &p) { return p.isSet(OptionPdf()); };
    // Un fichier PDF ne reçoit qu'un dossier.
    c.argumentsValables = [](const QCommandLineParser &p) {
        return p.values(OptionPdf()).size() == 1 && !p.value(OptionPdf()).isEmpty() &&
               p.positionalArguments().size() == 1;
    };
    c.executer = [](const QCommandLineParser &p, const Sorties &sorties) {
        return CalculerDossiersDemandes(p, sorties, p.value(OptionPdf()));
    };
    return c;
}
