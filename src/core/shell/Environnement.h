#pragma once
// Ce que le cœur attend du monde extérieur : la date du jour, les dossiers du
// programme, le son, l'état de la connexion, l'ouverture d'une adresse, le
// lancement d'un autre programme.
// La fenêtre fournit les vrais services ; les tests les remplacent.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <QStringList>

class Environnement
{
public:
    virtual ~Environnement() = default;
    virtual QDate aujourdhui() const;
    // Dossier de l'exécutable.
    virtual QString dossierProgramme() const;
    // Installé par un paquet : le dossier de l'exécutable n'est pas modifiable
    // ou ne contient pas INDINSEE.TXT. Sinon (dossier de construction, copie sur
    // une clé) les trois dossiers ci-dessous sont celui de l'exécutable.
    virtual bool modeInstalle() const;
    // Fichiers livrés, en lecture seule : aide, son, INDINSEE.TXT d'origine.
    virtual QString dossierRessources() const;
    // Données de l'utilisateur : fichier des indices en service, Varonel.ini, mises à jour.
    virtual QString dossierDonnees() const;
    // Dossiers de simulation (*.vrn) que montre la liste des dossiers.
    virtual QString dossierDossiers() const;
    // Lance un autre programme sans l'attendre ; faux quand il n'a pas démarré.
    virtual bool demarrerProgramme(const QString &programme, const QStringList &arguments);
    virtual int nombreSortiesAudio() const { return 0; }
    virtual void jouerFichierSon(const QString &chemin) { Q_UNUSED(chemin) }
    virtual bool connexionInternet() const { return false; }
    virtual bool ouvrirSite(const QString &adresse) { Q_UNUSED(adresse) return false; }
    virtual QString dossierTemporaire() const;
    // Chemin de l'exécutable, pour l'association des fichiers *.vrn.
    virtual QString cheminExecutable() const;
    // Dossier des données de l'utilisateur (XDG_DATA_HOME) : vide quand il n'est pas
    // un chemin absolu, pour ne rien écrire à un endroit imprévu.
    virtual QString dossierDonneesUtilisateur() const;

    // Réglages de l'utilisateur (application "VARONEL"), par section et clé.
    // Clé du magasin de l'utilisateur : la section « GENERAL » y prend la casse
    // « General », la seule qui se relise d'un lancement à l'autre.
    static QString cleReglage(const QString &section, const QString &cle);
    virtual QString lireReglage(const QString &section, const QString &cle, const QString &defaut = {}) const;
    virtual void ecrireReglage(const QString &section, const QString &cle, const QString &valeur);

    // Fixés une fois au démarrage : une sortie audio existe (SonPossible) ; le
    // fichier INI d'où se lisent les réglages (FichierIni), vide avant son choix.
    bool sonPossible() const
    {
        if (!m_sonPossible)
            m_sonPossible = nombreSortiesAudio() > 0;
        return *m_sonPossible;
    }
    void fixerSonPossible(bool possible) { m_sonPossible = possible; }
    // La sortie audio sera cherchée au premier son : la demande attend le
    // serveur de son, elle n'a rien à faire sur le chemin du démarrage. Pour
    // le seul fil des fenêtres : la ligne de commande ne s'en sert pas.
    void chercherSonAuBesoin() { m_sonPossible.reset(); }
    QString fichierIni() const { return m_fichierIni; }
    void fixerFichierIni(const QString &chemin) { m_fichierIni = chemin; }

private:
    mutable std::optional<bool> m_sonPossible = false;
    QString m_fichierIni;
};

// Environnement de test : date, dossiers, réglages, sons et adresses en mémoire.
class EnvironnementMemoire : public Environnement
{
public:
    QDate date = QDate(2026, 6, 15);
    QString dossier;
    QString executable;
    QString donneesUtilisateur;
    // Vides : le dossier ci-dessus, comme une copie portable.
    QString ressources;
    QString donnees;
    QString dossiersCas;
    bool installe = false;
    bool demarrageReussi = true;
    QList<QStringList> programmesDemarres; // programme puis ses arguments
    int sortiesAudio = 0;
    mutable int demandesAudio = 0; // appels de nombreSortiesAudio
    bool connecte = false;
    QStringList sonsJoues;    // chemins des fichiers joués
    QStringList sitesOuverts; // adresses ouvertes
    QMap<QString, QString> reglages; // "SECTION/CLE" -> valeur
    QDate aujourdhui() const override { return date; }
    QString dossierProgramme() const override { return dossier; }
    bool modeInstalle() const override { return installe; }
    QString dossierRessources() const override { return ressources.isEmpty() ? dossier : ressources; }
    QString dossierDonnees() const override { return donnees.isEmpty() ? dossier : donnees; }
    QString dossierDossiers() const override { return dossiersCas.isEmpty() ? dossier : dossiersCas; }
    bool demarrerProgramme(const QString &programme, const QStringList &arguments) override
    {
        programmesDemarres.append(QStringList{programme} + arguments);
        return demarrageReussi;
    }
    QString cheminExecutable() const override { return executable; }
    QString dossierDonneesUtilisateur() const override { return donneesUtilisateur; }
    int nombreSortiesAudio() const override
    {
        ++demandesAudio;
        return sortiesAudio;
    }
    void jouerFichierSon(const QString &chemin) override { sonsJoues.append(chemin); }
    bool connexionInternet() const override { return connecte; }
    bool ouvrirSite(const QString &adresse) override
    {
        sitesOuverts.append(adresse);
        return true;
    }
    QString lireReglage(const QString &section, const QString &cle, const QString &defaut = {}) const override
    {
        return reglages.value(section + u'/' + cle, defaut);
    }
    void ecrireReglage(const QString &section, const QString &cle, const QString &valeur) override
    {
        reglages.insert(section + u'/' + cle, valeur);
    }
};

// Vrai quand le dossier peut être écrit et contient INDINSEE.TXT : tout le
// programme vit alors dans ce seul dossier.
bool DossierPortable(const QString &dossier);

// L'environnement en service ; par défaut, celui du seul QtCore.
Environnement &Env();
// Remplace l'environnement (la fenêtre au démarrage, les tests) ; nullptr rétablit celui par défaut.
void DefinirEnvironnement(Environnement *e);
