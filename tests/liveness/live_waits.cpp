/*
 * Turns the game's global state into text that says why a game stands still. live_wait_named asks
 * a list of namers in turn and takes the first answer that isn't empty. The round's namer asks the
 * entrance namer about both fighters, and that one looks its scene and phase up in a constant
 * table. live_state_words is apart from this chain: it prints the raw registers whatever the
 * state. The functions here only read the game's globals, so a call leaves the run as it was.
 */
#include "live_waits.h"

#include <stdarg.h>
#include <stdio.h>

#include "EFFECT.h"
#include "Game.h"
#include "PLCNT.h"
#include "appear.h"
#include "bg.h"

// vsnprintf cuts a longer text at the buffer's end and still terminates it. The limit holds for
// each call, so longer reports are joined from several calls.
std::string live_format(const char *fmt, ...) {
    char line[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    return line;
}

namespace {


// The mask keeps the index within the two fighters, but callers must still pass 0 or 1: the
// player_number reads below index plw with the unmasked side.
const WORK &fighter(int side) { return plw[side & 1].wu; }

// What a scene's phase waits for, as the scene's routine is written: the
// frame type of its animation, a flag another object sets, a register, a
// hold or a flight. Scenes and phases not listed only play an animation to
// its end (type 255) or stand.
struct scene_wait {
    int scene, phase;
    // Completes the phrase "waiting for ..." in live_wait_entrance, so an entry reads as a noun
    // phrase without a full stop.
    const char *what;
};
// Each scene and phase pair stands here once. Scenes that share a wait, such as 6, 27 and 40, get
// a row each, because the lookup compares both numbers exactly.
const scene_wait k_scene_waits[] = {
    {1, 1, "the pose's start (Appear_flag clear or set)"},
    {1, 2, "a frame of type 9 while Appear_flag is clear"},
    {2, 2, "a frame of type 9 while Appear_flag is clear"},
    {35, 2, "a frame of type 9 while Appear_flag is clear"},
    {34, 2, "a frame of type 9 while Appear_flag is clear"},
    {4, 1, "a frame of type 9 in entrance animation 16"},
    {4, 2, "the end of the 28-frame walk to the mark"},
    {5, 1, "the end of the 28-frame hold"},
    {5, 2, "the end of the 27-frame walk"},
    {6, 1, "demo_car_flag (a frame of type 2 in the vehicle's stop animation)"},
    {27, 1, "demo_car_flag (a frame of type 2 in the vehicle's stop animation)"},
    {40, 1, "demo_car_flag (a frame of type 2 in the vehicle's stop animation)"},
    {6, 2, "the end of the jump to the mark"},
    {27, 2, "the end of the jump to the mark"},
    {40, 2, "the end of the jump to the mark"},
    {6, 3, "a frame of non-zero type in entrance animation 16"},
    {27, 3, "a frame of non-zero type in entrance animation 16"},
    {40, 3, "a frame of non-zero type in entrance animation 16"},
    {7, 2, "a frame of type 9 while Appear_flag is clear"},
    {7, 3, "a frame of type 4 in entrance animation 8 (1 starts the fall)"},
    {9, 2, "the end of the 32-frame hold"},
    {9, 3, "the landing"},
    {10, 1, "the walk to the mark"},
    {11, 1, "the end of the 80-frame hold"},
    {12, 1, "the end of the 48-frame jump"},
    {13, 1, "the landing"},
    {14, 1, "the opponent's Appear_free 1 or 2 (its ball left or struck)"},
    {17, 1, "bg_app 0 (the stage program's entrance)"},
    {18, 1, "a frame of type 9 in entrance animation 16"},
    {18, 2, "the end of the 31-frame flight"},
    {19, 1, "the end of the 130-frame hold"},
    {19, 2, "the end of the 32-frame flight"},
    {23, 1, "a frame of type 9 while cmwk[1] is set"},
    {26, 1, "the end of the 20-frame hold"},
    {26, 2, "height 64 in the fall"},
    {26, 3, "the end of the 24-frame pause"},
    {26, 4, "the end of the fall"},
    {28, 1, "the opponent's Appear_car_stop (its vehicle stopped)"},
    {28, 2, "a frame of type 9 in entrance animation 17 from entry 2"},
    {28, 3, "the opponent's scene past phase 2 (out of its vehicle)"},
    {28, 4, "the end of the 20-frame hold"},
    {29, 1, "cmwk[1] set (the prop that ends the scene's wait)"},
    {29, 2, "the walk to the mark"},
    {29, 3, "the end of the 32-frame drop"},
    {33, 1, "the end of the 42-frame jump"},
    {36, 1, "the opponent's cmwk[0] = 3 (fighter 6's scene)"},
    {36, 2, "the end of the 16-frame hold"},
    {36, 3, "the end of the 22-frame walk"},
    {37, 2, "cmwk[0] = 2 (set by its object)"},
    {37, 4, "a frame of type 9, then type 255, in entrance animation 19"},
    {37, 5, "the end of the 42-frame walk"},
    {39, 1, "the walk to the mark"},
    {41, 1, "the end of the 120-frame hold"},
};

const char *scene_wait_of(int scene, int phase) {
    for (const scene_wait &w : k_scene_waits)
        if (w.scene == scene && w.phase == phase) return w.what;
    // Scene 37 phase 3, for example, has no row and ends here. A phase that merely stands gets
    // this answer too, so the animation numbers printed beside it are the ones to check.
    return "the end (type 255) of its animation";
}

}  // namespace

std::string live_state_words(void) {
    std::string s = live_format("G_No {%u,%u,%u,%u} C_No {%u,%u,%u,%u} Appear_end %d Allow_a_battle_f %u", G_No[0],
                           G_No[1], G_No[2], G_No[3], C_No[0], C_No[1], C_No[2], C_No[3], Appear_end,
                           Allow_a_battle_f);
    for (int side = 0; side < 2; side++) {
        const WORK &w = fighter(side);
        s += live_format("; side %d fighter %d routine_no {%d,%d,%d,%d,%d,%d,%d,%d} animation %d/%d type %u", side,
                    plw[side].player_number, w.routine_no[0], w.routine_no[1], w.routine_no[2], w.routine_no[3],
                    w.routine_no[4], w.routine_no[5], w.routine_no[6], w.routine_no[7], w.now_koc, w.char_index,
                    w.cg_type);
    }
    return s;
}

std::string live_wait_round(void) {
    // The C_No values below are read as round management's steps only while G_No[1] is 2.
    if (G_No[1] != 2) return "";
    if (C_No[0] == 1 && C_No[1] == 3) {
        std::string s = live_format("round management waits for both entrances (Appear_end %d of 2, bg_app %d)",
                               Appear_end, bg_app);
        // Either fighter or both may hold the round up. A side that has left its entrance gives ""
        // and adds no clause, so the text names just those still in one.
        for (int side = 0; side < 2; side++) {
            std::string e = live_wait_entrance(side);
            if (!e.empty()) s += "; " + e;
        }
        return s;
    }
    if (C_No[0] == 1 && C_No[1] == 4) return "round management waits for the round call (Next_Step)";
    return "";
}

std::string live_wait_entrance(int side) {
    const WORK &w = fighter(side);
    // Entries 3 and 4 are taken as phase and scene only under this 2, 0, 0 prefix.
    if (w.routine_no[0] != 2 || w.routine_no[1] != 0 || w.routine_no[2] != 0) return "";
    // The phase comes before the scene in routine_no: {2,0,0,1,14,...} is scene 14 phase 1, which
    // waits for the opponent's Appear_free.
    const int scene = w.routine_no[4], phase = w.routine_no[3];
    // The raw flags follow the named wait so that a reader can compare what the phase needs with
    // what is set.
    return live_format("side %d (fighter %d) in entrance scene %d phase %d, waiting for %s (animation %d/%d, frame type "
                  "%u; Appear_flag %d, Appear_free %d, Appear_car_stop %d, demo_car_flag %u, cmwk %d %d %d)",
                  side, plw[side].player_number, scene, phase, scene_wait_of(scene, phase), w.now_koc, w.char_index,
                  w.cg_type, Appear_flag[side], Appear_free[side], Appear_car_stop[side], demo_car_flag[side],
                  w.cmwk[0], w.cmwk[1], w.cmwk[2]);
}

std::string live_wait_named(void) {
    // The order decides when two namers know the same state. live_wait_entrance takes a side, so
    // it can't stand in this list and is reached through live_wait_round.
    std::string (*const namers[])(void) = {live_wait_round,    live_wait_settle, live_wait_round_end,
                                          live_wait_bonus,    live_wait_between};
    for (auto namer : namers) {
        std::string s = namer();
        if (!s.empty()) return s;
    }
    return "";
}
