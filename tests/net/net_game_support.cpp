// The built program in two folders beside one import of the synthetic disc.
#include <filesystem>

#include "fixtures/ks_fix_boot_game.h"
#include "net_two_support.h"

// Returns 0, or -1 when the image, the import or the copy fails; the two paths may be set already
// by then.
int net_game_programs(const std::string &dir, std::string *host, std::string *joiner) {
    std::string a = dir + "/host", b = dir + "/joiner";
    std::error_code ec;
    std::filesystem::create_directories(a, ec);
    std::filesystem::create_directories(b, ec);
    std::string image = dir + "/disc.iso";
    if (ks_fix_disc_image(image, ks_fix_boot_disc(ks_fix_boot_graphics_tables()), 0) != 0) return -1;
    *host = ks_test_install_program(a);
    *joiner = ks_test_install_program(b);
    ks_run_result imp = ks_test_run(*host, {"--extract", image, "--data", a}, ks_test_headless_env(), 120);
    if (!imp.exited || imp.status != 0) {
        fprintf(stderr, "import failed: %s\n", imp.err.c_str());
        return -1;
    }
    // Importing once and copying gives both programs the same data. This call overwrites ec, so
    // the result depends on the copy alone.
    std::filesystem::copy(a + "/data", b + "/data", std::filesystem::copy_options::recursive, ec);
    return ec ? -1 : 0;
}
