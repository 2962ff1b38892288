#pragma once
// Mise à jour du programme par lui-même : recherche d'une nouvelle version à
// l'emplacement de publication, téléchargement, contrôle de la signature de
// l'éditeur, lancement de la copie téléchargée avec "/U" ; puis, dans cette copie,
// le remplacement du programme ; au démarrage suivant, le retrait de la copie.
// Aucune fenêtre ici : le libellé du bouton, le pointeur et la question
// d'enregistrement passent par des fonctions que la fenêtre branche.
#include <QString>

#include <functional>

class Telechargeur;

// Bornes de toutes les attentes et reprises.
struct BornesMaj
{
    int attenteInstancesMs = 30000; // "/U" : fin des autres instances
    int attenteResteMs = 10000;     // démarrage : fin de la copie "/U" avant de la retirer
    int intervalleMs = 200;         // entre deux regards sur les autres instances
    int essaisCopie = 10;           // "/U" : copie sur le programme
    int essaisDemarrage = 5;        // "/U" : lancement du programme
    int essaisSuppression = 10;     // démarrage : retrait de la copie
    int pauseEssaiMs = 500;         // entre deux essais
};

class MiseAJourAppli
{
public:
    explicit MiseAJourAppli(Telechargeur &telechargeur);

    static const QString LibelleBouton;   // "Rechercher une nouvelle version"
    static const QString LibelleRecherche; // "Recherche en cours"
    static const QString LibelleExecutable; // "Lecture de l'exécutable"
    static const QString LibelleAide;     // "Lecture de l'aide"

    // Fichiers publiés sous l'emplacement, chacun avec sa signature "<nom>.minisig".
    static const QString FichierVersion;  // "Varonel.maj"
    static const QString ListeAide;       // "aide.lst" : un nom de page d'aide par ligne
    static const QString DossierAide;     // "aide/"
    static const QString SuffixeSignature; // ".minisig"
    // Champ du commentaire signé qui nomme le fichier signé, relatif à l'emplacement
    // ("fichier:aide/index.html") : exigé pour chaque fichier.
    static const QString ChampFichier;    // "fichier"
    static constexpr qint64 TailleMaxExecutable = 256 * 1024 * 1024;
    static constexpr qint64 TailleMaxAide = 16 * 1024 * 1024;
    static constexpr int NombreMaxPagesAide = 200;

    // Emplacement de publication : la clé "MAJ"/"EMPLACEMENT" de Varonel.ini (le miroir
    // d'un organisme) quand elle est écrite, sinon celui de la construction.
    static QString EmplacementMaj();

    QString emplacement;     // par défaut EmplacementMaj()
    QString cle;             // par défaut la clé de la construction
    QString versionCourante; // par défaut celle du programme

    std::function<void(const QString &)> AfficherLibelle; // libellé du bouton, repeint aussitôt
    std::function<void(bool)> PointeurOccupe;
    // Propose d'enregistrer le dossier avant la fin du programme ; faux : ne pas finir.
    std::function<bool()> TesteDossier;

    // Une recherche peut avoir lieu : emplacement écrit, clé lisible, programme
    // qui n'est pas installé par un paquet (son gestionnaire fait les mises à jour).
    bool possible() const;
    // L'emplacement est une adresse web (sinon un dossier).
    static bool EstAdresseWeb(const QString &emplacement);

    enum class Issue {
        Impossible,    // rien à faire (voir possible()), ou pas de connexion
        PasDeVersion,  // fichier de version absent, vide ou mal signé
        AJour,         // version publiée pas plus grande que la courante
        Refusee,       // exécutable absent, vide, mal signé ou impossible à écrire
        Abandonnee,    // l'enregistrement du dossier a manqué, ou la copie n'a pas démarré
        Lancee         // la copie "/U" tourne : le programme doit finir tout de suite
    };
    // Recherche et installation ; aucun message dans aucun cas.
    Issue RechercherVersion();

    // Fin d'une mise à jour, dans la copie lancée avec "/U" : attend la fin des autres
    // instances, copie cette copie sur le programme et le lance.
    enum class Fin { Remplace, CopieImpossible, NomInattendu };
    struct ResultatFin
    {
        Fin fin = Fin::NomInattendu;
        bool relance = false;          // un programme a été lancé
        bool attenteDepassee = false;  // une autre instance tournait encore à la borne
    };
    static ResultatFin FinirMiseAJour(const BornesMaj &bornes = {});

    // Démarrage normal : retire la copie laissée par une mise à jour.
    enum class Reste { Aucun, Supprime, Garde };
    static Reste SupprimerReste(const BornesMaj &bornes = {});

    // Message de la copie "/U" quand une borne a été atteinte ; vide sinon.
    static QString MessageFin(const ResultatFin &r);

private:
    Issue rechercher();
    Issue installer(const QString &version);
    void installerAide();
    QByteArray lire(const QString &nom, qint64 tailleMax, bool *ok);
    QByteArray lireSigne(const QString &nom, qint64 tailleMax, bool *ok, QString *commentaire = nullptr);
    void afficher(const QString &libelle);

    Telechargeur &m_telechargeur;
    QString m_base;
    bool m_web = false;
};
