/*
 * Prints the message to standard error in UTF-8, flushes it, and returns the default response
 * whatever the buttons.
 */
#include "Dialogues.h"

#include <cstdio>

Reponse DialoguesConsole::message(const QString &texte, const QString &titre, Icone icone,
                                  Boutons boutons, Reponse parDefaut)
{
    Q_UNUSED(titre)
    Q_UNUSED(icone)
    Q_UNUSED(boutons)
    std::fprintf(stderr, "%s\n", texte.toUtf8().constData());
    std::fflush(stderr);
    return parDefaut;
}
