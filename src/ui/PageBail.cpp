/*
 * Builds the first tab of the lease form and keeps it in step with a FormulaireBail held by
 * reference. Each user action is passed straight to the form (choisirOption, choisir,
 * saisirMontant, definirTermes). The form's changement signal then calls rafraichir, which
 * rewrites every widget from the form with signals blocked, so a refresh never loops back into the
 * form. A choice made in a date list while the user types to search it is held in m_attente. That
 * pending choice is committed when typing pauses, on Return or Enter, on focus loss, on a calendar
 * click or on a choice in another list. The event filter drives this delay and also makes wrapped
 * labels clickable and screens keys in the amount field.
 */
#include "PageBail.h"

#include "Apparence.h"
#include "shell/VaronelBas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using Liste = FormulaireBail::Liste;
using Groupe = FormulaireBail::Groupe;
using Terme = FormulaireBail::Terme;

namespace {
// Shared tooltip, set on both the lease-type frame and the instance-date frame.
const QString BullePrescriptions = QStringLiteral("Element utile au calcul des prescriptions");

// La zone du montant n'admet que ce que le formulaire admet.
class ValidateurMontant : public QValidator
{
public:
    using QValidator::QValidator;
    // Judges the whole text and ignores the cursor. It never answers Intermediate, so any
    // keystroke that would leave text the form does not accept is refused outright.
    State validate(QString &texte, int &) const override
    {
        return FormulaireBail::MontantSaisissable(texte) ? Acceptable : Invalid;
    }
};
}

// The chosen date is shown day first; for example, 5 March 2024 gives "05/03/2024".
QString PageBail::TexteNoteInstance(const QDate &choisie)
{
    return QStringLiteral("Relevée à la date de fin de location (date choisie : %1)")
        .arg(choisie.toString(QStringLiteral("dd/MM/yyyy")));
}

