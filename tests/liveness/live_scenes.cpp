#include "live_scenes.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "ENDING.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "CPU.h"
#include "STAFF.h"
#include "live_game.h"

namespace {

struct scene_kind {
    live_scene scene;
    const char *word;
};
const scene_kind k_kinds[] = {
    {LIVE_SCENE_WIN, "win"},   {LIVE_SCENE_LOSE, "lose"},     {LIVE_SCENE_JUDGES, "judges"},
    {LIVE_SCENE_CAR, "car"},   {LIVE_SCENE_BALL, "ball"},     {LIVE_SCENE_ENDING, "ending"},
    {LIVE_SCENE_CHALLENGER, "challenger"}, {LIVE_SCENE_CONTINUE, "continue"},
    {LIVE_SCENE_ROAD, "road"},
};
// The car case's variant: the player stands and the stage's time runs out.
const char k_stand[] = "stand";

// The ladder positions at which the bonus stages and the ending come: after
// the third and the sixth win, and after the win over the last opponent.
enum { CAR_AT = 3, BALL_AT = 6, LAST_OPPONENT = 9 };
enum { CAR_STAGE = 20, BALL_STAGE = 21 };
// The fighter whose long-form win strikes its own pose while the lever is up.
enum { LEVER_POSE_FIGHTER = 15 };

int player_side(const live_case &c) { return c.side; }
int cpu_side(const live_case &c) { return c.side ^ 1; }

// ---------------------------------------------------------------------------
// The match the case chooses.

enum round_end { BY_KNOCK_OUT, BY_TIME, BY_JUDGES };
struct round_plan {
    bool player_wins;  // else the CPU wins (by the judges: whoever they choose)
    round_end end;
};

// The win case ends its rounds each way, so both win forms and both settles
// play (the second round's time over also plays the loser's pose); the lose
// case the other way round; the judges' case draws its first round; the
// others knock out twice.
round_plan plan_of(const live_case &c) {
    const bool first = Round_num == 0;
    switch (c.scene) {
    case LIVE_SCENE_WIN: return {true, first ? BY_KNOCK_OUT : BY_TIME};
    case LIVE_SCENE_LOSE:
    case LIVE_SCENE_CONTINUE: return {false, first ? BY_TIME : BY_KNOCK_OUT};
    case LIVE_SCENE_JUDGES: return {true, first ? BY_JUDGES : BY_KNOCK_OUT};
    default: return {true, BY_KNOCK_OUT};
    }
}

bool fight_on(const live_case &c) { return live_round_begun(c) && pcon_rno[0] == 1; }

// The damage of a hit found last frame is taken away before the hit acts on
// the fighter: the winner cannot fall. A knock-out's winner keeps its whole
// life (a perfect round) and its loser has one point left for the first hit;
// after a time over the winner is one point below full (no perfect) and the
// loser, which takes no damage either, two; a draw leaves both whole.
void steer_life(const live_case &c) {
    const round_plan p = plan_of(c);
    WORK &w = plw[p.player_wins ? player_side(c) : cpu_side(c)].wu;
    WORK &l = plw[p.player_wins ? cpu_side(c) : player_side(c)].wu;
    w.dm_vital = 0;
    switch (p.end) {
    case BY_KNOCK_OUT:
        if (l.vital_new > 1) l.vital_new = 1;
        break;
    case BY_TIME:
        l.dm_vital = 0;
        w.vital_new = (s16)(w.vitality - 1);
        l.vital_new = (s16)(l.vitality - 2);
        break;
    case BY_JUDGES:
        l.dm_vital = 0;
        w.vital_new = w.vitality;
        l.vital_new = l.vitality;
        break;
    }
}

// In an ending case, the player stands before its last opponent.
void steer_ladder_in_fight(const live_case &c) {
    if (c.scene == LIVE_SCENE_ENDING && VS_Index[player_side(c)] < LAST_OPPONENT)
        VS_Index[player_side(c)] = LAST_OPPONENT;
}

// The player walks up to the CPU and kicks while it is to knock the CPU
// out; otherwise it stands.
void fight(const step_run &r) {
    if (!fight_on(r.c)) return;
    steer_ladder_in_fight(r.c);
    steer_life(r.c);
    const round_plan p = plan_of(r.c);
    if (p.player_wins && p.end == BY_KNOCK_OUT) live_walk_and_kick(r, player_side(r.c));
}
bool round_decided(const live_case &) { return pcon_rno[0] == 2 && Conclusion_Flag != 0; }

// The settle, until the winner strikes its pose. With a steered draw the
// winner's win scene draws it: the next value of the table random numbers
// is the case's (the player moves first, and after a knock-out the loser
// draws nothing). A winning player of the lever pose holds the lever up.
void steer_draw(const live_case &c) {
    if (c.variant < 0 || pcon_rno[0] != 2 || pcon_rno[2] > 2) return;
    for (int ix = 0; ix < 64; ix++)
        if ((random_tbl_16[ix] & 15) == c.variant) {
            Random_ix16 = (s16)((ix + 63) & 63);
            return;
        }
}
void settle(const step_run &r) {
    steer_draw(r.c);
    if (plan_of(r.c).player_wins && r.c.fighter[player_side(r.c)] == LEVER_POSE_FIGHTER)
        live_hold(player_side(r.c), LIVE_UP);
}
bool poses_struck(const live_case &) { return pcon_rno[0] == 2 && Complete_Victory != 0; }
// After a draw the judges decide; then both fighters strike their poses.
bool judged_poses_struck(const live_case &) {
    return pcon_rno[0] == 2 && pcon_rno[1] == 3 && pcon_rno[2] >= 2;
}

// A fighter's win or lose pose has played to its end.
bool pose_played(int side) {
    const WORK &w = plw[side].wu;
    return w.routine_no[1] == 0 && (w.routine_no[2] == 40 || w.routine_no[2] == 41) && w.cg_type == 255;
}

// The settle's last step, by settle type: the winner's pose has played, and
// after a time over the loser's too. After the judges the fighters stand in
// their waiting phase, whose frame does not mark a played pose, so there
// both poses having played is the end.
bool scenes_ended(const live_case &) {
    if (pcon_rno[0] != 2) return false;
    switch (pcon_rno[1]) {
    case 1: return pcon_rno[2] >= 2;
    case 3: return pcon_rno[2] >= 3 || (pose_played(0) && pose_played(1));
    case 4: return pcon_rno[2] >= 5;
    default: return pcon_rno[2] >= 4;
    }
}

bool second_round_begun(const live_case &c) { return live_round_begun(c) && Round_num == 1; }

bool at_winner_screen(const live_case &) { return G_No[0] == 2 && G_No[1] == 3; }
bool at_loser_screen(const live_case &) { return G_No[0] == 2 && G_No[1] == 4; }
bool at_next_opponent(const live_case &) { return G_No[0] == 2 && G_No[1] == 5; }
bool at_continue(const live_case &) { return G_No[0] == 2 && G_No[1] == 7; }
bool at_game_over(const live_case &) { return G_No[0] == 2 && G_No[1] == 6; }
bool at_attract_start(const live_case &) { return G_No[0] == 1 && G_No[1] == 1; }
bool next_fight_begun(const live_case &c) { return live_round_begun(c) && Round_num == 0; }

// The bonus stage comes after the third and the sixth win: the ladder
// position, read when the next-opponent screen begins, is steered there
// while the winner's screen plays.
void steer_bonus(const step_run &r) {
    if (G_No[1] == 3) VS_Index[player_side(r.c)] = r.c.scene == LIVE_SCENE_CAR ? CAR_AT : BALL_AT;
}
// A later fight of the arcade road: the ladder position (the wins so far)
// is the case's while the winner's screen plays, and the bonus stages before
// it are marked played, as round management marks them when they end.
enum { BONUS_PLAYED = -128 };
void steer_road(const step_run &r) {
    if (G_No[1] != 3) return;
    const int p = player_side(r.c);
    VS_Index[p] = (u8)r.c.variant;
    if (r.c.variant >= CAR_AT) Completion_Bonus[p][0] = BONUS_PLAYED;
    if (r.c.variant >= BALL_AT) Completion_Bonus[p][1] = BONUS_PLAYED;
}
bool at_bonus_stage(const live_case &c) {
    return G_No[0] == 2 && G_No[1] == 9 && G_No[2] >= 2 &&
           Bonus_Game_Flag == (c.scene == LIVE_SCENE_CAR ? CAR_STAGE : BALL_STAGE);
}
// In the car stage the player walks toward the car and kicks, by turns: its
// push box holds the player off wherever it reaches. In the ball stage the
// player kicks where it stands, at the balls that come.
enum { CAR_X = 448, STRIDE = 12, KICK = 6 };
void car_attack(const step_run &r) {
    const int port = player_side(r.c);
    const uint32_t at = r.n % (2 * STRIDE);
    if (at < STRIDE) live_hold(port, plw[player_side(r.c)].wu.xyz[0].disp.pos < CAR_X ? LIVE_RIGHT : LIVE_LEFT);
    else if (at < STRIDE + KICK) live_hold(port, LIVE_A);
}
void bonus_play(const step_run &r) {
    if (G_No[1] != 9 || Allow_a_battle_f == 0) return;
    if (r.c.scene == LIVE_SCENE_BALL) live_tap(r, player_side(r.c), LIVE_A);
    else if (r.c.variant < 0) car_attack(r);
}
// The stage's play ends: the car broken (its final flight), or with `stand`
// the stage's clock run out; in the ball stage the thrower's table at its
// end.
bool bonus_played(const live_case &c) {
    if (G_No[1] != 9) return false;
    if (c.scene == LIVE_SCENE_CAR && c.variant >= 0) return Time_Over != 0;
    return Bonus_Stage_RNO[0] == 2 && Time_Over == 0;
}
bool after_bonus(const live_case &) { return G_No[0] == 2 && G_No[1] == 10; }

// The special challenger breaks in once the player has earned it: the mark
// that round management's match end reads is set while the match's tally
// plays, after the round's own test.
enum { CHALLENGER = 17 };
void steer_challenger(const step_run &r) {
    if (G_No[1] == 2 && C_No[0] == 7 && C_No[1] >= 1) Battle_VREM[player_side(r.c)] = 1;
}
bool at_challenger_screen(const live_case &) { return G_No[0] == 2 && G_No[1] == 11; }
bool challenger_fight_begun(const live_case &c) {
    return next_fight_begun(c) && plw[cpu_side(c)].player_number == CHALLENGER;
}

bool at_ending(const live_case &) { return G_No[0] == 2 && G_No[1] == 8; }
bool at_credits(const live_case &) { return G_No[1] == 8 && end_w.r_no_0 >= 9; }
bool credits_ended(const live_case &) { return G_No[1] != 8 || end_w.r_no_0 >= 10; }

const live_step k_first_round[] = {
    {"the first round to its decision", LIVE_ROUND_BOUND, round_decided, fight},
    {"the first round's decision to the poses", LIVE_POSES_BOUND, poses_struck, settle},
    {"the first round's win and lose scenes to their end", LIVE_SCENES_BOUND, scenes_ended, live_idle},
    {"the first round's end to the second round's start", LIVE_NEXT_ROUND_BOUND, second_round_begun, live_idle},
};

const live_step k_second_round[] = {
    {"the second round to its decision", LIVE_ROUND_BOUND, round_decided, fight},
    {"the second round's decision to the poses", LIVE_POSES_BOUND, poses_struck, settle},
    {"the second round's win and lose scenes to their end", LIVE_SCENES_BOUND, scenes_ended, live_idle},
};

const live_step k_judges[] = {
    {"the first round to its time's end", LIVE_ROUND_BOUND, round_decided, fight},
    {"the drawn round to the judges' decision and the poses", LIVE_JUDGES_BOUND, judged_poses_struck, settle},
    {"the judged win and lose scenes to their end", LIVE_SCENES_BOUND, scenes_ended, live_idle},
    {"the judged round's end to the second round's start", LIVE_NEXT_ROUND_BOUND, second_round_begun, live_idle},
};

const live_step k_win[] = {
    {"the match's end to the winner screen", LIVE_MATCH_END_BOUND, at_winner_screen, live_idle},
    {"the winner screen to the next-opponent screen", LIVE_RESULT_SCREEN_BOUND, at_next_opponent, live_idle},
    {"the next-opponent screen to the next fight's round", LIVE_NEXT_FIGHT_BOUND, next_fight_begun, live_idle},
};

const live_step k_lose[] = {
    {"the match's end to the loser screen", LIVE_MATCH_END_BOUND, at_loser_screen, live_idle},
    {"the loser screen to the continue screen", LIVE_RESULT_SCREEN_BOUND, at_continue, live_idle},
    {"the continue screen to the game over", LIVE_CONTINUE_BOUND, at_game_over, live_idle},
    {"the game over to the attract loop", LIVE_GAME_OVER_BOUND, at_attract_start, live_idle},
};

// START on the continue screen, then on the player select three presses of
// A a second after it appears, as a player takes the fighter, its super art
// and the plate under the cursor, and nothing after that: the select and the
// rematch run on their own timers.
void press_continue(const step_run &r) { live_tap(r, player_side(r.c), LIVE_START); }
enum { RECHOOSE_FROM = 60, RECHOOSE_PRESSES = 3, PRESS_PERIOD = 12 };
void rechoose(const step_run &r) {
    if (r.n < RECHOOSE_FROM + RECHOOSE_PRESSES * PRESS_PERIOD) live_tap(r, player_side(r.c), LIVE_A, RECHOOSE_FROM);
}
// The select after a continue lasts until its own count runs out when the
// presses leave a choice open: a 30-count select of 50 frames a count.
enum { RESELECT_BOUND = 3000 };

const live_step k_continue[] = {
    {"the match's end to the loser screen", LIVE_MATCH_END_BOUND, at_loser_screen, live_idle},
    {"the loser screen to the continue screen", LIVE_RESULT_SCREEN_BOUND, at_continue, live_idle},
    {"the continue screen to the player select", LIVE_CONTINUE_BOUND, live_select_runs, press_continue},
    {"the player select to the rematch", RESELECT_BOUND, live_fight_begun, rechoose},
    {"the rematch's entrance to the round's start", LIVE_ENTRANCE_BOUND, live_round_begun, live_idle},
};

const live_step k_road[] = {
    {"the match's end to the winner screen", LIVE_MATCH_END_BOUND, at_winner_screen, live_idle},
    {"the winner screen to the next-opponent screen", LIVE_RESULT_SCREEN_BOUND, at_next_opponent, steer_road},
    {"the next-opponent screen to the next fight's round", LIVE_NEXT_FIGHT_BOUND, next_fight_begun, live_idle},
};

const live_step k_bonus[] = {
    {"the match's end to the winner screen", LIVE_MATCH_END_BOUND, at_winner_screen, live_idle},
    {"the winner screen to the bonus announce", LIVE_RESULT_SCREEN_BOUND, at_next_opponent, steer_bonus},
    {"the bonus announce to the bonus stage", LIVE_BONUS_ANNOUNCE_BOUND, at_bonus_stage, live_idle},
    {"the bonus stage's play to its end", LIVE_BONUS_PLAY_BOUND, bonus_played, bonus_play},
    {"the bonus stage's result to the screen after it", LIVE_BONUS_RESULT_BOUND, after_bonus, live_idle},
    {"the screen after the bonus stage to the next fight's round", LIVE_NEXT_FIGHT_BOUND, next_fight_begun, live_idle},
};

const live_step k_challenger[] = {
    {"the match's end to the challenger screen", LIVE_MATCH_END_BOUND + LIVE_CHALLENGER_CALL_BOUND,
     at_challenger_screen, steer_challenger},
    {"the challenger screen to the challenger's round", LIVE_CHALLENGER_FIGHT_BOUND, challenger_fight_begun, live_idle},
};

// The credits roll's length as its table times it: each shown row waits its
// `next` (the count runs below 0, so one frame more), rows whose `next` is 0
// or less come in the same frame, at most three, and after a third the wait
// is 240 frames; the row without text ends the roll with its closing wait.
uint32_t credits_roll_frames(void) {
    uint32_t frames = 0;
    s32 i = 0;
    while (i < kse_staff_rows && kse_staff[i].name != nullptr) {
        s32 wait = kse_staff[i++].next;
        int shown = 1;
        while (wait <= 0 && shown < 3 && i < kse_staff_rows && kse_staff[i].name != nullptr) {
            wait = kse_staff[i++].next;
            shown++;
        }
        if (shown == 3) wait = 240;
        frames += (uint32_t)(wait > 0 ? wait : 0) + 1;
    }
    return frames + (i < kse_staff_rows ? (uint32_t)kse_staff[i].next : 0);
}

std::vector<live_step> ending_steps(void) {
    return {
        {"the match's end to the ending", LIVE_MATCH_END_BOUND, at_ending, live_idle},
        {"the ending to the credits", LIVE_ENDING_BOUND, at_credits, live_idle},
        {"the credits to their end", credits_roll_frames() + LIVE_CREDITS_CLOSE_BOUND, credits_ended, live_idle},
        {"the ending's end to the game over", LIVE_RESULT_SCREEN_BOUND, at_game_over, live_idle},
        {"the game over to the attract loop", LIVE_GAME_OVER_BOUND, at_attract_start, live_idle},
    };
}

bool run_after_match(const live_case &c, live_outcome *out) {
    switch (c.scene) {
    case LIVE_SCENE_WIN: return live_run_steps(c, k_win, out);
    case LIVE_SCENE_LOSE: return live_run_steps(c, k_lose, out);
    case LIVE_SCENE_CONTINUE: return live_run_steps(c, k_continue, out);
    case LIVE_SCENE_ROAD: return live_run_steps(c, k_road, out);
    case LIVE_SCENE_CAR:
    case LIVE_SCENE_BALL: return live_run_steps(c, k_bonus, out);
    case LIVE_SCENE_CHALLENGER: return live_run_steps(c, k_challenger, out);
    default: {
        const std::vector<live_step> steps = ending_steps();
        return live_run_steps(c, steps.data(), steps.size(), out);
    }
    }
}

std::string variant_word(const live_case &c) {
    if (c.variant < 0) return "";
    if (c.scene == LIVE_SCENE_ROAD) return std::to_string(c.variant);
    return c.scene == LIVE_SCENE_CAR ? k_stand : "r" + std::to_string(c.variant);
}

}  // namespace

