// Animation opcodes and conditional branches, each run from a one-stream set
// of the character-data writer.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>

#include "charset_fakes.h"
#include "EFFECT.h"
#include "Game.h"
#include "PLCNT2.h"
#include "bg.h"
#include "sel_pl.h"

namespace {

using E = std::vector<ks_fix_cd_entry>;
using Prep = std::function<void(WORK *)>;
const ks_fix_cd_entry kEnd = ks_fix_cd_A(255, 255, 1);

ks_fix_cd_entry frame(uint8_t type, uint8_t ctr = 1) { return ks_fix_cd_A(type, ctr, 1); }
ks_fix_cd_entry op(uint16_t c, int16_t k = 0, int16_t i = 0, int16_t p = 0) { return ks_fix_cd_O(c, k, i, p); }

ks_fix_cd_stream st(E e, uint16_t len = 4) {
    ks_fix_cd_stream s;
    s.len = len;
    s.entries = std::move(e);
    return s;
}

// Fighter 0 on a set whose nmca holds the streams as animations 0, 1, ...
WORK *start_on(std::vector<ks_fix_cd_stream> streams, const Prep &prep = {}, bool check = true) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    cd.anim[0].streams = std::move(streams);
    cd.anim[0].anims.clear();
    for (size_t i = 0; i < cd.anim[0].streams.size(); i++) cd.anim[0].anims.push_back((int)i);
    cs_reset();
    CharDataFault f{};
    EXPECT_TRUE(cs_bind(cd, 6, check, &f)) << f.fault;
    cs_bind(ks_fix_minimal_fight_set(), 3, true);
    cs_fighter(1);
    WORK *wk = cs_fighter(0);
    if (prep) prep(wk);
    set_char_move_init(wk, 0, 0);
    return wk;
}

// Runs `o` first in a stream whose entries 2.. are frames of type 1, 2, ...:
// the answer is the type loaded (1 when decoding went on with the next entry,
// n - 1 for a branch to entry n).
int branch(ks_fix_cd_entry o, const Prep &prep = {}) {
    E e{o};
    for (int t = 1; t <= 8; t++) e.push_back(frame((uint8_t)t));
    e.push_back(kEnd);
    return start_on({st(e)}, prep)->cg_type;
}

// ---------------------------------------------------------------------------
// Opcodes.

TEST(Opcodes, LoopRunsItsBodyCountTimes) {
    struct {
        int16_t pat;
        s16 reg5;
        s16 runs;
    } cases[] = {{3, 0, 3}, {0, 0, 1}, {1, 0, 1}, {0x4005, 4, 4}};
    for (auto c : cases) {
        WORK *wk = start_on({st(E{op(12, 0, 0, c.pat), op(75, 1, 1, 0x7FFF), op(0), op(13), frame(9), kEnd})},
                            [&](WORK *w) { w->cmwk[5] = c.reg5; });
        EXPECT_EQ(wk->cmwk[1], c.runs) << c.pat;
        EXPECT_EQ(wk->cg_type, 9);
    }
    // The second loop register nests inside the first.
    WORK *wk = start_on({st(E{op(12, 0, 0, 2), op(14, 0, 0, 3), op(75, 1, 1, 0x7FFF), op(15), op(13), frame(9), kEnd})});
    EXPECT_EQ(wk->cmwk[1], 6);
}

TEST(Opcodes, PositionSkipsAndEnd) {
    WORK *wk = start_on({st(E{frame(1), frame(2), op(2, 0, 0, 1)})});
    char_move(wk);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 1);
    EXPECT_EQ(branch(op(49, 0, 0, 1)), 1);
    EXPECT_EQ(branch(op(49, 0, 0, 3)), 3);
    wk = start_on({st(E{frame(1), frame(2), op(50, 0, 0, 1), kEnd})});
    char_move(wk);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 2);
    EXPECT_EQ(wk->cg_ix / 4 + 1, 2);
}

TEST(Opcodes, RoutineNumbers) {
    WORK *wk = start_on({st(E{op(57, 1, 2, 3), op(58, 4, 5, 6), op(59, 1, 2, 3), op(60, 1, 2, 3), op(8, 7, 9),
                              op(9, 7, 2), frame(1), kEnd})});
    const s16 want[8] = {0, 1, 2, 3, 6, 9, 12, 11};
    for (int i = 0; i < 8; i++) EXPECT_EQ(wk->routine_no[i], want[i]) << i;
}

TEST(Opcodes, WordRegisterArithmetic) {
    struct {
        int16_t sel, pat;
        s16 want;
    } cases[] = {{4, 3, 7}, {6, 3, 3}, {9, 3, 3}, {0, 5, 5}, {1, 6, 2}, {2, 5, 15}, {3, 3, 13}, {5, 3, 30}, {6, -3, -3}};
    for (auto c : cases) {
        WORK *wk = start_on({st(E{op(73, 2, c.sel, c.pat), frame(1), kEnd})}, [](WORK *w) { w->cmwk[2] = 10; });
        EXPECT_EQ(wk->cmwk[2], c.want) << c.sel << " " << c.pat;
    }
    // 74 takes the operand from a register; 18 names register 2.
    WORK *wk = start_on({st(E{op(74, 18, 3, 4), frame(1), kEnd})}, [](WORK *w) {
        w->cmwk[2] = 10;
        w->cmwk[4] = 5;
    });
    EXPECT_EQ(wk->cmwk[2], 15);
    // 75 counts 0..7 and wraps; 80 adds a register.
    wk = start_on({st(E{op(75, 1, 1, 7), frame(1), op(2, 0, 0, 1)})}, [](WORK *w) { w->cmwk[1] = 6; });
    EXPECT_EQ(wk->cmwk[1], 7);
    char_move(wk);
    EXPECT_EQ(wk->cmwk[1], 0);
    wk = start_on({st(E{op(80, 1, 2, 0xFF), frame(1), kEnd})}, [](WORK *w) {
        w->cmwk[1] = 250;
        w->cmwk[2] = 10;
    });
    EXPECT_EQ(wk->cmwk[1], 4);
}

