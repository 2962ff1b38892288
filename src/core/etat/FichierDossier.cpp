#include "FichierDossier.h"

#include "shell/Commun.h"
#include "shell/Fichiers.h"
#include "shell/Dialogues.h"
#include "etat/EtatVaronel.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

using Liste = FormulaireBail::Liste;
using Groupe = FormulaireBail::Groupe;

const QString TypeHabitation = QStringLiteral("TYPE HABITATION");
const QString TypeCommercial = QStringLiteral("TYPE COMMERCIAL");
const QString Revision = QStringLiteral("REVISION");
const QString Francs = QStringLiteral("F");

// Position qu'aucune liste ne connaît : la liste garde son choix.
constexpr int HorsListe = -2;

// Forme des nombres dans les fichiers .vrn : un blanc devant un nombre positif
// ou nul, le signe devant un négatif, un blanc après ; les dossiers déjà
// enregistrés l'ont tous, et d'autres outils les lisent ligne à ligne.
QString FormeImprimee(int v)
{
    return v >= 0 ? u' ' + QString::number(v) + u' ' : QString::number(v) + u' ';
}

// Une fin de ligne dans un texte décalerait toutes les lignes suivantes du fichier.
QString SurUneLigne(const QString &texte)
{
    QString t = texte;
    t.remove(u'\r');
    t.remove(u'\n');
    return t;
}

// Entier le plus proche, moitiés vers le pair : un fichier retouché à la main
// qui porte « 2,5 » donne toujours la même position de liste.
int Arrondie(double v)
{
    if (!(v > -1e9 && v < 1e9))
        return HorsListe;
    return static_cast<int>(std::nearbyint(v));
}

int PositionLue(const std::optional<QString> &ligne)
{
    return ligne ? Arrondie(ValeurNombre(*ligne)) : HorsListe;
}

// Lecture ligne à ligne : fin de ligne LF ou CR LF, texte en Windows-1252.
class Lecteur
{
public:
    explicit Lecteur(QFile &f) : m_f(f), m_decodeur("windows-1252") {}

    std::optional<QString> lire()
    {
        if (m_fin || m_f.atEnd()) {
            m_fin = true;
            return std::nullopt;
        }
        QByteArray b = m_f.readLine();
        if (b.isEmpty()) {
            // Erreur de lecture : la suite du fichier est perdue pour ce chargement.
            m_fin = true;
            return std::nullopt;
        }
        if (b.endsWith('\n'))
            b.chop(1);
        if (b.endsWith('\r'))
            b.chop(1);
        return m_decodeur.decode(b);
    }

private:
    QFile &m_f;
    QStringDecoder m_decodeur;
    bool m_fin = false;
};

struct LignesDate {
    std::optional<QString> jour, mois, annee;
    bool presente() const { return jour || mois || annee; }
};

bool DansListe(const FormulaireBail &b, Liste k, int index, int position)
{
    return position >= -1 && position < b.elements(k, index).size();
}

// Choisir l'option déjà choisie ne déclenche rien : ni le clic sur le type
// (qui remettrait « Oui »), ni le marquage d'un échéancier à refaire.
void Selectionner(FormulaireBail &b, Groupe g, int index)
{
    if (b.option(g) != index)
        b.choisirOption(g, index);
}

void AppliquerDate(FormulaireBail &b, int index, const LignesDate &d)
{
    if (d.presente())
        b.choisirDate(index, PositionLue(d.jour), PositionLue(d.mois), PositionLue(d.annee));
}


} // namespace


// ---------------------------------------------------------------- écriture

