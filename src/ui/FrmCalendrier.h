#pragma once
// Calendrier modal du mois : dimanches et jours fériés en rouge, la date
// marquée en vert ; un double-clic sur un jour rend sa date.
#include <QDialog>
#include <QDate>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QScrollBar;

class FrmCalendrier : public QDialog
{
    Q_OBJECT
public:
    // DateCalendrier : "dd/mm/yyyy" à montrer et marquer, ou vide pour aujourd'hui.
    FrmCalendrier(const QString &DateCalendrier, QWidget *parent = nullptr);

    // Montre le calendrier ; rend la date double-cliquée, ou DateCalendrier inchangée.
    static QString choisir(QWidget *parent, const QString &DateCalendrier,
                           std::function<void()> calculatrice = {});

    QString DateCalendrier() const { return m_dateCalendrier; }
    QScrollBar *HScroll1() const { return m_mois; }
    QScrollBar *HScroll2() const { return m_annee; }
    QLabel *casedate(int i) const { return m_cases[static_cast<std::size_t>(i)]; }
    QPushButton *moiscourant() const { return m_moisCourant; }
    QPushButton *calculatrice() const { return m_calculatrice; }
    void dessinerMois();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_dateCalendrier;
    QDate m_marquee;
    QScrollBar *m_mois, *m_annee;
    QLabel *m_caseMois, *m_caseAnnee;
    std::array<QLabel *, 37> m_cases{};
    QPushButton *m_moisCourant, *m_calculatrice;
};
