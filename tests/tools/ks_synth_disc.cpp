// Writes the synthetic disc the whole-program tests run on, so that anyone
// can import it with `ksembrsxb --extract PATH` and play the built program
// without game data: every colour file, texture group (one opaque chip per
// record), the fighters' battle sets, the menus' files, valid ADX music and
// the opening music.
//   ks_synth_disc image|zip|7z|folder PATH [--blank]
// --blank writes empty texture groups and the neutral colour files instead.
#include <stdio.h>
#include <string.h>

#include "fixtures/ks_fix_archive.h"
#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_disc.h"

static int usage(void) {
    fprintf(stderr, "usage: ks_synth_disc image|zip|7z|folder PATH [--blank]\n");
    return 2;
}

int main(int argc, char **argv) {
    if (argc < 3 || argc > 4) return usage();
    bool blank = argc == 4 && strcmp(argv[3], "--blank") == 0;
    if (argc == 4 && !blank) return usage();
    const char *form = argv[1];
    std::string path = argv[2];
    ks_fix_disc d = ks_fix_boot_disc(ks_fix_boot_game_tables(!blank));
    int rc;
    if (strcmp(form, "image") == 0) rc = ks_fix_disc_image(path, d, 0);
    else if (strcmp(form, "zip") == 0) rc = ks_fix_disc_archive(path, d, KS_FIX_ZIP_STORED, "");
    else if (strcmp(form, "7z") == 0) rc = ks_fix_disc_archive(path, d, KS_FIX_7Z, "");
    else if (strcmp(form, "folder") == 0) rc = ks_fix_disc_folder(path, d, 0, 0).empty() ? -1 : 0;
    else return usage();
    if (rc != 0) {
        fprintf(stderr, "ks_synth_disc: could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