bool live_scene_parse(const std::string &text, live_case *out) {
    char word[16] = "", tail[16] = "";
    int side = -1, player = -1, opponent = -1;
    int n = sscanf(text.c_str(), "%15[a-z]/%d/%d/%d/%15s", word, &side, &player, &opponent, tail);
    if (n != 4 && n != 5) return false;
    live_case c;
    for (const scene_kind &k : k_kinds)
        if (!strcmp(word, k.word)) c.scene = k.scene;
    if (!c.scene || side < 0 || side > 1 || player < 0 || player > 19 || opponent < 0 || opponent > 19) return false;
    c.mode = LIVE_ARCADE;
    c.side = side;
    c.fighter[side] = player;
    c.fighter[side ^ 1] = opponent;
    if (n == 5) {
        int r = -1;
        if (c.scene == LIVE_SCENE_CAR && !strcmp(tail, k_stand)) c.variant = 0;
        else if (c.scene == LIVE_SCENE_WIN && sscanf(tail, "r%d", &r) == 1 && r >= 0 && r <= 15) c.variant = r;
        else if (c.scene == LIVE_SCENE_ROAD && sscanf(tail, "%d", &r) == 1 && r >= 1 && r <= LAST_OPPONENT)
            c.variant = r;
        else return false;
    }
    if (c.scene == LIVE_SCENE_ROAD && c.variant < 0) return false;
    // The spelling is exact: the name of what was read.
    if (live_scene_name(c) != text) return false;
    *out = c;
    return true;
}

std::string live_scene_name(const live_case &c) {
    std::string word;
    for (const scene_kind &k : k_kinds)
        if (k.scene == c.scene) word = k.word;
    std::string s = word + "/" + std::to_string(c.side) + "/" + std::to_string(c.fighter[c.side]) + "/" +
                    std::to_string(c.fighter[c.side ^ 1]);
    std::string v = variant_word(c);
    return v.empty() ? s : s + "/" + v;
}

bool live_run_scene(const live_case &c, live_outcome *out) {
    size_t n = 0;
    const live_step *first = live_arcade_first_round(&n);
    if (!live_run_steps(c, first, n, out)) return false;
    if (c.scene == LIVE_SCENE_JUDGES) return live_run_steps(c, k_judges, out);
    return live_run_steps(c, k_first_round, out) && live_run_steps(c, k_second_round, out) && run_after_match(c, out);
}
