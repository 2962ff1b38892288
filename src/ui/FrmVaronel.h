#pragma once
#include <QMainWindow>

class QTabWidget;

// Fenêtre principale : pour l'instant la coquille et ses quatre onglets.
class FrmVaronel : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmVaronel(QWidget *parent = nullptr);
    QTabWidget *Onglets() const { return m_onglets; }

private:
    QTabWidget *m_onglets;
};
