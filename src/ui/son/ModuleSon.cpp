// Le module du son : Qt Multimedia n'est chargé qu'avec lui, au premier son.
#include "ServicesSon.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

// Qt plugin implementing ServicesSon with QSoundEffect. The metadata and interface macros let a
// plugin loader cast this instance to ServicesSon.
class ModuleSon : public QObject, public ServicesSon
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ServicesSon_iid)
    Q_INTERFACES(ServicesSon)

public:
    // Returns 0 when the system lists no audio output.
    int nombreSortiesAudio() const override { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

    QObject *creerLecteur(QObject *parent) override { return new QSoundEffect(parent); }

    void jouer(QObject *lecteur, const QString &chemin) override
    {
        // A lecteur not created by creerLecteur fails the cast and is ignored.
        auto *effet = qobject_cast<QSoundEffect *>(lecteur);
        if (!effet)
            return;
        effet->stop();
        const QUrl source = QUrl::fromLocalFile(chemin);
        // The source is only reset when the path changes, so replaying the same sound keeps the
        // loaded one.
        if (effet->source() != source)
            effet->setSource(source);
        effet->play();
    }
};

#include "ModuleSon.moc"
