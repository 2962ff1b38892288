#include "PageBail.h"

#include "Apparence.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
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
#include <QTimer>
#include <QValidator>
#include <QToolButton>
#include <QVBoxLayout>

using Liste = FormulaireBail::Liste;
using Groupe = FormulaireBail::Groupe;

namespace {
const QString BullePrescriptions = QStringLiteral("Element utile au calcul des prescriptions");

QGroupBox *cadre(const QString &titre, QWidget *parent)
{
    auto *g = new QGroupBox(titre, parent);
    return g;
}

// La zone du montant n'admet que ce que le formulaire admet.
class ValidateurMontant : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &texte, int &) const override
    {
        return FormulaireBail::MontantSaisissable(texte) ? Acceptable : Invalid;
    }
};
}

QString PageBail::TexteNoteInstance(const QDate &choisie)
{
    return QStringLiteral("Relevée à la date de fin de location (date choisie : %1)")
        .arg(choisie.toString(QStringLiteral("dd/MM/yyyy")));
}

PageBail::PageBail(FormulaireBail &formulaire, QWidget *parent)
    : QWidget(parent), m_formulaire(formulaire)
{
    m_finFrappe = new QTimer(this);
    m_finFrappe->setSingleShot(true);
    m_finFrappe->setInterval(QApplication::keyboardInputInterval());
    connect(m_finFrappe, &QTimer::timeout, this, &PageBail::validerChoixEnAttente);

    for (std::size_t g = 0; g < m_groupes.size(); ++g) {
        m_groupes[g] = new QButtonGroup(this);
        connect(m_groupes[g], &QButtonGroup::idClicked, this,
                [this, g](int id) { m_formulaire.choisirOption(static_cast<Groupe>(g), id); });
    }

    // --- Colonne de gauche
    auto *typeBail = cadre(QStringLiteral("Type de bail"), this);
    typeBail->setToolTip(BullePrescriptions);
    {
        auto *l = new QHBoxLayout(typeBail);
        l->addWidget(option(Groupe::TypeBail, 0, QStringLiteral("Bail d'habitation")));
        l->addWidget(option(Groupe::TypeBail, 1, QStringLiteral("Bail commercial")));
        l->addStretch();
    }

    auto *duree = cadre(QStringLiteral("Durée de location"), this);
    {
        auto *l = new QGridLayout(duree);
        l->addWidget(new QLabel(QStringLiteral("Date de début de location (incluse dans la période)")), 0, 0);
        l->addWidget(ligneDate(0, true, true), 1, 0);
        l->addWidget(new QLabel(QStringLiteral("Date de fin de location (incluse dans la période)")), 2, 0);
        l->addWidget(ligneDate(1, true, true), 3, 0);
    }

    auto *reference = cadre(QStringLiteral("Trimestre de référence"), this);
    {
        auto *l = new QGridLayout(reference);
        l->addWidget(option(Groupe::Option1, 0, QStringLiteral("mentionné sur le bail :")), 0, 0);
        auto *ligne = new QHBoxLayout;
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

    auto *instance = cadre(QStringLiteral("Date d'introduction de l'instance"), this);
    instance->setToolTip(BullePrescriptions);
    {
        auto *l = new QVBoxLayout(instance);
        auto *ligne = new QHBoxLayout;
        ligne->addWidget(new QLabel(QStringLiteral("ou     date de la simulation")));
        ligne->addWidget(ligneDate(3, true, true));
        ligne->addStretch();
        l->addLayout(ligne);
        // La date relevée par la fin ne change plus en silence : une note le dit.
        m_noteInstance = new QLabel(instance);
        m_noteInstance->setObjectName(QStringLiteral("NoteInstance"));
        m_noteInstance->setStyleSheet(QStringLiteral("color: #8a4b00; font-style: italic;"));
        QSizePolicy garde = m_noteInstance->sizePolicy();
        garde.setRetainSizeWhenHidden(true);
        m_noteInstance->setSizePolicy(garde);
        l->addWidget(m_noteInstance);
    }

    // --- Colonne de droite
    auto *clause = cadre(QStringLiteral("Clause de révision du loyer"), this);
    {
        auto *l = new QVBoxLayout(clause);
        l->addWidget(option(Groupe::Option2, 0,
                            QStringLiteral("Le bail mentionne que le montant du loyer sera \"augmenté\"...")));
        l->addWidget(option(Groupe::Option2, 1, QStringLiteral("Le bail ne mentionne rien")));
        l->addWidget(option(Groupe::Option2, 2,
                            QStringLiteral("Le bail mentionne que le loyer sera \"révisé\", \"réévalué\", ...")));
    }

    auto *periode = cadre(QStringLiteral("Période de révision"), this);
    {
        auto *l = new QGridLayout(periode);
        l->addWidget(new QLabel(QStringLiteral("Bail commercial :")), 0, 0);
        l->addWidget(option(Groupe::OptionBailCommercial, 0, QStringLiteral("Annuelle")), 0, 1);
        l->addWidget(option(Groupe::OptionBailCommercial, 1, QStringLiteral("Triennale")), 0, 2);
        l->addWidget(new QLabel(QStringLiteral("Les loyers ont-ils été révisés ?")), 1, 0);
        l->addWidget(option(Groupe::OptionBailHabitation, 0, QStringLiteral("Oui")), 1, 1);
        l->addWidget(option(Groupe::OptionBailHabitation, 1, QStringLiteral("Non")), 1, 2);
        l->setColumnStretch(3, 1);
    }

    auto *dateRevision = cadre(QStringLiteral("Date de révision du loyer"), this);
    {
        auto *l = new QGridLayout(dateRevision);
        // Libellé long : il passe à la ligne à côté de son bouton, un clic dessus le choisit.
        const QString texte =
            QStringLiteral("Pas d'indication particulière : date anniversaire du contrat (date de signature du bail)");
        auto *anniversaire = option(Groupe::Option3, 0, QString());
        anniversaire->setAccessibleName(texte);
        auto *libelle = new QLabel(texte, dateRevision);
        libelle->setWordWrap(true);
        libelle->setBuddy(anniversaire);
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

    auto *montant = cadre(QStringLiteral("Montant originel du loyer"), this);
    {
        auto *l = new QHBoxLayout(montant);
        m_montant = new QLineEdit(montant);
        m_montant->setObjectName(QStringLiteral("Montant"));
        m_montant->setMaxLength(FormulaireBail::LongueurMaxMontant);
        m_montant->setValidator(new ValidateurMontant(m_montant));
        m_montant->setAlignment(Qt::AlignRight);
        m_montant->setFixedWidth(120);
        m_montant->installEventFilter(this);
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
    page->addStretch();
    page->addLayout(bas);

    // Ordre de tabulation : celui de la lecture, colonne de gauche puis de
    // droite, puis les commandes du bas de gauche à droite.
    QList<QWidget *> ordre{bouton(Groupe::TypeBail, 0), bouton(Groupe::TypeBail, 1)};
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
    ordre << m_montant << m_monnaie << m_dossier << m_charger << m_effacer << m_parties << m_passeretape;
    for (qsizetype i = 1; i < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i - 1], ordre[i]);

    connect(&m_formulaire, &FormulaireBail::changement, this, &PageBail::rafraichir);
    rafraichir();
}

QRadioButton *PageBail::option(Groupe g, int index, const QString &texte)
{
    auto *b = new QRadioButton(texte, this);
    m_groupes[static_cast<std::size_t>(g)]->addButton(b, index);
    return b;
}

QRadioButton *PageBail::bouton(Groupe g, int index) const
{
    return qobject_cast<QRadioButton *>(m_groupes[static_cast<std::size_t>(g)]->button(index));
}

QComboBox *PageBail::liste(Liste k, int index)
{
    auto *c = new QComboBox(this);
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
    if (m_frappe == c) {
        // Recherche au clavier en cours : ce n'est peut-être pas encore le choix final.
        m_attente = {c, k, index, position};
        m_finFrappe->start();
        return;
    }
    if (m_attente.liste == c) {
        // Le choix fait ensuite dans la même liste remplace celui qui attendait.
        m_attente = {};
        m_finFrappe->stop();
    }
    validerChoixEnAttente();
    m_formulaire.choisir(k, index, position);
}

void PageBail::validerChoixEnAttente()
{
    if (!m_attente.liste)
        return;
    const Attente a = m_attente;
    m_attente = {};
    m_finFrappe->stop();
    if (a.position != m_formulaire.position(a.k, a.index))
        m_formulaire.choisir(a.k, a.index, a.position);
}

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
    l->addWidget(new QLabel(QStringLiteral("/")));
    l->addWidget(m_mois[i]);
    if (avecAnnee) {
        m_annee[i] = liste(Liste::Annee, index);
        m_annee[i]->setObjectName(QStringLiteral("annee%1").arg(index));
        l->addWidget(new QLabel(QStringLiteral("/")));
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
            validerChoixEnAttente();
            emit calendrierDemande(index);
        });
        l->addWidget(b);
    }
    l->addStretch();
    return w;
}