TEST(Opcodes, ColourAndFlags) {
    WORK *wk = start_on({st(E{op(72, 1, 0x2000), op(62, 0x103), op(108, 0x201), op(107, 1, 2, 3), op(106), op(100, 0x105, 0x207),
                              op(112, 44), op(95), frame(1), kEnd})},
                        [](WORK *w) {
                            w->extra_col = 0x1800;
                            plw[0].caution_flag = 1;
                        });
    EXPECT_EQ(wk->extra_col, 0x2800);
    EXPECT_EQ(wk->meoshi_hit_flag, 3);
    EXPECT_EQ(wk->disp_flag, 1);
    EXPECT_EQ(wk->kage_hx, 1);
    EXPECT_EQ(wk->kage_hy, 2);
    EXPECT_EQ(wk->kage_char, 3);
    EXPECT_EQ(wk->rl_flag, 1);
    EXPECT_EQ(plw[0].atemi_flag, 5);
    EXPECT_EQ(plw[0].atemi_point, 7);
    EXPECT_EQ(plw[0].cmd_request, 44);
    EXPECT_EQ(plw[0].caution_flag, 0);
    wk = start_on({st(E{op(72, 0, 0x123), op(110, 0), frame(1), kEnd})}, [](WORK *w) { w->rl_waza = 1; });
    EXPECT_EQ(wk->extra_col, 0x123);
    EXPECT_EQ(wk->rl_flag, 0);
    wk = start_on({st(E{op(110, 1), frame(1), kEnd})}, [](WORK *w) {
        w->rl_waza = 0;
        w->rl_flag = 1;
    });
    EXPECT_EQ(wk->rl_flag, 0);
}

// 37-42 and 92-94: koc 0 moves the work, 2 both, anything else the opponent.
TEST(Opcodes, Placement) {
    struct Case {
        uint16_t code;
        int16_t koc;
        s8 rl;
        s32 own_x, own_y, opp_x, opp_y;  // 16.16 after the opcode
    } cases[] = {
        {37, 0, 1, 50 << 16, 20 << 16, 300 << 16, 0},
        {37, 2, 1, 50 << 16, 20 << 16, 50 << 16, 20 << 16},
        {37, 1, 0, 100 << 16, 0, 50 << 16, 20 << 16},
        {38, 0, 0, 50 << 16, 0, 300 << 16, 0},
        {38, 2, 1, 50 << 16, 0, 50 << 16, 0},
        {38, 1, 0, 100 << 16, 0, 50 << 16, 0},
        {39, 3, 0, 100 << 16, 0, 300 << 16, 20 << 16},
        {39, 0, 0, 100 << 16, 20 << 16, 300 << 16, 0},
        {39, 2, 0, 100 << 16, 20 << 16, 300 << 16, 20 << 16},
        {40, 0, 1, (100 << 16) + 50 * 256, 20 * 256, 300 << 16, 0},
        {40, 0, 0, (100 << 16) - 50 * 256, 20 * 256, 300 << 16, 0},
        {40, 2, 1, (100 << 16) + 50 * 256, 20 * 256, (300 << 16) - 50 * 256, 20 * 256},  // opponent faces left
        {40, 1, 1, 100 << 16, 0, (300 << 16) - 50 * 256, 20 * 256},
        {41, 5, 1, 100 << 16, 0, (300 << 16) - 50 * 256, 0},
        {41, 0, 0, (100 << 16) - 50 * 256, 0, 300 << 16, 0},
        {41, 2, 1, (100 << 16) + 50 * 256, 0, (300 << 16) - 50 * 256, 0},
        {42, 2, 1, 100 << 16, 20 * 256, 300 << 16, 20 * 256},
        {42, 0, 1, 100 << 16, 20 * 256, 300 << 16, 0},
        {42, 1, 1, 100 << 16, 0, 300 << 16, 20 * 256},
        {92, 0, 1, (300 << 16) + 50 * 256, 20 * 256, 300 << 16, 0},
        {92, 0, 0, (300 << 16) - 50 * 256, 20 * 256, 300 << 16, 0},
        {92, 2, 1, (300 << 16) + 50 * 256, 20 * 256, (300 << 16) + 100 * 256, 40 * 256},
        {92, 1, 0, 100 << 16, 0, (100 << 16) - 50 * 256, 20 * 256},
        {93, 1, 1, 100 << 16, 0, (100 << 16) + 50 * 256, 0},
        {93, 0, 0, (300 << 16) - 50 * 256, 0, 300 << 16, 0},
        {94, 0, 1, 100 << 16, 20 * 256, 300 << 16, 0},
        {94, 1, 1, 100 << 16, 0, 300 << 16, 20 * 256},
        {94, 2, 1, 100 << 16, 20 * 256, 300 << 16, 40 * 256},
    };
    for (const Case &c : cases) {
        WORK *wk = start_on({st(E{op(c.code, c.koc, 50, 20), frame(1), kEnd})}, [&](WORK *w) {
            w->rl_flag = c.rl;
            bg_w.stage = 0;
            w->xyz[0].disp.pos = 100;
            plw[1].wu.xyz[0].disp.pos = 300;
            plw[1].wu.rl_flag = 0;
        });
        EXPECT_EQ(wk->xyz[0].cal, c.own_x) << c.code << " " << c.koc;
        EXPECT_EQ(wk->xyz[1].cal, c.own_y) << c.code << " " << c.koc;
        EXPECT_EQ(plw[1].wu.xyz[0].cal, c.opp_x) << c.code << " " << c.koc;
        EXPECT_EQ(plw[1].wu.xyz[1].cal, c.opp_y) << c.code << " " << c.koc;
    }
}

// 39 raises only a fighter's own height on the car stage while it stands on
// the car, and only to the roof.
// 34 places the hit mark of the current attack: its kind byte and offsets.
TEST(Opcodes, HitMarkPosition) {
    WORK *wk = start_on({st(E{op(34, 0x1F5, -12, 30), frame(1), kEnd})}, [](WORK *w) { w->att.hit_mark = 3; });
    EXPECT_EQ(wk->att.hit_mark, 0xF5);
    EXPECT_EQ(wk->hit_mark_x, -12);
    EXPECT_EQ(wk->hit_mark_y, 30);
}

