#pragma once
// Fichier de simulation (*.vrn) : une valeur par ligne, page de code
// Windows-1252, fins de ligne CR LF. Seul ce que l'utilisateur a saisi y est
// gardé ; tout le reste est recalculé au chargement.
#include "cases/FormatDossier.h"
#include "cases/TextesDossier.h"

#include <QString>

class EtatVaronel;



// Ce que le fichier du dossier à l'écran porte.
FormatDossier::Dossier DossierDe(const EtatVaronel &etat);

// Texte complet du fichier du dossier à l'écran, tel que SauveDossier l'écrit.
QByteArray ContenuDossier(const EtatVaronel &etat);

// Écrit le dossier à l'écran dans CheminDossier. L'écriture passe par un
// fichier temporaire remplacé d'un coup : en cas d'échec l'ancien fichier
// reste intact, l'utilisateur est prévenu et le dossier reste « modifié ».
// Vrai quand le fichier est écrit.
bool SauveDossier(EtatVaronel &etat);

enum class ResultatChargement {
    Charge,          // le dossier est à l'écran
    Illisible,       // fichier absent ou impossible à ouvrir : rien n'a changé
    PasUneSimulation, // première ligne autre que la signature : message montré, rien n'a changé
    Refuse,           // tube, périphérique ou fichier démesuré : message montré, rien n'a changé
    Endommage         // chargé en partie : le message dit les termes illisibles
};

// Charge le fichier dans la fenêtre principale, comme si l'utilisateur avait
// saisi chaque valeur ; l'échéancier est recalculé, l'onglet « 2 - Saisie des
// loyers » montré et DossierModifie effacé. Un dossier endommagé se charge
// pour ce qui se lit, puis un seul message nomme les termes illisibles.
ResultatChargement ChargerleFichier(EtatVaronel &etat, const QString &paramnomdufichier,
                                    QStringList *termesIllisibles = nullptr);
