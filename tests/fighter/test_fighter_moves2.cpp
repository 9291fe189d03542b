// The fighters' own moves that aim a grab, cling to walls and change form:
// the running grab's catch box, the back-wall check, the edge cling and the
// metamorphosis start, and the own moves of several fighters frame by frame.
#include <gtest/gtest.h>

#include <functional>

#include "Game.h"
#include "PLPAT00.h"
#include "PLPAT01.h"
#include "PLPAT06.h"
#include "PLPAT07.h"
#include "PLPAT09.h"
#include "PLPAT10.h"
#include "PLPAT12.h"
#include "PLPAT13.h"
#include "PLPATUNI.h"
#include "attack_fakes.h"
#include "bg.h"
#include "plpat14.h"
#include "plpat17.h"
#include "plpat18.h"
#include "plpat19.h"
#include "plpat20.h"

namespace {

// Both pointers name slots of the global plw array, so whatever one test writes there is still
// there for the next. That is why cases call attack_reset before they set the fields they depend
// on.
PLW *const me = &plw[0];
PLW *const em = &plw[1];

// One game frame of a move: the frame types its animation steps show, whether
// its flight lands, what is set before it, the phase after it and the calls
// it makes, in order.
struct Frame {
    // One entry for each animation step of the game frame. {0, 21} feeds two steps, and in the
    // slide the reset answers the 21 of the second step. An empty list goes with a frame that
    // expects no calls at all, as in the flying grab's entry to phase 4.
    std::vector<u8> types;
    bool land;
    // Compared with routine_no[3] after the routine has run, so it is the phase the next frame of
    // the list starts from.
    s16 phase;
    // The complete comma-joined call list, compared as text. An extra call, a missing one or a
    // changed order fails the frame, and so does a different row number.
    const char *calls;
    // The empty default lets most rows leave the setup out. What a setup writes stays in force for
    // later frames until a routine or another setup changes it.
    std::function<void()> before = nullptr;
};

// The routine is called once for each entry of frames, with the fighter's state carried over in
// between. The order of the entries is therefore part of the case, and a frame cannot be moved or
// dropped alone.
struct Move {
    const char *name;
    plpat_fn routine;
    // Checked when the frames start in phase 0, where the first call is the move's own start. Rows
    // that start in a later phase still fill it in, but play does not read it for them.
    bool turns;  // faces the way the move was chosen on its first frame
    std::vector<Frame> frames;
    // Rows that leave this at 0 run the move's opening. A row ending in 1, 2 or 3 skips the
    // opening, so its first frame lists no init call of the start phase.
    s16 from = 0;  // phase the frames start in
};

// Eleven rows of six values, zero at program start. The air drop in the move table runs on the
// zeros, while the fall test fills one value of row 10, the last row, and puts it back afterwards.
s16 fall_rows[11 * 6];

// Gives an empty string when nothing was called, which is what a frame with calls "" expects. The
// comma goes in front of each entry but the first, so {"move", "load 20"} becomes "move,load 20".
std::string joined_calls() {
    std::string out;
    for (const std::string &c : fake_calls) out += (out.empty() ? "" : ",") + c;
    return out;
}

// Plays the move's frames in each facing with the action record {20, 7, 30}
// (cursor row 20, animation 7, second row 30).
void play(const Move &m) {
    // Each move runs once facing left (0) and once facing right (1), because edge checks and
    // speeds depend on the side. Call lists and phases must come out the same both ways.
    for (s8 facing : {0, 1}) {
        SCOPED_TRACE(testing::Message() << m.name << ", facing " << int(facing));
        attack_reset();
        // The record's numbers come back in the expected calls: "init 5 7" shows animation 7,
        // "load 20" and "load 21" count up from the cursor row, and "load 30" starts from the
        // second row.
        fake_as = AS{20, 7, 30};
        me->wu.rl_waza = facing;
        // Starts the fighter facing against the chosen direction so that a turn can be seen. With
        // facing 1, rl_flag begins at 0; a move that turns leaves 1 after its first frame and one
        // that does not leaves 0.
        me->wu.rl_flag = (s8)!facing;
        // Height 40 in 16.16 fixed point. It is above the 32 that an edge cling must exceed, so
        // the air dash rows can cling, and below the 85 from which the wall behind stops a flight.
        me->wu.xyz[1].cal = 40 * 65536;
        me->wu.routine_no[3] = m.from;
        for (size_t f = 0; f < m.frames.size(); f++) {
            const Frame &fr = m.frames[f];
            // Runs before the call list is cleared, and after the previous frame's changes. A
            // setup can therefore read the current facing, as the cling setups do.
            if (fr.before) fr.before();
            // Cleared for each frame, so that the expected text holds one frame's calls rather
            // than everything since the move began.
            fake_calls.clear();
            fake_types.assign(fr.types.begin(), fr.types.end());
            fake_land = fr.land;
            m.routine(me);
            // These checks do not stop the loop. When one frame goes wrong the following frames
            // start from the wrong phase and usually fail too, so the lowest frame number reported
            // is the one to look at.
            EXPECT_EQ(me->wu.routine_no[3], fr.phase) << "frame " << f;
            EXPECT_EQ(joined_calls(), fr.calls) << "frame " << f;
            // The turn belongs to the start phase. Rows that begin later have skipped it, and
            // their facing after the first call says nothing about it.
            if (f == 0 && m.from == 0) {
                EXPECT_EQ(me->wu.rl_flag, m.turns ? facing : !facing);
            }
        }
    }
}

// The fighters' own moves frame by frame: which frame type moves which phase
// and loads, adds or stops which motion row, and that a frame type is only
// answered in the phases that know it.
TEST(FighterMoves2, OwnMovesStepTheirPhasesByFrameType) {
    // Both helpers return a lambda holding its own copy of v, since the frame runs long after the
    // helper has returned. In the running throw, cmj4 is expected when push(1) is set, not on the
    // next frame, and again after push(0) and another push(1).
    auto push = [](u8 v) { return [v] { me->hos_fi_flag = v; }; };
    auto edge = [](u8 v) { return [v] { me->micchaku_flag = v; }; };
    // To read a row, take the running throw. Type 20 loads row 20, type 40 resets the motion, type
    // 30 loads row 30 and moves to phase 2. There a second type 30 loads row 31, a type 20 is
    // ignored, and landing gives phase 3. A number after the frame list is the starting phase.
    const Move moves[] = {
        {"running grab", Att_PL01_DDT, true,
         {{{0}, false, 1, "init 5 7,reset"},
          {{0}, false, 1, "move"},
          {{20}, false, 2, "move,load 30,initial_y 20 46"},
          {{0}, false, 2, "fly 3"},
          {{20}, true, 3, "fly 3"},
          {{20}, false, 3, "move"}}},
        {"running throw", Att_PL06_HASHIRI_NAGE, true,
         {{{0}, false, 1, "init 5 7,reset"},
          {{20}, false, 1, "move,load 20,speed,accel"},
          {{40}, false, 1, "move,reset,speed,accel"},
          {{30}, false, 2, "move,load 30,speed,accel"},
          {{30}, false, 2, "fly 3,load 31"},
          {{20}, false, 2, "fly 3"},
          {{30}, true, 3, "fly 3"},
          {{30}, false, 3, "move"}}},
        {"running throw, its second part", Att_PL06_HASHIRI_NAGE, true,
         {{{0}, false, 1, "init 5 7,reset"},
          {{70}, false, 4, "move,load 20,speed,accel"},
          {{20}, false, 4, "move,load 21,speed,accel"},
          {{40}, false, 4, "move,reset,speed,accel"},
          {{50}, false, 1, "move,speed,accel"},
          {{60}, false, 4, "move,speed,accel"},
          {{71}, false, 1, "move,reset,speed,accel"},
          {{60}, false, 4, "move,speed,accel"},
          {{0}, false, 1, "move,speed,accel,cmj4", push(1)},
          {{0}, false, 1, "move,speed,accel"},
          {{60}, false, 4, "move,speed,accel", push(0)},
          {{30}, false, 1, "move,load 30,speed,accel,cmj4", push(1)}}},
        {"slide", Att_PL10_MACH_SLIDE2, true,
         {{{0}, false, 1, "reset,init 5 7"},
          {{21}, false, 1, "move"},
          {{30}, false, 3, "move,load 20,speed"},
          {{21}, false, 3, "move,accel,speed"},
          {{0, 21}, false, 1, "move,accel,speed,z,reset", edge(1)},
          {{30}, false, 3, "move,load 21,speed"},
          {{0, 30}, false, 3, "move,accel,speed,z,load 22"},
          {{0, 0}, false, 3, "move,accel,speed,z"}}},
        {"bonus-stage move", Att_PL12_BONUS_STAGE, true,
         {{{0}, false, 1, "init 5 9", [] { me->wu.char_index = 9; }},
          {{0}, false, 1, "move"},
          {{20}, false, 2, "move"},
          {{0}, false, 2, "fly 3"},
          {{0, 0}, false, 2, "cmj4,fly 3", [] { me->wu.cmwk[7] = 1; }},
          {{0}, false, 2, "fly 3"},
          {{0}, true, 3, "fly 3"},
          {{20}, false, 3, "move"}}},
        {"rush", Att_PL14_AT1, true,
         {{{0}, false, 1, "reset,init 5 7"},
          {{0}, false, 1, "move,accel,speed"},
          {{20}, false, 1, "move,accel,speed,load 20"},
          {{21}, false, 1, "move,accel,speed,reset"},
          {{10}, false, 2, "move,accel,speed,load 21"},
          {{20}, false, 2, "move,accel,speed,load 22", [] { me->old_pos_data[1] = 1; }},
          {{21, 0}, false, 2, "move,accel,speed,reset,z"}}},
        {"jump with a second rise", Att_PL14_AT2, false,
         {{{0}, false, 1, "init 5 7"},
          {{0}, false, 1, "move"},
          {{20}, false, 1, "move,load 20"},
          {{30}, false, 1, "move,add 21"},
          {{10}, false, 2, "move"},
          {{20}, false, 2, "fly 3"},
          {{40}, false, 1, "fly 3"},
          {{10}, false, 2, "move"},
          {{40}, true, 3, "fly 3"},
          {{10}, false, 3, "move"}}},
        {"flying grab", Att_PL14_AT3, true,
         {{{0}, false, 1, "init 5 7,reset"},
          {{0}, false, 1, "move"},
          {{30}, false, 3, "move,load 20,speed"},
          {{0}, false, 3, "move,accel,speed"},
          {{21}, false, 1, "move,accel,speed,reset"},
          {{20}, false, 2, "move,load 21,speed"},
          {{20}, false, 2, "fly 1,load 22"},
          {{1}, false, 2, "fly 1"},
          {{}, false, 4, ""},
          {{0}, false, 4, "move"},
          {{1}, false, 2, "move"},
          {{0}, false, 2, "fly 1"}}},
        {"flying grab, from the slide into the jump", Att_PL14_AT3, true,
         {{{0}, false, 1, "init 5 7,reset"},
          {{30}, false, 3, "move,load 20,speed"},
          {{30}, false, 3, "move,accel,speed,load 21"},
          {{20}, false, 2, "move,accel,speed,load 22"},
          {{0}, false, 2, "fly 1"},
          {{0}, true, 1, "fly 1"}}},
        {"knee drop", Att_MOONSALT_KNEE_DROP, false,
         {{{0}, false, 1, "move"},
          {{20}, false, 2, "move,speed"},
          {{0}, false, 2, "fly 3"},
          {{0}, true, 3, "fly 3"},
          {{20}, false, 3, "move"}},
         1},
        {"fighter 13's knee drop", Att_MOONSALT_KNEE_DROP2, false,
         {{{0}, false, 1, "move"},
          {{20}, false, 2, "move,speed"},
          {{0}, true, 3, "fly 3"},
          {{20}, false, 3, "move"}},
         1},
        {"fighter 7's dash into its jump", Att_PL07_AT1, false,
         {{{0}, false, 1, "move,accel,speed", [] { me->wu.mvxy.index = 20; }},
          {{30}, false, 2, "move,accel,speed"},
          {{0}, false, 2, "move"},
          {{1}, false, 3, "move,load 20"},
          {{0}, false, 3, "fly 4"},
          {{0}, true, 4, "fly 4"},
          {{1}, false, 4, "move"}},
         1},
        {"fighter 7's jump", Att_PL07_AT2, true,
         {{{0}, false, 1, "init 5 7,reset"},
          {{20}, false, 2, "move,speed,accel,load 20"},
          {{0}, false, 2, "fly 3"},
          {{0}, true, 3, "fly 3"},
          {{30}, false, 3, "move"}}},
        {"fighter 7's hop", Att_PL07_AT3, false,
         {{{0}, false, 1, "init 5 7"},
          {{20}, false, 2, "move"},
          {{0}, true, 3, "fly 3"},
          {{20}, false, 3, "move"}}},
        {"fighter 7's air art", Att_PL07_SA3, true,
         {{{0, 0}, false, 1, "init 5 7,fly 2"},
          {{0}, true, 2, "fly 2"},
          {{20}, false, 2, "move"}}},
        {"fighter 9's leaping art", Att_PL09_EX_OMBRETH, true,
         {{{0}, false, 1, "init 5 7,reset"},
          {{20}, false, 2, "move,load 20,speed"},
          {{0}, true, 3, "fly 3"},
          {{20}, false, 3, "move"}}},
        {"wall jump's later frames", Att_PL17_AT1, true,
         {{{20}, false, 3, "move,load 20,speed", [] { me->wu.mvxy.index = 20; }},
          {{21}, false, 2, "fly 2,reset"},
          {{0}, false, 2, "move"},
          {{30}, false, 4, "move,load 21,speed"},
          {{30}, false, 4, "move,accel,speed,load 22"},
          {{21}, false, 2, "move,accel,speed,reset"},
          {{30}, false, 4, "move,load 23,speed"},
          {{20}, false, 3, "move,accel,speed,load 24"},
          {{0}, false, 3, "fly 2"},
          {{25}, false, 5, "fly 2"},
          {{26}, false, 3, "fly 2"},
          {{25}, false, 5, "fly 2"},
          {{21}, false, 2, "fly 2,reset"},
          {{30}, false, 4, "move,load 25,speed"},
          {{20}, false, 3, "move,accel,speed,load 26"},
          {{25}, true, 2, "fly 2"}},
         2},
        {"colour change", Att_PL17_AT2, true,
         {{{0}, false, 1, "init 5 7"},
          {{0}, false, 1, "move"},
          {{10}, false, 1, "move,l8"}}},
        {"self-hit", Att_PL18_GRENMOTH, true,
         {{{0}, false, 1, "init 5 7"},
          {{20}, false, 1, "move"},
          {{50}, false, 0, "move"}}},
        {"air dash", Att_AIRDASH, true,
         {{{0}, false, 1, "init 5 7,reset"},
          {{25}, false, 1, "move,speed,accel,add 20"},
          {{20}, false, 1, "move,speed,accel,load 21"},
          {{30}, false, 3, "move,speed,accel,load 30"},
          {{0}, false, 3, "fly 4"},
          {{0}, true, 4, "fly 4"},
          {{30}, false, 4, "move"}}},
        {"air dash against the edge", Att_AIRDASH, true,
         {{{0}, false, 1, "init 5 7,reset"},
          {{0, 0}, false, 5, "move,init 5 65,i3 4",
           [] {
               // The lever and the edge contact have to be present together for a cling. The next
               // frame lets the lever go and still expects phase 5, so holding it is needed to
               // start the cling but not to keep it.
               fake_cp[0].lever_dir = 1;
               // Picks the contact value that matches the present facing: 2 - 1 = 1 when facing
               // right, 2 - 0 = 2 when facing left. This is the second frame, so the turn made by
               // the first is already in rl_flag.
               me->micchaku_flag = (u8)(2 - me->wu.rl_flag);
           }},
          {{0}, false, 5, "move", [] { fake_cp[0].lever_dir = 0; }},
          {{255}, false, 6, "move"},
          {{0}, false, 1, "cmj4,reset"},
          {{0}, false, 1, "move,speed,accel"}}},
        {"dive", Att_KUUCHUUHISSATU, false,
         {{{0, 20}, false, 1, "init 5 7,load 20,fly 2,load 20"},
          {{0}, false, 1, "fly 2"},
          {{20}, true, 2, "fly 2"},
          {{20}, false, 2, "move,speed,accel,load 21"},
          {{21}, false, 3, "move,speed,accel,reset"},
          {{20}, false, 3, "move"}}},
        {"super-art dive", Att_SA__K_V_T, false,
         {{{0}, false, 1, "init 5 7"},
          {{0}, false, 1, "move"},
          {{20}, false, 2, "move,load 20"},
          {{20}, false, 2, "fly 3,load 20"},
          {{0}, true, 3, "fly 3"},
          {{0}, false, 3, "move,speed,accel"},
          {{30}, false, 4, "move,speed,accel,load 21"},
          {{20}, false, 4, "fly 5,load 22"},
          {{0}, true, 5, "fly 5"},
          {{20}, false, 5, "move"}}},
        {"super-art dive stopped", Att_SA__K_V_T, false,
         {{{0}, false, 1, "init 5 7"},
          {{20}, false, 2, "move,load 20"},
          {{0}, true, 3, "fly 3"},
          {{21}, false, 5, "move,speed,accel,reset"},
          {{20}, false, 5, "move"}}},
        {"aimed kick's end", Att_EX__K_V_T, true,
         {{{20}, false, 3, "move,speed,accel,load 20", [] { me->wu.mvxy.index = 20; }},
          {{64}, false, 4, "move,speed,accel"},
          {{20}, false, 4, "move"}},
         3},
        {"air drop", Att_AIR_O_M_Z, false,
         {{{0}, false, 1, "init 5 7", [] { me->wu.move_xy_table = fall_rows; }},
          {{0}, false, 1, "move"},
          {{20}, false, 1, "move,load 20"},
          {{1}, false, 2, "move"},
          {{0}, false, 2, "fly 3"},
          {{20}, false, 2, "fly 3,add 21"},
          {{30}, false, 2, "fly 3,load 30"},
          {{20}, true, 3, "fly 3"},
          {{20}, false, 3, "move"}}},
        {"copying art without its object", Att_METAMORPHOSE, true,
         {{{0}, false, 9, "reset,k7,init 5 9", [] { fake_k7 = -1; }},
          {{20}, false, 9, "move"}}},
        {"charge and leap", Att_PL20_AT1, true,
         {{{0}, false, 1, "init 5 7,reset"},
          {{0}, false, 1, "move,speed,accel"},
          {{20}, false, 1, "move,speed,accel,load 20"},
          {{25}, false, 1, "move,speed,accel,add 21"},
          {{35}, false, 2, "move,speed,accel,load 22"},
          {{0}, true, 3, "fly 3"},
          {{0}, false, 3, "move"},
          {{20}, false, 1, "move,load 23"},
          {{30}, false, 2, "move,speed,accel,load 30"},
          {{20}, true, 3, "fly 3"},
          {{20}, false, 1, "move,load 31"}}},
        {"leap and drop", Att_PL20_AT2, true,
         {{{0}, false, 1, "init 5 7,load 20"},
          {{0}, false, 1, "move"},
          {{20}, false, 2, "move,speed"},
          {{0}, false, 2, "fly 4"},
          {{30}, false, 3, "fly 4,load 21"},
          {{0}, false, 3, "fly 4"},
          {{0}, true, 4, "fly 4"},
          {{0}, false, 5, "load 30,accel,speed,move"},
          {{20}, false, 6, "accel,speed,move,reset"},
          {{20}, false, 6, "move"}}},
        {"leap landing without its drop", Att_PL20_AT2, true,
         {{{0}, false, 1, "init 5 7,load 20"},
          {{20}, false, 2, "move,speed"},
          {{0}, true, 4, "fly 4"},
          {{0}, false, 5, "load 30,accel,speed,move"}}},
        // The other form keeps the stream's cursor; its later phases are the
        // charge and leap's.
        {"charge and leap, other form", Att_PL20_AT3, true,
         {{{0}, false, 1, "reset,init 5 55"},
          {{20}, false, 1, "move,speed,accel,load 0"},
          {{35}, false, 2, "move,speed,accel,load 1"},
          {{0}, true, 3, "fly 3"},
          {{20}, false, 1, "move,load 2"}}},
        {"air dash clinging from its flight", Att_AIRDASH, false,
         {{{0, 0}, false, 5, "fly 4,init 5 65,i3 4",
           [] {
               // Here the cling starts from phase 3, where the dash is in flight, so "fly 4" comes
               // before the cling's own calls instead of "move".
               fake_cp[0].lever_dir = 1;
               // Runs on the first frame of a row that starts in phase 3. No turn has been made
               // yet, so the contact matches the facing play gave it, which is the opposite of the
               // chosen one.
               me->micchaku_flag = (u8)(2 - me->wu.rl_flag);
           }},
          {{0}, false, 5, "move", [] { fake_cp[0].lever_dir = 0; }}},
         3},
    };
    for (const Move &m : moves) play(m);
}

// A phase that the animation stream moves on during the animation step takes
// the speeds once, as the routine's own frame types do; a frame that leaves
// the phase as it was moves nothing.
TEST(FighterMoves2, PhaseMovedByTheStreamTakesTheSpeedsOnce) {
    // The row that sets phase 1 while already in phase 1 expects no speed step. What counts is
    // whether the phase differs after the animation step, not whether the stream wrote it.
    const struct {
        const char *name;
        plpat_fn routine;
        s16 from, stream;  // phase before; phase the stream sets (-1 none)
        int speeds;
    } rows[] = {
        {"slide and jump, into the jump", Att_SLIDE_and_JUMP, 1, 2, 1},
        {"slide and jump, into the slide", Att_SLIDE_and_JUMP, 1, 3, 1},
        {"slide and jump, left as it was", Att_SLIDE_and_JUMP, 1, -1, 0},
        {"slide and jump, set to its own phase", Att_SLIDE_and_JUMP, 1, 1, 0},
        {"flying grab, into the slide", Att_PL14_AT3, 1, 3, 1},
        {"flying grab, left as it was", Att_PL14_AT3, 1, -1, 0},
        {"fighter 10's slide", Att_PL10_MACH_SLIDE2, 1, 3, 1},
        {"fighter 10's slide, left as it was", Att_PL10_MACH_SLIDE2, 1, -1, 0},
        {"wall jump, its start", Att_PL17_AT1, 1, 2, 1},
        {"wall jump, its start left as it was", Att_PL17_AT1, 1, -1, 0},
        {"wall jump, its glide", Att_PL17_AT1, 2, 4, 1},
        {"wall jump, its glide left as it was", Att_PL17_AT1, 2, -1, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        attack_reset();
        fake_as = AS{20, 7, 30};
        // Facing and chosen direction agree here, so a turn cannot affect the position checked
        // below.
        me->wu.rl_flag = me->wu.rl_waza = 1;
        me->wu.routine_no[3] = r.from;
        // Three units a frame in 16.16 fixed point. The position then counts the steps: 3 after
        // one, 0 after none, and 6 if the speeds were taken twice.
        me->wu.mvxy.a[0].sp = 3 * 65536;
        // A plain type that asks for nothing itself, which leaves the stream as the one cause of a
        // phase change.
        fake_types.assign({0});
        fake_stream_phase = r.stream;
        r.routine(me);
        // With -1 the stream sets nothing, so the phase must still be the starting one.
        EXPECT_EQ(me->wu.routine_no[3], r.stream < 0 ? r.from : r.stream);
        EXPECT_EQ(fake_count("speed"), r.speeds);
        // Confirms the number of steps from the motion itself, beside the count of calls.
        EXPECT_EQ(me->wu.xyz[0].disp.pos, 3 * r.speeds);
    }
}

// An animation frame that lasts several game frames: what its type starts
// (a motion row loaded or added, an object created) happens on the first game
// frame only, and the type is consumed; a phase the type leads to does not
// answer it again. An aimed kick keeps its aimed speeds through its flight.
// Fighter 7's third move and fighter 12's bonus-stage move leave their
// type-20 frame set.
TEST(FighterMoves2, HeldFrameTypeActsOnce) {
    // Consuming the type matters most where two phases answer it. The running throw's type 30
    // loads a row in phase 1 and moves to phase 2, where type 30 would load the next row. Shown
    // for three frames it must still give one load.
    const struct {
        const char *name;
        plpat_fn routine;
        s16 from;    // phase the held frame starts in
        u8 type;     // its type, shown for three game frames
        // A bare call name without its row number, so these rows check how often something starts.
        // Which row it uses is covered by the move table.
        const char *call;  // the call it starts
        int times;   // how often over the three game frames
        u8 left;     // the frame type left at the end
    } rows[] = {
        {"running throw, next row", Att_PL06_HASHIRI_NAGE, 1, 20, "load", 1, 0},
        {"running throw, into the flight", Att_PL06_HASHIRI_NAGE, 1, 30, "load", 1, 0},
        {"running throw's second part, next row", Att_PL06_HASHIRI_NAGE, 4, 20, "load", 1, 0},
        {"fighter 7's first move", Att_PL07_AT1, 1, 20, "load", 1, 0},
        {"fighter 7's second super art", Att_PL07_SA2, 1, 20, "load", 1, 0},
        {"fighter 7's second super art, its second row", Att_PL07_SA2, 1, 30, "load", 1, 0},
        {"fighter 7's second move, its flight", Att_PL07_AT2, 2, 30, "load", 1, 0},
        {"fighter 7's third super art", Att_PL07_SA3, 1, 20, "load", 1, 0},
        {"fighter 9's super art, into the jump", Att_SP_MURNAXDAMA, 1, 20, "load", 1, 0},
        {"fighter 9's super art, in the jump", Att_SP_MURNAXDAMA, 2, 20, "load", 1, 0},
        {"fighter 14's first move", Att_PL14_AT1, 1, 20, "load", 1, 0},
        {"fighter 14's second move, added row", Att_PL14_AT2, 1, 30, "add", 1, 0},
        {"flying grab, into the jump", Att_PL14_AT3, 1, 20, "load", 1, 0},
        {"wall jump, its glide", Att_PL17_AT1, 2, 20, "load", 1, 0},
        {"wall jump, its flight", Att_PL17_AT1, 3, 20, "load", 1, 0},
        {"colour change", Att_PL17_AT2, 1, 10, "l8", 1, 0},
        {"air dash, added row", Att_AIRDASH, 1, 25, "add", 1, 0},
        {"air dash, next row", Att_AIRDASH, 1, 20, "load", 1, 0},
        {"air dive", Att_KUUCHUUHISSATU, 1, 20, "load", 1, 0},
        {"aimed kick keeps its aim", Att_EX__K_V_T, 1, 20, "load", 0, 0},
        {"super-art kick, into the dive", Att_SA__K_V_T, 1, 20, "load", 1, 0},
        {"air drop, added row", Att_AIR_O_M_Z, 2, 20, "add", 1, 0},
        {"fighter 19's first move, added row", Att_PL20_AT1, 1, 25, "add", 1, 0},
        {"fighter 19's first move, back from the landing", Att_PL20_AT1, 3, 20, "load", 1, 0},
        {"fighter 19's third move", Att_PL20_AT3, 1, 20, "load", 1, 0},
        {"fighter 7's third move keeps its type", Att_PL07_AT3, 1, 20, "load", 0, 20},
        {"bonus-stage move keeps its type", Att_PL12_BONUS_STAGE, 1, 20, "load", 0, 20},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        attack_reset();
        fake_as = AS{20, 7, 30};
        me->wu.rl_flag = me->wu.rl_waza = 1;
        me->wu.xyz[1].cal = 40 * 65536;
        me->wu.routine_no[3] = r.from;
        // Gives the motion cursor a defined row, since these cases start past the opening phase
        // that would have set it.
        me->wu.mvxy.index = 20;
        fake_types.assign({r.type});
        // Set after the reset and before the first call, so that one listed type serves all three
        // game frames rather than one of them.
        fake_hold = true;
        for (int f = 0; f < 3; f++) r.routine(me);
        EXPECT_EQ(fake_count(r.call), r.times);
        // Zero means the routine consumed the type. The two rows that expect 20 would fail here if
        // their routines began to clear it.
        EXPECT_EQ(me->wu.cg_type, r.left);
    }
}

// Touching down from a dive: a mode-2 slide turns to mode 1 (slowing to rest),
// the horizontal speed goes on and the vertical motion ends.
TEST(FighterMoves2, DiveLandingsSlowAModeTwoSlideToRest) {
    // Each row starts in a falling phase and names the phase that touching down leads to. The
    // super-art dive has two such falls, 2 to 3 and 4 to 5, and both must treat the slide alike.
    const struct {
        const char *name;
        plpat_fn routine;
        s16 from, landed;
    } dives[] = {{"dive", Att_KUUCHUUHISSATU, 1, 2},
                 {"super-art dive", Att_SA__K_V_T, 2, 3},
                 {"super-art dive's drop", Att_SA__K_V_T, 4, 5},
                 {"leap's drop", Att_PL20_AT2, 3, 4}};
    for (const auto &d : dives) {
        // Mode 2 is the one that changes. Modes 0 and 1 are run as well to show that landing does
        // not force mode 1 on everything.
        for (s16 mode : {2, 0, 1}) {
            SCOPED_TRACE(testing::Message() << d.name << ", mode " << mode);
            attack_reset();
            me->wu.routine_no[3] = d.from;
            me->wu.xyz[1].cal = 10 * 65536;
            // Three units a frame forward, falling at two, with a downward acceleration of half a
            // unit. All are nonzero, so a value that was cleared can be told from one that was
            // kept.
            me->wu.mvxy.a[0].sp = 3 << 16;
            me->wu.mvxy.a[1].sp = -2 << 16;
            me->wu.mvxy.d[1].sp = -32768;
            me->wu.mvxy.kop[0] = mode;
            // The landing is reported by this switch and not worked out from the height of 10 set
            // above.
            fake_land = true;
            d.routine(me);
            EXPECT_EQ(me->wu.routine_no[3], d.landed);
            // Only the horizontal mode is rewritten, 2 to 1; the speed checked next must pass
            // through the landing unchanged.
            EXPECT_EQ(me->wu.mvxy.kop[0], mode == 2 ? 1 : mode);
            EXPECT_EQ(me->wu.mvxy.a[0].sp, 3 << 16);
            EXPECT_EQ(me->wu.mvxy.a[1].sp, 0);
            EXPECT_EQ(me->wu.mvxy.d[1].sp, 0);
        }
    }
}

// On the floor after a dive, a type-64 or type-255 frame stops the slide's
// horizontal motion and ends it; other frames let it slide on.
TEST(FighterMoves2, DiveSlidesStopOnTheirEndFrames) {
    // The two moves leave their slide for different phases. The super-art dive goes from 3 to 5,
    // passing over 4, which is its second fall.
    const struct {
        plpat_fn routine;
        s16 from, stopped;
    } slides[] = {{Att_KUUCHUUHISSATU, 2, 3}, {Att_SA__K_V_T, 3, 5}};
    for (const auto &sl : slides) {
        for (u8 type : {64, 255, 0}) {
            SCOPED_TRACE(testing::Message() << "from " << sl.from << ", type " << int(type));
            attack_reset();
            me->wu.routine_no[3] = sl.from;
            // With a deceleration of 4096 a plain frame leaves 196608 - 4096 = 192512, so the
            // slide has slowed by exactly one step. An end frame must leave 0 in both speed and
            // acceleration.
            me->wu.mvxy.a[0].sp = 3 << 16;
            me->wu.mvxy.d[0].sp = -4096;
            fake_types = {type};
            sl.routine(me);
            // Types 64 and 255 share one expected result; 0 stands for a frame that does not end
            // the slide.
            const bool stops = type != 0;
            EXPECT_EQ(me->wu.routine_no[3], stops ? sl.stopped : sl.from);
            EXPECT_EQ(me->wu.mvxy.a[0].sp, stops ? 0 : (3 << 16) - 4096);
            EXPECT_EQ(me->wu.mvxy.d[0].sp, stops ? 0 : -4096);
        }
    }
}

// The air drop falls with the fall row's acceleration unless it is already
// falling faster; its vertical mode becomes 0 either way.
TEST(FighterMoves2, AirDropKeepsAFallAlreadyUnderWay) {
    // Fifth value of row 10. The routine scales it by 256, so -40 becomes an acceleration of
    // -10240 in 16.16 fixed point.
    fall_rows[10 * 6 + 4] = -40;
    // An acceleration of -100 is kept although the row would give the much stronger -10240. Both 0
    // and the upward 50 are replaced by the row's value.
    const struct {
        s32 before, after;
    } rows[] = {{-100, -100}, {0, -40 * 256}, {50, -40 * 256}};
    for (const auto &r : rows) {
        attack_reset();
        me->wu.move_xy_table = fall_rows;
        me->wu.mvxy.d[1].sp = r.before;
        // Starts at 2 so that the change to 0 shows in each row, including the one that keeps its
        // acceleration.
        me->wu.mvxy.kop[1] = 2;
        Att_AIR_O_M_Z(me);
        EXPECT_EQ(me->wu.mvxy.d[1].sp, r.after) << r.before;
        EXPECT_EQ(me->wu.mvxy.kop[1], 0) << r.before;
    }
    // The array is shared with the air drop in the move table, and tests may run in another order,
    // so the value is put back.
    fall_rows[10 * 6 + 4] = 0;
}

// Facing right the wall jump flies to the screen edge behind on the left at
// its own forward speed; on the car's roof in the car game it keeps its height.
TEST(FighterMoves2, WallJumpStartsTowardTheWallBehind) {
    // The target x is the screen centre less or plus 192: 300 - 192 = 108 facing right, 300 + 192
    // = 492 facing left. The target height is 120 above the start, so 30 + 120 = 150 on the car.
    // The last two rows show that the car game and the roof flag are both required.
    const struct {
        s8 right;
        s16 bonus;
        u8 on_car;
        const char *flight;
        s32 vx;
        s16 y;
    } rows[] = {
        {1, 0, 0, "all 28 108 120 2 2", 6 * 256, 0},
        {0, 0, 0, "all 28 492 120 2 2", -6 * 256, 0},
        {1, 20, 1, "all 28 108 150 2 2", 6 * 256, 30},
        {1, 20, 0, "all 28 108 120 2 2", 6 * 256, 0},
        {1, 0, 1, "all 28 108 120 2 2", 6 * 256, 0},
    };
    for (const auto &r : rows) {
        // Index of the row, taken from its address, for the failure messages. This works because
        // the loop variable is a reference into the array; a copy would give a meaningless
        // difference.
        const int row = (int)(&r - rows);
        attack_reset();
        fake_center = 300;
        fake_as = AS{6, 5, 9};
        Bonus_Game_Flag = r.bonus;
        me->bs2_on_car = r.on_car;
        me->wu.rl_waza = r.right;
        me->wu.xyz[0].disp.pos = 200;
        // A start height of 30 tells the two cases apart: off the car it is set to 0 before the
        // jump, on the car it stays 30.
        me->wu.xyz[1].disp.pos = 30;
        Att_PL17_AT1(me);
        EXPECT_EQ(fake_count(r.flight), 1) << row;
        EXPECT_EQ(me->wu.mvxy.a[0].sp, r.vx) << row;
        EXPECT_EQ(me->wu.mvxy.kop[0], 1) << row;
        EXPECT_EQ(me->wu.xyz[1].disp.pos, r.y) << row;
    }
    // This is a global of the game, and at 20 it also changes how the metamorphosis starts, so it
    // is not left set for other tests.
    Bonus_Game_Flag = 0;
}

// Gliding from the wall: a type-30 frame ends the vertical acceleration, a
// plain one keeps it; touching down ends the glide in phase 2.
TEST(FighterMoves2, WallGlideDropsItsFallAndLandsToTheStand) {
    for (u8 type : {30, 0}) {
        attack_reset();
        fake_center = 300;
        me->wu.routine_no[3] = 5;
        // Height 50 is under the 85 at which the wall behind begins to stop a flight, so the glide
        // stays in phase 5 wherever the fighter stands.
        me->wu.xyz[1].disp.pos = 50;
        me->wu.mvxy.d[1].sp = -32768;
        fake_types = {type};
        Att_PL17_AT1(me);
        EXPECT_EQ(me->wu.routine_no[3], 5) << int(type);
        EXPECT_EQ(me->wu.mvxy.d[1].sp, type == 30 ? 0 : -32768) << int(type);
    }
    // Goes on from the last pass of the loop, which left the fighter gliding in phase 5 after a
    // plain frame. There is no reset in between, and one would lose that phase.
    fake_land = true;
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
}

TEST(FighterMoves2, RunningGrabUsesTheOpponentsCatchBox) {
    attack_reset();
    fake_as = AS{12, 5, 3};
    // The last number of the initial_y call depends on the opponent: it is 52 for number 17 here,
    // against 46 in the move table, where the opponent is left as the reset set it. The 12 is the
    // cursor row of the action record.
    em->player_number = 17;
    me->wu.routine_no[3] = 1;
    fake_types = {20};
    Att_PL01_DDT(me);
    EXPECT_EQ(fake_calls.back(), "initial_y 12 52");
    EXPECT_EQ(me->wu.routine_no[3], 2);
    me->wu.xyz[1].disp.pos = 30;
    // A nonzero box index makes the flight frame swap in another box, 3 becoming 23, and run the
    // judge once.
    me->wu.cg_ja.caix = 3;
    Att_PL01_DDT(me);
    EXPECT_EQ(me->wu.cg_ja.caix, 23);
    EXPECT_EQ(fake_count("judge"), 1);
    // A frame without a catch box keeps none.
    me->wu.cg_ja.caix = 0;
    Att_PL01_DDT(me);
    EXPECT_EQ(me->wu.cg_ja.caix, 0);
    // Calls are not cleared within this test, so a count still at 1 means the frame without a box
    // ran no judge.
    EXPECT_EQ(fake_count("judge"), 1);
}

TEST(FighterMoves2, BackWallOnlyAboveHeight84) {
    // The wall lies 50 inside the screen edge behind the fighter: 108 + 50 = 158 facing right and
    // 492 - 50 = 442 facing left. Standing exactly on 158 counts as a hit, and 159 does not. A hit
    // also moves the fighter onto the wall, so 100 becomes 158 and 450 becomes 442.
    const struct {
        s16 y, x;
        s8 right;
        s32 hit;
        s16 x_after;
    } cases[] = {
        {84, 100, 1, 0, 100}, {85, 100, 1, 1, 158}, {85, 158, 1, 1, 158}, {85, 159, 1, 0, 159},
        {90, 450, 0, 1, 442}, {90, 441, 0, 0, 441},
    };
    for (auto c : cases) {
        attack_reset();
        fake_center = 300;
        me->wu.xyz[1].disp.pos = c.y;
        me->wu.xyz[0].disp.pos = c.x;
        me->wu.rl_flag = c.right;
        EXPECT_EQ(kabe_check(&me->wu), c.hit) << c.y << " " << c.x;
        EXPECT_EQ(me->wu.xyz[0].disp.pos, c.x_after);
    }
}

// Fighter 16's wall jump: the flight to the screen edge behind it, the rise,
// the stop at the wall with its reserved entry, the stand at the wall the
// frame after, and the rebound rows.
TEST(FighterMoves2, WallJumpFliesToTheBackWallAndRebounds) {
    attack_reset();
    fake_center = 300;
    fake_as = AS{6, 5, 9};
    me->wu.rl_waza = 0;  // facing left: the wall lies to the right
    me->wu.xyz[0].disp.pos = 400;
    me->wu.xyz[1].disp.pos = 30;
    // Set beforehand so that the start of the move can be seen to clear it; a leftover reservation
    // would otherwise be taken for a wall hit.
    me->rl_save = 1;
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    // The jump starts from the floor, so the height of 30 given above is dropped.
    EXPECT_EQ(me->wu.xyz[1].cal, 0);
    EXPECT_EQ(fake_count("load 6"), 1);
    EXPECT_EQ(fake_count("all 28 492 120 2 2"), 1);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, -6 * 256);
    EXPECT_EQ(me->wu.mvxy.kop[0], 1);
    // The cursor now holds the record's second row, and the next type-20 frame is expected to load
    // exactly that row 9.
    EXPECT_EQ(me->wu.mvxy.index, 9);
    EXPECT_EQ(me->rl_save, 0);
    // One type is used up by each call. The plain frame must leave the fighter without a speed
    // step, and the type 10 starts the flight in phase 3 with one.
    fake_types = {0, 10};
    Att_PL17_AT1(me);
    EXPECT_EQ(fake_count("speed"), 0);
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(fake_count("i3 2"), 1);
    EXPECT_EQ(fake_count("speed"), 1);
    // The 20 loads row 9 and stays in phase 3; the 25 then moves on to the glide, phase 5.
    fake_types = {20, 25};
    Att_PL17_AT1(me);
    EXPECT_EQ(fake_count("load 9"), 1);
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 5);
    // Below height 85 the wall does not stop the flight.
    me->wu.xyz[0].disp.pos = 460;
    Att_PL17_AT1(me);
    EXPECT_EQ(fake_count("cmj4"), 0);
    // Above the limit the same position, 460, is behind the wall at 442. This frame stops the
    // flight and moves the fighter to 442 but leaves the phase at 5, with rl_save marking the
    // change for the next frame.
    me->wu.xyz[1].disp.pos = 100;
    Att_PL17_AT1(me);
    EXPECT_EQ(fake_count("cmj4"), 1);
    EXPECT_EQ(me->wu.xyz[0].disp.pos, 442);
    EXPECT_EQ(me->rl_save, 1);
    EXPECT_EQ(me->wu.routine_no[3], 5);
    // Moved off the wall by hand to show that the reserved entry puts the fighter back on 442
    // itself, then clears rl_save and goes to phase 2.
    me->wu.xyz[0].disp.pos = 430;
    Att_PL17_AT1(me);
    EXPECT_EQ(me->rl_save, 0);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(me->wu.xyz[0].disp.pos, 442);
    // The rebound: a flat row, then a rising one back into the flight.
    int speeds = fake_count("speed");
    // The 30 loads the flat row and enters phase 4 with one speed step. The plain frame and the 20
    // each accelerate once, which gives the two accel calls, and the 20 returns to the flight in
    // phase 3.
    fake_types = {30, 0, 20};
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(me->wu.mvxy.a[1].sp, 0);
    EXPECT_EQ(fake_count("speed"), speeds + 1);
    Att_PL17_AT1(me);
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(fake_count("accel"), 2);
    fake_land = true;
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
}

