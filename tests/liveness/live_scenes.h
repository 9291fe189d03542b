// The scene cases: an arcade run from the player select through the screens
// that come after a fight, each played to its end. A two-round match whose
// outcome the case chooses, the fighters' win and lose scenes of both
// rounds, then by case:
//   win/SIDE/PLAYER/OPPONENT[/rN]   the player wins (a knock-out, then a time
//                                   over): the winner screen, the
//                                   next-opponent screen, the next fight
//   lose/SIDE/PLAYER/OPPONENT       the CPU wins (a time over, then a
//                                   knock-out): the loser screen, the
//                                   continue count running out, the game
//                                   over, the attract loop again
//   judges/SIDE/PLAYER/OPPONENT     the first round is drawn: the judges
//                                   decide, their winner's and loser's
//                                   scenes, the second round's start
//   car/SIDE/PLAYER/OPPONENT[/stand] the player wins and the car bonus stage
//   ball/SIDE/PLAYER/OPPONENT       or the ball bonus stage comes: the bonus
//                                   announce, the stage (the player breaks
//                                   the car, or with `stand` lets its time
//                                   run out; kicks at the balls), the screen
//                                   after it, the next fight
//   ending/SIDE/PLAYER/OPPONENT     the player beats its last opponent: the
//                                   player's ending, the credits, the game
//                                   over, the attract loop again
//   challenger/SIDE/PLAYER/OPPONENT the player wins and has earned the
//                                   special challenger: its call, its screen,
//                                   its fight
//   continue/SIDE/PLAYER/OPPONENT   the CPU wins as in `lose`; START on the
//                                   continue screen, three presses of A on
//                                   the player select, nothing after that:
//                                   the rematch's round
//   road/SIDE/PLAYER/OPPONENT/N     the player wins, and has won N fights of
//                                   the ladder (1 to 9): the winner screen,
//                                   the next-opponent screen, the fight at
//                                   ladder position N
// The case chooses the outcome through the fighters' life (the winner takes
// no damage, the loser falls to the first hit or trails when the time runs
// out), the ladder position (the bonus stage or the ending is due), the
// challenger's mark and, with
// rN, the winner's random draw for its win scene (its pose and variant).
// Nothing presses a button after a fight: every screen ends by its own
// timers.
#pragma once
#include <string>

#include "live_cases.h"

enum live_scene {
    LIVE_SCENE_WIN = 1, LIVE_SCENE_LOSE, LIVE_SCENE_JUDGES, LIVE_SCENE_CAR, LIVE_SCENE_BALL, LIVE_SCENE_ENDING,
    LIVE_SCENE_CHALLENGER, LIVE_SCENE_CONTINUE, LIVE_SCENE_ROAD
};

// The spellings above; false for anything else.
bool live_scene_parse(const std::string &text, live_case *out);
std::string live_scene_name(const live_case &c);
// The scene case's steps from the group's choice point, into `out`.
bool live_run_scene(const live_case &c, live_outcome *out);

