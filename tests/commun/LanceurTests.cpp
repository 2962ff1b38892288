/*
 * Keeps a process-wide list of test-class factories that VARONEL_TEST fills during static
 * initialisation; main then builds each class in registration order, runs it with QTest and adds
 * up the failures.
 */
#include "LanceurTests.h"

#ifdef VARONEL_TESTS_FENETRES
#include <QApplication>
using Application = QApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif
#include <QLocale>
#include <QStandardPaths>
#include <QTest>
#include <memory>

namespace {
struct Entree {
    const char *nom;
    LanceurTests::Fabrique fabrique;
};
std::vector<Entree> &registre()
{
    // A function-local static exists before the first registration from any file, whatever order
    // the files are initialised in.
    static std::vector<Entree> r;
    return r;
}
}

int LanceurTests::enregistrer(const char *nom, Fabrique fabrique)
{
    registre().push_back({nom, std::move(fabrique)});
    // The count is returned only so the macro has a value to initialise its static variable with.
    return static_cast<int>(registre().size());
}

int main(int argc, char **argv)
{
    // Les textes attendus sont ceux d'un poste français, quel que soit la machine.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Test mode sends standard locations to separate test directories, keeping the user's own
    // files and settings out of reach.
    QStandardPaths::setTestModeEnabled(true);
    Application app(argc, argv);
    Application::setOrganizationName(QStringLiteral("VARONEL-TESTS"));
    Application::setApplicationName(QStringLiteral("VARONEL"));
    int echecs = 0;
    for (const Entree &e : registre()) {
        std::unique_ptr<QObject> objet(e.fabrique());
        // The exit code is the total failure count; each test object is destroyed before the next
        // is built.
        echecs += QTest::qExec(objet.get(), argc, argv);
    }
    return echecs;
}
