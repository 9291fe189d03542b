// The synthetic disc writer: each form it writes imports with --extract as a
// user's disc would, and the complete disc (sound included) boots through the
// logo, the opening with its music and the title without a stop or a sound
// member refused; in a fight its two fighters and its stage show in three
// colours of their own.
#include <gtest/gtest.h>

#include <map>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot.h"
#include "fixtures/ks_fix_common.h"
#include "support/ks_test_run.h"

namespace {

// Past the opening (its music plays) and onto the title.
enum { RUN_FRAMES = 1500, RUN_LIMIT_S = 300 };

TEST(SynthDisc, EveryFormImportsAndTheDiscBootsWithItsSound) {
    std::string dir = ks_test_temp_dir("synth_disc");
    std::string program = ks_test_install_program(dir);
    for (const char *form : {"image", "zip", "7z", "folder"}) {
        SCOPED_TRACE(form);
        std::string disc = dir + "/disc-" + form;
        ks_run_result w = ks_test_run(KS_SYNTH_DISC, {form, disc}, {});
        ASSERT_TRUE(w.exited && w.status == 0) << w.err;
        std::string data = dir + "/" + form;
        ASSERT_EQ(ks_fix_mkdirs(data), 0);
        ks_run_result r = ks_test_run(program, {"--extract", disc, "--data", data}, ks_test_headless_env(), RUN_LIMIT_S);
        ASSERT_TRUE(r.exited && r.status == 0) << "status " << r.status << "\n" << r.err;
        EXPECT_TRUE(ks_fix_exists(data + "/data/audio/KRV_E_OP.aix"));
        EXPECT_TRUE(ks_fix_exists(data + "/data/afs/KSEMBRXB.AFS"));
        ks_test_remove_tree(disc);
    }
    // The disc imported beside the program, then a run past the opening.
    std::string disc = dir + "/disc.zip";
    ASSERT_EQ(ks_test_run(KS_SYNTH_DISC, {"zip", disc}, {}).status, 0);
    ks_run_result r = ks_test_run(program, {"--extract", disc, "--data", dir}, ks_test_headless_env(), RUN_LIMIT_S);
    ASSERT_TRUE(r.exited && r.status == 0) << r.err;
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_ROLLBACK_TEST=" + std::to_string(RUN_FRAMES) + ":1");
    r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
    EXPECT_NE(r.err.find("rollback test: the same"), std::string::npos) << r.err;
    for (const char *refused : {"stopped:", "not a playable ADX", "KRV_E_OP.aix missing", "unreadable"})
        EXPECT_EQ(r.err.find(refused), std::string::npos) << refused << "\n" << r.err;
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}

// Start, start, ARCADE, the fighter under the cursor and its super art; the
// opponent is the one under the cursor when the count runs out. The frame is
// one of the fighters' entrances on the opponent's stage (measured: the
// stage is up from about frame 1813, the round begins at about 2012).
const char *const k_to_fight = "KS_AUTOPRESS=30:start,150:start,275:a,380:a,471:a";
enum { FIGHT_SHOT = 2000, STAGES = 22, FIGHTERS = 20, VARIATIONS = 16, GAME_AREA_FROM = 16, GAME_AREA_TO = 464, PICTURE_W = 640 };

// The picture's RGB of a 1555 colour as the renderer writes it.
uint32_t shown(uint16_t c) { return (uint32_t)((c >> 10 & 31) << 19 | (c >> 5 & 31) << 11 | (c & 31) << 3); }

TEST(SynthDisc, AFightShowsItsFightersAndItsStageInColoursOfTheirOwn) {
    std::string dir = ks_test_temp_dir("synth_stage");
    std::string program = ks_test_install_program(dir);
    std::string disc = dir + "/disc.zip";
    ASSERT_EQ(ks_test_run(KS_SYNTH_DISC, {"zip", disc}, {}).status, 0);
    ks_run_result r = ks_test_run(program, {"--extract", disc, "--data", dir}, ks_test_headless_env(), RUN_LIMIT_S);
    ASSERT_TRUE(r.exited && r.status == 0) << r.err;
    std::string shot = dir + "/fight.ppm";
    r = ks_test_run(program, {},
                    ks_e2e_env({k_to_fight, "KS_SHOT=" + std::to_string(FIGHT_SHOT) + ":" + shot,
                                ks_e2e_rollback_at(FIGHT_SHOT + 1, 1)}),
                    RUN_LIMIT_S);
    ks_e2e_expect_clean_end(r);
    std::string ppm = ks_test_read_file(shot);
    const unsigned char *px = ks_e2e_picture_640x480(ppm);
    ASSERT_NE(px, nullptr) << r.err;
    std::map<uint32_t, long> count;
    for (int y = GAME_AREA_FROM; y < GAME_AREA_TO; y++)
        for (int x = 0; x < PICTURE_W; x++) {
            const unsigned char *p = px + ((size_t)y * PICTURE_W + x) * 3;
            count[(uint32_t)p[0] << 16 | p[1] << 8 | p[2]]++;
        }
    // Most of the game area is one stage's colour (the HUD over it is the
    // rest), and no other stage's colour is there.
    int stage = -1;
    long most = 0;
    for (int s = 0; s < STAGES; s++) {
        long n = count[shown(ks_fix_boot_stage_colour(s))];
        if (n == 0) continue;
        EXPECT_EQ(stage, -1) << "stages " << stage << " and " << s << " both show";
        stage = s, most = n;
    }
    ASSERT_NE(stage, -1) << "no stage's colour in the fight";
    EXPECT_GT(most, (long)(GAME_AREA_TO - GAME_AREA_FROM) * PICTURE_W / 2) << "stage " << stage;
    // In front of it the two fighters, each in a fighter colour, two
    // different ones (no fighter colour is a stage's).
    std::vector<std::string> fighters;
    for (int f = 0; f < FIGHTERS; f++)
        for (int v = 0; v < VARIATIONS; v++)
            if (long n = count[shown(ks_fix_boot_fighter_colour(f, v))])
                fighters.push_back(std::to_string(f) + "/" + std::to_string(v) + ": " + std::to_string(n));
    ASSERT_EQ(fighters.size(), 2u) << "fighter colours (fighter/variation: pixels): " << testing::PrintToString(fighters);
    ks_test_remove_unless_kept(dir);
}

}  // namespace
