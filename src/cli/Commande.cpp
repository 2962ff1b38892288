/*
 * Handles the arguments of varonel-calcul. ToutesLesCommandes is the registry in trial order.
 * ExecuterOutil parses against the union of all options, picks the first command whose choisie
 * accepts the arguments, checks that every option given is in its acceptees and passes its
 * argumentsValables, then runs it; any mismatch prints the usage on the error stream and returns
 * 2. The help lists the commands in reverse trial order, so the catch-all calculation command
 * comes first. PorteeEnvironnement swaps the global environment for the length of a scope.
 */
#include "Commande.h"

#include "shell/Environnement.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void Ecrire(std::FILE *f, const QByteArray &octets)
{
    std::fwrite(octets.constData(), 1, static_cast<std::size_t>(octets.size()), f);
}

// The text is encoded as UTF-8 before writing.
void Ecrire(std::FILE *f, const QString &texte)
{
    Ecrire(f, texte.toUtf8());
}

const QCommandLineOption &OptionsCommunes::Indices()
{
    // A function-local static is built once and the same object is returned on every call; options
    // are matched across commands by their names.
    static const QCommandLineOption o(u"indices"_s, u"fichier des indices (par défaut celui en service)"_s,
                                      u"FICHIER"_s);
    return o;
}

const QCommandLineOption &OptionsCommunes::Json()
{
    static const QCommandLineOption o(u"json"_s,
                                      u"une ligne JSON par dossier au lieu de la copie du solde"_s);
    return o;
}

const QCommandLineOption &OptionsCommunes::Tables()
{
    static const QCommandLineOption o(u"tables"_s, u"copie des tables des indices"_s);
    return o;
}

const QList<Commande> &ToutesLesCommandes()
{
    // Order matters: CommandeCalcul is last because its choisie accepts any arguments and would
    // otherwise shadow every other command.
    static const QList<Commande> commandes{CommandeMajIndices(), CommandeDossiers(), CommandeSeries(),
                                           CommandeLettre(),    CommandePdf(),      CommandeTables(),
                                           CommandeCalcul()};
    return commandes;
}

// The environment in service is saved before being replaced and restored by the destructor, so
// nested scopes unwind in order.
PorteeEnvironnement::PorteeEnvironnement(Environnement &environnement) : m_precedent(&Env())
{
    DefinirEnvironnement(&environnement);
}

PorteeEnvironnement::~PorteeEnvironnement()
{
    DefinirEnvironnement(m_precedent);
}

