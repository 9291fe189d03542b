#include "soak_match.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <vector>

#include "CMD_MAIN.h"
#include "CPU.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS01.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "host/ks_frame.h"
#include "host/ks_port.h"
#include "host/store/ks_save.h"
#include "host/store/ks_save_check.h"
#include "host/store/ks_store_game.h"
#include "host/ks_system.h"
#include "host/net/ks_hist.h"
#include "host/net/ks_net_session.h"
#include "host/net/ks_sync.h"
#include "live_cases.h"
#include "live_game.h"
#include "live_scenes.h"
#include "live_waits.h"
#include "menu.h"
#include "sel_pl.h"
#include "TASK.h"

namespace {

enum { GROUP_ARCADE_0 = 0, GROUP_ARCADE_1 = 1, GROUP_VERSUS = 2, GROUPS = 3 };
// The screens of the game task after a fight: the winner's, the loser's and
// the versus result; and the player select, where a loser that presses start
// as its match ends continues at once (a break-in of its own).
enum { SCREEN_SELECT = 1, SCREEN_WINNER = 3, SCREEN_LOSER = 4, SCREEN_VERSUS_RESULT = 12 };
enum { PRESS_HOLD = 6, PRESS_PERIOD = 12 };

// ---------------------------------------------------------------------------
// Bounds, in frames.
enum {
    // The player select to the fight's first frame (the liveness table's).
    SELECT_BOUND = 3000,
    // A round past its clock (a unit of the clock lasts 61 frames, its count
    // running 60 down to 0): the clock stands during the round's call and a
    // hit's stop, and a knock-out's slow motion follows the decision; ten
    // seconds hold them. The frames of a super art's freeze and of slow
    // motion, when the clock stands too, are not counted (a round of many
    // arts runs past its clock by their length), but no one freeze may last
    // longer than FREEZE_BOUND.
    ROUND_SLACK = 600,
    CLOCK_UNIT_FRAMES = 61,
    FREEZE_BOUND = 600,
    // From a decision to the next round's start or the screen after the
    // match: the poses (or the judges and their poses), the win and lose
    // scenes, then the next round's wipe, entrances and call, or the
    // match's tally and its wipe.
    AFTER_BOUND = LIVE_POSES_BOUND + LIVE_JUDGES_BOUND + LIVE_SCENES_BOUND +
                  (LIVE_NEXT_ROUND_BOUND > LIVE_MATCH_END_BOUND ? LIVE_NEXT_ROUND_BOUND : LIVE_MATCH_END_BOUND),
    // A pause is left by the pads' start press within this many frames.
    PAUSE_BOUND = 120,
};

std::vector<uint8_t> s_choice[GROUPS];

uint32_t mix(uint32_t a, uint32_t b) { return soak_mix(a, b); }

int group_of(const soak_plan &p) { return p.kind == SOAK_CPU || p.versus ? GROUP_VERSUS : p.side; }

live_case group_case(int g) {
    live_case c;
    c.mode = g == GROUP_VERSUS ? LIVE_VERSUS : LIVE_ARCADE;
    c.side = g == GROUP_VERSUS ? 0 : g;
    return c;
}

// ---------------------------------------------------------------------------
// The match's host-side record: what it has seen and where it stands. It is
// plain data, kept per frame in a checked run so that a rollback puts it
// back with the game.

enum phase { PH_SELECT, PH_OPENING, PH_ROUND, PH_AFTER, PH_PAUSED, PH_DONE };
const char *const k_phase_names[] = {
    "the player select to the fight", "the fight's opening to the round's start", "the round to its decision",
    "the decision to the next round or the screen after the match", "the pause to its end", "done",
};

struct tracker {
    phase at = PH_SELECT;
    phase before_pause = PH_SELECT;
    uint32_t n = 0;        // frames into the phase (paused frames not counted)
    uint32_t paused = 0;   // frames of the current pause
    uint32_t frozen = 0;   // frames of the current freeze of the round's clock
    uint32_t frame = 0;    // frames into the match
    uint8_t stun[2] = {0, 0}, holding[2] = {0, 0}, super_on[2] = {0, 0};
    uint8_t perfect_seen = 0, judged_seen = 0;
    soak_counts counts;
};

void see_fighters(tracker *t) {
    for (int s = 0; s < 2; s++) {
        const PLW &p = plw[s];
        const WORK &w = p.wu;
        const uint8_t stun = piyori_type[s].flag != 0, holding = p.tsukami_f != 0,
                      super_on = super_arts[s].sa_rno == 2;
        t->counts.stuns += stun && !t->stun[s];
        t->counts.throws += holding && !t->holding[s];
        t->counts.supers += super_on && !t->super_on[s];
        t->stun[s] = stun;
        t->holding[s] = holding;
        t->super_on[s] = super_on;
        if (w.routine_no[1] >= 0 && w.routine_no[1] < 32) t->counts.fighter_states |= 1u << w.routine_no[1];
        if (w.routine_no[1] == 1 && w.routine_no[2] >= 0 && w.routine_no[2] < 64) {
            t->counts.damage |= 1ull << w.routine_no[2];
            if (w.xyz[1].disp.pos > 0) t->counts.air_damage |= 1ull << w.routine_no[2];
        }
        if (w.operator_ == 0 && CP_No[s][0] < 32) t->counts.cpu_modes |= 1u << CP_No[s][0];
    }
}

void count_decision(tracker *t) {
    t->counts.rounds++;
    if (Conclusion_Type == 0) t->counts.knock_outs++;
    else if (Conclusion_Type == 1) t->counts.double_knock_outs++;
    else t->counts.time_overs++;
    t->perfect_seen = t->judged_seen = 0;
}

// ---------------------------------------------------------------------------
// The game's state words.

bool battle_frames_run(void) { return G_No[0] == 2 && G_No[1] == 2 && G_No[2] == 1; }
bool round_on(void) { return battle_frames_run() && Allow_a_battle_f != 0 && Conclusion_Flag == 0; }
bool screen_after(void) {
    return G_No[0] == 2 && (G_No[1] == SCREEN_SELECT || G_No[1] == SCREEN_WINNER || G_No[1] == SCREEN_LOSER ||
                            G_No[1] == SCREEN_VERSUS_RESULT);
}

// ---------------------------------------------------------------------------
// The pads.

void tap(uint32_t n, int port, uint32_t buttons) {
    if (n % PRESS_PERIOD < PRESS_HOLD) live_hold(port, buttons);
}


// The select: the cursors stand on the plan's fighters, the opponent plates
// name the CPU's, the versus stage is the plan's, and the choosing ports
// tap.
void choose(const soak_plan &p, uint32_t n) {
    if (!(G_No[0] == 2 && G_No[1] == 1 && G_No[2] == 2)) return;
    for (int s = 0; s < 2; s++) {
        int x, y;
        if (Sel_PL_Complete[s] == 0 && live_cell_of(p.fighter[s], &x, &y)) {
            Cursor_X[s] = (s8)x;
            Cursor_Y[s] = (s8)y;
        }
    }
    if (p.kind == SOAK_PAD && !p.versus) {
        if (Sel_EM_Complete[p.side] == 0) EM_List[p.side][0] = EM_List[p.side][1] = (u8)p.fighter[p.side ^ 1];
        if (Sel_EM_Complete[p.side] == 0) tap(n, p.side, LIVE_A);
        return;
    }
    VS_Stage = (s8)p.stage;
    for (int port = 0; port < 2; port++) tap(n, port, LIVE_A);
}

// The options the match is played with, in the set arcade and versus read.
void steer_options(const soak_plan &p) {
    _SAVE_W &o = save_w[1];
    o.Difficulty = (u8)p.difficulty;
    o.Time_Limit = (s8)p.time_limit;
    o.Battle_Number[0] = o.Battle_Number[1] = (u8)p.rounds;
    o.Handicap = 0;
    for (int side = 0; side < 2; side++)
        o.Partner_Type[side] = p.kind == SOAK_CPU || (p.versus && side != p.side) ? 1 : 0;
}

// The CPU's clock at the round's start: the plan's share of its limit.
void steer_clock(const soak_plan &p) { Control_Time = (s16)((int)Limit_Time * p.clock_share / 100); }

const uint32_t k_buttons[] = {LIVE_A, LIVE_B, LIVE_X, LIVE_Y, LIVE_L, LIVE_R};
const uint32_t k_directions[] = {0, LIVE_UP, LIVE_DOWN, LIVE_LEFT, LIVE_RIGHT, LIVE_UP | LIVE_LEFT,
                                 LIVE_UP | LIVE_RIGHT, LIVE_DOWN | LIVE_LEFT, LIVE_DOWN | LIVE_RIGHT};
enum { WINDOW = 16, MOTION_STEPS = 7, STEP_FRAMES = 2, CMD_HEADER = 12, CMD_STEP = 4, CMD_END_KIND = 28 };

// The lever of a command pattern (1 up, 2 down, 4 forward, 8 back) for a
// fighter whose opponent stands to its left when `toward_left`.
uint32_t lever_of(int pattern, bool toward_left) {
    uint32_t l = 0;
    if (pattern & 1) l |= LIVE_UP;
    if (pattern & 2) l |= LIVE_DOWN;
    if (pattern & 4) l |= toward_left ? LIVE_LEFT : LIVE_RIGHT;
    if (pattern & 8) l |= toward_left ? LIVE_RIGHT : LIVE_LEFT;
    return l;
}

// Step k's lever of a command list of the fighter, or -1 past its end.
int motion_pattern(int fighter, uint32_t slot, int k) {
    const s16 *const *lists = pl_cmd[fighter];
    const s16 *list = lists ? lists[slot % CMD_SLOTS] : nullptr;
    if (!list) return -1;
    const s16 *step = list + CMD_HEADER;
    for (int i = 0; i < k; i++, step += CMD_STEP)
        if (step[0] == CMD_END_KIND) return -1;
    return step[0] == CMD_END_KIND ? -1 : step[3] & 0xF;
}

// The random pad of the player's port on frame n of the match: a pure
// function of the plan, the frame and the game's state, so that frames run
// again after a rollback press the same. Each window of 16 frames draws one
// action: a held direction, a tapped or held button, a motion of one of the
// fighter's command lists ending in a button, a jump in, or rarely a start
// press (a pause, which a start press ends).
void random_pad(const soak_plan &p, uint32_t n) {
    const int port = p.side;
    if (Game_pause != 0) {
        if (n % 24 < 3) live_hold(port, LIVE_START);
        return;
    }
    if (!battle_frames_run()) return;
    const uint32_t w = n / WINDOW, at = n % WINDOW;
    const uint32_t r = mix(mix(p.seed, p.index), w);
    const bool toward_left = plw[port ^ 1].wu.xyz[0].disp.pos < plw[port].wu.xyz[0].disp.pos;
    const uint32_t button = k_buttons[(r >> 8) % 6];
    const uint32_t choice = r % 1000;
    if (choice < 4) {
        if (at < 2) live_hold(port, LIVE_START);
    } else if (choice < 250) {
        live_hold(port, k_directions[(r >> 12) % 9]);
    } else if (choice < 550) {
        const uint32_t from = (r >> 16) % 12;
        live_hold(port, k_directions[(r >> 20) % 9]);
        if (at >= from && at < from + 3) live_hold(port, button);
    } else if (choice < 650) {
        live_hold(port, button | k_directions[(r >> 12) % 9]);
    } else if (choice < 900) {
        const int k = (int)(at / STEP_FRAMES);
        const int pattern = k < MOTION_STEPS ? motion_pattern(p.fighter[port], r >> 12, k) : -1;
        if (pattern >= 0) live_hold(port, lever_of(pattern, toward_left));
        else if (at >= WINDOW - 4) live_hold(port, button);
        if (pattern < 0 && ((r >> 24) & 1)) live_hold(port, k_buttons[(r >> 25) % 6]);
    } else {
        live_hold(port, LIVE_UP | (toward_left ? LIVE_LEFT : LIVE_RIGHT));
        if (at >= 8 && at < 11) live_hold(port, button);
    }
}

// ---------------------------------------------------------------------------
// One frame of the match: the pads, the frame, then the phase's goal and
// bound. Returns false when the phase missed its bound (the result says
// where).

// Where the fighters stand and how they move: a fall that never lands
// shows here.
std::string motion_words(void) {
    std::string s;
    for (int side = 0; side < 2; side++) {
        const WORK &w = plw[side].wu;
        s += live_format("; side %d at %d,%d jump offset %d speed %d,%d acceleration %d,%d dead %d", side,
                         w.xyz[0].disp.pos, w.xyz[1].disp.pos, w.cg_jphos, w.mvxy.a[0].sp, w.mvxy.a[1].sp,
                         w.mvxy.d[0].sp, w.mvxy.d[1].sp, plw[side].dead_flag);
    }
    return s;
}

bool missed(tracker *t, uint32_t bound, soak_result *out) {
    if (t->n < bound) return false;
    out->phase = k_phase_names[t->at];
    out->wait = live_state_words() + motion_words();
    std::string named = live_wait_named();
    if (!named.empty()) out->wait += "; " + named;
    return true;
}

void go(tracker *t, phase to) {
    t->at = to;
    t->n = 0;
    t->frozen = 0;
}

// KS_SOAK_DEBUG: one line a frame of the fight with the round's words and
// both fighters' states and motion.
void debug_line(const tracker *t) {
    if (!getenv("KS_SOAK_DEBUG")) return;
    if (!battle_frames_run()) {
        fprintf(stderr, "soak: frame %u G_No {%u,%u,%u,%u}\n", t->frame, G_No[0], G_No[1], G_No[2], G_No[3]);
        return;
    }
    std::string s = live_format("soak: frame %u phase %d C_No {%u,%u} Allow %u Conclusion %u/%u pcon %d,%d,%d", t->frame,
                                (int)t->at, C_No[0], C_No[1], Allow_a_battle_f, Conclusion_Flag, Conclusion_Type,
                                pcon_rno[0], pcon_rno[1], pcon_rno[2]);
    for (int side = 0; side < 2; side++) {
        const WORK &w = plw[side].wu;
        const PLW &p = plw[side];
        s += live_format(" | %d: rno %d,%d,%d,%d anim %d/%d type %u vital %d dead %d hit stop %d art %d/%d reserved %d",
                         side, w.routine_no[0], w.routine_no[1], w.routine_no[2], w.routine_no[3], w.now_koc,
                         w.char_index, w.cg_type, w.vital_new, p.dead_flag, w.hit_stop, p.sa ? p.sa->ok : 0,
                         p.sa ? p.sa->sa_rno : 0, p.resurrection_resv);
    }
    fprintf(stderr, "%s%s\n", s.c_str(), motion_words().c_str());
}

bool match_frame(const soak_plan &p, tracker *t, soak_result *out) {
    if (t->at == PH_SELECT) {
        choose(p, t->n);
    } else if (p.kind == SOAK_PAD) {
        random_pad(p, t->frame);
    }
    live_frame();
    debug_line(t);
    t->frame++;
    t->counts.frames++;
    if (G_No[0] == 2 && G_No[1] < 32) t->counts.scenes |= 1u << G_No[1];
    if (t->at != PH_SELECT) see_fighters(t);
    if (Game_pause != 0 && t->at != PH_PAUSED) {
        t->before_pause = t->at;
        t->at = PH_PAUSED;
        t->paused = 0;
        t->counts.pauses++;
    }
    switch (t->at) {
    case PH_SELECT:
        if (battle_frames_run()) {
            go(t, PH_OPENING);
            return true;
        }
        t->n++;
        return !missed(t, SELECT_BOUND, out);
    case PH_OPENING:
        if (round_on()) {
            steer_clock(p);
            go(t, PH_ROUND);
            return true;
        }
        t->n++;
        return !missed(t, LIVE_ENTRANCE_BOUND, out);
    case PH_ROUND:
        if (Conclusion_Flag != 0) {
            count_decision(t);
            go(t, PH_AFTER);
            return true;
        }
        if (sa_stop_check() || EXE_flag != 0) {
            if (++t->frozen < FREEZE_BOUND) return true;
            t->n = FREEZE_BOUND;
            return !missed(t, FREEZE_BOUND, out);
        }
        t->frozen = 0;
        t->n++;
        return !missed(t, (uint32_t)p.time_limit * CLOCK_UNIT_FRAMES + ROUND_SLACK, out);
    case PH_AFTER:
        if (Perfect_Flag && !t->perfect_seen) t->counts.perfects++, t->perfect_seen = 1;
        if (Complete_Judgement && !t->judged_seen) t->counts.judged++, t->judged_seen = 1;
        if (screen_after()) {
            out->end_screen = G_No[1];
            go(t, PH_DONE);
            return true;
        }
        if (round_on()) {
            steer_clock(p);
            go(t, PH_ROUND);
            return true;
        }
        t->n++;
        return !missed(t, AFTER_BOUND, out);
    case PH_PAUSED:
        if (Game_pause == 0) {
            t->at = t->before_pause;
            return true;
        }
        if (++t->paused < PAUSE_BOUND) return true;
        t->n = PAUSE_BOUND;
        return !missed(t, PAUSE_BOUND, out);
    default: return true;
    }
}

// ---------------------------------------------------------------------------
// What a recorded match must show again when its replay is played back: the
// sync hashes of the battle frames from the first round's start to the last
// decision, runs of equal neighbours taken as one (a pause and a round's lag
// hold the state, and playback has no pauses), the rounds' conclusions and
// the wins at the end.

struct replay_trace {
    std::vector<uint32_t> hashes;
    size_t at_decision = 0;   // hashes up to the last decision seen
    std::string decisions;    // Conclusion_Type of each round, as digits
    int wins[2] = {0, 0};
    int winner = -1;
    bool on = false, deciding = false;
};

// KS_SOAK_DEBUG: one line a distinct state of a recorded or replayed match,
// with what its sync hash leaves out: the stun records and the CPU's modes,
// guard type and lever.
void debug_state(size_t n, uint32_t h) {
    if (!getenv("KS_SOAK_DEBUG")) return;
    std::string s = live_format("soak: state %zu hash %08x timer %d pause %u", n, h, (int)Control_Time, Game_pause);
    for (int side = 0; side < 2; side++) {
        const WORK &w = plw[side].wu;
        const PiyoriType &py = piyori_type[side];
        s += live_format(" | %d: rno %d,%d,%d,%d anim %d/%d at %d,%d vital %d stun %d/%d/%d/%d/%d", side,
                         w.routine_no[0], w.routine_no[1], w.routine_no[2], w.routine_no[3], w.now_koc, w.char_index,
                         w.xyz[0].disp.pos, w.xyz[1].disp.pos, w.vital_new, py.flag, py.genkai, py.now.timer,
                         (int)py.recover, py.store);
        s += live_format(" cpu %u,%u,%u,%u guard %x lever %x sw %x", CP_No[side][0], CP_No[side][1], CP_No[side][2],
                         CP_No[side][3], Guard_Type[side], Lever_Buff[side], plw[side].cp->sw_lvbt);
    }
    fprintf(stderr, "%s\n", s.c_str());
}

void trace_frame(replay_trace *r) {
    if (!battle_frames_run()) return;
    if (!r->on && !round_on()) return;
    r->on = true;
    const uint32_t h = ks_sync_hash();
    if (r->hashes.empty() || r->hashes.back() != h) {
        r->hashes.push_back(h);
        debug_state(r->hashes.size(), h);
    }
    const bool deciding = Conclusion_Flag != 0;
    if (deciding && !r->deciding) {
        r->decisions += (char)('0' + (Conclusion_Type & 7));
        r->at_decision = r->hashes.size();
    }
    r->deciding = deciding;
}

void trace_end(replay_trace *r) {
    r->hashes.resize(r->at_decision);
    r->wins[0] = PL_Wins[0];
    r->wins[1] = PL_Wins[1];
    r->winner = Winner_id;
}

// ---------------------------------------------------------------------------
// The runs.

void start_match(const soak_plan &p) {
    live_restore(s_choice[group_of(p)]);
    steer_options(p);
}

// The straight run; with `hashes`, the sync hash of every frame; with
// `trace`, what its replay must show again.
soak_result run_straight(const soak_plan &p, std::vector<uint32_t> *hashes, replay_trace *trace) {
    soak_result out;
    tracker t;
    start_match(p);
    while (t.at != PH_DONE) {
        if (!match_frame(p, &t, &out)) break;
        if (hashes) hashes->push_back(ks_sync_hash());
        if (trace) trace_frame(trace);
    }
    if (trace) trace_end(trace);
    out.ended = t.at == PH_DONE;
    out.frames = t.frame;
    out.counts = t.counts;
    out.counts.matches = 1;
    return out;
}

// The run with rollbacks: from the fight's first frame every frame is saved
// in the page history, and on frames run for the first time a seeded draw
// puts back 1 to SOAK_DEEPEST frames, which are run again as the network
// game runs them (the resimulation flag set). Every frame's sync hash is
// held against the straight run's.
soak_result run_rolled_back(const soak_plan &p, const std::vector<uint32_t> &straight, const soak_result &first) {
    soak_result out;
    std::vector<tracker> kept;  // the tracker after each match frame
    tracker t;
    start_match(p);
    uint32_t fresh = 0, hist_from = 0;
    bool history = false;
    int rollbacks = 0, deepest = 0;
    uint32_t again = 0;
    while (t.at != PH_DONE) {
        const bool resim = t.frame < fresh;
        s_n.resim = resim;
        if (!match_frame(p, &t, &out)) break;
        s_n.resim = 0;
        const uint32_t f = t.frame;  // frames run, this one included
        if (resim) again++;
        const bool first_time = f > fresh;
        if (first_time) fresh = f;
        kept.resize(f + 1);
        kept[f] = t;
        const uint32_t hash = ks_sync_hash();
        if (f > straight.size() || straight[f - 1] != hash) {
            out.phase = "the rolled-back run";
            out.wait = live_format("the sync hash of frame %u is %08x, the straight run's %08x (%d rollbacks so far)",
                                   f, hash, f <= straight.size() ? straight[f - 1] : 0u, rollbacks);
            ks_hist_stop();
            return out;
        }
        if (!history && t.at != PH_SELECT) {
            if (ks_hist_start((int32_t)ks_port_frame) != 0) break;
            history = true;
            hist_from = f;
            continue;
        }
        if (!history) continue;
        ks_hist_save((int32_t)ks_port_frame);
        const uint32_t r = mix(mix(p.seed ^ 0x5eed, p.index), f);
        if (!first_time || r % 16 != 0) continue;
        uint32_t depth = 1 + (r >> 8) % SOAK_DEEPEST;
        if (f - depth < hist_from) continue;
        if (ks_hist_load((int32_t)ks_port_frame - (int32_t)depth) != 0) continue;
        ks_port_frame -= depth;
        t = kept[f - depth];
        rollbacks++;
        if ((int)depth > deepest) deepest = (int)depth;
    }
    ks_hist_stop();
    out.ended = t.at == PH_DONE;
    out.frames = t.frame;
    out.counts = t.counts;
    out.counts.matches = 1;
    out.counts.checked = 1;
    out.counts.rollbacks = (uint64_t)rollbacks;
    out.counts.frames_again = again;
    out.counts.deepest = deepest;
    if (out.ended && (first.frames != out.frames || first.end_screen != out.end_screen)) {
        out.ended = false;
        out.phase = "the rolled-back run";
        out.wait = live_format("ended after %u frames at screen %u, the straight run after %u at %u", out.frames,
                               out.end_screen, first.frames, first.end_screen);
    }
    return out;
}

// A replay and its copy read back (too large for the stack).
_REPLAY_W s_recorded, s_back;

// A store call tried again while it fails, at most 200 times 5 ms apart.
template <typename F> bool with_retries(F call) {
    for (int i = 0; i < 200; i++) {
        if (call() == 0) return true;
        usleep(5000);
    }
    return false;
}

// The replay slot of this runner (soak_use_replay_slot); -1: none.
int s_slot = 0;

// The store of this runner's own, beside its program.
std::string store_path(void) {
    char dir[4096];
    if (ks_exe_dir(dir, sizeof dir) != 0) return "";
    return live_format("%s/soak-%d.sqlite", dir, (int)getpid());
}

// The options of the match and the replay the game recorded, written and
// read back through the record check; "" when both came back as written.
std::string stored_again(const soak_plan &p) {
    const std::string path = store_path();
    if (path.empty()) return "no folder for the store";
    _SAVE_W options = save_w[1], options_back;
    if (ks_store_write_system(path.c_str(), &options) != 0) return "the options could not be written";
    if (ks_store_read_system(path.c_str(), &options_back) != 0 || !ks_save_check_system(&options_back))
        return "the options written did not read back through the record check";
    if (options_back.Difficulty != options.Difficulty || options_back.Time_Limit != options.Time_Limit ||
        memcmp(options_back.Battle_Number, options.Battle_Number, sizeof options.Battle_Number) != 0 ||
        memcmp(options_back.Partner_Type, options.Partner_Type, sizeof options.Partner_Type) != 0)
        return "the options read back otherwise";
    if (!(p.kind == SOAK_PAD && p.versus) || s_slot < 0) return "";
    // The replay as the replay page saves and loads it, through the save
    // bridge (its record check included), in a slot of this runner's. The
    // runners side by side share the game's store, whose calls take no turns:
    // a busy file is tried again.
    const int slot = s_slot;
    if (!with_retries([&] { return ks_replay_save(slot); })) return "the replay could not be saved";
    _REPLAY_W &recorded = s_recorded, &back = s_back;
    recorded = Replay_w;
    memset(&Replay_w, 0, sizeof Replay_w);
    if (!with_retries([&] { return ks_replay_load(slot); }))
        return "the replay the game recorded did not load (the record check refused it, or the store)";
    back = Replay_w;
    if (memcmp(&back.io_unit, &recorded.io_unit, sizeof back.io_unit) != 0 ||
        memcmp(back.lag, recorded.lag, sizeof back.lag) != 0 ||
        memcmp(&back.game_infor.player_infor, &recorded.game_infor.player_infor,
               sizeof back.game_infor.player_infor) != 0 ||
        back.game_infor.stage != recorded.game_infor.stage)
        return "the replay read back otherwise";
    return "";
}

// ---------------------------------------------------------------------------
// The stored replay played back as a player plays it: from the versus
// result EXIT, on the mode select REPLAY, on the replay page the runner's
// slot, then the replayed match to the menu after it.

enum {
    MENU_TASK = 3, MENU_PAGES = 0, MENU_AFTER_REPLAY = 8, MENU_END_REPLAY = 13,
    PAGE_MODE_SELECT = 1, PAGE_LOAD_REPLAY = 6, PAGE_VS_RESULT = 16, PAGE_STEP_RUN = 3, VS_STEP_INPUT = 4,
    VS_ITEM_EXIT = 2, MODE_ROW_REPLAY = 4, REPLAY_SLOTS = 10, MODE_TYPE_REPLAY = 5,
    // Each menu step: its fades, holds and the loads of the replayed match.
    MENU_STEP_BOUND = 1200,
};

bool on_page(int page, int step) {
    const _TASK &m = task[MENU_TASK];
    return m.condition != 0 && m.r_no[0] == MENU_PAGES && m.r_no[1] == page && m.r_no[2] == step;
}

// The slot the replay page's cursor opens on: the first that holds a replay.
int first_filled_slot(void) {
    for (int j = 0; j < REPLAY_SLOTS; j++)
        if (ks_replay_slot(j, nullptr, nullptr, nullptr) == 1) return j;
    return 0;
}

// The CPU's clock is set at every round's start as in the recorded match
// (steer_clock), before the frame's state is traced.
struct clock_steer {
    const soak_plan &p;
    bool round_was_on = false;
    void operator()() {
        const bool on = round_on();
        if (on && !round_was_on) steer_clock(p);
        round_was_on = on;
    }
};

// Runs frames with `act` before each until `done`, at most `bound`; false
// (with the wait in out) when the bound is missed.
template <typename A, typename D>
bool menu_step(const char *name, uint32_t bound, A act, D done, replay_trace *trace, soak_result *out,
               clock_steer *steer = nullptr) {
    for (uint32_t n = 0; n < bound; n++) {
        act(n);
        live_frame();
        out->frames++;
        if (steer) (*steer)();
        if (trace) trace_frame(trace);
        if (done()) return true;
    }
    out->phase = live_format("the replay played back (%s)", name);
    out->wait = live_state_words();
    std::string named = live_wait_named();
    if (!named.empty()) out->wait += "; " + named;
    return false;
}

std::string hashes_text(const std::vector<uint32_t> &h, size_t at) {
    return at < h.size() ? live_format("%08x", h[at]) : std::string("none");
}

// Where the replayed match parts from the recorded one, "" when it does not.
std::string replay_parts(const replay_trace &rec, const replay_trace &back) {
    size_t n = 0;
    while (n < rec.hashes.size() && n < back.hashes.size() && rec.hashes[n] == back.hashes[n]) n++;
    if (n < rec.hashes.size())
        return live_format("the replayed match parts from the recorded one at distinct state %zu of %zu "
                           "(sync hash %s, recorded %s)",
                           n + 1, rec.hashes.size(), hashes_text(back.hashes, n).c_str(),
                           hashes_text(rec.hashes, n).c_str());
    if (back.decisions != rec.decisions || back.wins[0] != rec.wins[0] ||
        back.wins[1] != rec.wins[1] || back.winner != rec.winner)
        return live_format("the replayed match ends otherwise: conclusions %s wins %d-%d winner %d, recorded %s "
                           "wins %d-%d winner %d",
                           back.decisions.c_str(), back.wins[0], back.wins[1], back.winner, rec.decisions.c_str(),
                           rec.wins[0], rec.wins[1], rec.winner);
    return "";
}

// From the versus result the recorded match ended on; the replay stored in
// this runner's slot (s_recorded) must play back to the recorded match's
// end. Played back or not, the result says so ("" phase when it did).
soak_result played_back(const soak_plan &p, const replay_trace &rec, uint32_t match_frames) {
    soak_result out;
    out.ended = true;
    const int port = p.side, slot = s_slot;
    auto none = [](uint32_t) {};
    if (!menu_step(
            "the versus result's EXIT", MENU_STEP_BOUND,
            [&](uint32_t n) {
                if (!on_page(PAGE_VS_RESULT, VS_STEP_INPUT)) return;
                Menu_Cursor_Y[port] = VS_ITEM_EXIT;
                tap(n, port, LIVE_A);
            },
            [] { return on_page(PAGE_MODE_SELECT, PAGE_STEP_RUN); }, nullptr, &out) ||
        !menu_step(
            "the mode select's REPLAY", MENU_STEP_BOUND,
            [&](uint32_t n) {
                if (!on_page(PAGE_MODE_SELECT, PAGE_STEP_RUN)) return;
                Menu_Cursor_Y[0] = MODE_ROW_REPLAY;
                tap(n, port, LIVE_A);
            },
            [] { return on_page(PAGE_LOAD_REPLAY, PAGE_STEP_RUN); }, nullptr, &out) ||
        !menu_step("the replay page opening", 2, none, [] { return true; }, nullptr, &out)) {
        out.ended = false;
        return out;
    }
    // The page opened on the first slot with a replay; the cursor goes down
    // to this runner's, one press at a time, and loads it.
    const uint32_t downs = (uint32_t)((slot - first_filled_slot() + REPLAY_SLOTS) % REPLAY_SLOTS);
    replay_trace back;
    clock_steer steer{p};
    if (!menu_step(
            "the replay page's load to the replayed match", MENU_STEP_BOUND,
            [&](uint32_t n) {
                const uint32_t press = n / PRESS_PERIOD;
                if (press < downs) tap(n, port, LIVE_DOWN);
                else if (press == downs) tap(n, port, LIVE_A);
            },
            [] { return Mode_Type == MODE_TYPE_REPLAY && battle_frames_run(); }, &back, &out, &steer)) {
        out.ended = false;
        return out;
    }
    if (memcmp(&Replay_w.io_unit, &s_recorded.io_unit, sizeof Replay_w.io_unit) != 0 ||
        memcmp(&Replay_w.game_infor.player_infor, &s_recorded.game_infor.player_infor,
               sizeof Replay_w.game_infor.player_infor) != 0) {
        out.ended = false;
        out.phase = "the replay played back";
        out.wait = live_format("the replay page loaded another replay than slot %d's", slot);
        return out;
    }
    if (!menu_step(
            "the replayed match to the menu after it", match_frames + AFTER_BOUND + ROUND_SLACK, none,
            [] {
                const _TASK &m = task[MENU_TASK];
                return m.condition != 0 && (m.r_no[0] == MENU_AFTER_REPLAY || m.r_no[0] == MENU_END_REPLAY);
            },
            &back, &out, &steer)) {
        out.ended = false;
        out.wait += live_format("; the replayed match so far: %zu distinct states, conclusions %s (recorded %zu, %s)",
                                back.hashes.size(), back.decisions.c_str(), rec.hashes.size(),
                                rec.decisions.c_str());
        return out;
    }
    trace_end(&back);
    if (task[MENU_TASK].r_no[0] == MENU_END_REPLAY) {
        out.ended = false;
        out.phase = "the replay played back";
        out.wait = live_format("the replay's inputs ran out before its match ended (conclusions %s, recorded %s)",
                               back.decisions.c_str(), rec.decisions.c_str());
        return out;
    }
    std::string parted = replay_parts(rec, back);
    if (!parted.empty()) {
        out.ended = false;
        out.phase = "the replay played back";
        out.wait = parted;
        return out;
    }
    out.counts.replays = 1;
    return out;
}

}  // namespace

