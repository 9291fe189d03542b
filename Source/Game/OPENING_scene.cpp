// The opening's seventeen scenes: each a run of shots, moved on beat marks of
// the opening music or on frame counts, whose starts create the opening's
// objects, show or take away its overlay groups and reset the zoom.
#include "OPENING.h"

#include "bg_sub.h"
#include "eff36.h"
#include "eff48.h"
#include "efff6.h"
#include "sc_sub.h"
#include "sound.h"

// Start actions of a shot, run in table order.
enum {
    ACT_END = 0,
    ACT_TONE_DOWN,   // full-screen black at depth index 0 for this frame
    ACT_F6,          // effect_F6_init a .. b
    ACT_36,          // effect_36_init a .. b
    ACT_48,          // effect_48_init a
    ACT_DISP,        // op_obj_disp = a
    ACT_SCRN_END,    // op_scrn_end = 0
    ACT_ZOOM_ONE,    // Zoom_Value_Set(64)
    ACT_MV_CTR,      // mv_ctr = 0
    ACT_CLOCK_TICK,  // the opening clock one tick further
};

// How a step is left, and what its change frame runs.
enum { LEAVE_NONE = 0, LEAVE_BEAT, LEAVE_FRAMES };
enum { CHANGE_NONE = 0, CHANGE_NEW, CHANGE_OLD };
// Layer routines of a frame-timed scene's even steps run on their first frame only.
enum { STILL_NONE = 0, STILL_EVEN = 1 };

enum { MAX_ACTS = 8, ZOOM_ONE = 64, FIRST_BAR_MARK = 101, LAST_BAR_MARK = 116 };

typedef struct {
    u8 op;
    s16 a, b;
} ShotAct;

// One step of a scene: its shot, the condition that leaves it, what its
// change frame runs and its shot's start actions.
typedef struct {
    s16 shot;
    u8 leave;
    s16 at;
    u8 change;
    ShotAct acts[MAX_ACTS];
} SceneStep;

typedef struct {
    const SceneStep *steps;  // step 1 onward; step 0 starts steps[0]
    s32 count;
    u8 still;
} Scene;

#define A(op, a, b) {op, a, b}
#define F6(a, b) A(ACT_F6, a, b)
#define E36(a, b) A(ACT_36, a, b)
#define G48(n) A(ACT_48, n, 0)
#define DISP(v) A(ACT_DISP, v, 0)
#define SCRN_END A(ACT_SCRN_END, 0, 0)
#define ZOOM A(ACT_ZOOM_ONE, 0, 0)
#define BEAT(n) LEAVE_BEAT, n
#define FRAMES(n) LEAVE_FRAMES, n
#define LAST LEAVE_NONE, 0

// The beat thresholds of scene 4, entry k for step k.
static constexpr s16 op_104_sound[7] = {0, 5, 6, 7, 9, 10, 11};

