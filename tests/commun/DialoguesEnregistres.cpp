#include "DialoguesEnregistres.h"

Reponse DialoguesEnregistres::message(const QString &texte, const QString &titre, Icone icone,
                                      Boutons boutons, Reponse parDefaut)
{
    messages.append({texte, titre, icone, boutons, parDefaut});
    // takeFirst consumes the prepared answer, so with one answer queued the second call falls back
    // to parDefaut.
    return reponses.isEmpty() ? parDefaut : reponses.takeFirst();
}

QString DialoguesEnregistres::fichierAOuvrir(const QString &, const QString &, const QStringList &filtres)
{
    filtresVus.append(filtres);
    return fichiersAOuvrir.isEmpty() ? QString() : fichiersAOuvrir.takeFirst();
}

QString DialoguesEnregistres::fichierAEnregistrer(const QString &, const QString &, const QStringList &filtres)
{
    filtresVus.append(filtres);
    return fichiersAEnregistrer.isEmpty() ? QString() : fichiersAEnregistrer.takeFirst();
}

std::optional<QString> DialoguesEnregistres::texteSaisi(const QString &invite, const QString &titre,
                                                        const QString &texteInitial)
{
    saisiesVues.append({invite, titre, texteInitial});
    return textesSaisis.isEmpty() ? std::nullopt : textesSaisis.takeFirst();
}

void DialoguesEnregistres::messageAvecAide(const QString &texte, const QString &titre, Icone icone,
                                           const QString &pageAide)
{
    pagesAide.append(pageAide);
    // Going through message records the help message in messages too and consumes a queued answer,
    // which is then discarded.
    message(texte, titre, icone, Boutons::Ok, Reponse::Ok);
}
