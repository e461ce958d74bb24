// Starts a program under the current X display and prints, on one line, the milliseconds
// from the start to the first map of a top-level window, the processor milliseconds the
// program used until then (all its threads; a busy machine disturbs it less than the
// first figure), and the peak resident memory in KiB a moment later (once the window has
// painted). Then ends the program.
//
//   tiempo_mapa [--asentar MS] PROGRAMA [ARGUMENTOS...]
//
// The display should be one of its own (a fresh Xvfb): any top-level map counts.

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long PicoMemoriaKiB(pid_t pid) {
    std::ifstream estado("/proc/" + std::to_string(pid) + "/status");
    std::string linea;
    while (std::getline(estado, linea)) {
        if (linea.rfind("VmHWM:", 0) == 0)
            return std::strtol(linea.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Processor time of every thread of the process so far, in milliseconds.
double TiempoProcesador(pid_t pid) {
    const std::string carpeta = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(carpeta.c_str());
    if (!d)
        return -1;
    double ns = 0;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream f(carpeta + '/' + e->d_name + "/schedstat");
        double enCpu = 0;
        if (f >> enCpu)
            ns += enCpu;
    }
    closedir(d);
    return ns / 1e6;
}

void Terminar(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    int arg = 1;
    int asentarMs = 700;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--asentar") == 0) {
        asentarMs = std::atoi(argv[arg + 1]);
        arg += 2;
    }
    if (arg >= argc) {
        std::fprintf(stderr, "uso: tiempo_mapa [--asentar MS] PROGRAMA [ARGUMENTOS...]\n");
        return 2;
    }
    // A server that is just starting may refuse the first connection.
    Display* pantalla = nullptr;
    for (int i = 0; i < 50 && !pantalla; ++i) {
        pantalla = XOpenDisplay(nullptr);
        if (!pantalla)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!pantalla) {
        std::fprintf(stderr, "tiempo_mapa: no hay pantalla X (DISPLAY)\n");
        return 1;
    }
    const Window raiz = DefaultRootWindow(pantalla);
    XSelectInput(pantalla, raiz, SubstructureNotifyMask);
    XSync(pantalla, True);

    const auto inicio = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[arg], argv + arg);
        std::perror("tiempo_mapa: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("tiempo_mapa: fork");
        return 1;
    }

    const int fd = ConnectionNumber(pantalla);
    double ms = -1;
    double cpu = -1;
    while (ms < 0) {
        while (XPending(pantalla)) {
            XEvent e;
            XNextEvent(pantalla, &e);
            if (e.type == MapNotify && e.xmap.event == raiz && !e.xmap.override_redirect) {
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                               inicio)
                         .count();
                cpu = TiempoProcesador(pid);
                break;
            }
        }
        if (ms >= 0)
            break;
        int estado = 0;
        if (waitpid(pid, &estado, WNOHANG) == pid) {
            std::fprintf(stderr, "tiempo_mapa: %s terminó sin mostrar una ventana\n", argv[arg]);
            return 1;
        }
        if (std::chrono::steady_clock::now() - inicio > std::chrono::seconds(30)) {
            std::fprintf(stderr, "tiempo_mapa: %s no mostró una ventana en 30 s\n", argv[arg]);
            Terminar(pid);
            return 1;
        }
        fd_set lectura;
        FD_ZERO(&lectura);
        FD_SET(fd, &lectura);
        timeval espera{0, 5000};
        select(fd + 1, &lectura, nullptr, nullptr, &espera);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(asentarMs));
    const long pico = PicoMemoriaKiB(pid);
    Terminar(pid);
    XCloseDisplay(pantalla);
    std::printf("%.1f %.1f %ld\n", ms, cpu, pico);
    return 0;
}