static const SceneStep scene1[] = {
    {0, BEAT(11), CHANGE_NEW, {A(ACT_TONE_DOWN, 0, 0), F6(0, 1), DISP(0), G48(0)}},
    {1, LAST, CHANGE_NONE, {DISP(1)}},
};
static const SceneStep scene2[] = {
    {2, BEAT(9), CHANGE_NEW, {F6(2, 4), DISP(0), G48(1)}},
    {3, BEAT(12), CHANGE_NEW, {DISP(1)}},
    {4, LAST, CHANGE_NEW, {}},
};
static const SceneStep scene3[] = {
    {5, BEAT(2), CHANGE_NEW, {F6(5, 10)}},
    {6, BEAT(2), CHANGE_NONE, {F6(11, 16)}},
    {7, BEAT(3), CHANGE_NONE, {DISP(0), G48(8)}},
    {8, BEAT(4), CHANGE_NONE, {DISP(1), SCRN_END, E36(22, 22)}},
    {9, BEAT(5), CHANGE_NONE, {}},
    {10, BEAT(7), CHANGE_NONE, {}},
    {11, BEAT(8), CHANGE_NONE, {}},
    {12, BEAT(9), CHANGE_NONE, {DISP(0), G48(9)}},
    {13, BEAT(11), CHANGE_NONE, {DISP(1)}},
    {14, BEAT(12), CHANGE_NONE, {SCRN_END, E36(23, 23)}},
    {15, BEAT(13), CHANGE_OLD, {}},
    {16, LAST, CHANGE_NONE, {}},
};
static const SceneStep scene4[] = {
    {17, BEAT(op_104_sound[1]), CHANGE_NEW, {F6(17, 23)}},
    {18, BEAT(op_104_sound[2]), CHANGE_NONE, {}},
    {19, BEAT(op_104_sound[3]), CHANGE_NONE, {DISP(0), G48(10)}},
    {20, BEAT(op_104_sound[4]), CHANGE_NONE, {DISP(1)}},
    {21, BEAT(op_104_sound[5]), CHANGE_NONE, {DISP(0), G48(11)}},
    {22, BEAT(op_104_sound[6]), CHANGE_NONE, {DISP(1)}},
    {23, LAST, CHANGE_NONE, {}},
};
static const SceneStep scene5[] = {
    {24, LAST, CHANGE_NEW, {F6(24, 24), DISP(0), G48(12)}},
};
static const SceneStep scene6[] = {
    {25, BEAT(2), CHANGE_NEW, {DISP(1), F6(25, 28), E36(18, 21)}},
    {26, BEAT(3), CHANGE_NONE, {}},
    {27, BEAT(7), CHANGE_NONE, {}},
    {28, LAST, CHANGE_NONE, {DISP(0), G48(15)}},
};
static const SceneStep scene7[] = {
    {29, BEAT(2), CHANGE_NEW, {A(ACT_CLOCK_TICK, 0, 0), DISP(1), F6(29, 34)}},
    {30, BEAT(2), CHANGE_NONE, {}},
    {31, BEAT(3), CHANGE_NONE, {}},
    {32, BEAT(4), CHANGE_NONE, {DISP(0), G48(13)}},
    {33, BEAT(5), CHANGE_NONE, {DISP(1)}},
    {34, BEAT(7), CHANGE_NONE, {F6(35, 40)}},
    {35, BEAT(8), CHANGE_NONE, {}},
    {36, BEAT(9), CHANGE_NONE, {DISP(0), G48(14)}},
    {37, BEAT(11), CHANGE_NONE, {DISP(1)}},
    {38, BEAT(12), CHANGE_NONE, {}},
    {39, BEAT(13), CHANGE_NONE, {}},
    {40, LAST, CHANGE_NONE, {}},
};
static const SceneStep scene8[] = {
    {41, FRAMES(3), CHANGE_NEW, {A(ACT_MV_CTR, 0, 0), E36(0, 7)}},
    {42, FRAMES(19), CHANGE_NEW, {}},
    {43, FRAMES(23), CHANGE_NEW, {E36(8, 15)}},
    {44, FRAMES(27), CHANGE_NEW, {}},
    {45, FRAMES(31), CHANGE_NEW, {}},
    {46, FRAMES(47), CHANGE_NEW, {}},
    {47, FRAMES(51), CHANGE_NEW, {}},
    {48, FRAMES(59), CHANGE_NEW, {}},
    {49, FRAMES(63), CHANGE_NEW, {}},
    {50, FRAMES(75), CHANGE_NEW, {}},
    {51, FRAMES(79), CHANGE_NEW, {}},
    {52, FRAMES(85), CHANGE_NEW, {}},
    {53, LAST, CHANGE_NEW, {}},
};
static const SceneStep scene9[] = {
    {54, BEAT(3), CHANGE_NEW, {SCRN_END, DISP(0), G48(16)}},
    {55, BEAT(5), CHANGE_NONE, {DISP(1)}},
    {56, BEAT(7), CHANGE_NONE, {}},
    {57, BEAT(11), CHANGE_NONE, {SCRN_END, DISP(0), G48(17)}},
    {58, LAST, CHANGE_NONE, {DISP(1)}},
};
static const SceneStep scene10[] = {
    {59, BEAT(2), CHANGE_NEW, {ZOOM, DISP(0), G48(2)}},
    {60, BEAT(3), CHANGE_NONE, {DISP(1)}},
    {61, BEAT(4), CHANGE_NONE, {DISP(0), G48(3)}},
    {62, BEAT(7), CHANGE_NONE, {DISP(1)}},
    {63, BEAT(9), CHANGE_NONE, {DISP(0), G48(4)}},
    {64, LAST, CHANGE_NONE, {DISP(1)}},
};
static const SceneStep scene11[] = {
    {65, BEAT(2), CHANGE_NEW, {F6(41, 43)}},
    {66, BEAT(4), CHANGE_NONE, {}},
    {67, BEAT(7), CHANGE_NONE, {}},
    {68, BEAT(11), CHANGE_NONE, {}},
    {69, LAST, CHANGE_NONE, {}},
};
static const SceneStep scene12[] = {
    {70, BEAT(8), CHANGE_NEW, {F6(54, 54), F6(44, 50), F6(51, 51)}},
    {71, FRAMES(7), CHANGE_NONE, {A(ACT_MV_CTR, 0, 0)}},
    {72, FRAMES(13), CHANGE_NONE, {}},
    {73, FRAMES(18), CHANGE_NONE, {DISP(0), G48(18)}},
    {74, FRAMES(25), CHANGE_NONE, {DISP(1)}},
    {75, FRAMES(33), CHANGE_NONE, {}},
    {76, FRAMES(39), CHANGE_NONE, {DISP(0), G48(19)}},
    {77, FRAMES(43), CHANGE_NONE, {DISP(1)}},
    {78, LAST, CHANGE_NONE, {}},
};
static const SceneStep scene13[] = {
    {79, BEAT(3), CHANGE_NEW, {SCRN_END, F6(52, 53), DISP(0), G48(20)}},
    {80, BEAT(7), CHANGE_NONE, {DISP(1)}},
    {81, BEAT(11), CHANGE_NONE, {SCRN_END, DISP(0), G48(21)}},
    {82, LAST, CHANGE_NONE, {DISP(1)}},
};
static const SceneStep scene14[] = {
    {83, BEAT(2), CHANGE_NEW, {DISP(0), G48(5)}},
    {84, BEAT(3), CHANGE_NONE, {DISP(1)}},
    {85, BEAT(4), CHANGE_NONE, {DISP(0), G48(6)}},
    {86, BEAT(7), CHANGE_NONE, {DISP(1)}},
    {87, BEAT(9), CHANGE_NONE, {ZOOM, DISP(0), G48(7)}},
    {88, LAST, CHANGE_NONE, {DISP(1)}},
};
static const SceneStep scene15[] = {
    {89, BEAT(7), CHANGE_NEW, {ZOOM, E36(16, 16)}},
    {90, LAST, CHANGE_NONE, {}},
};

