#pragma once
// Calendrier modal : il reçoit une date "dd/mm/yyyy" et rend celle qu'on
// double-clique (ou la même quand on le ferme sans choisir).
#include <QDialog>

class QCalendarWidget;

class FrmCalendrier : public QDialog
{
    Q_OBJECT
public:
    explicit FrmCalendrier(QWidget *parent = nullptr);
    // Montre le calendrier sur le mois de la date donnée ; rend la date choisie.
    static QString choisir(QWidget *parent, const QString &DateCalendrier);
    QCalendarWidget *calendrier() const { return m_calendrier; }

private:
    QCalendarWidget *m_calendrier;
};