TEST(Opcodes, HeightOnTheCarRoof) {
    struct Case {
        s16 stage;
        u8 on_car;
        int16_t koc, y;
        s16 work_id;
        s16 own_y, opp_y;
    } cases[] = {
        {20, 1, 0, 10, 1, 40, 0},  {20, 1, 0, 50, 1, 50, 0},  {20, 0, 0, 10, 1, 10, 0},
        {19, 1, 0, 10, 1, 10, 0},  {20, 1, 2, 10, 1, 10, 10}, {20, 1, 0, 10, 16, 10, 0},
    };
    for (const Case &c : cases) {
        WORK *wk = start_on({st(E{op(39, c.koc, 0, c.y), frame(1), kEnd})}, [&](WORK *w) {
            bg_w.stage = c.stage;
            plw[0].bs2_on_car = c.on_car;
            bs2_floor[2] = 40;
            w->work_id = c.work_id;
        });
        EXPECT_EQ(wk->xyz[1].disp.pos, c.own_y) << c.stage << " " << (int)c.on_car << " " << c.koc << " " << c.y;
        EXPECT_EQ(plw[1].wu.xyz[1].disp.pos, c.opp_y) << c.stage << " " << (int)c.on_car << " " << c.koc;
    }
    bg_w.stage = 0;
}

// 103/104 on the speed (koc 0), acceleration (1), both (2) or the mode (other).
TEST(Opcodes, MotionArithmetic) {
    struct Case {
        uint16_t code;
        int16_t koc, sel, pat;
        s32 speed, acc;
        s16 mode;
    } cases[] = {
        {103, 2, 3, 16, 1000 + 4096, 100 + 4096, 0},
        {103, 0, 0, 2, 512, 100, 0},
        {103, 1, 4, 1, 1000, 100 - 256, 0},
        {103, 0, 5, 2, 1000 * 512, 100, 0},
        {103, 0, 6, 1, 1000 / 256, 100, 0},
        {103, 7, 3, 1, 1000, 100, 1},
        {104, 2, 1, 0xFF, 1000 & 0xFF00, 100 & 0xFF00, 0},
        {104, 1, 3, 5, 1000, 100 + 5 * 256, 0},
        {104, 0, 2, 1, 1000 | 256, 100, 0},
    };
    for (const Case &c : cases) {
        int axis = c.code == 103 ? 0 : 1;
        WORK *wk = start_on({st(E{op(c.code, c.koc, c.sel, c.pat), frame(1), kEnd})}, [&](WORK *w) {
            w->mvxy.a[axis].sp = 1000;
            w->mvxy.d[axis].sp = 100;
        });
        EXPECT_EQ(wk->mvxy.a[axis].sp, c.speed) << c.code << " " << c.koc << " " << c.sel;
        EXPECT_EQ(wk->mvxy.d[axis].sp, c.acc) << c.code << " " << c.koc << " " << c.sel;
        EXPECT_EQ(wk->mvxy.kop[axis], c.mode) << c.code << " " << c.koc << " " << c.sel;
    }
    // 67/68 scale by ix/pat, truncating; 70 sets the row; 45 loads or resets.
    WORK *wk = start_on({st(E{op(67, 2, 3, 4), op(68, 0, -1, 3), op(70, 12), op(45, 7), op(45, 0), frame(1), kEnd})},
                        [](WORK *w) {
                            w->mvxy.a[0].sp = 1001;
                            w->mvxy.d[0].sp = -7;
                            w->mvxy.a[1].sp = 1000;
                        });
    EXPECT_EQ(wk->mvxy.a[0].sp, 750);
    EXPECT_EQ(wk->mvxy.d[0].sp, -5);
    EXPECT_EQ(wk->mvxy.a[1].sp, -333);
    EXPECT_EQ(wk->mvxy.index, 12);
    EXPECT_EQ(cs_calls, (std::vector<std::string>{"mvxy 7", "mvxy reset"}));
    // 67 and 68 with koc 1 scale only the acceleration; other koc values
    // leave both.
    wk = start_on({st(E{op(67, 1, 1, 2), op(68, 3, 1, 2), frame(1), kEnd})}, [](WORK *w) {
        w->mvxy.a[0].sp = 1000;
        w->mvxy.d[0].sp = -8;
        w->mvxy.a[1].sp = 600;
        w->mvxy.d[1].sp = 60;
    });
    EXPECT_EQ(wk->mvxy.a[0].sp, 1000);
    EXPECT_EQ(wk->mvxy.d[0].sp, -4);
    EXPECT_EQ(wk->mvxy.a[1].sp, 600);
    EXPECT_EQ(wk->mvxy.d[1].sp, 60);
}

TEST(Opcodes, SuperArtFreeze) {
    for (auto c : {std::pair<int16_t, s16>{3, 1}, {20, 16}}) {
        start_on({st(E{op(61, 30, c.first, 1), frame(1), kEnd})}, [](WORK *) { Game_timer = 77; });
        EXPECT_EQ(plw[0].wu.hit_stop, 30);
        EXPECT_EQ(plw[1].wu.hit_stop, c.first);
        EXPECT_EQ(plw[1].sa_stop_sai, c.second);
        EXPECT_EQ(plw[1].sa_stop_flag, 2);
        EXPECT_EQ(plw[1].just_sa_stop_timer, 77);
        std::string own = "shell " + std::to_string(c.first) + " 1", opp = "shell " + std::to_string(c.first) + " 0";
        EXPECT_EQ(cs_calls, (std::vector<std::string>{own, opp}));
    }
}

TEST(Opcodes, SoundAndEffects) {
    WORK *wk = start_on({st(E{op(116, 400), op(43, 15, 0x1FF), frame(1), kEnd})}, [](WORK *) { plw[0].metamorphose = 1; });
    EXPECT_EQ(wk->cg_se, 0);  // the frame's own (empty) sound field
    EXPECT_EQ(cs_calls, (std::vector<std::string>{"se 400 1936", "eff 15 255"}));
    ks_fix_cd_entry f = frame(1);
    f.f.effect = 9;
    f.f.eftype = 4;
    start_on({st(E{op(116, 300), f, kEnd})}, [](WORK *) { plw[0].metamorphose = 1; });
    EXPECT_EQ(cs_calls, (std::vector<std::string>{"se 300 300", "eff 9 4"}));
}

