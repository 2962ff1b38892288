#include "FrmCalendrier.h"

#include "shell/Commun.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTextCharFormat>
#include <QVBoxLayout>

FrmCalendrier::FrmCalendrier(QWidget *parent)
    : QDialog(parent), m_calendrier(new QCalendarWidget(this))
{
    setWindowTitle(QStringLiteral("Calendrier"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_calendrier->setLocale(QLocale(QLocale::French, QLocale::France));
    m_calendrier->setFirstDayOfWeek(Qt::Monday);
    m_calendrier->setGridVisible(true);
    m_calendrier->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendrier->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    QTextCharFormat dimanche;
    dimanche.setForeground(Qt::red);
    m_calendrier->setWeekdayTextFormat(Qt::Sunday, dimanche);
    auto *aide = new QLabel(QStringLiteral("Sélection par double-clic sur calendrier"), this);
    aide->setAlignment(Qt::AlignCenter);
    auto *disposition = new QVBoxLayout(this);
    disposition->addWidget(m_calendrier);
    disposition->addWidget(aide);
    connect(m_calendrier, &QCalendarWidget::activated, this, [this] { accept(); });
}

QString FrmCalendrier::choisir(QWidget *parent, const QString &DateCalendrier)
{
    FrmCalendrier f(parent);
    const QDate depart = LireDate(DateCalendrier);
    if (depart.isValid())
        f.m_calendrier->setSelectedDate(depart);
    if (f.exec() != QDialog::Accepted)
        return DateCalendrier;
    return TexteDate(f.m_calendrier->selectedDate());
}
