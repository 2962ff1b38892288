#pragma once
// Termes d'un dossier venus des lois postérieures aux règles d'origine :
// indice d'un bail commercial, locataire PME, baisses, zone d'un logement,
// classe énergétique, date de conclusion, transitions des prescriptions.
// Les valeurs par défaut sont celles d'un fichier qui n'en dit rien : elles
// redonnent exactement les calculs d'avant ces termes.
#include <QDate>
#include <QString>

enum class IndiceCommercial { Icc, Ilc, Ilat };
enum class ZoneLogement { Metropole, Corse, OutreMer };

struct TermesLoi
{
    IndiceCommercial indice = IndiceCommercial::Icc;
    bool pme = false;
    // Bail commercial à clause « augmenté » : le loyer suit aussi l'indice à la baisse.
    bool baisses = false;
    ZoneLogement zone = ZoneLogement::Metropole;
    // Classe énergétique, 'A' à 'G' ; nulle : non renseignée.
    QChar dpe;
    // Conclusion ou dernier renouvellement du contrat ; nulle : la date de début du bail.
    QDate conclusion;
    bool transitions = false;

    // Un dossier neuf part du droit en vigueur.
    static TermesLoi NouveauDossier()
    {
        TermesLoi t;
        t.baisses = true;
        t.transitions = true;
        return t;
    }

    bool operator==(const TermesLoi &) const = default;
};

// Les parties et le lieu, pour les courriers ; tout est facultatif.
struct PartiesDossier
{
    QString bailleurNom, bailleurAdresse;
    QString locataireNom, locataireAdresse;
    QString adresseLocal;
    QString lieuRedaction;

    bool vide() const
    {
        return bailleurNom.isEmpty() && bailleurAdresse.isEmpty() && locataireNom.isEmpty() &&
               locataireAdresse.isEmpty() && adresseLocal.isEmpty() && lieuRedaction.isEmpty();
    }
    bool operator==(const PartiesDossier &) const = default;
};