TEST(Opcodes, RestartFromTheOrigin) {
    WORK *wk = start_on({st(E{frame(1), op(1), kEnd})});
    EXPECT_EQ(wk->cmoa.pat, 1);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 1);
    EXPECT_EQ(wk->cg_ix, 0);
}

TEST(Opcodes, JumpsSaveTheirReturnPoints) {
    // 3 jumps to animation 1 saving the return in cmbk; 69 comes back.
    WORK *wk = start_on({st(E{frame(1), op(3, 0, 1, 1), frame(2), kEnd}), st(E{frame(5), op(69), kEnd})});
    char_move(wk);
    EXPECT_EQ(wk->char_index, 1);
    EXPECT_EQ(wk->cg_type, 5);
    EXPECT_EQ(wk->cmbk.koc, 0);
    EXPECT_EQ(wk->cmbk.ix, 0);
    EXPECT_EQ(wk->cmbk.pat, 3);
    char_move(wk);
    EXPECT_EQ(wk->char_index, 0);
    EXPECT_EQ(wk->cg_type, 2);
    // 5 and 6: subroutine through cmsw; 16/17 stored target through cmja.
    wk = start_on({st(E{op(5, 0, 1, 1), frame(2), kEnd}), st(E{frame(5), op(6), kEnd})});
    EXPECT_EQ(wk->cg_type, 5);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 2);
    wk = start_on({st(E{op(16, 0, 1, 2), op(17), frame(2), kEnd}), st(E{frame(5), frame(6), kEnd})});
    EXPECT_EQ(wk->cg_type, 6);
    EXPECT_EQ(wk->cmbk.pat, 3);
    // 119 arms the hit-stop jump that char_move_cmhs takes once.
    wk = start_on({st(E{op(119, 0, 1, 1), frame(2), kEnd}), st(E{frame(5), kEnd})});
    EXPECT_EQ(plw[0].hsjp_ok, 1);
    EXPECT_EQ(char_move_cmhs(&plw[0]), 1);
    EXPECT_EQ(wk->cg_type, 5);
    EXPECT_EQ(char_move_cmhs(&plw[0]), 0);
    // 120 takes the hit-stop jump at once: return saved in cmbk, the jump
    // disarmed; a later 69 comes back after it.
    wk = start_on({st(E{op(119, 0, 1, 2), op(120), frame(2), kEnd}), st(E{frame(5), frame(6), op(69), kEnd})});
    EXPECT_EQ(wk->char_index, 1);
    EXPECT_EQ(wk->cg_type, 6);
    EXPECT_EQ(plw[0].hsjp_ok, 0);
    EXPECT_EQ(wk->cmbk.pat, 3);
    char_move(wk);
    EXPECT_EQ(wk->char_index, 0);
    EXPECT_EQ(wk->cg_type, 2);
    // 115 jumps to the point stored in cmb3.
    wk = start_on({st(E{op(115), frame(2), kEnd}), st(E{frame(5), frame(6), kEnd})},
                  [](WORK *w) { w->cmb3 = UNK11{0, 0, 1, 2}; });
    EXPECT_EQ(wk->char_index, 1);
    EXPECT_EQ(wk->cg_type, 6);
}

// 63 and 64 put the thrown work into its state 1 or 2 at step 1; 90 and 91
// mark the after-image for the work (koc 0), the opponent (1) or both; 48
// clears the hit flags; 51 sets the screen's horizontal quake, 52 its vertical
// one with the quake's vibration; 35 and 36
// store their operands in cmcf and cmcr.
TEST(Opcodes, ThrowImageQuakeAndStores) {
    for (uint16_t code : {63, 64}) {
        WORK *wk = start_on({st(E{op(code), frame(1), kEnd})}, [](WORK *w) {
            w->hit_adrs = &plw[1].wu;
            plw[1].wu.routine_no[1] = plw[1].wu.routine_no[2] = plw[1].wu.routine_no[3] = 0;
        });
        (void)wk;
        EXPECT_EQ(plw[1].wu.routine_no[1], 3) << code;
        EXPECT_EQ(plw[1].wu.routine_no[2], code == 63 ? 1 : 2) << code;
        EXPECT_EQ(plw[1].wu.routine_no[3], 1) << code;
        EXPECT_EQ(plw[0].wu.routine_no[1], 0) << code;
    }
    const struct {
        int16_t koc;
        s16 own, opp;
    } images[] = {{0, 2, 0}, {1, 0, 2}, {2, 2, 2}};
    for (const auto &c : images) {
        start_on({st(E{op(90, c.koc, 7), frame(1), kEnd})}, [](WORK *) {
            plw[0].image_setup_flag = plw[1].image_setup_flag = 0;
            plw[0].image_data_index = plw[1].image_data_index = 0;
        });
        EXPECT_EQ(plw[0].image_setup_flag, c.own) << c.koc;
        EXPECT_EQ(plw[1].image_setup_flag, c.opp) << c.koc;
        EXPECT_EQ(plw[0].image_data_index, c.own ? 7 : 0) << c.koc;
        EXPECT_EQ(plw[1].image_data_index, c.opp ? 7 : 0) << c.koc;
        start_on({st(E{op(91, c.koc), frame(1), kEnd})}, [](WORK *) {
            plw[0].image_setup_flag = plw[1].image_setup_flag = 2;
            plw[0].image_data_index = plw[1].image_data_index = 5;
        });
        EXPECT_EQ(plw[0].image_setup_flag, c.own ? 0 : 2) << c.koc;
        EXPECT_EQ(plw[1].image_setup_flag, c.opp ? 0 : 2) << c.koc;
        EXPECT_EQ(plw[0].image_data_index, 5) << c.koc; // 91 leaves the index
    }
    cs_calls.clear();
    WORK *wk = start_on({st(E{op(48), op(51, 6), op(52, 9), op(35, 1, 2, 3), op(36, 4, 5, 6), frame(1), kEnd})},
                        [](WORK *w) {
                            w->hf.hit_flag = 0x1234;
                            bg_w.quake_x_index = bg_w.quake_y_index = 0;
                        });
    EXPECT_EQ(wk->hf.hit_flag, 0);
    EXPECT_EQ(bg_w.quake_x_index, 6);
    EXPECT_EQ(bg_w.quake_y_index, 9);
    EXPECT_EQ(std::count(cs_calls.begin(), cs_calls.end(), std::string("quake 9")), 1);
    EXPECT_EQ(wk->cmcf.koc, 1);
    EXPECT_EQ(wk->cmcf.ix, 2);
    EXPECT_EQ(wk->cmcf.pat, 3);
    EXPECT_EQ(wk->cmcr.koc, 4);
    EXPECT_EQ(wk->cmcr.ix, 5);
    EXPECT_EQ(wk->cmcr.pat, 6);
    bg_w.quake_x_index = bg_w.quake_y_index = 0;
}

