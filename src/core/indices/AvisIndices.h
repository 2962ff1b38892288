#pragma once
// Annonce que les tables du programme ont été rechargées : une fenêtre qui les
// montre se remplit à nouveau.
#include <QObject>

class AvisIndices : public QObject
{
    Q_OBJECT
public:
    static AvisIndices &instance();

signals:
    void recharges();
};