PageBail::PageBail(FormulaireBail &formulaire, QWidget *parent)
    : QWidget(parent), m_formulaire(formulaire)
{
    // Each choice typed into a date list restarts this single-shot timer. When it expires, the
    // pending choice is committed. Its interval is the platform's keyboard input interval, the
    // same pause that ends a combo's type-ahead search.
    m_finFrappe = new QTimer(this);
    m_finFrappe->setSingleShot(true);
    m_finFrappe->setInterval(QApplication::keyboardInputInterval());
    connect(m_finFrappe, &QTimer::timeout, this, &PageBail::validerChoixEnAttente);

    // One QButtonGroup per Groupe value, with the array index cast back to Groupe. The clicked
    // button's id goes unchanged to the form. The groups must exist before option() is called,
    // because option() adds buttons to them.
    for (std::size_t g = 0; g < m_groupes.size(); ++g) {
        m_groupes[g] = new QButtonGroup(this);
        connect(m_groupes[g], &QButtonGroup::idClicked, this,
                [this, g](int id) { m_formulaire.choisirOption(static_cast<Groupe>(g), id); });
    }

    // --- Colonne de gauche
    auto *typeBail = Cadre(QStringLiteral("Type de bail"), this);
    typeBail->setToolTip(BullePrescriptions);
    {
        auto *l = new QHBoxLayout(typeBail);
        l->addWidget(option(Groupe::TypeBail, 0, QStringLiteral("Bail d'habitation")));
        l->addWidget(option(Groupe::TypeBail, 1, QStringLiteral("Bail commercial")));
        l->addStretch();
    }

    auto *duree = Cadre(QStringLiteral("Durée de location"), this);
    {
        auto *l = new QGridLayout(duree);
        l->addWidget(new Libelle(QStringLiteral("Date de début de location (incluse dans la période)")), 0, 0);
        // Date rows are indexed 0 start, 1 end, 2 signature, 3 simulation and 4 agreed revision
        // date. Only row 4 is built without a year and without a calendar button.
        l->addWidget(ligneDate(0, true, true), 1, 0);
        l->addWidget(new Libelle(QStringLiteral("Date de fin de location (incluse dans la période)")), 2, 0);
        l->addWidget(ligneDate(1, true, true), 3, 0);
    }

    auto *reference = Cadre(QStringLiteral("Trimestre de référence"), this);
    {
        auto *l = new QGridLayout(reference);
        l->addWidget(option(Groupe::Option1, 0, QStringLiteral("mentionné sur le bail :")), 0, 0);
        auto *ligne = new QHBoxLayout;
        // Slot 5 of m_annee holds the year of the reference quarter rather than a date row. This
        // is why the tab order and rafraichir name index 5 separately.
        m_trimestre = liste(Liste::Trimestre, 0);
        m_trimestre->setMinimumWidth(130);
        m_annee[5] = liste(Liste::Annee, 5);
        ligne->addWidget(m_trimestre);
        ligne->addWidget(m_annee[5]);
        ligne->addStretch();
        l->addLayout(ligne, 0, 1);
        l->addWidget(option(Groupe::Option1, 1, QStringLiteral("date de signature du bail")), 1, 0);
        l->addWidget(ligneDate(2, true, true), 1, 1);
        l->setColumnStretch(1, 1);
    }

    auto *instance = Cadre(QStringLiteral("Date d'introduction de l'instance"), this);
    instance->setToolTip(BullePrescriptions);
    {
        auto *l = new QVBoxLayout(instance);
        auto *ligne = new QHBoxLayout;
        ligne->addWidget(new Libelle(QStringLiteral("ou     date de la simulation")));
        ligne->addWidget(ligneDate(3, true, true));
        ligne->addStretch();
        l->addLayout(ligne);
        // La date relevée par la fin ne change plus en silence : une note le dit.
        m_noteInstance = new QLabel(instance);
        m_noteInstance->setObjectName(QStringLiteral("NoteInstance"));
        m_noteInstance->setStyleSheet(QStringLiteral("color: #8a4b00; font-style: italic;"));
        QSizePolicy garde = m_noteInstance->sizePolicy();
        // Space is kept while the note is hidden, so the frame does not change height when the
        // note appears or goes away.
        garde.setRetainSizeWhenHidden(true);
        m_noteInstance->setSizePolicy(garde);
        l->addWidget(m_noteInstance);
    }

    // --- Colonne de droite
    auto *clause = Cadre(QStringLiteral("Clause de révision du loyer"), this);
    {
        auto *l = new QVBoxLayout(clause);
        l->addWidget(option(Groupe::Option2, 0,
                            QStringLiteral("Le bail mentionne que le montant du loyer sera \"augmenté\"...")));
        l->addWidget(option(Groupe::Option2, 1, QStringLiteral("Le bail ne mentionne rien")));
        l->addWidget(option(Groupe::Option2, 2,
                            QStringLiteral("Le bail mentionne que le loyer sera \"révisé\", \"réévalué\", ...")));
    }

    auto *periode = Cadre(QStringLiteral("Période de révision"), this);
    {
        auto *l = new QGridLayout(periode);
        l->addWidget(new Libelle(QStringLiteral("Bail commercial :")), 0, 0);
        l->addWidget(option(Groupe::OptionBailCommercial, 0, QStringLiteral("Annuelle")), 0, 1);
        l->addWidget(option(Groupe::OptionBailCommercial, 1, QStringLiteral("Triennale")), 0, 2);
        l->addWidget(new Libelle(QStringLiteral("Les loyers ont-ils été révisés ?")), 1, 0);
        l->addWidget(option(Groupe::OptionBailHabitation, 0, QStringLiteral("Oui")), 1, 1);
        l->addWidget(option(Groupe::OptionBailHabitation, 1, QStringLiteral("Non")), 1, 2);
        l->setColumnStretch(3, 1);
    }

    auto *dateRevision = Cadre(QStringLiteral("Date de révision du loyer"), this);
    {
        auto *l = new QGridLayout(dateRevision);
        // Libellé long : il passe à la ligne à côté de son bouton, un clic dessus le choisit.
        const QString texte =
            QStringLiteral("Pas d'indication particulière : date anniversaire du contrat (date de signature du bail)");
        // The radio button has no text of its own; the wrapping label beside it carries the text,
        // and the accessible name repeats it for screen readers.
        auto *anniversaire = option(Groupe::Option3, 0, QString());
        anniversaire->setAccessibleName(texte);
        auto *libelle = new LibelleALaLigne(texte, dateRevision);
        libelle->setBuddy(anniversaire);
        // The filter reads the "boutonLie" property on a mouse release and clicks the linked
        // button, so clicking the wrapped text selects the option.
        libelle->installEventFilter(this);
        libelle->setProperty("boutonLie", QVariant::fromValue(static_cast<QObject *>(anniversaire)));
        auto *ligne = new QHBoxLayout;
        ligne->addWidget(anniversaire, 0, Qt::AlignTop);
        ligne->addWidget(libelle, 1);
        l->addLayout(ligne, 0, 0, 1, 2);
        l->addWidget(option(Groupe::Option3, 1, QStringLiteral("Date convenue entre les parties")), 1, 0);
        l->addWidget(ligneDate(4, false, false), 1, 1);
        l->setColumnStretch(1, 1);
    }

    auto *montant = Cadre(QStringLiteral("Montant originel du loyer"), this);
    {
        auto *l = new QHBoxLayout(montant);
        m_montant = new QLineEdit(montant);
        m_montant->setObjectName(QStringLiteral("Montant"));
        // Both the length limit and the validator come from FormulaireBail, so the field refuses
        // exactly what the form would refuse.
        m_montant->setMaxLength(FormulaireBail::LongueurMaxMontant);
        m_montant->setValidator(new ValidateurMontant(m_montant));
        m_montant->setAlignment(Qt::AlignRight);
        m_montant->setFixedWidth(120);
        // Filtered to screen single-character keys, select all on focus in and notify the form on
        // focus out.
        m_montant->installEventFilter(this);
        // textEdited fires only on user edits, not on setText. The setText made in rafraichir
        // therefore does not feed back into the form.
        connect(m_montant, &QLineEdit::textEdited, this, [this](const QString &t) { m_formulaire.saisirMontant(t); });
        m_monnaie = liste(Liste::Monnaie, 0);
        m_monnaie->setMinimumWidth(90);
        l->addWidget(m_montant);
        l->addWidget(m_monnaie);
        l->addStretch();
    }

    // --- Bas de page : passage à l'étape 2 et commandes du dossier
    m_passeretape = new QPushButton(QStringLiteral("Vous pouvez passer à l'étape 2"), this);
    m_passeretape->setObjectName(QStringLiteral("Passeretape0"));
    m_passeretape->setIcon(IconeTheme(QStringLiteral("go-next")));
    CurseurMain(m_passeretape);
    EntreeCommeEspace(m_passeretape);
    QFont gras = m_passeretape->font();
    gras.setBold(true);
    m_passeretape->setFont(gras);
    m_dossier = BoutonCommande(QStringLiteral("folder-open"), QStringLiteral("Liste des dossiers"), this);
    m_effacer = BoutonCommande(QStringLiteral("edit-clear"), QStringLiteral("Effacer tout"), this);
    m_charger = BoutonCommande(QStringLiteral("document-open"), QStringLiteral("Recharger une simulation"), this);
    // Les noms et adresses que reprennent les courriers.
    m_parties = BoutonCommande(QStringLiteral("contact-new"), QStringLiteral("Parties"), this);
    m_parties->setObjectName(QStringLiteral("Parties"));

    // Must run before the tab order is built, because it creates m_indice, m_pme and the other
    // controls listed there.
    QWidget *termes = cadreTermes();

    auto *gauche = new QVBoxLayout;
    gauche->addWidget(typeBail);
    gauche->addWidget(duree);
    gauche->addWidget(reference);
    gauche->addWidget(instance);
    gauche->addStretch();
    auto *droite = new QVBoxLayout;
    droite->addWidget(clause);
    droite->addWidget(periode);
    droite->addWidget(dateRevision);
    droite->addWidget(montant);
    droite->addStretch();
    auto *colonnes = new QHBoxLayout;
    colonnes->addLayout(gauche, 4);
    colonnes->addLayout(droite, 5);
    auto *bas = new QHBoxLayout;
    bas->addWidget(m_dossier);
    bas->addWidget(m_charger);
    bas->addWidget(m_effacer);
    bas->addWidget(m_parties);
    bas->addStretch();
    bas->addWidget(m_passeretape);
    auto *page = new QVBoxLayout(this);
    page->addLayout(colonnes);
    page->addWidget(termes);
    page->addStretch();
    page->addLayout(bas);

    // Ordre de tabulation : celui de la lecture, colonne de gauche puis de
    // droite, puis les commandes du bas de gauche à droite.
    QList<QWidget *> ordre{bouton(Groupe::TypeBail, 0), bouton(Groupe::TypeBail, 1)};
    // Appends one date row: day, month, then the year if the row has one, then the calendar button
    // for rows 0 to 3. Row 4 has neither year nor button.
    const auto date = [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        ordre << m_jour[k] << m_mois[k];
        if (m_annee[k])
            ordre << m_annee[k];
        if (i < 4)
            ordre << m_selcal[k];
    };
    date(0);
    date(1);
    ordre << bouton(Groupe::Option1, 0) << m_trimestre << m_annee[5] << bouton(Groupe::Option1, 1);
    date(2);
    date(3);
    for (int i = 0; i < 3; ++i)
        ordre << bouton(Groupe::Option2, i);
    ordre << bouton(Groupe::OptionBailCommercial, 0) << bouton(Groupe::OptionBailCommercial, 1)
          << bouton(Groupe::OptionBailHabitation, 0) << bouton(Groupe::OptionBailHabitation, 1)
          << bouton(Groupe::Option3, 0) << bouton(Groupe::Option3, 1);
    date(4);
    ordre << m_montant << m_monnaie << m_indice << m_pme << m_baisses << m_zone << m_dpe << m_conclusion
          << m_dateConclusion << m_transitions << m_dossier << m_charger << m_effacer << m_parties << m_passeretape;
    // Chains each widget to the next, so Tab walks the list from first to last.
    for (qsizetype i = 1; i < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i - 1], ordre[i]);

    // Connected first, then called once, so the widgets show the form's current state as soon as
    // the page is built.
    connect(&m_formulaire, &FormulaireBail::changement, this, &PageBail::rafraichir);
    rafraichir();
}