// 56 loads the stream's header words again: the posture, move kind and
// ranges changed since the stream began come back, and the stream goes on.
TEST(Opcodes, HeaderReloadRestoresTheStreamsWords) {
    ks_fix_cd_stream s = st(E{frame(0), op(56), frame(3), kEnd});
    s.pat_status = 32;
    s.kind = 17;
    s.hit_range = 5;
    s.total_paring = 6;
    s.total_att_set = 7;
    s.sp_tech_id = 9;
    WORK *wk = start_on({s});
    EXPECT_EQ(wk->pat_status, 32);
    wk->pat_status = wk->kind_of_waza = wk->hit_range = 0;
    wk->total_paring = wk->total_att_set = wk->sp_tech_id = 0;
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 3);
    EXPECT_EQ(wk->cgd_type, 4);
    EXPECT_EQ(wk->pat_status, 32);
    EXPECT_EQ(wk->kind_of_waza, 17);
    EXPECT_EQ(wk->hit_range, 5);
    EXPECT_EQ(wk->total_paring, 6);
    EXPECT_EQ(wk->total_att_set, 7);
    EXPECT_EQ(wk->sp_tech_id, 9);
}

// Opcodes for fighters leave the fighter-only fields of another work alone.
TEST(Opcodes, FighterOpcodesInAnObjectStream) {
    static PLW before;
    WORK *owner = start_on({st(E{op(95), op(100, 1, 2), op(112, 3), op(119, 0, 0, 1), op(61, 5, 6, 0), frame(1), kEnd})},
                           [](WORK *w) {
                               w->work_id = 16;
                               before = plw[0];
                           });
    EXPECT_EQ(owner->cg_type, 1);
    EXPECT_EQ(owner->cmhs.pat, 1);
    EXPECT_EQ(owner->hit_stop, 5);
    EXPECT_EQ(plw[1].wu.hit_stop, 6);
    EXPECT_EQ(plw[1].sa_stop_flag, 2);
    EXPECT_EQ(memcmp((const u8 *)&plw[0] + sizeof(WORK), (const u8 *)&before + sizeof(WORK), sizeof(PLW) - sizeof(WORK)), 0);
    // The hit-stop jump taken by the object's own stream saves its return and
    // leaves the fighter's jump permission alone.
    owner = start_on({st(E{op(119, 0, 1, 1), op(120), kEnd}), st(E{frame(7), kEnd})}, [](WORK *w) {
        w->work_id = 16;
        plw[0].hsjp_ok = 1;
        before = plw[0];
    });
    EXPECT_EQ(owner->char_index, 1);
    EXPECT_EQ(owner->cg_type, 7);
    EXPECT_EQ(owner->cmbk.ix, 0);
    EXPECT_EQ(owner->cmbk.pat, 3);
    EXPECT_EQ(plw[0].hsjp_ok, 1);
    EXPECT_EQ(memcmp((const u8 *)&plw[0] + sizeof(WORK), (const u8 *)&before + sizeof(WORK), sizeof(PLW) - sizeof(WORK)), 0);
    // A return from a cancel probe in the object's stream takes it to its own
    // stored point without a frame, and leaves the fighter's probe mark alone.
    owner = start_on({st(E{op(102), frame(1), kEnd}), st(E{frame(7), frame(8), kEnd})}, [](WORK *w) {
        w->work_id = 16;
        w->cmb2 = UNK11{0, 0, 1, 0};
        plw[0].meoshi_jump_flag = 1;
        before = plw[0];
    });
    EXPECT_EQ(owner->char_index, 1);
    EXPECT_EQ(owner->cg_ix, 0);
    EXPECT_NE(owner->cg_type, 1);
    EXPECT_EQ(plw[0].meoshi_jump_flag, 1);
    EXPECT_EQ(memcmp((const u8 *)&plw[0] + sizeof(WORK), (const u8 *)&before + sizeof(WORK), sizeof(PLW) - sizeof(WORK)), 0);
    // The stored point is the entry last run there: decoding goes on after it.
    char_move_z(owner);
    EXPECT_EQ(owner->cg_type, 8);
}

// ---------------------------------------------------------------------------
// Branches. Targets: 3 (type 2) for the first operand named, 4 (type 3) the
// second, 5 (type 4) the third.

