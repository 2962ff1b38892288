/*
 * Runs the varonel-calcul binary as a child process with a controlled environment and waits for it
 * inside a local event loop, so objects in the same thread, such as a test HTTP server, keep being
 * served meanwhile. The result carries exit code, standard output and error, or a timeout flag
 * when the deadline passed and the child was killed. FichiersBornes supplies a hook run in the
 * child that caps the size of written files.
 */
#include "ProcessusOutil.h"

#include "CheminsTests.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

QList<QByteArray> ExecutionOutil::lignes() const
{
    // Output ending with a newline leaves an empty last piece: "a\nb\n" splits into "a", "b" and
    // "", trimmed to two lines; empty output gives no lines.
    QList<QByteArray> l = sortie.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

ExecutionOutil LancerOutil(const QStringList &arguments, const LancementOutil &lancement)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Locale and proxy variables of the machine are removed so that only LANG, from the launch
    // settings, picks the language and no request goes through a proxy.
    for (const QString &v : {u"LC_ALL"_s, u"LC_NUMERIC"_s, u"LC_TIME"_s, u"LC_MESSAGES"_s, u"LANGUAGE"_s,
                             u"http_proxy"_s, u"https_proxy"_s, u"HTTP_PROXY"_s, u"HTTPS_PROXY"_s,
                             u"all_proxy"_s, u"ALL_PROXY"_s, u"no_proxy"_s, u"NO_PROXY"_s})
        env.remove(v);
    env.insert(u"LANG"_s, lancement.langue);
    env.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0"_s);
    if (!lancement.configuration.isEmpty())
        env.insert(u"XDG_CONFIG_HOME"_s, lancement.configuration);
    // Le dossier d'exécution d'une session ordinaire, propre à l'utilisateur.
    static QTemporaryDir execution;
    if (lancement.sansAffichage) {
        for (const QString &v : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
            env.remove(v);
        // Owner-only access, as a session's runtime directory is expected to be private to its
        // user.
        QFile::setPermissions(execution.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(u"XDG_RUNTIME_DIR"_s, execution.path());
    }

    QProcess p;
    p.setProcessEnvironment(env);
    if (!lancement.travail.isEmpty())
        p.setWorkingDirectory(lancement.travail);
#ifdef Q_OS_UNIX
    if (lancement.avantLancement)
        p.setChildProcessModifier(lancement.avantLancement);
#endif
    QEventLoop boucle;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&p, &QProcess::finished, &boucle, &QEventLoop::quit);
    // errorOccurred can also report errors while the child keeps running; the loop only stops on a
    // failed start or a stopped process, otherwise finished ends it.
    QObject::connect(&p, &QProcess::errorOccurred, &boucle, [&boucle, &p](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart || p.state() == QProcess::NotRunning)
            boucle.quit();
    });
    QObject::connect(&limite, &QTimer::timeout, &boucle, &QEventLoop::quit);
    p.start(QStringLiteral(VARONEL_BIN "/varonel-calcul"), arguments);
    limite.start(lancement.delaiMs);
    // When the start fails at once the process is already stopped and the loop is skipped, so it
    // cannot wait for a quit that already happened.
    if (p.state() != QProcess::NotRunning)
        boucle.exec();

    ExecutionOutil e;
    // Still running here means the timer ended the loop: the child is killed and the result keeps
    // code -1 and no output.
    if (p.state() != QProcess::NotRunning) {
        e.delaiDepasse = true;
        p.kill();
        p.waitForFinished(5000);
        return e;
    }
    // After a crash or a failed start code stays at -1.
    if (p.exitStatus() == QProcess::NormalExit && p.error() != QProcess::FailedToStart)
        e.code = p.exitCode();
    e.sortie = p.readAllStandardOutput();
    e.erreurs = p.readAllStandardError();
    return e;
}

#ifdef Q_OS_LINUX
std::function<void()> FichiersBornes(unsigned long octets)
{
    // Runs in the child before the tool starts: with SIGXFSZ ignored, going past the limit makes
    // the write fail instead of killing the process; only the soft limit changes, the hard limit
    // is kept from getrlimit.
    return [octets] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{};
        getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &limite);
    };
}
#endif
