#include "FichierDossier.h"

#include "cases/FormatDossier.h"
#include "schedule/TotalRegle.h"
#include "shell/Monnaies.h"
#include "shell/Commun.h"
#include "shell/Fichiers.h"
#include "shell/Dialogues.h"
#include "etat/EtatVaronel.h"

#include <QFileInfo>
#include <QStringList>

namespace
{

using Liste = FormulaireBail::Liste;
using Groupe = FormulaireBail::Groupe;
using namespace FormatDossier;

// Position à appliquer : une ligne absente ou illisible laisse la liste telle quelle.
int PositionLue(const Nombre &n)
{
    return n.present && n.lisible ? n.valeur : HorsListe;
}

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

void AppliquerDate(FormulaireBail &b, int index, const Date &d)
{
    if (d.presente())
        b.choisirDate(index, PositionLue(d.jour), PositionLue(d.mois), PositionLue(d.annee));
}

Nombre Position(const FormulaireBail &b, Liste k, int index = 0)
{
    return Nombre::de(b.position(k, index));
}

Date DateDe(const FormulaireBail &b, int index)
{
    return {Position(b, Liste::Jour, index), Position(b, Liste::Mois, index),
            index == RevisionConvenue ? Nombre() : Position(b, Liste::Annee, index)};
}

Listes ListesDe(const FormulaireBail &b)
{
    Listes l;
    l.jours = static_cast<int>(b.elements(Liste::Jour, 0).size());
    l.mois = static_cast<int>(b.elements(Liste::Mois, 0).size());
    l.annees = static_cast<int>(b.elements(Liste::Annee, 0).size());
    l.anneesReference = static_cast<int>(b.elements(Liste::Annee, 5).size());
    l.trimestres = static_cast<int>(b.elements(Liste::Trimestre, 0).size());
    l.monnaies = static_cast<int>(b.elements(Liste::Monnaie, 0).size());
    return l;
}

} // namespace


// ---------------------------------------------------------------- écriture

FormatDossier::Dossier DossierDe(const EtatVaronel &etat)
{
    const FormulaireBail &b = etat.bail();
    Dossier d;
    d.ligneType = true;
    d.type = b.option(Groupe::TypeBail) == 0 ? Dossier::Type::Habitation : Dossier::Type::Commercial;
    d.triennale = b.option(Groupe::OptionBailCommercial) != 0;
    for (int i = 0; i <= 4; ++i)
        d.dates[static_cast<std::size_t>(i)] = DateDe(b, i);
    d.source = Nombre::de(b.option(Groupe::Option1));
    d.trimestre = Position(b, Liste::Trimestre);
    d.anneeReference = Position(b, Liste::Annee, 5);
    d.clause = Nombre::de(b.option(Groupe::Option2));
    d.regleDate = Nombre::de(b.option(Groupe::Option3));
    d.montant = b.Montant();
    d.monnaie = Position(b, Liste::Monnaie);
    d.ligneRevision = true;
    d.revise = b.option(Groupe::OptionBailHabitation) == 0;

    const Grille &tempo = etat.GrilleTempo;
    d.nombreLignes = tempo.lignesDonnees();
    for (int r = tempo.lignesFixes(); r < tempo.lignes(); ++r)
        d.lignes.append({tempo.texte(r, ColTempo::LoyerRegle), tempo.texte(r, ColTempo::MonnaieRegle)});
    d.total = etat.Totalregle;
    d.monnaieTotal = etat.MonnaieReglee;
    // Tous les termes et toutes les parties à chaque sauvegarde, puis ce
    // qu'un autre outil avait écrit.
    d.termes.present = true;
    d.termes.loi = b.termes();
    d.termes.parties = etat.parties();
    d.termes.autres = etat.LignesInconnues;
    return d;
}

