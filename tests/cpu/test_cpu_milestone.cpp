// Two CPU sides on the real fighter frame: the fighter tests' fight loop
// (the fighters' frame, then the hit check, on the smallest fight set with
// every action table's animations, grown by jumps that leave the ground),
// both sides run by the CPU through the fighter frame's own call, for up to
// 1,800 frames at every difficulty. Each round runs in a child process, so a
// stop of the program on the way fails the case with its message.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "CPU.h"
#include "Game.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "fight_loop.h"
#include "sel_pl.h"
#include "support/ks_test_run.h"

namespace {

enum { ROUND_FRAMES = 1800, LATE_FROM = 1200 };

struct MilestoneSide {
    int walk_frames, jumps, landings, attacks, hits, late_attacks;
};

struct MilestoneRound {
    int difficulty, fighter[2];
    int frames;  // played; fewer than ROUND_FRAMES when a knock-out ended it
    MilestoneSide side[2];
};

void play(MilestoneRound *r) {
    ks_fix_chardata cd = fight_loop_set();
    ks_fix_cd_add_jumps(cd);
    if (!fight_loop_setup(cd, r->fighter[0], r->fighter[1])) return;
    for (_SAVE_W &s : save_w) s.Difficulty = (u8)r->difficulty;
    for (int id = 0; id < 2; id++) {
        Operator_Status[id] = 0;
        plw[id].wu.operator_ = 0;
    }
    s16 was_y[2] = {0, 0}, was_kind[2] = {0, 0};
    for (r->frames = 0; r->frames < ROUND_FRAMES; r->frames++) {
        fight_loop_frame(0, 0);
        for (int id = 0; id < 2; id++) {
            const WORK &w = plw[id].wu;
            MilestoneSide &s = r->side[id];
            s16 y = w.xyz[1].disp.pos, kind = w.routine_no[1], state = w.routine_no[2];
            s.walk_frames += kind == 0 && (state == 2 || state == 3);
            s.jumps += was_y[id] <= 0 && y > 0;
            s.landings += was_y[id] > 0 && y <= 0;
            s.attacks += kind == 4 && was_kind[id] != 4;
            s.late_attacks += r->frames >= LATE_FROM && kind == 4 && was_kind[id] != 4;
            r->side[id ^ 1].hits += kind == 1 && was_kind[id] != 1;
            was_y[id] = y, was_kind[id] = kind;
        }
        // A knock-out ends the round: the fight loop has no round after it.
        if (pcon_rno[0] == 1 && (plw[0].wu.vital_new <= 0 || plw[1].wu.vital_new <= 0)) break;
    }
}

// The round in a child; its figures come back on standard output.
ks_run_result play_in_child(MilestoneRound *r) {
    return ks_test_child(
        [](void *arg) {
            MilestoneRound *m = (MilestoneRound *)arg;
            play(m);
            printf("frames %d\n", m->frames);
            for (const MilestoneSide &s : m->side)
                printf("side %d %d %d %d %d %d\n", s.walk_frames, s.jumps, s.landings, s.attacks, s.hits,
                       s.late_attacks);
            fflush(stdout);
        },
        r);
}

bool read_figures(const std::string &out, MilestoneRound *r) {
    size_t at = out.find("frames ");
    if (at == std::string::npos || sscanf(out.c_str() + at, "frames %d", &r->frames) != 1) return false;
    for (MilestoneSide &s : r->side) {
        at = out.find("side ", at);
        if (at == std::string::npos) return false;
        if (sscanf(out.c_str() + at, "side %d %d %d %d %d %d", &s.walk_frames, &s.jumps, &s.landings, &s.attacks,
                   &s.hits, &s.late_attacks) != 6)
            return false;
        at++;
    }
    return true;
}

// Fighters 0 and 1 (the fight loop's own pair) at every difficulty, and at
// each a pair of other fighters, sixteen fighters in all. Per difficulty
// each side walks, attacks and comes down from every jump; in every round
// hits land and the fight goes on to its end: a knock-out, or attacks from
// both sides in the last third.
TEST(CpuMilestoneRound, BothSidesMoveAndAttackThroughTheRound) {
    for (int d = 0; d < 8; d++) {
        MilestoneSide sum[2] = {};
        for (int pair = 0; pair < 2; pair++) {
            MilestoneRound r = {};
            r.difficulty = d;
            r.fighter[0] = pair == 0 ? 0 : (3 * d) % 20;
            r.fighter[1] = pair == 0 ? 1 : (3 * d + 10) % 20;
            std::string at = "difficulty " + std::to_string(d) + ", fighters " + std::to_string(r.fighter[0]) +
                             " and " + std::to_string(r.fighter[1]);
            ks_run_result c = play_in_child(&r);
            ASSERT_TRUE(c.exited && c.status == 0) << at << "\n" << c.err;
            EXPECT_EQ(c.err.find("stopped:"), std::string::npos) << at << "\n" << c.err;
            ASSERT_TRUE(read_figures(c.out, &r)) << at << "\n" << c.out;
            EXPECT_GT(r.side[0].hits + r.side[1].hits, 0) << at;
            if (r.frames == ROUND_FRAMES) {
                EXPECT_GT(r.side[0].late_attacks, 0) << at << ": side 0 stopped attacking";
                EXPECT_GT(r.side[1].late_attacks, 0) << at << ": side 1 stopped attacking";
            }
            for (int id = 0; id < 2; id++) {
                const MilestoneSide &s = r.side[id];
                // Every jump that leaves the ground comes down again (the
                // last may still be in the air when the round ends).
                EXPECT_GE(s.landings, s.jumps - 1) << at << ", side " << id;
                sum[id].walk_frames += s.walk_frames;
                sum[id].jumps += s.jumps;
                sum[id].attacks += s.attacks;
            }
        }
        for (int id = 0; id < 2; id++) {
            std::string who = "difficulty " + std::to_string(d) + ", side " + std::to_string(id);
            EXPECT_GT(sum[id].walk_frames, 0) << who;
            EXPECT_GT(sum[id].jumps, 0) << who;
            EXPECT_GT(sum[id].attacks, 0) << who;
        }
    }
}

// A CPU side knocked into the air while it guards, then floored by a juggle
// that fills its stun gauge, on the real fighter frame: the launch takes the
// air mode (its first sub-state at difficulty 0), the knock-down's end puts
// the fighter into the stun, and the CPU mashes out of it in the damage mode
// while the round goes on. Side 1 is the CPU, side 0 stands still.
struct StunRound {
    int air_frames;        // frames the CPU side spent in the air mode
    int stun_in_air_mode;  // the stun's first frame found the CPU in the air mode
    int mash_frames;       // frames of the damage mode's stun mashing
    int taps;              // right or left taps while stunned
    int frames_after;      // frames played after the stun ended
};

void play_stun(StunRound *r) {
    ks_fix_chardata cd = fight_loop_set();
    ks_fix_cd_add_jumps(cd);
    if (!fight_loop_setup(cd, 0, 1)) return;
    for (_SAVE_W &s : save_w) s.Difficulty = 0;
    Operator_Status[1] = 0;
    plw[1].wu.operator_ = 0;
    PLW *cpu = &plw[1];
    for (int f = 0; f < 90; f++) fight_loop_frame(0, 0);
    // Guarding, and the launcher's hit as the hit check leaves it.
    Next_Be_Guard(cpu, &plw[0], 0);
    cpu->wu.routine_no[1] = 1;
    cpu->wu.routine_no[2] = 8;
    cpu->wu.routine_no[3] = 0;
    int stunned = 0, stun_over = 0;
    for (int f = 0; f < 900 && r->frames_after < 60; f++) {
        // The juggle: a knock-down hit that fills the stun gauge.
        if (f == 4) {
            cpu->py->flag = 1;
            cpu->wu.routine_no[1] = 1;
            cpu->wu.routine_no[2] = 89;
            cpu->wu.routine_no[3] = 0;
        }
        u8 mode = CP_No[1][0];
        fight_loop_frame(0, 0);
        const WORK &w = cpu->wu;
        r->air_frames += CP_No[1][0] == 11;
        if (!stunned && w.routine_no[1] == 1 && w.routine_no[2] == 25) {
            stunned = 1;
            r->stun_in_air_mode = mode == 11 || CP_No[1][0] == 11;
        }
        if (stunned && !stun_over) {
            r->mash_frames += CP_No[1][0] == 10 && CP_No[1][1] == 9;
            r->taps += (Lever_Buff[1] == 4 || Lever_Buff[1] == 8);
            stun_over = w.routine_no[2] != 25;
        }
        r->frames_after += stun_over;
    }
}

TEST(CpuMilestoneRound, LaunchedWhileGuardingAndStunnedMashesOutOfTheStun) {
    StunRound r = {};
    ks_run_result c = ks_test_child(
        [](void *arg) {
            StunRound *m = (StunRound *)arg;
            play_stun(m);
            printf("stun %d %d %d %d %d\n", m->air_frames, m->stun_in_air_mode, m->mash_frames, m->taps,
                   m->frames_after);
            fflush(stdout);
        },
        &r);
    ASSERT_TRUE(c.exited && c.status == 0) << c.err;
    EXPECT_EQ(c.err.find("stopped:"), std::string::npos) << c.err;
    size_t at = c.out.find("stun ");
    ASSERT_NE(at, std::string::npos) << c.out;
    ASSERT_EQ(sscanf(c.out.c_str() + at, "stun %d %d %d %d %d", &r.air_frames, &r.stun_in_air_mode, &r.mash_frames,
                     &r.taps, &r.frames_after),
              5);
    EXPECT_GT(r.air_frames, 0);
    EXPECT_EQ(r.stun_in_air_mode, 1);
    EXPECT_GT(r.mash_frames, 0);
    EXPECT_GT(r.taps, 1);
    EXPECT_EQ(r.frames_after, 60);
}

}  // namespace