TEST(FighterMoves2, ClingOnlyHighFacingTheEdgeWithTheLever) {
    // A cling needs the lever, a height above 32 and contact on the side faced, which is 1 facing
    // right and 2 facing left. The first two rows fix the height limit at 33 against 32, and the
    // others take away or mismatch one condition at a time.
    const struct {
        u8 lever;
        s16 y;
        s8 right;
        u8 touch;
        s32 cling;
    } cases[] = {
        {1, 33, 1, 1, 1}, {1, 32, 1, 1, 0}, {0, 60, 1, 1, 0}, {1, 60, 1, 2, 0},
        {1, 60, 0, 2, 1}, {1, 60, 0, 1, 0}, {1, 60, 1, 0, 0},
    };
    for (auto c : cases) {
        attack_reset();
        fake_cp[0].lever_dir = c.lever;
        me->wu.xyz[1].disp.pos = c.y;
        me->wu.rl_flag = c.right;
        me->micchaku_flag = c.touch;
        EXPECT_EQ(kabe_check3(me), c.cling) << int(c.lever) << " " << c.y << " " << int(c.touch);
    }
    attack_reset();
    fake_cp[0].lever_dir = 1;
    // The lever is still pushed on the pad, but a stunned fighter's direction reads as neutral.
    me->py->flag = 1;  // stunned
    EXPECT_EQ(get_lever_dir(me), 0);
}

