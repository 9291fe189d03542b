#include "live_cases.h"

#include <stdio.h>
#include <string.h>

#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "TASK.h"
#include "host/ks_system.h"
#include "host/net/ks_state.h"
#include "live_game.h"
#include "live_scenes.h"
#include "live_waits.h"
#include "menu.h"
#include "sel_pl.h"

namespace {

enum { MENU_SLOT = 3, TASK_RUNNING = 1, MENU_STEP_RUN = 3, MODE_ROW_VERSUS = 1 };
// A press is held six frames and released six, as a hand taps a button.
enum { PRESS_HOLD = 6, PRESS_PERIOD = 12 };
// The distance from which a fighter kicks instead of walking on.
enum { KICK_RANGE = 64 };

// ---------------------------------------------------------------------------
// Screens by the game's state words.

bool mode_select_takes_input(void) {
    const _TASK &menu = task[MENU_SLOT];
    return menu.condition == TASK_RUNNING && D_00796884 == MENU_ID_MODE_SELECT && menu.r_no[2] == MENU_STEP_RUN &&
           Menu_Cursor_Move <= 0;
}

bool player_select_runs(void) { return G_No[0] == 2 && G_No[1] == 1 && G_No[2] == 2; }
bool battle_frames_run(void) { return G_No[0] == 2 && G_No[1] == 2 && G_No[2] == 1; }

// ---------------------------------------------------------------------------
// Steps.

// Taps `buttons` on `port` from frame `from` of the step on.
void tap(const step_run &r, int port, uint32_t buttons, uint32_t from = 0) {
    if (r.n >= from && (r.n - from) % PRESS_PERIOD < PRESS_HOLD) live_hold(port, buttons);
}

// The player's port: the first port to press anything is player 1 (side 0),
// the next player 2.
int arcade_port(const live_case &c) { return c.side; }

// The attract loop and the title: start until the mode select takes input.
// A port joins as the next player on its first input after the maker logo
// resets the pads, so the keyboard's port starts the attract loop (player 1,
// side 0) and, where a second player is needed (versus, or a player on side
// 1), the second port presses down on the title (player 2, side 1) before
// the starting port presses start there.
bool second_port_needed(const live_case &c) { return c.mode == LIVE_VERSUS || c.side == 1; }
int starting_port(const live_case &c) { return c.mode == LIVE_VERSUS ? 0 : arcade_port(c); }

void to_mode_select(const step_run &r) {
    if (G_No[0] != 2) {
        tap(r, 0, LIVE_START);
        return;
    }
    if (second_port_needed(r.c) && mpp_w.xb_port_player[1] < 0) {
        tap(r, 1, LIVE_DOWN);
        return;
    }
    tap(r, starting_port(r.c), LIVE_START);
}
bool at_mode_select(const live_case &) { return mode_select_takes_input(); }

// The mode: ARCADE is under the cursor; VERSUS one row down.
void choose_mode(const step_run &r) {
    if (!mode_select_takes_input()) return;
    if (r.c.mode == LIVE_VERSUS && Menu_Cursor_Y[0] != MODE_ROW_VERSUS) {
        tap(r, 0, LIVE_DOWN);
        return;
    }
    tap(r, r.c.mode == LIVE_VERSUS ? 0 : arcade_port(r.c), LIVE_A);
}
bool at_player_select(const live_case &) { return player_select_runs(); }

const live_step k_opening[] = {
    {"attract loop and title to the mode select", 3000, at_mode_select, to_mode_select},
    {"mode select to the player select", 600, at_player_select, choose_mode},
};


// Before each press the cursor of a side still choosing stands on its
// fighter's cell, and in arcade both opponent plates name the opponent.
void steer_choices(const live_case &c) {
    for (int s = 0; s < 2; s++) {
        int x, y;
        if (Sel_PL_Complete[s] == 0 && live_cell_of(c.fighter[s], &x, &y)) {
            Cursor_X[s] = (s8)x;
            Cursor_Y[s] = (s8)y;
        }
    }
    if (c.mode == LIVE_ARCADE) {
        int human = c.side, cpu = c.side ^ 1;
        if (Sel_EM_Complete[human] == 0) EM_List[human][0] = EM_List[human][1] = (u8)c.fighter[cpu];
    }
}

// The fighters, their super arts and, in arcade, the opponent: taps while
// the select runs and something is left to choose.
void choose_fighters(const step_run &r) {
    if (!player_select_runs()) return;
    steer_choices(r.c);
    if (r.c.mode == LIVE_ARCADE) {
        if (Sel_EM_Complete[r.c.side] == 0) tap(r, arcade_port(r.c), LIVE_A);
        return;
    }
    for (int port = 0; port < 2; port++) tap(r, port, LIVE_A);
}
bool fight_begun(const live_case &) { return battle_frames_run(); }

// Side 0 walks up to side 1 and kicks until a fighter falls; with the
// synthetic disc's high damage two hits end the round, and the shortest
// round time saved in the options ends it anyway.
// Only while the fighters may act: the scenes after a round play untouched.
void knock_out(const step_run &r) {
    if (live_round_begun(r.c)) live_walk_and_kick(r, 0);
}
bool round_decided(const live_case &) { return !battle_frames_run() || Conclusion_Flag != 0; }

// The versus result: the game task's menu phase after the winner's scene.
bool at_result(const live_case &) { return G_No[1] == 12; }

const live_step k_arcade[] = {
    {"player select to the fight", 3000, fight_begun, choose_fighters},
    {"entrance to the round's start", LIVE_ENTRANCE_BOUND, live_round_begun, live_idle},
};

const live_step k_versus[] = {
    {"player select to the fight", 3000, fight_begun, choose_fighters},
    {"entrance to the round's start", LIVE_ENTRANCE_BOUND, live_round_begun, live_idle},
    {"the first round to its end", 2400, round_decided, knock_out},
    {"the match to the result", 9000, at_result, knock_out},
};

std::string fighter_name(int f) { return std::to_string(f); }

uint64_t state_hash(void) {
    state_region regions[KS_STATE_MAX_REGIONS];
    int n = ks_state_regions(regions, KS_STATE_MAX_REGIONS);
    uint64_t h = 0;
    for (int i = 0; i < n; i++)
        h = h * 1099511628211ull ^ ks_state_block_hash((const uint8_t *)(uintptr_t)regions[i].start,
                                                         (size_t)regions[i].length);
    return h;
}

}  // namespace