#define SCENE(t, still) {t, (s32)(sizeof t / sizeof t[0]), still}
static const Scene scenes[16] = {
    {NULL, 0, STILL_NONE},          SCENE(scene1, STILL_NONE),  SCENE(scene2, STILL_NONE),
    SCENE(scene3, STILL_NONE),      SCENE(scene4, STILL_NONE),  SCENE(scene5, STILL_NONE),
    SCENE(scene6, STILL_NONE),      SCENE(scene7, STILL_NONE),  SCENE(scene8, STILL_EVEN),
    SCENE(scene9, STILL_NONE),      SCENE(scene10, STILL_NONE), SCENE(scene11, STILL_NONE),
    SCENE(scene12, STILL_NONE),     SCENE(scene13, STILL_NONE), SCENE(scene14, STILL_NONE),
    SCENE(scene15, STILL_NONE),
};

static void run_acts(const ShotAct *acts) {
    for (s32 i = 0; i < MAX_ACTS && acts[i].op != ACT_END; i++) {
        const ShotAct *a = &acts[i];
        switch (a->op) {
        case ACT_TONE_DOWN: ToneDown(255, 0); break;
        case ACT_F6:
            for (s16 n = a->a; n <= a->b; n++) effect_F6_init(n);
            break;
        case ACT_36:
            for (s16 n = a->a; n <= a->b; n++) effect_36_init(n);
            break;
        case ACT_48: effect_48_init(a->a); break;
        case ACT_DISP: op_obj_disp = a->a; break;
        case ACT_SCRN_END: op_scrn_end = 0; break;
        case ACT_ZOOM_ONE: Zoom_Value_Set(ZOOM_ONE); break;
        case ACT_MV_CTR: op_w.mv_ctr = 0; break;
        case ACT_CLOCK_TICK: op_plmove_timer++; break;
        default: break;
        }
    }
}

