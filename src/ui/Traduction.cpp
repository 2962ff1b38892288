/*
 * Installs Qt's French translation and, on top of it, a translator that answers a few fixed texts.
 * These are the Return key name in QShortcut and some print dialog labels in print contexts. For
 * anything else translate returns an empty string, which lets Qt go on to the qtbase translation
 * installed earlier.
 */
#include "Traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace
{

struct Correction
{
    const char *source;
    const char16_t *traduction;
};

// Textes de la boîte d'impression que la traduction de Qt 6.4 ne couvre pas :
// ils ont changé dans Qt après elle, et resteraient en anglais.
constexpr Correction CorrectionsImpression[] = {
    {"Double Sided Printing", u"Impression recto verso"},
    {"Off", u"Non"},
    {"Long side binding", u"Reliure côté long"},
    {"Short side binding", u"Reliure côté court"},
    {"Printer Properties", u"Propriétés de l'imprimante"},
    {"Advanced", u"Avancé"},
    {"Page Setup Conflicts", u"Conflits de mise en page"},
    {"Advanced Option Conflicts", u"Conflits des options avancées"},
    {"Invalid Pages Definition", u"Pages demandées non valables"},
    {"Duplex Settings Conflicts", u"Conflits des réglages recto verso"},
};

// Prefix match: "QPrintDialog" or "QPrintPreviewDialog" match "QPrint".
bool ContexteImpression(const char *contexte)
{
    for (const char *debut : {"QPrint", "QPageSetup", "QUnixPrint", "QCupsJobWidget", "QPPDOptions"})
        if (std::strncmp(contexte, debut, std::strlen(debut)) == 0)
            return true;
    return false;
}

} // namespace

// Disambiguation and plural count are ignored, so every form of a source gets the same text.
QString CorrectionsTraduction::translate(const char *contexte, const char *source, const char *desambiguisation,
                                         int n) const
{
    Q_UNUSED(desambiguisation)
    Q_UNUSED(n)
    if (!contexte || !source)
        return {};
    // Tested before the print table and independent of it.
    if (std::strcmp(contexte, "QShortcut") == 0 && std::strcmp(source, "Return") == 0)
        return QStringLiteral("Entrée");
    if (ContexteImpression(contexte))
        for (const Correction &c : CorrectionsImpression)
            if (std::strcmp(source, c.source) == 0)
                return QString::fromUtf16(c.traduction);
    return {};
}

void InstallerTraductionFrancaise(QCoreApplication &application)
{
    // Parented to the application, so it is deleted with it. If loading fails, it is simply not
    // installed.
    auto *qt = new QTranslator(&application);
    if (qt->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Installée en dernier, elle est consultée la première.
    QCoreApplication::installTranslator(new CorrectionsTraduction(&application));
}