// The bounds of the scene cases' steps, in frames.
enum {
    // A round with the stored options' 30-count limit: the time runs out 30
    // counts of 60 frames after the round begins; a knock-out comes first.
    LIVE_ROUND_BOUND = 30 * 60 + 60,
    // From the round's decision until both fighters strike their poses (the
    // victory pause): after a knock-out 95 frames of slow motion (the world
    // steps 37 times in them), the winner's 60-frame hold beside the loser's
    // fall (the synthetic disc's collapse: a hit stop of up to 16 frames and
    // 94 frames of animation), then the winner ends what it was doing (an
    // attack or a jump of the synthetic disc lasts under 40 frames), and 60
    // frames of room; after a time over both only end what they were doing.
    LIVE_POSES_BOUND = 95 + 16 + 94 + 40 + 60,
    // From a drawn round's time over until the judges' winner and loser
    // strike their poses: both fighters standing free (under 100 frames),
    // round management's 30 frames, the judges' message (90 frames and one),
    // 30 frames, the wipe-out, 5 frames, the wipe-in, 60 frames, 30, the
    // judges' flags (under 60), 30, then the winner's wait (1 + 10 + 90) and,
    // the drawn round being a perfect one, 10 frames, the perfect message
    // (91) and 6 frames; the poses come as the round's end begins; and 60
    // frames of room.
    LIVE_JUDGES_BOUND = 100 + 30 + 91 + 30 + 14 + 5 + 14 + 60 + 30 + 60 + 30 + 101 + 10 + 91 + 6 + 60,
    // From the victory pause until the settle's end (the winner's pose, and
    // after a time over the loser's, has played): the scenes end while round
    // management still shows the round, whose shortest stay after the
    // victory pause is 1 + 10 + 50 frames, a frame, and the 60-frame wait
    // before the next round's wipe.
    LIVE_SCENES_BOUND = 1 + 10 + 50 + 1 + 60,
    // From the settle's end until the next round begins: what is left of
    // round management's stay, its wipe-out (a wipe's ten steps and the
    // 4-frame gap), the round's re-initialisation (4 frames), the 5-frame
    // cover, the wipe-in, then the entrances and the round call as for the
    // first round (LIVE_ENTRANCE_BOUND).
    LIVE_NEXT_ROUND_BOUND = 60 + 14 + 4 + 5 + 14 + LIVE_ENTRANCE_BOUND,
    // From the settle's end of the match's last round until the winner's or
    // the loser's screen: round management's winner wait (1 + 10 + 90
    // frames with the winner message, or the perfect message's 10 + its
    // message + 6), the bonus tally (the lines' entrance in under 60 frames,
    // 20 frames, the count in under 300, 50 frames), the 75-frame match-end
    // wait and the wipe-out, and 60 frames of room.
    LIVE_MATCH_END_BOUND = 1 + 10 + 90 + 60 + 20 + 300 + 50 + 75 + 14 + 60,
    // The winner's and the loser's screens: the wipe, 90 + 170 frames after
    // the wipe-in, and the wipe to the next screen, and 60 frames of room.
    LIVE_RESULT_SCREEN_BOUND = 14 + 14 + 90 + 170 + 14 + 60,
    // The next-opponent screen until the next fight's round begins: the
    // scroll, the 20-count choice of 50 frames a count and its confirmation
    // 30 frames after, 50 frames and the 9-frame fade, the 178-frame versus
    // picture, the loads (under 60 frames), the wipe, then the entrances and
    // the round call.
    LIVE_NEXT_FIGHT_BOUND = 300 + 20 * 50 + 30 + 50 + 9 + 178 + 60 + 14 + LIVE_ENTRANCE_BOUND,
    // The continue screen: its entrance (the scroll, under 300 frames), the
    // count from 9 below 0 at 60 frames a digit, the 60-frame wait after it,
    // and 60 frames of room.
    LIVE_CONTINUE_BOUND = 300 + 10 * 60 + 60 + 60,
    // The game over until the attract loop: the 420-frame game-over plates,
    // the fades (8 steps a frame) and the 5-frame cover, a name entry that
    // runs out (at most 1800 input frames and its 120-frame finish) and the
    // 60-frame wait, the final result's time (Result_Timer: 30 frames a won
    // match and more; under 600), the ranking screen, the save and the wipe
    // (under 1200), and the attract loop's return count (under 600).
    LIVE_GAME_OVER_BOUND = 420 + 64 + 5 + 1800 + 120 + 60 + 600 + 1200 + 600,
    // The bonus announce until the bonus stage: the screen's scroll, 90
    // frames and the fade, the versus picture's 178 frames, the loads, the
    // wipe and the stage's 19-frame cover, and 60 frames of room.
    LIVE_BONUS_ANNOUNCE_BOUND = 300 + 90 + 9 + 178 + 60 + 14 + 19 + 60,
    // The bonus stage's play: its opening (the 120- or 180-frame picture and
    // the level sign, under 240 frames), then the car stage's clock of 50
    // counts of 60 frames, before which a broken car ends it, or the
    // thrower's table, which the clock outlasts: its waits (at most 585
    // frames in all), at most 16 jumps of under 60 frames with their throws
    // and the last 90-frame wait; and 60 frames of room.
    LIVE_BONUS_PLAY_BOUND = 180 + 60 + 50 * 60 + 60,
    // The stage's end until the screen after it: the settle (both fighters
    // standing free, under 100 frames, and the player's pose), the result
    // picture or message and the count (a tick of 3 frames for each of at
    // most 50 counts or 20 balls, the waits around it: under 300 frames),
    // the 10 + 20 frames of the end, then the wipe, 3 frames and the cover,
    // and 120 frames of room.
    LIVE_BONUS_RESULT_BOUND = 100 + 60 + 150 + 300 + 30 + 14 + 3 + 24 + 120,
    // After the match's end, the challenger's call: 90 + 60 frames and the
    // wipe-out.
    LIVE_CHALLENGER_CALL_BOUND = 90 + 60 + 14,
    // The challenger's screen until its round begins: the 23-frame cover, the
    // wipe and the cover, the wipe-in, 10 frames, the fade in, the 180-frame
    // picture, the load (under 60 frames), the wipe, then the entrances and
    // the round call.
    LIVE_CHALLENGER_FIGHT_BOUND = 23 + 14 + 21 + 14 + 10 + 64 + 180 + 60 + 14 + LIVE_ENTRANCE_BOUND,
    // The ending until the credits: the 29-frame cover, the wipe-in, the
    // fighter's scenes (each a frame past its length; the longest ending's,
    // fighter 14's nine, add up to 5700 frames), the fade to black (16 steps
    // of alpha a frame) and the fade in (2 a frame), and 60 frames of room.
    LIVE_ENDING_BOUND = 29 + 14 + 5700 + 13 + 16 + 128 + 60,
    // After the credits roll's own length (its table's waits, computed from
    // the table): the closing steps and the ending's last wait (181 frames
    // at most), and 60 frames of room.
    LIVE_CREDITS_CLOSE_BOUND = 3 + 181 + 60,
};