TEST(Branches, BranchWords) {
    struct {
        uint16_t word;
        int type;
    } cases[] = {{0x4001, 1}, {0x2000, 1}, {0x4003, 3}, {0x0005, 4}};
    for (auto c : cases) EXPECT_EQ(branch(op(113, 0, (int16_t)c.word, 0x4001)), c.type) << std::hex << c.word;
    // 0x8001 re-runs the entry before the branch (here while register 1 is 1).
    WORK *wk = start_on({st(E{frame(1), op(75, 1, 1, 0xFF), op(76, 1, 1, (int16_t)0x8001), frame(2), kEnd})});
    EXPECT_EQ(wk->cg_type, 1);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 2);
    EXPECT_EQ(wk->cmwk[1], 2);
    // Flow words jump through their registers, here all aimed at animation 1
    // entry 2 (type 6); the stored-target jumps save the return in cmbk.
    const struct {
        uint16_t word;
        UNK11 WORK::*reg;
        bool saves;
    } flows[] = {{0x2001, &WORK::cmsw, false}, {0x2002, &WORK::cmja, true},  {0x2003, &WORK::cmj2, true},
                 {0x2004, &WORK::cmj3, true},  {0x2005, &WORK::cmj4, true},  {0x2006, &WORK::cmj5, true},
                 {0x2007, &WORK::cmj6, true},  {0x2008, &WORK::cmj7, true},  {0x2009, &WORK::cmms, true},
                 {0x200A, &WORK::cmbk, false}, {0x200F, &WORK::cmb3, false}};
    for (const auto &f : flows) {
        wk = start_on({st(E{op(113, 0, (int16_t)f.word, 0x4001), frame(1), kEnd}), st(E{frame(5), frame(6), kEnd})},
                      [&](WORK *w) {
                          w->rl_flag = 0;
                          w->cmbk = UNK11{};
                          w->*f.reg = UNK11{0, 0, 1, 2};
                      });
        EXPECT_EQ(wk->char_index, 1) << std::hex << f.word;
        EXPECT_EQ(wk->cg_type, 6) << std::hex << f.word;
        if (f.saves) {
            EXPECT_EQ(wk->cmbk.ix, 0) << std::hex << f.word;
            EXPECT_EQ(wk->cmbk.pat, 2) << std::hex << f.word;
        }
    }
    // 0x200B and 0x200C end the loops that 12 and 14 opened: the body runs
    // its count of times, then decoding goes on after the branch.
    for (auto loop : {std::pair<uint16_t, uint16_t>{12, 0x200B}, {14, 0x200C}}) {
        wk = start_on({st(E{op(loop.first, 0, 0, 3), frame(1), op(113, 0, (int16_t)loop.second, 0x4001), frame(2), kEnd})},
                      [](WORK *w) { w->rl_flag = 0; });
        std::vector<int> types{wk->cg_type};
        for (int i = 0; i < 3; i++) {
            char_move(wk);
            types.push_back(wk->cg_type);
        }
        EXPECT_EQ(types, (std::vector<int>{1, 1, 1, 2})) << std::hex << loop.second;
    }
    // 0x200D goes on at the wait point that the first frame marked (entry 4).
    wk = start_on({st(E{frame(0x84), op(113, 0, 0x200D, 0x4001), frame(2), frame(6), kEnd})},
                  [](WORK *w) { w->rl_flag = 0; });
    EXPECT_EQ(wk->cg_wca_ix, 4);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 6);
}

TEST(Branches, LeverPatterns) {
    struct {
        int16_t pattern;
        u16 lever;
        bool taken;
    } cases[] = {
        {0, 0, true},       {0, 1, false},      {(int16_t)0x8006, 6, true}, {(int16_t)0x8006, 2, false},
        {6, 2, true},       {6, 4, true},       {6, 6, true},              {6, 1, false},
        {0x4003, 8, true},  // register 3 holds 8
    };
    for (auto c : cases) {
        int t = branch(op(10, c.pattern, 3, 4), [&](WORK *w) {
            wcp[0].sw_new = c.lever;
            w->cmwk[3] = 8;
        });
        EXPECT_EQ(t, c.taken ? 2 : 3) << std::hex << c.pattern << " " << c.lever;
    }
}

TEST(Branches, LeverDirection) {
    for (auto c : {std::pair<u8, int>{1, 3}, {2, 4}, {0, 2}}) {
        EXPECT_EQ(branch(op(11, 3, 4, 5), [&](WORK *) { wcp[0].lever_dir = c.first; }), c.second);
    }
    // A stunned fighter reads no direction.
    EXPECT_EQ(branch(op(11, 3, 4, 5), [](WORK *) {
                  wcp[0].lever_dir = 1;
                  piyori_type[0].flag = 1;
              }),
              2);
}

TEST(Branches, Buttons) {
    struct Case {
        uint16_t code;
        int16_t pattern;
        u16 held, now, off;
        u8 cancel;
        bool taken;
    } cases[] = {
        {53, 0x10, 0x10, 0, 0, 0, true},    {53, 0x10, 0x30, 0, 0, 0, false},
        {65, 0x16, 0x16, 0, 0, 0, true},    {65, 0x10, 0x16, 0, 0, 0, false},
        {114, 0x30, 0x20, 0, 0, 0, true},   {114, 0x30, 0x40, 0, 0, 0, false},
        {124, 0x30, 0, 0x20, 0, 0, true},   {124, 0x30, 0x30, 0, 0, 0, false},
        {117, 0x20, 0, 0, 0x20, 0, false},  {117, 0x20, 0, 0, 0x20, 0x80, true},
        {118, 0x60, 0, 0x40, 0, 0, true},   {118, 0x60, 0, 0, 0x40, 0x80, true},
        {118, 0x60, 0, 0x10, 0x40, 0, false},
    };
    for (const Case &c : cases) {
        ks_fix_cd_entry o = op(c.code, c.pattern, 4, 5);
        E e{frame(0, 1), o};
        for (int t = 1; t <= 8; t++) e.push_back(frame((uint8_t)t));
        ks_fix_cd_entry first = frame(0, 1);
        first.f.cancel = c.cancel;
        e[0] = first;
        WORK *wk = start_on({st(e)});
        wcp[0].sw_new = c.held;
        wcp[0].sw_now = c.now;
        wcp[0].sw_off = c.off;
        char_move(wk);
        // Targets here are entries 3 and 4 of this stream: types 2 and 3.
        EXPECT_EQ(wk->cg_type, c.taken ? 2 : 3) << c.code << " " << c.pattern;
    }
}

TEST(Branches, ButtonsOfFighterSixteen) {
    auto run = [](s16 fighter, u32 flag, u8 dp, u16 work_id = 1) {
        return branch(op(53, 0x440, 3, 4), [&](WORK *w) {
            w->work_id = work_id;
            plw[0].player_number = fighter;
            plw[0].spmv_ng_flag = flag;
            pcon_dp_flag = dp;
            wcp[0].sw_new = 0x440;
        });
    };
    EXPECT_EQ(run(16, 2, 1), 3);
    EXPECT_EQ(run(16, 2, 0), 2);
    EXPECT_EQ(run(16, 0, 1), 2);
    EXPECT_EQ(run(15, 2, 1), 2);
    // The rule is the fighter's own: an object's test is never refused by it,
    // whatever the bytes past its work record hold.
    EXPECT_EQ(run(16, 2, 1, 16), 2);
}

