#pragma once
// Annonce que les tables du programme ont été rechargées : une fenêtre qui les
// montre se remplit à nouveau. Tenu avec les tables (IndicesEnService).
#include <QObject>

class AvisIndices : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void recharges();
};