// Les termes venus des lois postérieures aux règles d'origine, sous le bail :
// une ligne pour le bail commercial, une pour le logement, une pour les
// prescriptions. Chaque contrôle ne vaut que pour son type de bail.
QWidget *PageBail::cadreTermes()
{
    // The object name lets this frame be found by name from outside the constructor.
    auto *g = Cadre(QStringLiteral("Droit applicable"), this);
    g->setObjectName(QStringLiteral("CadreTermes"));
    auto *l = new QGridLayout(g);
    l->setVerticalSpacing(4);

    const auto libelle = [g](const QString &texte, QWidget *copain) {
        auto *x = new Libelle(texte, g);
        x->setBuddy(copain);
        return x;
    };

    m_indice = new ListeDeroulante(g);
    m_indice->setObjectName(QStringLiteral("Indice"));
    m_indice->addItems({QStringLiteral("ICC"), QStringLiteral("ILC"), QStringLiteral("ILAT")});
    m_indice->setItemData(0, QStringLiteral("Indice du coût de la construction"), Qt::ToolTipRole);
    m_indice->setItemData(1, QStringLiteral("Indice des loyers commerciaux"), Qt::ToolTipRole);
    m_indice->setItemData(2, QStringLiteral("Indice des loyers des activités tertiaires"), Qt::ToolTipRole);
    m_indice->setToolTip(
        QStringLiteral("Depuis le 1er septembre 2014, un bail commercial conclu ou renouvelé "
                       "se révise avec l'ILC ou l'ILAT (articles L145-34 et L145-38 du code "
                       "de commerce)"));
    // activated fires only on a user choice. The list position is cast to IndiceCommercial, so the
    // order ICC, ILC, ILAT must match the enum order.
    connect(m_indice, &QComboBox::activated, this, [this](int i) {
        changerTermes([i](TermesLoi &t) { t.indice = static_cast<IndiceCommercial>(i); });
    });
    m_pme = new QCheckBox(QStringLiteral("Locataire PME"), g);
    m_pme->setObjectName(QStringLiteral("Pme"));
    m_pme->setToolTip(QStringLiteral("Variation annuelle de l'ILC plafonnée à 3,5 % du 2e trimestre 2022 au "
                                     "1er trimestre 2024 (loi du 16 août 2022, loi du 7 juillet 2023)"));
    connect(m_pme, &QCheckBox::clicked, this,
            [this](bool v) { changerTermes([v](TermesLoi &t) { t.pme = v; }); });
    m_baisses = new QCheckBox(QStringLiteral("Le loyer suit l'indice à la baisse (clause \"augmenté\")"), g);
    m_baisses->setObjectName(QStringLiteral("Baisses"));
    m_baisses->setToolTip(QStringLiteral("Une clause qui exclut les baisses est réputée non écrite "
                                         "(articles L145-15 et L145-39 du code de commerce)"));
    connect(m_baisses, &QCheckBox::clicked, this,
            [this](bool v) { changerTermes([v](TermesLoi &t) { t.baisses = v; }); });

    m_zone = new ListeDeroulante(g);
    m_zone->setObjectName(QStringLiteral("Zone"));
    m_zone->addItems({QStringLiteral("Métropole"), QStringLiteral("Corse"), QStringLiteral("Outre-mer")});
    m_zone->setToolTip(
        QStringLiteral("En Corse et outre-mer (Guadeloupe, Guyane, Martinique, La Réunion, "
                       "Mayotte), l'IRL de la zone depuis le 3e trimestre 2022 (loi du 16 août "
                       "2022, article 12)"));
    connect(m_zone, &QComboBox::activated, this,
            [this](int i) { changerTermes([i](TermesLoi &t) { t.zone = static_cast<ZoneLogement>(i); }); });
    m_dpe = new ListeDeroulante(g);
    m_dpe->setObjectName(QStringLiteral("Dpe"));
    m_dpe->addItem(QStringLiteral("non renseignée"));
    // Classes A to G occupy positions 1 to 7, after "non renseignée" at position 0.
    for (char16_t c = u'A'; c <= u'G'; ++c)
        m_dpe->addItem(QString(QChar(c)));
    m_dpe->setToolTip(QStringLiteral("Classé F ou G, le loyer ne se révise plus pour un contrat conclu ou "
                                     "renouvelé depuis le 24/08/2022 (01/07/2024 outre-mer) : article 17-1 "
                                     "de la loi du 6 juillet 1989"));
    connect(m_dpe, &QComboBox::activated, this, [this](int i) {
        // Position 0 maps to a null QChar. Position i maps to 'A' + i - 1; for example, position 3
        // gives 'C'. rafraichir applies the reverse mapping.
        changerTermes([i](TermesLoi &t) { t.dpe = i <= 0 ? QChar() : QChar(u'A' + i - 1); });
    });
    m_conclusion = new QCheckBox(QStringLiteral("Conclu ou renouvelé le"), g);
    m_conclusion->setObjectName(QStringLiteral("Conclusion"));
    m_conclusion->setToolTip(QStringLiteral("Date de conclusion du contrat ou de son dernier renouvellement, "
                                            "exprès ou tacite ; sans elle, la date de début de location"));
    m_dateConclusion = new QDateEdit(g);
    m_dateConclusion->setObjectName(QStringLiteral("DateConclusion"));
    m_dateConclusion->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateConclusion->setCalendarPopup(true);
    // Conclusion dates are limited to 1 January of VaronelBas::AnneeBase through 31 December 2100.
    m_dateConclusion->setDateRange(QDate(VaronelBas::AnneeBase, 1, 1), QDate(2100, 12, 31));
    m_dateConclusion->setToolTip(m_conclusion->toolTip());
    // À la hauteur des listes de sa ligne, comme les dates des autres cadres.
    m_dateConclusion->setFixedHeight(m_dpe->sizeHint().height());
    // Checking the box stores the current start date as the conclusion date. Unchecking it stores
    // a null QDate, which rafraichir reads as unchecked.
    connect(m_conclusion, &QCheckBox::clicked, this, [this](bool v) {
        // Cochée, la date part de celle qui était retenue : la date de début.
        const QDate d = v ? m_formulaire.date(FormulaireBail::Debut) : QDate();
        changerTermes([d](TermesLoi &t) { t.conclusion = d; });
    });
    // Changes are ignored while the box is unchecked. Programmatic changes made by rafraichir are
    // silenced by its QSignalBlocker.
    connect(m_dateConclusion, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (m_conclusion->isChecked())
            changerTermes([d](TermesLoi &t) { t.conclusion = d; });
    });

    m_transitions = new QCheckBox(
        QStringLiteral("Prescriptions : dispositions transitoires des réformes de 2005 et de 2014"), g);
    m_transitions->setObjectName(QStringLiteral("Transitions"));
    m_transitions->setToolTip(QStringLiteral("Le délai nouveau court de la réforme sans dépasser l'ancien "
                                             "(article 2222 du code civil ; lois du 18 janvier 2005 et du "
                                             "24 mars 2014)"));
    connect(m_transitions, &QCheckBox::clicked, this,
            [this](bool v) { changerTermes([v](TermesLoi &t) { t.transitions = v; }); });

    QLabel *libelleIndice = libelle(QStringLiteral("Indice de révision :"), m_indice);
    QLabel *libelleZone = libelle(QStringLiteral("Logement situé en"), m_zone);
    QLabel *libelleDpe = libelle(QStringLiteral("classe énergétique"), m_dpe);
    // The order must match the Terme enum, because libelleTerme and rafraichir index this array by
    // Terme. The check-boxes are their own labels.
    m_libellesTermes = {libelleIndice, m_pme,        m_baisses,    libelleZone,
                        libelleDpe,    m_conclusion, m_transitions};
    // Passer en gras ne décale pas la ligne : la place du libellé en gras est prise d'avance.
    for (QWidget *w : m_libellesTermes) {
        const auto *bouton = qobject_cast<QAbstractButton *>(w);
        const QString texte = bouton ? bouton->text() : static_cast<QLabel *>(w)->text();
        QFont gras = w->font();
        gras.setBold(true);
        // Reserves the extra width bold text needs. For example, if the text measures 100 px in
        // the normal font and 108 px in bold, the minimum width becomes the size hint plus 8. A
        // negative gap counts as zero.
        const int ecart =
            QFontMetrics(gras).horizontalAdvance(texte) - QFontMetrics(w->font()).horizontalAdvance(texte);
        w->setMinimumWidth(w->sizeHint().width() + std::max(ecart, 0));
    }

    // Libellés et listes d'une ligne séparés comme partout ailleurs dans l'onglet.
    const int espace = style()->layoutSpacing(QSizePolicy::Label, QSizePolicy::ComboBox, Qt::Horizontal);
    auto *commercial = new QHBoxLayout;
    commercial->setSpacing(std::max(espace, 6));
    commercial->addWidget(libelleIndice);
    commercial->addWidget(m_indice);
    commercial->addSpacing(12);
    commercial->addWidget(m_pme);
    commercial->addSpacing(12);
    commercial->addWidget(m_baisses);
    commercial->addStretch();
    auto *habitation = new QHBoxLayout;
    habitation->setSpacing(std::max(espace, 6));
    habitation->addWidget(libelleZone);
    habitation->addWidget(m_zone);
    habitation->addSpacing(12);
    habitation->addWidget(libelleDpe);
    habitation->addWidget(m_dpe);
    habitation->addSpacing(12);
    habitation->addWidget(m_conclusion);
    habitation->addWidget(m_dateConclusion);
    habitation->addStretch();
    l->addWidget(new Libelle(QStringLiteral("Bail commercial :"), g), 0, 0);
    l->addLayout(commercial, 0, 1);
    l->addWidget(new Libelle(QStringLiteral("Bail d'habitation :"), g), 1, 0);
    l->addLayout(habitation, 1, 1);
    l->addWidget(m_transitions, 2, 0, 1, 2);
    auto *legende = new Libelle(QStringLiteral("En gras : ce qui s'écarte du calcul d'avant ces lois"), g);
    legende->setObjectName(QStringLiteral("LegendeTermes"));
    legende->setStyleSheet(QStringLiteral("color: palette(mid); font-style: italic;"));
    l->addWidget(legende, 2, 1, Qt::AlignRight);
    l->setColumnStretch(1, 1);
    return g;
}