QByteArray ContenuDossier(const EtatVaronel &etat)
{
    const FormulaireBail &b = etat.bail();
    QStringList l;
    l << TextesDossier::Signature;
    if (b.option(Groupe::TypeBail) == 0)
        l << TypeHabitation;
    else
        l << TypeCommercial + u'\t' +
                 (b.option(Groupe::OptionBailCommercial) == 0 ? QStringLiteral("0") : QStringLiteral("2"));
    const auto date = [&](int index) {
        l << FormeImprimee(b.position(Liste::Jour, index)) << FormeImprimee(b.position(Liste::Mois, index));
        if (index != 4)
            l << FormeImprimee(b.position(Liste::Annee, index));
    };
    date(0);
    date(1);
    l << FormeImprimee(b.option(Groupe::Option1)) << FormeImprimee(b.position(Liste::Trimestre))
      << FormeImprimee(b.position(Liste::Annee, 5));
    date(2);
    l << FormeImprimee(b.option(Groupe::Option2)) << FormeImprimee(b.option(Groupe::Option3));
    date(4);
    l << SurUneLigne(b.Montant()) << FormeImprimee(b.position(Liste::Monnaie));
    date(3);
    l << Revision +
             (b.option(Groupe::OptionBailHabitation) == 0 ? QStringLiteral(" OUI") : QStringLiteral(" NON"));

    const Grille &tempo = etat.GrilleTempo;
    l << FormeImprimee(tempo.lignesDonnees());
    for (int r = tempo.lignesFixes(); r < tempo.lignes(); ++r)
        l << SurUneLigne(tempo.texte(r, ColTempo::LoyerRegle))
          << SurUneLigne(tempo.texte(r, ColTempo::MonnaieRegle));
    l << SurUneLigne(etat.Totalregle) << SurUneLigne(etat.MonnaieReglee);

    QStringEncoder encodeur("windows-1252");
    return encodeur.encode(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool SauveDossier(EtatVaronel &etat)
{
    const QString chemin = etat.CheminDossier;
    const bool ancienFichier = QFileInfo(chemin).isFile();
    QString raison;
    if (chemin.isEmpty()) {
        raison = QStringLiteral("aucun nom de fichier");
    } else if (QFileInfo(chemin).isDir()) {
        raison = QStringLiteral("ce nom est celui d'un dossier du disque, pas d'un fichier");
    } else if (ancienFichier && !QFileInfo(chemin).isWritable()) {
        // Le remplacement par un nouveau fichier passerait outre la protection voulue par l'utilisateur.
        raison = QStringLiteral("le fichier existant est protégé en écriture");
    } else {
        EcrireFichierAtomique(chemin, ContenuDossier(etat), &raison);
    }
    if (raison.isEmpty())
        return true;
    etat.DossierModifie = true;
    etat.dialogues().message(TextesDossier::SauvegardeImpossible(chemin, raison, ancienFichier),
                             TextesDossier::TitreSauvegardeImpossible, Icone::Erreur);
    return false;
}

// ---------------------------------------------------------------- lecture

ResultatChargement ChargerleFichier(EtatVaronel &etat, const QString &paramnomdufichier)
{
    const QString &chemin = paramnomdufichier;
    QFile f(chemin);
    if (chemin.isEmpty() || QFileInfo(chemin).isDir() || !f.open(QIODevice::ReadOnly))
        return ResultatChargement::Illisible;
    Lecteur lecteur(f);

    const std::optional<QString> signature = lecteur.lire();
    if (!signature || *signature != TextesDossier::Signature) {
        f.close();
        etat.dialogues().message(TextesDossier::PasUneSimulation(chemin),
                                 TextesDossier::TitreLectureImpossible, Icone::Erreur);
        return ResultatChargement::PasUneSimulation;
    }

    etat.CheminDossier = chemin;
    etat.NomFichierDossier = NomFichierDe(chemin);
    etat.LabelNomdudossier = NomDossierDe(etat.NomFichierDossier);

    FormulaireBail &b = etat.bail();

    // Type de bail ; les fichiers plus anciens commencent directement par le jour de début.
    std::optional<QString> ligne = lecteur.lire();
    if (ligne && ligne->startsWith(QStringLiteral("TYPE"))) {
        if (ligne->left(15) == TypeHabitation) {
            Selectionner(b, Groupe::TypeBail, 0);
        } else {
            Selectionner(b, Groupe::TypeBail, 1);
            const qsizetype tab = ligne->indexOf(u'\t');
            const bool triennale = tab < 0 || ValeurNombre(ligne->mid(tab + 1)) != 0;
            Selectionner(b, Groupe::OptionBailCommercial, triennale ? 1 : 0);
        }
        ligne = lecteur.lire();
    } else if (ligne) {
        Selectionner(b, Groupe::TypeBail, 0);
    }

    // Lignes du bail, dans l'ordre du fichier ; une ligne absente laisse sa valeur.
    const auto suivante = [&lecteur] { return lecteur.lire(); };
    LignesDate debut{ligne, suivante(), suivante()};
    LignesDate fin{suivante(), suivante(), suivante()};
    const std::optional<QString> source = suivante(), trimestre = suivante(), anneeReference = suivante();
    LignesDate signatureBail{suivante(), suivante(), suivante()};
    const std::optional<QString> clause = suivante(), regleDate = suivante();
    LignesDate revision{suivante(), suivante(), std::nullopt};
    const std::optional<QString> montant = suivante(), monnaie = suivante();
    LignesDate instance{suivante(), suivante(), suivante()};

    // Les dates enregistrées doivent revenir telles quelles : un début placé
    // après la fin encore affichée ferait échanger les deux dates par le
    // contrôle de l'étape 1 avant que la fin du fichier soit lue. La fin
    // affichée est donc mise hors jeu le temps de poser le début ; l'échange
    // ne joue plus que sur les dates du fichier.
    const int anneeFinAffichee = b.position(Liste::Annee, 1);
    const bool finNeutralisee = debut.presente() && b.date(1).isValid();
    if (finNeutralisee)
        b.choisir(Liste::Annee, 1, -1);
    AppliquerDate(b, 0, debut);
    if (finNeutralisee) {
        const int lue = PositionLue(fin.annee);
        const int annee = fin.annee && DansListe(b, Liste::Annee, 1, lue) ? lue : anneeFinAffichee;
        b.choisirDate(1, PositionLue(fin.jour), PositionLue(fin.mois), annee);
    } else {
        AppliquerDate(b, 1, fin);
    }

    if (source)
        Selectionner(b, Groupe::Option1, PositionLue(source));
    if (trimestre)
        b.choisir(Liste::Trimestre, 0, PositionLue(trimestre));
    if (anneeReference)
        b.choisir(Liste::Annee, 5, PositionLue(anneeReference));
    AppliquerDate(b, 2, signatureBail);
    if (clause)
        Selectionner(b, Groupe::Option2, PositionLue(clause));
    if (regleDate)
        Selectionner(b, Groupe::Option3, PositionLue(regleDate));
    AppliquerDate(b, 4, revision);
    if (montant)
        b.saisirMontant(TexteMontant(ValeurNombre(*montant)));
    if (monnaie)
        b.choisir(Liste::Monnaie, 0, PositionLue(monnaie));
    AppliquerDate(b, 3, instance);
    // Contrôle de l'étape 1 sur le bail entier, une fois la dernière ligne posée.
    b.TestePassage1();

    // Les loyers réglés du dossier précédent n'ont rien à faire dans celui-ci.
    PreparerGrilleSauve(etat.grillesauve);
    etat.CalculerTableauTempo();
    if (etat.ongletCourant() != EtatVaronel::OngletLoyers)
        etat.SelectionnerOnglet(EtatVaronel::OngletLoyers);

    // La réponse « Les loyers ont-ils été révisés ? » vient après le calcul :
    // changée, elle ne fait que marquer l'échéancier à recalculer.
    ligne = lecteur.lire();
    if (ligne && ligne->left(8) == Revision) {
        Selectionner(b, Groupe::OptionBailHabitation, ligne->mid(9, 3) == QStringLiteral("OUI") ? 0 : 1);
        ligne = lecteur.lire();
    }

    // Loyers réglés ligne à ligne ; le total est refait à chaque ligne.
    Grille &tempo = etat.GrilleTempo;
    etat.Totalregle = QStringLiteral("0");
    const double nombre = ligne ? std::nearbyint(ValeurNombre(*ligne)) : 0;
    for (double i = 1; i <= nombre; ++i) {
        const std::optional<QString> regle = lecteur.lire();
        if (!regle)
            break;
        const int r = static_cast<int>(i);
        const bool existe = i < tempo.lignes();
        if (existe)
            tempo.setTexte(r, ColTempo::LoyerRegle, *regle);
        const std::optional<QString> monnaieRegle = lecteur.lire();
        if (!monnaieRegle)
            break;
        if (!existe)
            continue;
        tempo.setTexte(r, ColTempo::MonnaieRegle, *monnaieRegle);
        double montantLigne = ValeurNombre(tempo.texte(r, ColTempo::LoyerRegle));
        const bool ligneEnFrancs = tempo.texte(r, ColTempo::MonnaieRegle) == Francs;
        const bool totalEnFrancs = etat.MonnaieReglee == Francs;
        if (ligneEnFrancs && !totalEnFrancs)
            montantLigne /= TauxEuro;
        else if (!ligneEnFrancs && totalEnFrancs)
            montantLigne *= TauxEuro;
        etat.Totalregle =
            TexteMontant(Arrondi(static_cast<float>(ValeurNombre(etat.Totalregle) + montantLigne), 1, 2));
    }

    // Le total enregistré est ignoré : il vient d'être refait.
    lecteur.lire();
    if (const std::optional<QString> monnaieTotal = lecteur.lire())
        etat.MonnaieReglee = *monnaieTotal;
    f.close();

    etat.DossierModifie = false;
    emit etat.grillesModifiees();
    emit etat.libellesModifies();
    return ResultatChargement::Charge;
}

void BrancherDossiers(EtatVaronel &etat)
{
    etat.ChargerleFichier = [&etat](const QString &chemin) { ChargerleFichier(etat, chemin); };
}
