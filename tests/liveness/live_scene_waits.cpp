// The namers of the screens after a fight (live_waits.h): the settle and
// the fighters' win and lose scenes, round management after the decision,
// the winner's, loser's, next-opponent, continue and game-over screens, the
// bonus stages and the ending with its credits.
#include <stdio.h>

#include "CPU.h"
#include "EFFECT.h"
#include "ENDING.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "OBJPOS.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "STAFF.h"
#include "SYS_sub.h"
#include "Win.h"
#include "live_waits.h"
#include "n_input.h"
#include "sel_pl.h"
#include "count.h"
#include "win_pl.h"

namespace {

// Bounds the scan in effect_state to indexes 0 to 127; an effect held at a higher index would be
// reported as absent.
enum { EFFECT_SLOTS = 128 };


// Reads four bytes whatever it is given, so an array passed here needs at least four entries. The
// name is printed as is, for example "M_No {2,1,0,0}".
std::string steps(const char *name, const u8 s[4]) { return live_format("%s {%u,%u,%u,%u}", name, s[0], s[1], s[2], s[3]); }

// A fighter's win or lose scene: its phase, variant and sub-phase, and the
// pose it plays.
std::string scene_of(int side) {
    const WORK &w = plw[side].wu;
    // 40 and 41 are the same values that pose_played in live_scenes.cpp tests. Any other value
    // prints as a plain "state" with its number, which shows a fighter that has not entered its
    // scene.
    const char *what = w.routine_no[2] == 40 ? "win scene" : w.routine_no[2] == 41 ? "lose scene" : "state";
    // The frame type is the value to look at when a scene hangs: pose_played takes 255 as a pose
    // played to its end. It also wants routine_no[1] to be 0, which is not printed here.
    return live_format("side %d (fighter %d) %s %d phase %d (win_rno %d %d, lose_rno %d), pose %d/%d frame type %u, "
                  "cmwk %d %d, hit_stop %d",
                  side, plw[side].player_number, what, w.routine_no[2], w.routine_no[3], win_rno[0], win_rno[1],
                  lose_rno[0], w.now_koc, w.char_index, w.cg_type, w.cmwk[0], w.cmwk[1], w.hit_stop);
}

// What the settle's step waits for, by settle type and step.
const char *settle_wait(void) {
    // Both words are meaningful here because live_wait_settle, the caller, has already checked
    // that pcon_rno[0] is 2.
    const int type = pcon_rno[1], step = pcon_rno[2];
    // Tested before the type, since in a bonus stage the wait depends on the step alone; falling
    // through to the switch would describe a knock-out or a judges' decision instead.
    if (G_No[1] == 9) {
        if (step <= 1) return "both fighters standing free (in the car stage the CPU side counts as free)";
        return "both poses at phase 9";
    }
    // The step numbers have to agree with scenes_ended in live_scenes.cpp, which decides when a
    // settle is over: type 1 from step 2, type 3 from step 3, type 4 from step 5 and the others
    // from step 4.
    switch (type) {
    case 0:
        if (step <= 1) return "the loser down (and the winner's 60-frame hold)";
        if (step == 2) return "the winner standing free";
        return "the winner's pose at phase 9";
    case 1: return "both fighters down";
    case 2:
        if (step <= 1) return "both fighters standing free";
        return "both poses at phase 9";
    case 3:
        if (step <= 1) return "the judges' decision (Event_Judge_Gals -1 and Complete_Judgement)";
        return "both poses at phase 9";
    // Takes type 4 and whatever has no case above. The winner's hold is a step of its own here, so
    // the pose wait comes at step 4, where type 0 has it at step 3.
    default:
        if (step <= 1) return "the loser down";
        if (step == 2) return "the winner standing free";
        if (step == 3) return "the winner's 60-frame hold";
        return "the winner's pose at phase 9";
    }
}

// Whether an effect of this id is in the pool, and its first step.
std::string effect_state(s16 id) {
    // Stops at the first match, so when several effects share the id the one in the lowest slot is
    // described.
    for (int ix = 0; ix < EFFECT_SLOTS; ix++) {
        const WORK *w = EFFECT_SLOT(ix);
        // The id counts only together with be_flag, so an id in a slot that is not in use is not
        // reported as a running effect.
        if (w->be_flag && w->id == id)
            return live_format("effect %d in step %d (wait %d)", id, w->routine_no[0], w->old_rno[0]);
    }
    // Absence is reported in words, not as an empty string, because the callers put the result in
    // the middle of a sentence, and a missing effect tells as much about a wait as its step does.
    return live_format("no effect %d", id);
}

// Round management's waits after the decision (states 2 to 11).
std::string manage_wait(void) {
    const int state = C_No[0], step = C_No[1];
    // Stands for each state and step not named below, such as state 4 step 1. A new kind of wait
    // in round management needs its own branch, or it will be reported as a timer.
    const char *what = "C_Timer";
    // The branches name different pairs of state and step, so no two can match at once and their
    // order does not matter. For example, state 4 waits for the poses at step 0, the message at 2,
    // the wipe-out at 4 and the wipe-in at 6.
    if (state == 2) what = "the round's decision (Conclusion_Flag)";
    else if ((state == 4 || state == 5 || state == 6) && step == 0) what = "both fighters' poses (Complete_Victory)";
    else if ((state == 4 && step == 2) || (state == 6 && step == 5)) what = "the message object (request_message 0)";
    else if ((state == 4 && step == 4) || (state == 8 && step == 2) || (state == 9 && step == 1) ||
             (state == 10 && step == 4))
        what = "the wipe-out";
    else if (state == 4 && step == 6) what = "the wipe-in";
    else if (state == 6 && step == 2) what = "C_Timer and the combo windows";
    else if (state == 6 && step == 8) what = "the judges' flags (Event_Judge_Gals 0)";
    else if (state == 7 && step == 1 && (C_No[2] == 1 || C_No[2] == 3)) what = "the tally lines (Order_Dir[80] 0)";
    // The raw values follow the named wait so that the reader can check it against them. The
    // string from effect_state is a temporary that lives until the whole call ends, so its c_str()
    // stays valid while live_format reads it.
    return live_format("round management in state %d step %d waits for %s (C_Timer %d, Order_Dir[80] %u, "
                  "request_message %d with %s, Event_Judge_Gals %d, Exec_Wipe %d, Game_pause %u)",
                  state, step, what, C_Timer, Order_Dir[80], request_message, effect_state(84).c_str(),
                  Event_Judge_Gals, Exec_Wipe, Game_pause);
}

// The ball stage's thrower and the car stage's car.
std::string bonus_cpu_wait(void) {
    // The mask keeps the index at 0 or 1 whatever COM_id holds.
    const PLW &cpu = plw[COM_id & 1];
    const s16 *r = cpu.wu.routine_no;
    // Stays in place once Bonus_Stage_RNO[0] reaches 2, the value bonus_played in live_scenes.cpp
    // takes as the end of play.
    const char *what = "nothing more (the stage is over)";
    // 21 is the ball stage, BALL_STAGE in live_scenes.cpp. Any other value falls through to the
    // car stage below, so the callers must make sure that a bonus stage is running.
    if (Bonus_Game_Flag == 21) {
        if (Bonus_Stage_RNO[0] == 0) what = "the battle allowed";
        else if (Bonus_Stage_RNO[0] == 1) switch (Bonus_Stage_RNO[1]) {
            case 0: what = "the thrower back in neutral (routine_no[1] 0, [2] 1, 36, 37 or 38)"; break;
            case 1: what = "the wait before the jump (dir_timer)"; break;
            case 3: what = "the thrower's throw cue (frame type 20)"; break;
            case 4: what = "the thrower's landing (routine_no 4, 31, 3)"; break;
            case 5: what = "the final wait (dir_timer)"; break;
            default: what = "its next step"; break;
            }
        return live_format("the thrower (side %d, fighter %d) in stage step {%d,%d} entry %d waits for %s (routine_no "
                      "{%d,%d,%d,%d}, animation %d/%d type %u, dir_timer %d, cmwk[6] %d, cmwk[7] %d; balls left %d)",
                      COM_id, cpu.player_number, Bonus_Stage_RNO[0], Bonus_Stage_RNO[1], Bonus_Stage_Tix, what, r[0],
                      r[1], r[2], r[3], cpu.wu.now_koc, cpu.wu.char_index, cpu.wu.cg_type, cpu.wu.dir_timer,
                      cpu.wu.cmwk[6], cpu.wu.cmwk[7], Bonus_Game_Work);
    }
    // The car is not a fighter: it is reached through the CPU fighter's my_effadrs, which may be
    // null.
    const WORK *car = cpu.wu.my_effadrs;
    if (Bonus_Stage_RNO[0] == 1) what = "the car's final state (routine_no 2, 9) or the time's end";
    // Has to come before the next return, which reads car->routine_no. The step and the wait are
    // still named, so a stage stuck for lack of its car can be told apart.
    if (car == nullptr) return live_format("the car stage in step {%d,%d}, without a car, waits for %s", Bonus_Stage_RNO[0],
                                      Bonus_Stage_RNO[1], what);
    return live_format("the car stage in step {%d,%d} waits for %s (car routine_no {%d,%d,%d,%d}, Time_Over %d, count "
                  "%u)",
                  Bonus_Stage_RNO[0], Bonus_Stage_RNO[1], what, car->routine_no[0], car->routine_no[1],
                  car->routine_no[2], car->routine_no[3], Time_Over, Counter_hi);
}

// The counterpart of manage_wait for G_No[1] 9. The step is C_No[1] alone; C_No[0], the state in
// manage_wait, is not looked at.
std::string bonus_manage_wait(void) {
    const int step = C_No[1];
    const char *what = "C_Timer";
    if (step == 1 || step == 6) what = "the stage's opening (Next_Step)";
    else if (step == 2) what = "the stage's end (Bonus_Game_Complete)";
    else if (step == 7) what = C_No[2] == 0 ? "the time's end (Time_Over) or the stage's end (Bonus_Game_Complete)"
                                            : "C_Timer or the stage's end (Bonus_Game_Complete)";
    else if (step == 8 && C_No[2] == 0 && C_No[3] == 1) what = "the result picture (Next_Step)";
    return live_format("round management in bonus step %d {%u,%u} waits for %s (C_Timer %d, Next_Step %d, "
                  "Bonus_Game_Complete %d, Time_Over %d, request_message %d with %s, Game_pause %u)",
                  step, C_No[2], C_No[3], what, C_Timer, Next_Step, Bonus_Game_Complete, Time_Over, request_message,
                  effect_state(84).c_str(), Game_pause);
}

// Gives both sides, since the continue and game-over waits can hang on either one: the loser's
// count, the other side's state or a name entry still open.
std::string entry_words(void) {
    return live_format("E_No {%u,%u,%u,%u}, side states {%u,%u,%u,%u} {%u,%u,%u,%u}, Continue_Count %d %d, "
                  "Personal_Timer %d %d, name timers %d %d",
                  E_No[0], E_No[1], E_No[2], E_No[3], E_Number[0][0], E_Number[0][1], E_Number[0][2], E_Number[0][3],
                  E_Number[1][0], E_Number[1][1], E_Number[1][2], E_Number[1][3], Continue_Count[0], Continue_Count[1],
                  Personal_Timer[0], Personal_Timer[1], name_limit_timer[0], name_limit_timer[1]);
}

// What each screen's step waits for, by its step words.
const char *result_screen_wait(void) {
    // Comes before the step words because a break-in overrides them: with Break_Into set, M_No
    // {3,0} is not reported as the 90-frame wait. game_over_wait does the same.
    if (Break_Into) return "a challenger's break-in";
    switch (M_No[0]) {
    case 2: return M_No[1] == 0 ? "the wipe's start" : "the wipe-in";
    case 3: return "the 90-frame wait (M_Timer)";
    case 4: return M_No[1] == 0 ? "the 170-frame wait (M_Timer) or a skip press" : "the last frames (M_Timer)";
    case 5: return "nothing (the screen is over)";
    default: return "its first steps";
    }
}

const char *next_screen_wait(void) {
    switch (SC_No[0]) {
    case 1: case 7: return "the screen's scroll (Next_Step)";
    // SC_No[2] splits this step: at 0 the choice is still open, and at any other value the wait is
    // put down to S_Timer.
    case 2: return SC_No[2] == 0 ? "the opponent's choice (Sel_EM_Complete, the 20-count)" : "S_Timer";
    case 3: case 8: return "the versus picture (its fade, S_Timer)";
    case 4: return "the speech (Next_Step below 0)";
    case 5: return "nothing (the screen is over)";
    case 10: case 11: return "the loads (the fighters, the stage, the music's end)";
    default: return "its next step";
    }
}

const char *continue_wait(void) {
    switch (Cont_No[0]) {
    // Steps 0 and 1 are the entrance and later ones the timer, so Cont_No {0,1} names Next_Step
    // and {0,2} names Cont_Timer.
    case 0: return Cont_No[1] <= 1 ? "the screen's entrance (Next_Step)" : "Cont_Timer or a skip press";
    case 1: return "the loser's count below 0 (Continue_Count)";
    case 2: return "no name entry, and the other side not playing or waiting after its game over";
    case 3: return "Cont_Timer";
    default: return "nothing (the continue has run out)";
    }
}

const char *game_over_wait(void) {
    if (Break_Into) return "a challenger's break-in";
    // G_No[2] is the outer step; GO_No divides step 1 alone and is ignored in the others.
    switch (G_No[2]) {
    case 1:
        // Returns for GO_No[0] 0 first, as the same GO_No[1] means something else afterwards:
        // {0,2} waits for G_Timer or a press, {1,2} for the fade-out.
        if (GO_No[0] == 0) return GO_No[1] <= 1 ? "the plates' entrance (Next_Step)" : "G_Timer (420) or a skip press";
        switch (GO_No[1]) {
        case 2: return "the fade-out";
        case 3: return "Cover_Timer";
        case 4: return "the fade-in";
        case 5: return "every name entry's end";
        case 6: return "G_Timer";
        case 7: return "the final result's time (G_Timer) or a skip press";
        default: return "its next step";
        }
    case 2: return "the ranking screen's end";
    case 3: return "G_Timer";
    case 4: return "the wipe";
    case 5: return "the automatic save (the menu task)";
    default: return "its next step";
    }
}

const char *ending_wait(void) {
    // Game steps 2 and 3 are answered before the driver's own step, so end_w.r_no_0 counts only
    // for other values of G_No[2].
    if (G_No[2] == 2) return "the game's closing fade";
    if (G_No[2] == 3) return "G_Timer";
    // The numbers match the tests in live_scenes.cpp: at_credits holds from 9, and credits_ended
    // from 10, when the closing wait begins.
    switch (end_w.r_no_0) {
    case 0: case 1: return "the cover (Cover_Timer)";
    case 2: return "the wipe-in";
    case 3: return "the fighter's last scene (end_flag)";
    case 4: return "end_no_cut";
    case 5: return "the fade to black";
    case 7: case 8: return "the fade in";
    case 9: return "the credits' end";
    case 10: case 11: return "the closing wait (the ending's timer)";
    default: return "the game's closing fade to start";
    }
}

}  // namespace