// Copies the current terms, changes one field through the callback and writes the whole set back.
// Each control therefore touches only its own field.
void PageBail::changerTermes(const std::function<void(TermesLoi &)> &changement)
{
    TermesLoi t = m_formulaire.termes();
    changement(t);
    m_formulaire.definirTermes(t);
}

QWidget *PageBail::libelleTerme(Terme t) const
{
    // Assumes t falls within the seven entries filled in cadreTermes.
    return m_libellesTermes[static_cast<std::size_t>(t)];
}

QRadioButton *PageBail::option(Groupe g, int index, const QString &texte)
{
    // The new button is registered with id index. choisirOption receives this id, and rafraichir
    // compares it with the form's choice.
    auto *b = new QRadioButton(texte, this);
    m_groupes[static_cast<std::size_t>(g)]->addButton(b, index);
    return b;
}

QRadioButton *PageBail::bouton(Groupe g, int index) const
{
    // Returns null when the group has no button with that id.
    return qobject_cast<QRadioButton *>(m_groupes[static_cast<std::size_t>(g)]->button(index));
}

QComboBox *PageBail::liste(Liste k, int index)
{
    // Items come from the form for this list and index. Every activation goes through choixListe.
    // Only the Jour, Mois and Annee lists get the filter, so only they can hold a pending choice;
    // Trimestre and Monnaie commit at once.
    auto *c = new ListeDeroulante(this);
    c->setEditable(false);
    c->addItems(m_formulaire.elements(k, index));
    c->setMaxVisibleItems(16);
    connect(c, &QComboBox::activated, this, [this, c, k, index](int position) { choixListe(c, k, index, position); });
    if (k == Liste::Jour || k == Liste::Mois || k == Liste::Annee)
        c->installEventFilter(this);
    return c;
}