TEST(Branches, HitResults) {
    struct {
        u8 flag;
        u16 hf;
        int type;
    } cases[] = {{0, 0x0101, 1}, {1, 0, 1}, {1, 0x0200, 2}, {1, 0x0010, 3}, {1, 0x8000, 4}, {1, 0x0004, 1}};
    for (auto c : cases)
        EXPECT_EQ(branch(op(47, 3, 4, 5), [&](WORK *w) {
                      w->meoshi_hit_flag = c.flag;
                      w->hf.hit_flag = c.hf;
                  }),
                  c.type)
            << c.hf;
}

TEST(Branches, RegistersAndBounds) {
    struct Case {
        uint16_t code;
        int16_t koc, ix;
        s16 r1, r2;
        bool taken;
    } cases[] = {
        {76, 1, 5, 5, 0, true},   {76, 1, 5, 4, 0, false}, {77, 1, 5, 4, 0, true},  {78, 1, 5, 6, 0, true},
        {78, 1, 5, 5, 0, false},  {79, 1, 5, -1, 0, true}, {79, 1, 5, 5, 0, false}, {81, 1, 2, 7, 7, true},
        {82, 1, 2, 7, 7, false},  {83, 1, 2, 8, 7, true},  {84, 1, 2, 6, 7, true},  {84, 1, 2, 7, 7, false},
    };
    for (const Case &c : cases) {
        int t = branch(op(c.code, c.koc, c.ix, 3), [&](WORK *w) {
            w->cmwk[1] = c.r1;
            w->cmwk[2] = c.r2;
        });
        EXPECT_EQ(t, c.taken ? 2 : 1) << c.code << " " << c.r1;
    }
    // 87: word register 11 of the work (koc 0) or of the opponent at ix.
    for (auto c : {std::tuple<int16_t, s16, s16, int>{0, 10, 0, 2}, {0, 9, 0, 1}, {1, 0, 10, 2}, {1, 10, 9, 1}})
        EXPECT_EQ(branch(op(87, std::get<0>(c), 10, 3), [&](WORK *w) {
                      w->cmwk[11] = std::get<1>(c);
                      plw[1].wu.cmwk[11] = std::get<2>(c);
                  }),
                  std::get<3>(c));
    // 88/89 by height: mode 1 above, 2 below, other equal.
    for (auto c : {std::tuple<int16_t, s16, int>{1, 41, 2}, {1, 40, 1}, {2, 39, 2}, {2, 40, 1}, {0, 40, 2}, {0, 41, 1}}) {
        EXPECT_EQ(branch(op(88, 40, std::get<0>(c), 3), [&](WORK *w) { w->xyz[1].disp.pos = std::get<1>(c); }),
                  std::get<2>(c));
        EXPECT_EQ(branch(op(89, 40, std::get<0>(c), 3), [&](WORK *) { plw[1].wu.xyz[1].disp.pos = std::get<1>(c); }),
                  std::get<2>(c));
    }
    // 96/97 against Max_vitality x ix / 100 (80 of 160 at ix 50).
    for (auto c : {std::tuple<int16_t, s16, int>{1, 81, 2}, {1, 80, 1}, {2, 79, 2}, {2, 80, 1}, {0, 80, 2}, {0, 79, 1}}) {
        EXPECT_EQ(branch(op(96, std::get<0>(c), 50, 3), [&](WORK *w) { w->vital_new = std::get<1>(c); }), std::get<2>(c));
        EXPECT_EQ(branch(op(97, std::get<0>(c), 50, 3), [&](WORK *) { plw[1].wu.vital_new = std::get<1>(c); }),
                  std::get<2>(c));
    }
}

TEST(Branches, Speeds) {
    for (auto c : {std::pair<s16, int>{3, 2}, {2, 3}, {-2, 3}, {-3, 4}, {0, 3}})
        EXPECT_EQ(branch(op(122, 3, 4, 5), [&](WORK *w) { w->mvxy.a[0].real.h = c.first; }), c.second) << c.first;
    for (auto c : {std::pair<s16, int>{1, 2}, {0, 3}, {-1, 4}})
        EXPECT_EQ(branch(op(123, 3, 4, 5), [&](WORK *w) { w->mvxy.a[1].real.h = c.first; }), c.second) << c.first;
}

TEST(Branches, FacingOperatorRandomDistance) {
    EXPECT_EQ(branch(op(113, 0, 3, 4), [](WORK *w) { w->rl_flag = 1; }), 3);
    EXPECT_EQ(branch(op(113, 0, 3, 4), [](WORK *w) { w->rl_flag = 0; }), 2);
    EXPECT_EQ(branch(op(121, 0, 3, 4), [](WORK *w) { w->operator_ = 1; }), 3);
    EXPECT_EQ(branch(op(121, 0, 3, 4), [](WORK *w) { w->operator_ = 0; }), 2);
    EXPECT_EQ(branch(op(109, 0, 3, 4), [](WORK *w) { w->rl_flag = w->rl_waza = 1; }), 2);
    EXPECT_EQ(branch(op(109, 1, 3, 4), [](WORK *w) { w->rl_flag = w->rl_waza = 1; }), 3);
    // Facing away from rl_waza: koc 0 takes pat, any other koc ix.
    const auto away = [](WORK *w) {
        w->rl_flag = 0;
        w->rl_waza = 1;
    };
    EXPECT_EQ(branch(op(109, 0, 3, 4), away), 3);
    EXPECT_EQ(branch(op(109, 2, 3, 4), away), 2);
    EXPECT_EQ(branch(op(46, 10, 3, 4), [](WORK *) { cs_random32 = 9; }), 2);
    EXPECT_EQ(branch(op(46, 10, 3, 4), [](WORK *) { cs_random32 = 10; }), 3);
    EXPECT_EQ(branch(op(44, 50, 3, 4), [](WORK *) { cs_body_range = 51; }), 3);
    EXPECT_EQ(branch(op(44, 50, 3, 4), [](WORK *) { cs_body_range = 50; }), 2);
    EXPECT_EQ(branch(op(111, 0, 3, 4), [](WORK *w) {
                  w->rl_flag = 0;
                  w->position_x = 10;
                  bg_w.bgw[1].pos_x_work = 20;
              }),
              3);
    // 111 takes pat when the work faces away from the screen centre: left of
    // it facing left, right of it facing right; on the centre ix.
    const struct {
        s8 rl;
        s16 x;
        int type;
    } sides[] = {{1, 30, 3}, {1, 10, 2}, {0, 30, 2}, {0, 20, 2}, {1, 20, 2}};
    for (const auto &c : sides)
        EXPECT_EQ(branch(op(111, 0, 3, 4),
                         [&](WORK *w) {
                             w->rl_flag = c.rl;
                             w->position_x = c.x;
                             bg_w.bgw[1].pos_x_work = 20;
                         }),
                  c.type)
            << (int)c.rl << " " << c.x;
}

