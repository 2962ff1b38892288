#pragma once
// Les commandes de varonel-calcul. Chacune vit dans son fichier et se décrit
// ici : l'option qui la choisit, les options qu'elle accepte, sa ligne d'usage
// et ce qu'elle fait. Ajouter une commande : un fichier qui rend sa Commande,
// et une ligne dans ToutesLesCommandes() (Commande.cpp).
#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

class Environnement;
class TablesIndices;

struct Sorties {
    std::FILE *sortie = stdout;
    std::FILE *erreurs = stderr;
    // Fils de calcul d'une liste de dossiers ; 0 : autant que de cœurs.
    int fils = 0;
};

void Ecrire(std::FILE *f, const QByteArray &octets);
void Ecrire(std::FILE *f, const QString &texte);

// Options que plusieurs commandes partagent.
namespace OptionsCommunes
{
const QCommandLineOption &Indices();
const QCommandLineOption &Json();
const QCommandLineOption &Tables();
} // namespace OptionsCommunes

struct Commande {
    // « --mettre-a-jour-indices [--indices FICHIER] ... », sans le nom du programme.
    QString usage;
    // Les options que la commande déclare ; l'aide les liste toutes.
    QList<QCommandLineOption> options;
    // Noms (sans « -- ») de toutes les options qu'elle accepte, les siennes comprises.
    QStringList acceptees;
    // Vrai quand les arguments lus demandent cette commande.
    std::function<bool(const QCommandLineParser &)> choisie;
    // Vrai quand les arguments lui conviennent (nombre de dossiers, valeurs non vides...).
    std::function<bool(const QCommandLineParser &)> argumentsValables;
    // Rend le code de sortie : 0, ou 1 avec la raison sur la sortie d'erreur.
    std::function<int(const QCommandLineParser &, const Sorties &)> executer;
};

// Dans l'ordre où elles sont essayées : la première choisie l'emporte.
const QList<Commande> &ToutesLesCommandes();

Commande CommandeMajIndices();
Commande CommandeDossiers();
Commande CommandePdf();
Commande CommandeLettre();
Commande CommandeTables();
Commande CommandeSeries();
Commande CommandeCalcul();

// Tout l'outil : lit les arguments (le nom du programme en tête) et rend le
// code de sortie ; 2 pour des arguments faux, avec l'usage sur la sortie d'erreur.
int ExecuterOutil(const QStringList &arguments, const Sorties &sorties);
QString TexteAide();
// L'outil sur des arguments sans le nom du programme, les dossiers calculés
// sur `fils` fils : le chemin de varonel-calcul, pour les essais et les mesures.
int ExecuterCalcul(const QStringList &arguments, std::FILE *sortie, std::FILE *erreurs, int fils = 0);

// Le temps d'une commande, un environnement remplace celui en service ; il
// est rendu à la sortie de la portée, quel que soit le chemin pris.
class PorteeEnvironnement
{
public:
    explicit PorteeEnvironnement(Environnement &environnement);
    ~PorteeEnvironnement();
    PorteeEnvironnement(const PorteeEnvironnement &) = delete;
    PorteeEnvironnement &operator=(const PorteeEnvironnement &) = delete;

private:
    Environnement *m_precedent;
};

// Tables des indices de --indices (ou du fichier en service), avec le second
// fichier qui va avec ; faux quand elles ne se lisent pas ou ne portent aucun
// indice, la raison étant écrite sur la sortie d'erreur.
bool ChargerTablesDemandees(const QCommandLineParser &p, const Sorties &sorties, TablesIndices &tables);
void EcrireTables(const TablesIndices &tables, const Sorties &sorties);

// Calcule les dossiers nommés, avec --tables en tête quand il est demandé ;
// `pdf` : le rapport du solde du seul dossier est aussi imprimé dans ce fichier.
int CalculerDossiersDemandes(const QCommandLineParser &p, const Sorties &sorties, const QString &pdf = {});