void PageBail::choixListe(QComboBox *c, Liste k, int index, int position)
{
    // m_frappe is set only while the filter is passing a key press on to c. Any activation during
    // that press is held back, and the timer is restarted.
    if (m_frappe == c) {
        // Recherche au clavier en cours : ce n'est peut-être pas encore le choix final.
        m_attente = {c, k, index, position};
        m_finFrappe->start();
        return;
    }
    // A later choice in the same list drops the pending one, which it supersedes.
    if (m_attente.liste == c) {
        // Le choix fait ensuite dans la même liste remplace celui qui attendait.
        m_attente = {};
        m_finFrappe->stop();
    }
    // A choice pending in another list is committed before the new one, so the form receives the
    // choices in the order they were made.
    validerChoixEnAttente();
    m_formulaire.choisir(k, index, position);
}

void PageBail::validerChoixEnAttente()
{
    // Nothing is pending.
    if (!m_attente.liste)
        return;
    const Attente a = m_attente;
    // The pending choice is cleared before the form is called. choisir may emit changement and
    // re-enter rafraichir, and clearing first keeps the choice from being applied twice.
    m_attente = {};
    m_finFrappe->stop();
    // Skipped when the form already holds that position.
    if (a.position != m_formulaire.position(a.k, a.index))
        m_formulaire.choisir(a.k, a.index, a.position);
}