std::string live_wait_settle(void) {
    // Accepts a match round (2) and a bonus stage (9), and answers with an empty string when no
    // settle is running.
    if (G_No[0] != 2 || (G_No[1] != 2 && G_No[1] != 9) || pcon_rno[0] != 2) return "";
    // The winner's scene is put first: with Winner_id 1, side 1 and then side 0. Round
    // management's wait is added because it runs beside the settle and may be what holds it.
    return live_format("the settle (type %d step %d) waits for %s; ", pcon_rno[1], pcon_rno[2], settle_wait()) +
           scene_of(Winner_id & 1) + "; " + scene_of((Winner_id & 1) ^ 1) + "; " +
           (G_No[1] == 9 ? bonus_manage_wait() : manage_wait());
}

std::string live_wait_round_end(void) {
    // States below 2 come before the decision and manage_wait has no names for them. A running
    // settle is not excluded, so this and live_wait_settle can both have an answer on the same
    // frame.
    if (G_No[0] != 2 || G_No[1] != 2 || C_No[0] < 2) return "";
    return manage_wait();
}

std::string live_wait_bonus(void) {
    if (G_No[0] != 2 || G_No[1] != 9) return "";
    // Joins round management's view and the stage's own, as either one can be waiting for the
    // other.
    return live_format("the bonus stage in step %u; ", G_No[2]) + bonus_manage_wait() + "; " + bonus_cpu_wait();
}

