#pragma once
// Ce que le module du son (Qt Multimedia) offre au programme.
#include <QtPlugin>

class QObject;
class QString;

class ServicesSon
{
public:
    virtual ~ServicesSon() = default;
    virtual int nombreSortiesAudio() const = 0;
    // Un lecteur confié à `parent`, qui le détruit.
    virtual QObject *creerLecteur(QObject *parent) = 0;
    // Joue sans attendre ; un nouveau son coupe celui qui joue.
    virtual void jouer(QObject *lecteur, const QString &chemin) = 0;
};

#define ServicesSon_iid "org.varonel.ServicesSon/1"
Q_DECLARE_INTERFACE(ServicesSon, ServicesSon_iid)
