#pragma once
// Onglet « Maintenance » : options, indices, mises à jour, informations.
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

class PageMaintenance : public QWidget
{
    Q_OBJECT
public:
    explicit PageMaintenance(const QString &version, QWidget *parent = nullptr);

    QCheckBox *CheckBoutonSonore() const { return m_bouton; }
    QCheckBox *CheckMaj(int i) const { return i == 0 ? m_majIndices : m_majAppli; }
    QPushButton *Consulter() const { return m_consulter; }
    QPushButton *Boutonmanuel() const { return m_manuel; }
    QToolButton *Image1() const { return m_relecture; }
    QPushButton *RechercherNouvelleVersion() const { return m_rechercher; }
    QLabel *lblVersion() const { return m_version; }
    // Adresse de la page du produit, soulignée ; un clic l'ouvre. Cachée sans adresse.
    QLabel *nomdusite() const { return m_site; }

    // Trimestres les plus récents des tables et date de la dernière mise à jour.
    QLabel *EtatIndices() const { return m_etatIndices; }
    void afficherEtatIndices(const QString &texte);

    static const QString TexteExplicationMajIndices;
    static const QString TexteLabel12;
    static const QString TexteLabel9;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QLabel *m_site;
    QCheckBox *m_bouton, *m_majIndices, *m_majAppli;
    QPushButton *m_consulter, *m_manuel, *m_rechercher;
    QToolButton *m_relecture;
    QLabel *m_version;
    QLabel *m_etatIndices;
};