void live_tap(const step_run &r, int port, uint32_t buttons, uint32_t from) { tap(r, port, buttons, from); }
bool live_select_runs(const live_case &) { return player_select_runs(); }
bool live_fight_begun(const live_case &c) { return fight_begun(c); }
void live_idle(const step_run &) {}
bool live_cell_of(int f, int *x, int *y) {
    for (int row = 0; row < 3; row++)
        for (int col = 0; col < 8; col++)
            if (ID_of_Face[row][col] == f) {
                *x = col;
                *y = row;
                return true;
            }
    return false;
}
bool live_round_begun(const live_case &) { return battle_frames_run() && Allow_a_battle_f != 0; }

void live_walk_and_kick(const step_run &r, int side) {
    const int to_other = plw[side ^ 1].wu.xyz[0].disp.pos - plw[side].wu.xyz[0].disp.pos;
    if (to_other > KICK_RANGE) live_hold(side, LIVE_RIGHT);
    else if (to_other < -KICK_RANGE) live_hold(side, LIVE_LEFT);
    else tap(r, side, LIVE_A);
}

bool live_run_steps(const live_case &c, const live_step *steps, size_t count, live_outcome *out) {
    uint32_t fight_at = 0;
    for (size_t i = 0; i < count; i++) {
        const live_step &s = steps[i];
        out->step = s.name;
        uint32_t n = 0;
        while (!s.done(c)) {
            if (n >= s.limit) {
                out->wait = live_state_words();
                std::string named = live_wait_named();
                if (!named.empty()) out->wait += "; " + named;
                return false;
            }
            s.act(step_run{c, n});
            live_frame();
            n++;
            out->frames++;
        }
        out->step_frames.push_back(n);
        if (s.done == fight_begun || s.done == live_fight_begun) fight_at = out->frames;
        if (s.done == live_round_begun) out->entrance = out->frames - fight_at;
    }
    return true;
}
const live_step *live_arcade_first_round(size_t *count) {
    *count = sizeof k_arcade / sizeof k_arcade[0];
    return k_arcade;
}

bool live_case_parse(const std::string &text, live_case *out) {
    if (live_scene_parse(text, out)) return true;
    live_case c;
    char mode[16] = "";
    int a = -1, b = -1, d = -1;
    char tail;
    if (sscanf(text.c_str(), "%15[a-z]/%d/%d/%d%c", mode, &a, &b, &d, &tail) == 4 && !strcmp(mode, "arcade")) {
        c.mode = LIVE_ARCADE;
        c.side = a;
        c.fighter[a & 1] = b;
        c.fighter[(a & 1) ^ 1] = d;
        if (a < 0 || a > 1) return false;
    } else if (sscanf(text.c_str(), "%15[a-z]/%d/%d%c", mode, &a, &b, &tail) == 3 && !strcmp(mode, "versus")) {
        c.mode = LIVE_VERSUS;
        c.fighter[0] = a;
        c.fighter[1] = b;
    } else {
        return false;
    }
    for (int f : c.fighter)
        if (f < 0 || f > 19) return false;
    *out = c;
    return true;
}

std::string live_case_name(const live_case &c) {
    if (c.scene) return live_scene_name(c);
    if (c.mode == LIVE_VERSUS) return "versus/" + fighter_name(c.fighter[0]) + "/" + fighter_name(c.fighter[1]);
    return "arcade/" + std::to_string(c.side) + "/" + fighter_name(c.fighter[c.side]) + "/" +
           fighter_name(c.fighter[c.side ^ 1]);
}

std::string live_case_group(const live_case &c) {
    return c.mode == LIVE_VERSUS ? "versus" : "arcade/" + std::to_string(c.side);
}

std::string live_open_group(const live_case &c) {
    live_outcome o;
    if (!live_run_steps(c, k_opening, &o)) return o.step + ": " + o.wait;
    if (mpp_w.xb_port_player[0] != 0 || (second_port_needed(c) && mpp_w.xb_port_player[1] != 1))
        return "the pads joined as other players (port 0 as " + std::to_string(mpp_w.xb_port_player[0]) +
               ", port 1 as " + std::to_string(mpp_w.xb_port_player[1]) + ")";
    return "";
}

live_outcome live_run_case(const live_case &c) {
    live_outcome o;
    if (c.scene) o.ended = live_run_scene(c, &o);
    else if (c.mode == LIVE_ARCADE) o.ended = live_run_steps(c, k_arcade, &o);
    else o.ended = live_run_steps(c, k_versus, &o);
    o.hash = state_hash();
    return o;
}