// The cling puts the fighter on the field edge it faced, turned round.
TEST(FighterMoves2, AirDashClingsAtTheEdgeItFaced) {
    for (s8 right : {0, 1}) {
        attack_reset();
        // Limits far from zero and not symmetric, so each side has its own result. The field edge
        // lies 192 outside the limit: 900 + 192 = 1092 on the right and 100 - 192 = -92 on the
        // left.
        bg_w.bgw[1].l_limit2 = 100;
        bg_w.bgw[1].r_limit2 = 900;
        fake_cp[0].lever_dir = 1;
        me->wu.routine_no[3] = 1;
        me->wu.rl_flag = right;
        // Contact on the side the fighter faces, 1 for right and 2 for left; the other value would
        // let the dash go on.
        me->micchaku_flag = (u8)(2 - right);
        // High enough for the cling, which needs more than 32.
        me->wu.xyz[1].disp.pos = 50;
        Att_AIRDASH(me);
        EXPECT_EQ(me->wu.xyz[0].disp.pos, right ? 1092 : -92) << int(right);
        EXPECT_EQ(me->wu.rl_flag, !right);
        EXPECT_EQ(me->wu.routine_no[3], 5);
        EXPECT_EQ(fake_count("init 5 65"), 1);
        EXPECT_EQ(fake_count("i3 4"), 1);
        EXPECT_EQ(fake_count("speed"), 0);  // no dash step that frame
    }
    // The background limits are global and are put back so that positions in other tests do not
    // depend on them.
    bg_w.bgw[1].l_limit2 = bg_w.bgw[1].r_limit2 = 0;
}

