#pragma once
// Ce que le cœur attend du monde extérieur : la date du jour, le dossier du
// programme, le son, l'état de la connexion, l'ouverture d'une adresse.
// La fenêtre fournit les vrais services ; les tests les remplacent.
#include <QDate>
#include <QMap>
#include <QString>

class Environnement
{
public:
    virtual ~Environnement() = default;
    virtual QDate aujourdhui() const;
    virtual QString dossierProgramme() const;
    virtual int nombreSortiesAudio() const { return 0; }
    virtual void jouerFichierSon(const QString &chemin) { Q_UNUSED(chemin) }
    virtual bool connexionInternet() const { return false; }
    virtual bool ouvrirSite(const QString &adresse) { Q_UNUSED(adresse) return false; }
    virtual QString dossierTemporaire() const;

    // Réglages de l'utilisateur (application "VARONEL"), par section et clé.
    virtual QString lireReglage(const QString &section, const QString &cle, const QString &defaut = {}) const;
    virtual void ecrireReglage(const QString &section, const QString &cle, const QString &valeur);
};

// Environnement de test : date, dossier et réglages en mémoire.
class EnvironnementMemoire : public Environnement
{
public:
    QDate date = QDate(2026, 6, 15);
    QString dossier;
    QMap<QString, QString> reglages; // "SECTION/CLE" -> valeur
    QDate aujourdhui() const override { return date; }
    QString dossierProgramme() const override { return dossier; }
    QString lireReglage(const QString &section, const QString &cle, const QString &defaut = {}) const override
    {
        return reglages.value(section + u'/' + cle, defaut);
    }
    void ecrireReglage(const QString &section, const QString &cle, const QString &valeur) override
    {
        reglages.insert(section + u'/' + cle, valeur);
    }
};

// L'environnement en service ; par défaut, celui du seul QtCore.
Environnement &Env();
// Remplace l'environnement (la fenêtre au démarrage, les tests) ; nullptr rétablit celui par défaut.
void DefinirEnvironnement(Environnement *e);
