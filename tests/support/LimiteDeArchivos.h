#pragma once
// A limit on the size of the files this process (and the programs it starts meanwhile)
// writes: a write past it fails part-way, as on a full disk. The signal the system would
// send instead is ignored meanwhile.

#include <csignal>
#include <sys/resource.h>

class LimiteDeArchivos {
public:
    explicit LimiteDeArchivos(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteDeArchivos() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteDeArchivos(const LimiteDeArchivos&) = delete;
    LimiteDeArchivos& operator=(const LimiteDeArchivos&) = delete;

private:
    rlimit antes_{};
    void (*senal_)(int) = SIG_DFL;
};
