// Effect I3: holds the stage's background scroll still while a fighter's
// move asks for it: for a time, or until the move's animation changes.
#include "effi3.h"

#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"

// Raises bg_stop on its first pass and keeps it raised until the hold is over, then clears it and
// frees its slot. effect_I3_init copies the creator's hit stop, frame code and animation at
// creation, and hold_over later compares the live creator with that copy. The i3_data row chosen
// by kind says which ending applies; when a row has both, whichever comes first ends the hold.
enum { I3_ID = 183, TIMED = 1, UNTIL_CHANGE = 2 };

const I3Data i3_data[6] = {{3, 0, 2, 0}, {1, 0, 1, 0}, {2, 0, 0, 0}, {2, 0, 0, 0}, {2, 0, 0, 0}, {2, 0, 0, 0}};

#define I3_TIME(w) ((w)->dir_timer)
#define I3_HIT_STOP(w) ((w)->hit_stop)
#define I3_KOC(w) ((w)->now_koc)
#define I3_INDEX(w) ((w)->char_index)

s32 effect_I3_init(PLW *wk, s16 kind) {
    if (kind < 0 || kind >= 6) return -1;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = I3_ID;
    w->type = (u8)kind;
    I3_HIT_STOP(w) = wk->wu.hit_stop;
    w->cg_type = wk->wu.cg_type;
    I3_KOC(w) = wk->wu.now_koc;
    I3_INDEX(w) = wk->wu.char_index;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = wk->wu.work_id;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    return 0;
}

static s16 start_time(const WORK *w) {
    switch (i3_data[w->type].sour) {
    // Hit stop can be negative, so its size is taken: -6 and 6 both give 6.
    case 1: return (s16)(I3_HIT_STOP(w) < 0 ? -I3_HIT_STOP(w) : I3_HIT_STOP(w));
    case 2: return w->cg_type;
    default: return i3_data[w->type].tm;
    }
}

static s32 hold_over(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *c = ewk->my_master;
    u8 flag = i3_data[w->type].flag;
    if (w->dead_f || Suicide[0]) return 1;
    // The count is lowered before the test, so a time of 2 ends on the third unpaused pass.
    if ((flag & TIMED) && --I3_TIME(w) < 0) return 1;
    if ((flag & UNTIL_CHANGE) && (c->now_koc != I3_KOC(w) || c->char_index != I3_INDEX(w))) return 1;
    return 0;
}

void effect_I3_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        bg_stop = 1;
        I3_TIME(w) = start_time(w);
        w->routine_no[0] = 1;
        return;
    case 1:
        // Tested ahead of hold_over because that call also counts the timer down.
        if (EXE_flag || Game_pause) return;
        if (!hold_over(ewk)) return;
        w->routine_no[0] = 2;
        // fall through
    default:
        bg_stop = 0;
        push_effect_work(w);
        return;
    }
}