// Makes step k (1-based) the current one: its shot, fresh layer routines and
// the shot's start actions.
static const SceneStep *enter_step(const Scene *sc, s32 k) {
    const SceneStep *st = &sc->steps[k - 1];
    op_w.r_no_2 = (s8)k;
    op_w.index = st->shot;
    op_work_clear();
    run_acts(st->acts);
    return st;
}

// A beat mark of this bar at or past n; the bar marks themselves never count.
static s32 beat_reached(s16 n) {
    return gSeqStatus >= n && !(gSeqStatus >= FIRST_BAR_MARK && gSeqStatus <= LAST_BAR_MARK);
}

static void run_scene(const Scene *sc) {
    s32 k = op_w.r_no_2;
    if (k == 0) {
        enter_step(sc, 1);
        op_bg_move(op_w.index);
        return;
    }
    if (k > sc->count) return;
    const SceneStep *st = &sc->steps[k - 1];
    s32 left = 0;
    if (st->leave == LEAVE_BEAT) {
        left = beat_reached(st->at);
    } else if (st->leave == LEAVE_FRAMES) {
        op_w.mv_ctr++;
        left = op_w.mv_ctr > st->at;
    }
    if (!left) {
        // The even steps of a still scene keep the picture their first frame set.
        if (sc->still == STILL_EVEN && (k & 1) == 0) return;
        // The last step of a still scene is set up once and never moved.
        if (sc->still == STILL_EVEN && k == sc->count) return;
        op_bg_move(op_w.index);
        return;
    }
    s16 old = st->shot;
    const SceneStep *next = enter_step(sc, k + 1);
    if (next->change == CHANGE_NEW) op_bg_move(next->shot);
    else if (next->change == CHANGE_OLD) op_bg_move(old);
}

void op_100_move(void) {
    op_w.r_no_1 = 1;
    Go_BGM();
    op_101_move();
}

void op_101_move(void) { run_scene(&scenes[1]); }
void op_102_move(void) { run_scene(&scenes[2]); }
void op_103_move(void) { run_scene(&scenes[3]); }
void op_104_move(void) { run_scene(&scenes[4]); }
void op_105_move(void) { run_scene(&scenes[5]); }
void op_106_move(void) { run_scene(&scenes[6]); }
void op_107_move(void) { run_scene(&scenes[7]); }
void op_108_move(void) { run_scene(&scenes[8]); }
void op_109_move(void) { run_scene(&scenes[9]); }
void op_110_move(void) { run_scene(&scenes[10]); }
void op_111_move(void) { run_scene(&scenes[11]); }
void op_112_move(void) { run_scene(&scenes[12]); }
void op_113_move(void) { run_scene(&scenes[13]); }
void op_114_move(void) { run_scene(&scenes[14]); }
void op_115_move(void) { run_scene(&scenes[15]); }

enum {
    LAST_SHOT = 91, ENDED_SHOT = 0x7FFF, LAST_HOLD = 88, FADE_FROM = 3, WHITE_HOLD = 16,
    END_FADE_STEP = 8, END_FADE_PRIO = 1,
};

// The end of the opening: the last shot held, faded out to white, held white,
// then the opening is over.
void op_116_move(void) {
    switch (op_w.r_no_2) {
    case 0:
        op_w.r_no_2 = 1;
        op_w.index = LAST_SHOT;
        op_work_clear();
        effect_36_init(17);
        effect_36_init(28);
        op_w.mv_ctr = LAST_HOLD;
        FadeInit();
        op_bg_move(LAST_SHOT);
        break;
    case 1:
        op_bg_move(LAST_SHOT);
        if (op_w.mv_ctr > FADE_FROM) {
            op_w.mv_ctr--;
            break;
        }
        FadeOut(0, END_FADE_STEP, END_FADE_PRIO);
        if (--op_w.mv_ctr <= 0) {
            op_w.r_no_2 = 2;
            op_w.mv_ctr = WHITE_HOLD;
        }
        break;
    case 2:
        if (FadeOut(0, END_FADE_STEP, END_FADE_PRIO) && --op_w.mv_ctr <= 0) {
            op_w.r_no_2 = 3;
            op_w.index = ENDED_SHOT;
            op_end_flag = 1;
        }
        op_bg_move(LAST_SHOT);
        break;
    default:
        op_bg_move(LAST_SHOT);
        break;
    }
}