TEST(Branches, CommandFlags) {
    // 101 consumes a completed command and branches by ix; an absent slot takes pat.
    EXPECT_EQ(branch(op(101, 20, 3, 4), [](WORK *) { wcp[0].waza_flag[20] = 5; }), 2);
    EXPECT_EQ(cs_calls, (std::vector<std::string>{"wzclr 0 20"}));
    EXPECT_EQ(wcp[0].waza_flag[20], 0);
    EXPECT_EQ(branch(op(101, 20, 3, 4), [](WORK *) { wcp[0].waza_flag[20] = -1; }), 3);
    // 54/55/85/86: jump with the posture kept when the rapid-press slot is set.
    struct {
        uint16_t code;
        int slot;
    } rapid[] = {{54, 9}, {55, 11}, {85, 8}, {86, 10}};
    for (auto r : rapid) {
        WORK *wk = start_on({st(E{op(r.code, 0, 1, 1), frame(1), kEnd}), st(E{frame(7), kEnd})},
                            [&](WORK *) { wcp[0].waza_flag[r.slot] = 3; });
        EXPECT_EQ(wk->cg_type, 7) << r.code;
        EXPECT_EQ(wk->cmbk.pat, 2) << r.code;
        wk = start_on({st(E{op(r.code, 0, 1, 1), frame(1), kEnd}), st(E{frame(7), kEnd})});
        EXPECT_EQ(wk->cg_type, 1) << r.code;
    }
}

// An object (work_id 16) at its owner's stream position, owned by fighter
// `side`.
WORK_Other *object_of(WORK *owner, s16 side) {
    static u8 slot[3584];
    memset(slot, 0, sizeof slot);
    WORK_Other *o = (WORK_Other *)slot;
    o->wu = *owner;
    o->wu.work_id = 16;
    o->my_master = owner;
    o->master_work_id = 1;
    o->master_id = side;
    return o;
}

// An object's input tests read the pad of the player who owns it, and no
// fighter's stun; its distance test measures from the fighter that owns it.
TEST(Branches, ObjectsReadTheirOwnersInput) {
    WORK *owner = start_on({st(E{frame(1), frame(2), frame(3), frame(4), frame(5), kEnd})});
    wcp[0].lever_dir = 1;
    wcp[1].lever_dir = 2;
    piyori_type[1].flag = 1;
    WORK_Other *o = object_of(owner, 1);
    UNK11 djmp = {11, 3, 4, 5};
    EXPECT_EQ(decode_chcmd[11](&o->wu, &djmp), 1);
    EXPECT_EQ(o->wu.cg_ix, 3 * 4);  // away from its facing: entry 5
    wcp[0].waza_flag[20] = 5;
    wcp[1].waza_flag[20] = 5;
    cs_calls.clear();
    o = object_of(owner, 1);
    UNK11 chkwf = {101, 20, 3, 4};
    EXPECT_EQ(decode_chcmd[101](&o->wu, &chkwf), 1);
    EXPECT_EQ(o->wu.cg_ix, 1 * 4);  // the completed command: entry 3
    EXPECT_EQ(cs_calls, (std::vector<std::string>{"wzclr 1 20"}));
    EXPECT_EQ(wcp[0].waza_flag[20], 5);
    o = object_of(owner, 1);
    cs_body_range = 51;
    UNK11 rngc = {44, 50, 3, 4};
    EXPECT_EQ(decode_chcmd[44](&o->wu, &rngc), 1);
    EXPECT_EQ(cs_body_range_of, owner);
    EXPECT_EQ(o->wu.cg_ix, 2 * 4);  // beyond the distance: entry 4
}

// 71 for a fighter, for an object owned by one, and for fighter 18.
TEST(Branches, SuperArtReady) {
    auto ready = [](WORK *) {
        super_arts[0].kind_of_arts = 2;
        super_arts[0].ok = -1;
    };
    EXPECT_EQ(branch(op(71, 2, 3, 0), ready), 2);
    EXPECT_EQ(branch(op(71, 1, 3, 0), ready), 1);
    // The art of that kind stocked but not ready (ok other than -1) continues.
    for (s8 ok : {0, 1})
        EXPECT_EQ(branch(op(71, 2, 3, 0), [&](WORK *w) {
                      ready(w);
                      super_arts[0].ok = ok;
                  }),
                  1)
            << (int)ok;
    EXPECT_EQ(branch(op(71, 2, 3, 0), [&](WORK *w) {
                  ready(w);
                  My_char[0] = 18;
              }),
              1);
    // An object owned by fighter 0 moves its owner's stream.
    WORK *owner = start_on({st(E{frame(1), frame(2), frame(3), kEnd})});
    ready(owner);
    My_char[0] = 18;
    static u8 slot[1144];
    memset(slot, 0, sizeof slot);
    WORK_Other *o = (WORK_Other *)slot;
    o->wu = *owner;
    o->wu.work_id = 16;
    o->my_master = owner;
    UNK11 cmd = {71, 2, 3, 0};
    EXPECT_EQ(decode_chcmd[71](&o->wu, &cmd), 1);
    EXPECT_EQ(owner->cg_ix, 4);  // the owner continues at its entry 3
    // An object without an owning fighter continues.
    owner->cg_ix = 0;
    o->my_master = nullptr;
    EXPECT_EQ(decode_chcmd[71](&o->wu, &cmd), 1);
    o->wu.cg_ix = 0;
    o->my_master = &o->wu;
    EXPECT_EQ(decode_chcmd[71](&o->wu, &cmd), 1);
    EXPECT_EQ(o->wu.cg_ix, 0);
    EXPECT_EQ(owner->cg_ix, 0);
}

}  // namespace