std::string live_wait_between(void) {
    if (G_No[0] != 2) return "";
    // Rounds (2) and bonus stages (9) reach the default and give an empty string;
    // live_wait_round_end and live_wait_bonus answer for those.
    switch (G_No[1]) {
    case 3:
    case 4:
        // Both result screens step through M_No, so one text serves them and only the screen's
        // name differs.
        return live_format("the %s screen in ", G_No[1] == 3 ? "winner" : "loser") + steps("M_No", M_No) +
               live_format(" waits for %s (M_Timer %d, Exec_Wipe %d, Gap_Timer %u, Break_Into %d)", result_screen_wait(),
                      M_Timer, Exec_Wipe, Gap_Timer, Break_Into);
    case 5:
    case 10:
    case 11: {
        // The three screens share the SC_No steps and next_screen_wait; G_No[1] tells which of
        // them is up.
        const char *screen = G_No[1] == 5 ? "next-opponent" : G_No[1] == 10 ? "after-bonus" : "challenger";
        return live_format("the %s screen in step %u, ", screen, G_No[2]) + steps("SC_No", SC_No) +
               live_format(" waits for %s (S_Timer %d, Next_Step %d, Sel_EM_Complete %d %d, Cut_Scroll %d, Exec_Wipe %d)",
                      next_screen_wait(), S_Timer, Next_Step, Sel_EM_Complete[0], Sel_EM_Complete[1], Cut_Scroll,
                      Exec_Wipe);
    }
    case 7:
        return "the continue screen in " + steps("Cont_No", Cont_No) +
               live_format(" waits for %s (Cont_Timer %d, Next_Step %d); ", continue_wait(), Cont_Timer, Next_Step) +
               entry_words();
    case 6:
        return live_format("the game over in step %u, ", G_No[2]) + steps("GO_No", GO_No) +
               live_format(" waits for %s (G_Timer %d, Next_Step %d, Result_Timer %u %u, Break_Into %d); ",
                      game_over_wait(), G_Timer, Next_Step, Result_Timer[0], Result_Timer[1], Break_Into) +
               entry_words();
    case 8:
        // Prints the driver, the fighter's routine and the credits together, because ending_wait
        // names a wait from the driver's step while the cause may lie in the other two. G_No[2] is
        // included since it can override that step.
        return live_format("the ending in driver step %d waits for %s: fighter %d's routine in state %d scene %d (timer "
                      "%d, end_flag %d, end_no_cut %d, end_etc_flag %d), credits step %d row %d (staffroll_end %d), "
                      "game step %u, Fade_Flag %d",
                      end_w.r_no_0, ending_wait(), end_w.type, end_w.r_no_1, end_w.r_no_2, end_w.timer, end_w.end_flag,
                      end_no_cut, end_etc_flag, staff_r_no, name_ptr, staffroll_end, G_No[2], Fade_Flag);
    default: return "";
    }
}
