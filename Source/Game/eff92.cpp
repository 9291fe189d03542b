// Effect 92: the flash of a newly won round mark; afterwards the HUD shows
// the mark itself.
#include "eff92.h"

#include "EFFECT.h"
#include "Flash_LP.h"
#include "Manage.h"
#include "sc_sub.h"

// Plays a fixed script that writes one win mark at intervals, then copies its win_type value into
// flash_win_type. effect_92_init has already copied that value into sync_win_type, so the two
// tables are filled at opposite ends of the run. effect_92_move counts the passes and calls
// eff92_read_row for each new row.
u8 flash_win_type[2][4];
u8 sync_win_type[2][4];

// A row is a code and its passes: 255 writes the mark once on entry, 0 writes nothing. The last
// row comes 25 passes after the first (11 * 2 + 3), and its 99 ends the script instead of being
// counted.
const u8 Rewrite_Mark_Data[13][2] = {{255, 2}, {0, 2}, {255, 2}, {0, 2}, {255, 2}, {0, 2},  {255, 2},
                                     {0, 2},   {255, 2}, {0, 2}, {255, 2}, {0, 3}, {255, 99}};

// Fields: type the side, old_rno[0] the mark, old_rno[1] the row, old_rno[2]
// the passes left on it.

s32 effect_92_init(s16 PL_id, s16 win_number) {
    // Both values index [2][4] tables, so they are checked before a work is taken.
    if (PL_id < 0 || PL_id > 1 || win_number < 0 || win_number > 3) return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 92;
    w->type = (u8)PL_id;
    w->old_rno[0] = win_number;
    sync_win_type[PL_id][win_number] = win_type[PL_id][win_number];
    return 0;
}

static void eff92_read_row(WORK *w) {
    const u8 *row = Rewrite_Mark_Data[w->old_rno[1]];
    w->old_rno[2] = row[1];
    if (row[0] == 255) {
        u8 kind = win_type[w->type][w->old_rno[0]];
        scfont_sqput(vmark_tbl[w->type * 4 + w->old_rno[0]], 4, 7, 0, (u8)(2 * kind), 26, 2, 1, 2);
    }
    if (row[1] == 99) w->routine_no[0] = 2;
}

void effect_92_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        w->old_rno[1] = 0;
        w->old_rno[2] = 0;
        break;
    case 1:
        // True only on the first pass, since each row loads a non-zero count.
        if (w->old_rno[2] == 0) {
            eff92_read_row(w);
            break;
        }
        if (--w->old_rno[2] == 0) {
            w->old_rno[1]++;
            eff92_read_row(w);
        }
        break;
    case 2:
        flash_win_type[w->type][w->old_rno[0]] = win_type[w->type][w->old_rno[0]];
        push_effect_work(w);
        break;
    default: push_effect_work(w); break;
    }
}