namespace
{

// L'aide commence par le calcul, la commande ordinaire : l'ordre inverse des essais.
QList<std::reference_wrapper<const Commande>> ToutesLesCommandesPourLAide()
{
    QList<std::reference_wrapper<const Commande>> commandes;
    // Prepending reverses the trial order.
    for (const Commande &c : ToutesLesCommandes())
        commandes.prepend(std::cref(c));
    return commandes;
}

const QCommandLineOption &OptionAide()
{
    static const QCommandLineOption o(QStringList{u"h"_s, u"help"_s}, u"affiche cette aide"_s);
    return o;
}

// Toutes les options, chacune une fois, dans l'ordre de l'aide.
QList<QCommandLineOption> ToutesLesOptions()
{
    // Common options come first, then each command's options in help order, deduplicated by their
    // full name list with the first kept; help comes last.
    QList<QCommandLineOption> options{OptionsCommunes::Indices(), OptionsCommunes::Json(),
                                      OptionsCommunes::Tables()};
    for (const Commande &c : ToutesLesCommandesPourLAide())
        for (const QCommandLineOption &o : c.options)
            if (std::none_of(options.cbegin(), options.cend(),
                             [&o](const QCommandLineOption &d) { return d.names() == o.names(); }))
                options.append(o);
    options.append(OptionAide());
    return options;
}

QString Libelle(const QCommandLineOption &o)
{
    QStringList noms;
    for (const QString &n : o.names())
        noms << (n.size() == 1 ? u"-"_s : u"--"_s) + n;
    QString l = noms.join(u", "_s);
    // A value name follows after a space, e.g. "--indices FICHIER".
    if (!o.valueName().isEmpty())
        l += u' ' + o.valueName();
    return l;
}

// L'usage de `premiere` en tête, puis celui des autres commandes et les options.
QString Usage(const Commande *premiere)
{
    QStringList lignes;
    if (premiere)
        lignes << premiere->usage;
    for (const Commande &c : ToutesLesCommandesPourLAide())
        if (&c != premiere)
            lignes << c.usage;
    QString texte;
    // The first line starts with "Usage : varonel-calcul ", and the following ones are indented to
    // the same column.
    for (qsizetype i = 0; i < lignes.size(); ++i)
        texte += (i == 0 ? u"Usage : varonel-calcul "_s : u"        varonel-calcul "_s) + lignes[i] + u'\n';
    texte += u"Options :\n"_s;
    const QList<QCommandLineOption> options = ToutesLesOptions();
    qsizetype largeur = 0;
    // The widest label sets the column; every description starts two spaces past it.
    for (const QCommandLineOption &o : options)
        largeur = std::max(largeur, Libelle(o).size());
    for (const QCommandLineOption &o : options)
        texte += u"  "_s + Libelle(o).leftJustified(largeur + 2) + o.description() + u'\n';
    return texte;
}

// Commande dont l'option est écrite, même quand la lecture des arguments a échoué.
const Commande *CommandeEcrite(const QStringList &arguments)
{
    // Only arguments before "--" are looked at. An argument matches "--name" or "--name=…" on each
    // option's first name, and the first command in trial order wins; with no match the result is
    // null.
    const qsizetype fin = arguments.indexOf(u"--"_s);
    const QStringList options = fin < 0 ? arguments : arguments.mid(0, fin);
    for (const Commande &c : ToutesLesCommandes())
        for (const QCommandLineOption &o : c.options)
            for (const QString &a : options)
                if (a == u"--"_s + o.names().first() || a.startsWith(u"--"_s + o.names().first() + u'='))
                    return &c;
    return nullptr;
}

} // namespace

QString TexteAide()
{
    return Usage(nullptr);
}

int ExecuterOutil(const QStringList &arguments, const Sorties &sorties)
{
    QCommandLineParser p;
    p.addOptions(ToutesLesOptions());
    // Help is honoured only when parsing succeeded; otherwise it falls through to the usage on the
    // error stream.
    const bool lus = p.parse(arguments);
    if (lus && p.isSet(OptionAide())) {
        Ecrire(sorties.sortie, TexteAide());
        std::fflush(sorties.sortie);
        return 0;
    }
    const QList<Commande> &commandes = ToutesLesCommandes();
    const Commande *choisie = nullptr;
    if (lus) {
        // The first command in trial order whose choisie accepts the parsed arguments.
        const auto c = std::find_if(commandes.cbegin(), commandes.cend(),
                                    [&p](const Commande &c) { return c.choisie(p); });
        if (c != commandes.cend())
            choisie = &*c;
    }
    bool valables = choisie != nullptr;
    // Every option given must be accepted by the chosen command: --json goes with --dossiers,
    // while --tables with --dossiers is rejected.
    if (valables)
        for (const QString &nom : p.optionNames())
            valables = valables && choisie->acceptees.contains(nom);
    // Short-circuit: argumentsValables is called only when a command was chosen.
    valables = valables && choisie->argumentsValables(p);
    if (!valables) {
        // The usage starts with the chosen command or, failing that, with the one guessed from the
        // raw arguments without the program name.
        QString texte = Usage(choisie ? choisie : CommandeEcrite(arguments.mid(1)));
        // Only the first unknown option is reported.
        if (!p.unknownOptionNames().isEmpty()) {
            const QString nom = p.unknownOptionNames().first();
            texte += u"Option inconnue : "_s + (nom.size() == 1 ? u"-"_s : u"--"_s) + nom + u'\n';
        }
        Ecrire(sorties.erreurs, texte);
        std::fflush(sorties.erreurs);
        return 2;
    }
    // Both streams are flushed, so everything a command wrote is out before the exit code is
    // returned.
    const int code = choisie->executer(p, sorties);
    std::fflush(sorties.sortie);
    std::fflush(sorties.erreurs);
    return code;
}
