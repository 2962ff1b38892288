// Temps entre le lancement d'un programme et l'apparition de sa première
// fenêtre sur l'écran X ($DISPLAY, par exemple un Xvfb sans gestionnaire de
// fenêtres) : l'événement MapNotify de la fenêtre racine, vu d'un autre
// client, sans rien changer au programme mesuré. Le programme est ensuite arrêté.
//
//   bench_mesure_demarrage [-n FOIS] [-p PAUSE_MS] -- PROGRAMME [ARGUMENTS...] [--- PROGRAMME [ARGUMENTS...]]...
//
// Plusieurs programmes séparés par « --- » sont lancés à tour de rôle, un
// lancement chacun par ronde : une machine qui ralentit un moment les touche
// tous, et le rapport au premier (la fenêtre de comparaison) reste juste.
// Une pause avant chaque lancement (-p) : sur une machine virtuelle dont
// l'hôte compte le processeur, un programme qui occupe deux cœurs ralentit le
// suivant, quel qu'il soit ; la pause rend à chacun une machine au repos.
// Une seule copie du programme par série : deux copies lancées à tour de rôle
// réinscrivent chacune, à chaque lancement, l'association des fichiers .vrn
// (son chemin a changé), ce qu'un poste ne fait qu'une fois.
// Une première ronde pour chauffer les caches, non comptée ; puis chaque durée,
// le temps de processeur du programme jusque-là (dont le temps système) et ses
// défauts de page, avec médianes, quartiles et rapports, en millisecondes.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
using Horloge = std::chrono::steady_clock;

// Attend la première fenêtre ordinaire montrée ; faux après `attenteMs`.
bool AttendreFenetre(xcb_connection_t *x, int attenteMs)
{
    const auto fin = Horloge::now() + std::chrono::milliseconds(attenteMs);
    pollfd p{xcb_get_file_descriptor(x), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(x)) {
            const bool montree = (e->response_type & 0x7f) == XCB_MAP_NOTIFY
                                 && !reinterpret_cast<xcb_map_notify_event_t *>(e)->override_redirect;
            std::free(e);
            if (montree)
                return true;
        }
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - Horloge::now()).count();
        if (reste <= 0 || xcb_connection_has_error(x))
            return false;
        poll(&p, 1, static_cast<int>(reste));
    }
}

struct Consommation
{
    double processeur = 0, systeme = 0; // ms
    double defauts = 0;                 // défauts de page (mineurs et majeurs)
};

// Arrête le programme ; rend ce qu'il a consommé jusque-là.
Consommation Arreter(pid_t pid)
{
    kill(pid, SIGKILL);
    int etat = 0;
    rusage r{};
    wait4(pid, &etat, 0, &r);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {ms(r.ru_utime) + ms(r.ru_stime), ms(r.ru_stime), static_cast<double>(r.ru_minflt + r.ru_majflt)};
}

double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size();
    return m % 2 ? v[m / 2] : (v[m / 2 - 1] + v[m / 2]) / 2;
}
struct Programme
{
    std::vector<char *> arguments; // terminé par nullptr
    std::vector<double> durees, processeur, systeme, defauts;
};

// Le verrou d'instance qu'un programme arrêté net laisse à côté de lui : sans
// cela, chaque lancement suivant en trouverait un de plus.
void RetirerVerrou(const char *programme, pid_t pid)
{
    std::string dossier(programme);
    const std::size_t barre = dossier.rfind('/');
    dossier = barre == std::string::npos ? std::string(".") : dossier.substr(0, barre);
    unlink((dossier + "/.instance-" + std::to_string(pid) + ".verrou").c_str());
}

double Quartile(std::vector<double> v, int q)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(q) / 4)];
}
} // namespace

int main(int argc, char **argv)
{
    int fois = 10;
    int pauseMs = 0;
    int i = 1;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc)
            fois = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "-p") == 0 && i + 1 < argc)
            pauseMs = std::max(0, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        } else
            break;
    }
    std::vector<Programme> programmes(1);
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "---") == 0)
            programmes.emplace_back();
        else
            programmes.back().arguments.push_back(argv[i]);
    }
    for (Programme &p : programmes) {
        if (p.arguments.empty()) {
            std::fprintf(stderr, "Usage : %s [-n FOIS] [-p PAUSE_MS] -- PROGRAMME [ARGUMENTS...] [--- PROGRAMME [ARGUMENTS...]]...\n",
                         argv[0]);
            return 2;
        }
        p.arguments.push_back(nullptr);
    }
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "Pas d'écran X (DISPLAY).\n");
        return 1;
    }
    xcb_screen_t *ecran = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, ecran->root, XCB_CW_EVENT_MASK, &masque);
    xcb_flush(x);

    for (int n = 0; n <= fois; ++n) {
        for (Programme &p : programmes) {
            if (pauseMs > 0)
                usleep(static_cast<useconds_t>(pauseMs) * 1000);
            // Événements d'un lancement précédent écartés.
            while (xcb_generic_event_t *e = xcb_poll_for_event(x))
                std::free(e);
            const auto debut = Horloge::now();
            pid_t pid = 0;
            if (posix_spawnp(&pid, p.arguments[0], nullptr, nullptr, p.arguments.data(), environ) != 0) {
                std::fprintf(stderr, "Lancement impossible : %s\n", p.arguments[0]);
                return 1;
            }
            const bool vue = AttendreFenetre(x, 30000);
            const double ms = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
            const Consommation c = Arreter(pid);
            RetirerVerrou(p.arguments[0], pid);
            if (!vue) {
                std::fprintf(stderr, "Aucune fenêtre en 30 s : %s\n", p.arguments[0]);
                return 1;
            }
            if (n > 0) {
                p.durees.push_back(ms);
                p.processeur.push_back(c.processeur);
                p.systeme.push_back(c.systeme);
                p.defauts.push_back(c.defauts);
                if (programmes.size() == 1)
                    std::printf("%.1f (processeur %.1f)\n", ms, c.processeur);
            }
        }
    }
    const double reference = Mediane(programmes.front().durees);
    for (const Programme &p : programmes) {
        const auto [min, max] = std::minmax_element(p.durees.begin(), p.durees.end());
        if (programmes.size() > 1)
            std::printf("%s : ", p.arguments[0]);
        std::printf("médiane %.1f ms, min %.1f, max %.1f, quartiles %.1f–%.1f, processeur %.1f ms "
                    "(système %.1f), défauts de page %.0f, %zu fois",
                    Mediane(p.durees), *min, *max, Quartile(p.durees, 1), Quartile(p.durees, 3),
                    Mediane(p.processeur), Mediane(p.systeme), Mediane(p.defauts), p.durees.size());
        if (programmes.size() > 1) {
            // Rapport de chaque ronde, au premier programme de la même ronde : ce que
            // la machine fait pendant la série touche les deux, le rapport en reste libre.
            std::vector<double> rapports;
            for (std::size_t r = 0; r < p.durees.size(); ++r)
                rapports.push_back(p.durees[r] / programmes.front().durees[r]);
            std::printf(", rapport %.2f (par ronde : médiane %.2f, quartiles %.2f–%.2f)",
                        Mediane(p.durees) / reference, Mediane(rapports), Quartile(rapports, 1),
                        Quartile(rapports, 3));
        }
        std::printf("\n");
    }
    xcb_disconnect(x);
    return 0;
}