TEST(FighterMoves2, MetamorphosisStartsOnlyWithItsObject) {
    // 0 stands for an object that was created and -1 for a failure. On failure the move still
    // plays, with animation 9 in place of 7, and goes to phase 9, where the type-20 frame that
    // would make the change has no such effect.
    for (s32 k7 : {0, -1}) {
        attack_reset();
        fake_k7 = k7;
        Att_METAMORPHOSE(me);
        EXPECT_EQ(fake_calls.back(), k7 == 0 ? "init 5 7" : "init 5 9");
        EXPECT_EQ(me->wu.routine_no[3], k7 == 0 ? 1 : 9);
    }
    // In the car stage no metamorphosis object is even tried.
    attack_reset();
    Bonus_Game_Flag = 20;
    Att_METAMORPHOSE(me);
    EXPECT_EQ(fake_count("k7"), 0);
    EXPECT_EQ(fake_calls.back(), "init 5 9");
    EXPECT_EQ(me->wu.routine_no[3], 9);
    Bonus_Game_Flag = 0;
    // A fresh start in phase 1, as if the object had been created. Without the reset, the phase 9
    // left by the car stage would still show in the other fields.
    attack_reset();
    me->wu.routine_no[3] = 1;
    fake_types = {0, 20};
    Att_METAMORPHOSE(me);  // a plain frame: the change waits
    EXPECT_EQ(me->wu.routine_no[2], 0);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    Att_METAMORPHOSE(me);
    // The change hands the fighter over to another routine number, 32, and sets its phase to 1.
    // Checking routine_no[2] is what tells this from the plain frame, since the phase was 1 before
    // as well.
    EXPECT_EQ(me->wu.routine_no[2], 32);
    EXPECT_EQ(me->wu.routine_no[3], 1);
}

}  // namespace