// index selects the slots in m_jour, m_mois, m_annee and m_selcal and names the widgets jour0,
// mois0 and so on.
QWidget *PageBail::ligneDate(int index, bool avecAnnee, bool avecCalendrier)
{
    auto *w = new QWidget(this);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    const auto i = static_cast<std::size_t>(index);
    m_jour[i] = liste(Liste::Jour, index);
    m_mois[i] = liste(Liste::Mois, index);
    m_jour[i]->setObjectName(QStringLiteral("jour%1").arg(index));
    m_mois[i]->setObjectName(QStringLiteral("mois%1").arg(index));
    l->addWidget(m_jour[i]);
    l->addWidget(new Libelle(QStringLiteral("/")));
    l->addWidget(m_mois[i]);
    if (avecAnnee) {
        m_annee[i] = liste(Liste::Annee, index);
        m_annee[i]->setObjectName(QStringLiteral("annee%1").arg(index));
        l->addWidget(new Libelle(QStringLiteral("/")));
        l->addWidget(m_annee[i]);
    }
    if (avecCalendrier) {
        auto *b = new QToolButton(w);
        b->setIcon(IconeTheme(QStringLiteral("x-office-calendar"), QStringLiteral("appointment-new")));
        b->setToolTip(QStringLiteral("Sélection par double-clic sur calendrier"));
        // La bulle en légende, sur deux lignes courtes et en petit, pour tenir à côté de la date.
        b->setText(QStringLiteral("Sélection par double-clic\nsur calendrier"));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        {
            QFont petit = b->font();
            // The caption is drawn at 80 % of the button's font size; for example, 10 pt becomes 8
            // pt.
            petit.setPointSizeF(petit.pointSizeF() * 0.8);
            b->setFont(petit);
        }
        b->setAutoRaise(true);
        b->setObjectName(QStringLiteral("Selcal%1").arg(index));
        b->setAccessibleName(QStringLiteral("Calendrier"));
        CurseurMain(b);
        MarqueFocus(b);
        SuivreSurvol(b);
        EntreeCommeEspace(b);
        m_selcal[i] = b;
        connect(b, &QToolButton::clicked, this, [this, index] {
            // A typed date still waiting is committed first, so the calendar opens on the date
            // shown in the lists.
            validerChoixEnAttente();
            emit calendrierDemande(index);
        });
        l->addWidget(b);
    }
    l->addStretch();
    return w;
}