void soak_use_replay_slot(int slot) { s_slot = slot >= 0 && slot < REPLAY_SLOTS ? slot : -1; }

void soak_forget_store(void) { remove(store_path().c_str()); }

std::string soak_open(void) {
    std::vector<uint8_t> start = live_save();
    for (int g = 0; g < GROUPS; g++) {
        live_restore(start);
        std::string why = live_open_group(group_case(g));
        if (!why.empty()) return live_case_group(group_case(g)) + ": " + why;
        s_choice[g] = live_save();
    }
    return "";
}

soak_result soak_run(const soak_plan &p) {
    if (!p.checked) return run_straight(p, nullptr, nullptr);
    std::vector<uint32_t> hashes;
    const bool replayed = p.kind == SOAK_PAD && p.versus && s_slot >= 0;
    replay_trace trace;
    soak_result first = run_straight(p, &hashes, replayed ? &trace : nullptr);
    if (!first.ended) return first;
    std::string stored = stored_again(p);
    if (!stored.empty()) {
        first.ended = false;
        first.phase = "the stored records";
        first.wait = stored;
        return first;
    }
    uint64_t replays = 0, replay_frames = 0;
    // A recording that filled its buffer plays back only to where it stopped.
    if (replayed && s_recorded.full_data == 0) {
        soak_result back = played_back(p, trace, first.frames);
        if (!back.ended) {
            back.frames += first.frames;
            return back;
        }
        replays = back.counts.replays;
        replay_frames = back.frames;
    }
    soak_result again = run_rolled_back(p, hashes, first);
    if (!again.ended) return again;
    again.counts.frames += first.counts.frames + replay_frames;
    again.counts.replays = replays;
    return again;
}
