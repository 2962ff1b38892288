#include "FrmVaronel.h"

#include <QTabWidget>

FrmVaronel::FrmVaronel(QWidget *parent)
    : QMainWindow(parent), m_onglets(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("Varonel : Calcul de solde de tous comptes"));
    for (const char16_t *titre : {u"1 - Bail", u"2 - Saisie des loyers", u"3 - Solde de tous comptes",
                                  u"Maintenance"})
        m_onglets->addTab(new QWidget, QString::fromUtf16(titre));
    setCentralWidget(m_onglets);
    resize(900, 640);
}
