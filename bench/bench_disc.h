// The benchmarks that play the whole game: a headless, soundless program
// with the synthetic disc imported beside it afresh every run (the disc
// follows the game's tables as they are now).
#pragma once
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "fixtures/ks_fix_boot_game.h"
#include "import/ks_import.h"
#include "import/ks_setup.h"
#include "ks_port.h"

// Imports the disc made from `t` into the program's own folder, through the
// command line's import, as the program NAME; 0 when the data is ready, else
// -1 with a line saying so.
inline int bench_import_disc(const char *name, const ks_fix_boot_tables &t) {
    char dir[4096];
    if (ks_exe_dir(dir, sizeof dir) != 0) return -1;
    std::string image = std::string(dir) + "/" + name + "_disc.iso";
    if (ks_fix_disc_image(image, ks_fix_boot_disc(t), 0) != 0) return -1;
    std::string self = std::string(dir) + "/" + name;
    const char *argv[] = {self.c_str(), "--extract", image.c_str(), "--data", dir, nullptr};
    int rc = ks_setup_cli(5, (char **)argv);
    remove(image.c_str());
    if (rc == 0 && ks_data_ready(dir)) return 0;
    fprintf(stderr, "bench: the synthetic disc could not be imported\n");
    return -1;
}

// No window, no sound device, no network game from the caller's environment.
inline void bench_headless_env(void) {
    setenv("KS_HEADLESS", "1", 1);
    setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
    setenv("SDL_AUDIO_DRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("KS_NET_HOST");
    unsetenv("KS_NET_JOIN");
}