// Handles the filtered date lists, wrapped labels linked to a button and the amount field.
bool PageBail::eventFilter(QObject *objet, QEvent *evenement)
{
    if (auto *c = qobject_cast<QComboBox *>(objet)) {
        if (evenement->type() == QEvent::KeyPress) {
            const int touche = static_cast<QKeyEvent *>(evenement)->key();
            // Return or Enter confirms the typed choice at once, without waiting for the timer.
            if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
                validerChoixEnAttente();
            } else {
                // Ce que la liste choisit pendant cette touche attend la fin de la frappe.
                m_frappe = c;
                // The combo handles the key after this filter returns, and any activated signal it
                // emits does so during that handling. The zero-delay timer clears m_frappe on the
                // next pass of the event loop, which closes the window to this one key.
                QTimer::singleShot(0, this, [this] { m_frappe = nullptr; });
            }
        } else if (evenement->type() == QEvent::FocusOut && c == m_attente.liste) {
            validerChoixEnAttente();
        }
        // Events on lists are never consumed; each list still handles its own keys.
        return QWidget::eventFilter(objet, evenement);
    }
    // A release on a label linked to a button is consumed even when the button is disabled, so the
    // label itself reacts to no click.
    if (evenement->type() == QEvent::MouseButtonRelease) {
        if (auto *b = qobject_cast<QRadioButton *>(objet->property("boutonLie").value<QObject *>())) {
            if (b->isEnabled())
                b->click();
            return true;
        }
    }
    if (objet == m_montant) {
        if (evenement->type() == QEvent::KeyPress) {
            const auto *touche = static_cast<QKeyEvent *>(evenement);
            const QString t = touche->text();
            // Only keys that produce exactly one character are screened. Keys with no text, such
            // as arrows and shortcuts, pass through.
            if (t.size() == 1 && !FormulaireBail::ToucheMontantAcceptee(t[0]))
                return true; // pas d'exposant
        } else if (evenement->type() == QEvent::FocusIn) {
            // Queued so that it runs after the field has finished handling the focus change.
            QTimer::singleShot(0, m_montant, &QLineEdit::selectAll);
        } else if (evenement->type() == QEvent::FocusOut) {
            // Lets the form act on the amount once editing ends.
            m_formulaire.quitterMontant();
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

// Rewrites every widget from the form; the form is called back only to commit a pending typed
// choice.
void PageBail::rafraichir()
{
    // Le formulaire a changé par ailleurs (Effacer tout, un dossier chargé) :
    // un choix tapé juste avant n'a plus de sens.
    if (m_attente.liste) {
        m_attente = {};
        m_finFrappe->stop();
    }
    // Rows without a year pass a null list, which is skipped. Items are rebuilt only when their
    // count differs from the form's, for example a day list that changes length. The current index
    // is then set with signals blocked.
    auto fixer = [this](QComboBox *c, Liste k, int index) {
        if (!c)
            return;
        const QSignalBlocker blocage(c);
        const QStringList elements = m_formulaire.elements(k, index);
        if (c->count() != elements.size()) {
            c->clear();
            c->addItems(elements);
        }
        c->setCurrentIndex(m_formulaire.position(k, index));
    };
    for (int i = 0; i < 5; ++i) {
        fixer(m_jour[static_cast<std::size_t>(i)], Liste::Jour, i);
        fixer(m_mois[static_cast<std::size_t>(i)], Liste::Mois, i);
    }
    // Row 4 has no year list; slot 5 holds the reference quarter's year.
    for (int i : {0, 1, 2, 3, 5})
        fixer(m_annee[static_cast<std::size_t>(i)], Liste::Annee, i);
    fixer(m_trimestre, Liste::Trimestre, 0);
    fixer(m_monnaie, Liste::Monnaie, 0);
    for (std::size_t g = 0; g < m_groupes.size(); ++g) {
        QButtonGroup *groupe = m_groupes[g];
        const int choix = m_formulaire.option(static_cast<Groupe>(g));
        // Exclusivity is lifted while the buttons are set, so every button can be left unchecked
        // when the form's choice matches no id. It is restored afterwards.
        groupe->setExclusive(false);
        for (QAbstractButton *b : groupe->buttons()) {
            const QSignalBlocker blocage(b);
            b->setChecked(groupe->id(b) == choix);
            b->setEnabled(m_formulaire.optionActive(static_cast<Groupe>(g)));
        }
        groupe->setExclusive(true);
    }
    const TermesLoi &termes = m_formulaire.termes();
    {
        // Combos and the date edit are blocked. The check-boxes need no blocker, because
        // setChecked does not emit clicked.
        const QSignalBlocker b1(m_indice), b2(m_zone), b3(m_dpe), b4(m_dateConclusion);
        m_indice->setCurrentIndex(static_cast<int>(termes.indice));
        m_zone->setCurrentIndex(static_cast<int>(termes.zone));
        // Reverses the mapping in cadreTermes; for example, class 'C' gives position 3 and a null
        // class gives 0.
        m_dpe->setCurrentIndex(termes.dpe.isNull() ? 0 : termes.dpe.unicode() - u'A' + 1);
        m_pme->setChecked(termes.pme);
        m_baisses->setChecked(termes.baisses);
        m_transitions->setChecked(termes.transitions);
        m_conclusion->setChecked(!termes.conclusion.isNull());
        // Sans date de conclusion, celle que le calcul retient : le début de location.
        const QDate retenue =
            termes.conclusion.isNull() ? m_formulaire.date(FormulaireBail::Debut) : termes.conclusion;
        // An invalid date leaves the editor showing its previous value.
        if (retenue.isValid())
            m_dateConclusion->setDate(retenue);
    }
    // Same order as m_libellesTermes and the Terme enum, so index i denotes the same term in all
    // three.
    const std::array<QWidget *, 7> controles{m_indice, m_pme,        m_baisses,    m_zone,
                                             m_dpe,    m_conclusion, m_transitions};
    for (std::size_t i = 0; i < controles.size(); ++i) {
        const auto t = static_cast<Terme>(i);
        const bool actif = m_formulaire.termeActif(t);
        controles[i]->setEnabled(actif);
        // For check-boxes, the label is the control itself and has just been set.
        if (m_libellesTermes[i] != controles[i])
            m_libellesTermes[i]->setEnabled(actif);
        // Le gras passe par la feuille de style du libellé seul : vide, il
        // reprend la police de l'onglet.
        QWidget *l = m_libellesTermes[i];
        // Bold is applied only when the term is active and departs from the earlier calculation.
        // The style sheet is replaced only when it changes, so unchanged labels are not restyled
        // on every refresh.
        const QString graisse =
            actif && m_formulaire.termeParticulier(t) ? QStringLiteral("font-weight: bold;") : QString();
        if (l->styleSheet() != graisse)
            l->setStyleSheet(graisse);
    }
    // The date can be edited only when the term applies and the box is checked.
    m_dateConclusion->setEnabled(m_formulaire.termeActif(Terme::Conclusion) && m_conclusion->isChecked());

    // The note appears only when the form reports that the instance date was taken from the end of
    // the lease; it then shows the date the user had chosen.
    const bool relevee = m_formulaire.DateInstanceRelevee();
    m_noteInstance->setText(relevee ? TexteNoteInstance(m_formulaire.DateInstanceChoisie()) : QString());
    m_noteInstance->setVisible(relevee);
    // The text is compared before it is set, so the cursor is not reset on every refresh while the
    // user types.
    if (m_montant->text() != m_formulaire.Montant()) {
        const QSignalBlocker blocage(m_montant);
        m_montant->setText(m_formulaire.Montant());
    }
}
