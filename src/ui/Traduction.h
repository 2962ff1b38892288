#pragma once
// Traduction française des textes de Qt lui-même (boutons standard, dialogues,
// noms des touches), avec les corrections propres au programme.
#include <QTranslator>

class QCoreApplication;

// La traduction de Qt nomme la touche Entrée « Retour » : les raccourcis
// montrés dans les menus disent « Entrée », le nom que connaissent les
// utilisateurs français. Les autres textes viennent des traductions suivantes.
class CorrectionsTraduction : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *contexte, const char *source, const char *desambiguisation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installe la traduction française de Qt puis les corrections, qui passent avant elle.
void InstallerTraductionFrancaise(QCoreApplication &application);