bool PageBail::eventFilter(QObject *objet, QEvent *evenement)
{
    if (auto *c = qobject_cast<QComboBox *>(objet)) {
        if (evenement->type() == QEvent::KeyPress) {
            const int touche = static_cast<QKeyEvent *>(evenement)->key();
            if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
                validerChoixEnAttente();
            } else {
                // Ce que la liste choisit pendant cette touche attend la fin de la frappe.
                m_frappe = c;
                QTimer::singleShot(0, this, [this] { m_frappe = nullptr; });
            }
        } else if (evenement->type() == QEvent::FocusOut && c == m_attente.liste) {
            validerChoixEnAttente();
        }
        return QWidget::eventFilter(objet, evenement);
    }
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
            if (t.size() == 1 && !FormulaireBail::ToucheMontantAcceptee(t[0]))
                return true; // pas d'exposant
        } else if (evenement->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, m_montant, &QLineEdit::selectAll);
        } else if (evenement->type() == QEvent::FocusOut) {
            m_formulaire.quitterMontant();
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void PageBail::rafraichir()
{
    // Le formulaire a changé par ailleurs (Effacer tout, un dossier chargé) :
    // un choix tapé juste avant n'a plus de sens.
    if (m_attente.liste) {
        m_attente = {};
        m_finFrappe->stop();
    }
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
    for (int i : {0, 1, 2, 3, 5})
        fixer(m_annee[static_cast<std::size_t>(i)], Liste::Annee, i);
    fixer(m_trimestre, Liste::Trimestre, 0);
    fixer(m_monnaie, Liste::Monnaie, 0);
    for (std::size_t g = 0; g < m_groupes.size(); ++g) {
        QButtonGroup *groupe = m_groupes[g];
        const int choix = m_formulaire.option(static_cast<Groupe>(g));
        groupe->setExclusive(false);
        for (QAbstractButton *b : groupe->buttons()) {
            const QSignalBlocker blocage(b);
            b->setChecked(groupe->id(b) == choix);
            b->setEnabled(m_formulaire.optionActive(static_cast<Groupe>(g)));
        }
        groupe->setExclusive(true);
    }
    const bool relevee = m_formulaire.DateInstanceRelevee();
    m_noteInstance->setText(relevee ? TexteNoteInstance(m_formulaire.DateInstanceChoisie()) : QString());
    m_noteInstance->setVisible(relevee);
    if (m_montant->text() != m_formulaire.Montant()) {
        const QSignalBlocker blocage(m_montant);
        m_montant->setText(m_formulaire.Montant());
    }
}