QByteArray ContenuDossier(const EtatVaronel &etat)
{
    return FormatDossier::Ecrire(DossierDe(etat));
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

ResultatChargement ChargerleFichier(EtatVaronel &etat, const QString &paramnomdufichier,
                                    QStringList *termesIllisibles)
{
    const QString &chemin = paramnomdufichier;
    if (chemin.isEmpty())
        return ResultatChargement::Illisible;
    QByteArray octets;
    switch (const Lecture lecture = LireFichierBorne(chemin, TailleMaximale, octets)) {
    case Lecture::Lu:
        break;
    case Lecture::PasUnFichier:
        // Un dossier du disque n'est pas ouvert, sans message ; un tube ou un
        // périphérique est refusé en le disant.
        if (QFileInfo(chemin).isDir())
            return ResultatChargement::Illisible;
        [[fallthrough]];
    case Lecture::TropGrand:
        etat.dialogues().message(TextesDossier::FichierRefuse(chemin, RaisonLecture(lecture)),
                                 TextesDossier::TitreLectureImpossible, Icone::Erreur);
        return ResultatChargement::Refuse;
    case Lecture::Absent:
    case Lecture::Illisible:
        return ResultatChargement::Illisible;
    }

    Dossier d;
    if (!FormatDossier::Lire(octets, d)) {
        etat.dialogues().message(TextesDossier::PasUneSimulation(chemin),
                                 TextesDossier::TitreLectureImpossible, Icone::Erreur);
        return ResultatChargement::PasUneSimulation;
    }
    octets.clear();

    etat.CheminDossier = chemin;
    etat.NomFichierDossier = NomFichierDe(chemin);
    etat.LabelNomdudossier = NomDossierDe(etat.NomFichierDossier);

    FormulaireBail &b = etat.bail();
    // Ce qui ne se lit pas est dit une fois, après le chargement de ce qui se lit.
    const QStringList illisibles = TermesIllisibles(d, ListesDe(b));

    if (d.type == Dossier::Type::Habitation) {
        Selectionner(b, Groupe::TypeBail, 0);
    } else if (d.type == Dossier::Type::Commercial) {
        Selectionner(b, Groupe::TypeBail, 1);
        Selectionner(b, Groupe::OptionBailCommercial, d.triennale ? 1 : 0);
    }

    const Date &debut = d.dates[Debut];
    const Date &fin = d.dates[Fin];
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
        const int annee = fin.annee.present && DansListe(b, Liste::Annee, 1, lue) ? lue : anneeFinAffichee;
        b.choisirDate(1, PositionLue(fin.jour), PositionLue(fin.mois), annee);
    } else {
        AppliquerDate(b, 1, fin);
    }

    if (d.source.present)
        Selectionner(b, Groupe::Option1, PositionLue(d.source));
    if (d.trimestre.present)
        b.choisir(Liste::Trimestre, 0, PositionLue(d.trimestre));
    if (d.anneeReference.present)
        b.choisir(Liste::Annee, 5, PositionLue(d.anneeReference));
    AppliquerDate(b, 2, d.dates[Signature]);
    if (d.clause.present)
        Selectionner(b, Groupe::Option2, PositionLue(d.clause));
    if (d.regleDate.present)
        Selectionner(b, Groupe::Option3, PositionLue(d.regleDate));
    AppliquerDate(b, 4, d.dates[RevisionConvenue]);
    // Un montant plus long que la zone de saisie, ou qu'aucun loyer ne peut
    // être, n'est pas posé.
    if (d.montant && d.montantLisible && d.montant->size() <= LongueurMaximaleMontant) {
        const double montant = ValeurNombre(*d.montant);
        if (MontantAdmis(montant))
            b.saisirMontant(TexteMontant(montant));
    }
    if (d.monnaie.present)
        b.choisir(Liste::Monnaie, 0, PositionLue(d.monnaie));
    AppliquerDate(b, 3, d.dates[Instance]);
    // Un dossier qui ne dit rien des termes du droit en vigueur se calcule
    // comme il l'a toujours été ; ils passent avant le calcul de l'échéancier.
    b.definirTermes(TermesAppliques(d.termes, b.termes()));
    etat.definirParties(PartiesAppliquees(d.termes, etat.parties()));
    etat.LignesInconnues = d.termes.autres;
    // Contrôle de l'étape 1 sur le bail entier, une fois la dernière ligne posée.
    b.TestePassage1();

    // La réponse « Les loyers ont-ils été révisés ? » se lit après le calcul ;
    // quand elle change celle de l'écran, l'échéancier montré doit être celui
    // de la réponse du dossier, comme refait aussitôt (date d'instance relevée,
    // loyers réglés remis à leur période). Elle ne change que les montants,
    // jamais les périodes : elle est donc posée avant l'unique calcul, et la fin
    // du chargement laisse la table, le total réglé et sa monnaie tels que ce
    // second calcul les laisserait.
    const bool reviseChange = d.revise && b.option(Groupe::OptionBailHabitation) != (*d.revise ? 0 : 1);
    if (reviseChange) {
        Selectionner(b, Groupe::OptionBailHabitation, *d.revise ? 0 : 1);
        b.releverDateInstance();
    }

    // Les loyers réglés du dossier précédent n'ont rien à faire dans celui-ci.
    PreparerGrilleSauve(etat.grillesauve);
    etat.CalculerTableauTempo();
    if (etat.ongletCourant() != EtatVaronel::OngletLoyers)
        etat.SelectionnerOnglet(EtatVaronel::OngletLoyers);

    // Loyers réglés ligne à ligne ; le total se cumule ligne après ligne.
    Grille &tempo = etat.GrilleTempo;
    QList<LoyerRegle> regles;
    for (qsizetype i = 0; i < d.lignes.size(); ++i) {
        const LigneReglee &l = d.lignes[i];
        const int r = static_cast<int>(i) + 1;
        if (r >= tempo.lignes() || !LigneAdmise(l))
            continue;
        tempo.setTexte(r, ColTempo::LoyerRegle, l.montant);
        if (!l.monnaie)
            break;
        tempo.setTexte(r, ColTempo::MonnaieRegle, *l.monnaie);
        regles.append({ValeurNombre(l.montant), *l.monnaie});
    }
    if (reviseChange) {
        // Ce que le second calcul laisserait : une période sans loyer réglé
        // reprend la monnaie du loyer dû, le total réglé est celui du calcul
        // (cumul par monnaie, et rien quand il est nul), sa monnaie celle de la
        // dernière période, la sauvegarde celle de la table refaite.
        const LignesEcheancier &lignes = etat.DernierEcheancier.lignes;
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            const int r = tempo.lignesFixes() + static_cast<int>(i);
            if (tempo.texte(r, ColTempo::LoyerRegle).isEmpty())
                tempo.setTexte(r, ColTempo::MonnaieRegle, Monnaies::Symbole(lignes[i].monnaieDu));
        }
        QList<LoyerRegle> calcul;
        calcul.reserve(lignes.size());
        for (const LigneEcheancier &l : etat.LignesAJour())
            calcul.append({l.regle, l.monnaieRegle});
        const double total = TotalRegle(calcul, etat.MonnaieReglee, CumulRegle::ParMonnaie);
        etat.Totalregle = total != 0 ? TexteMontant(total) : QString();
        sauvegarderlesdonnees(tempo, etat.grillesauve);
    } else {
        etat.Totalregle = regles.isEmpty()
                              ? QStringLiteral("0")
                              : TexteMontant(TotalRegle(regles, etat.MonnaieReglee, CumulRegle::ArrondiParLigne));
        // Le total enregistré est ignoré : il vient d'être refait.
        if (d.monnaieTotal)
            etat.MonnaieReglee = *d.monnaieTotal;
    }

    etat.DossierModifie = false;
    emit etat.grillesModifiees();
    emit etat.libellesModifies();
    if (termesIllisibles)
        *termesIllisibles = illisibles;
    if (illisibles.isEmpty())
        return ResultatChargement::Charge;
    etat.dialogues().message(TextesDossier::DossierEndommage(chemin, illisibles),
                             TextesDossier::TitreDossierEndommage, Icone::Exclamation);
    return ResultatChargement::Endommage;
}
