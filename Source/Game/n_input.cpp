// Ranking name entry: three letters from a 47-position wheel on the top line,
// with a time limit, a delete and an end mark, a list of refused names and a
// finish flash. The entry task runs it once a frame per entering player.
#include "n_input.h"
#include <string.h>
#include "Entry.h"
#include "ENDING.h"
#include "RANKING.h"
#include "host/ks_input.h"
#include "sc_sub.h"

enum {
    LEVER_LEFT = 0x0004,
    LEVER_RIGHT = 0x0008,
    ATTACK_BUTTONS = 0x0770,
    INPUT_TIME = 1200,   // input frames without a letter
    TOTAL_TIME = 1800,   // input frames in all
    LETTER_TIME = 420,   // added by every accepted or deleted letter
    LETTER_WAIT = 10,
    FINISH_TIME = 120,
    FIRST_REPEAT = 18,   // frames held before the wheel turns again
    NEXT_REPEAT = 5,
    BLINK_PHASE = 17,    // shown two phases, hidden the third
    NAME_COLOUR = 8,
    STEP_END = 6,
    STEP_FINISH = 7,
};

enum { SUB_NONE = 0, SUB_LETTER = 1, SUB_DELETE = 2, SUB_END = 3 };
// The finish flash opens in colour 21 for 2 frames, then reads the colour
// table from its first pair on.
enum { FLASH_FIRST_COLOUR = 21, FLASH_FIRST_FRAMES = 2, FLASH_PAIRS = 8, FLASH_HOLD = 255 };

static void flash_reset(int p) {
    ne_col[p] = FLASH_FIRST_COLOUR;
    ne_timer[p] = FLASH_FIRST_FRAMES;
    ne_pointer[p] = 0;
}

static const u8 default_name[3] = {12, 14, 17}; // "MOR"
// Ordinal suffixes after the rank digit: glyph pairs of font row 25.
static const u8 ordinal_cell[5] = {0, 2, 4, 6, 6};

// The wheel starts on the end mark; the other slots are empty.
static const s16 name_start_code[4] = {NAME_END, NAME_EMPTY, NAME_EMPTY, NAME_BLANK};

static void name_work_init(int p) {
    NAME_WK *w = &name_wk[p];
    memset(w, 0, sizeof *w);
    w->id = (s16)p;
    memcpy(w->code, name_start_code, sizeof w->code);
    memcpy(w->old_code, name_start_code, sizeof w->old_code);
    memset(sc_name_wk[p], 0, sizeof sc_name_wk[p]);
    // The set-up frame draws the name already: an earlier entry's finish
    // flash must not colour it.
    ne_flash_flag[p] = 0;
}

// The table whose row is smallest: scores win ties, then wins, then CPU
// grades; grades only when strictly smaller.
static void ranking_state_check(int p) {
    NAME_WK *w = &name_wk[p];
    s32 best = -1;
    for (int kind = 0; kind < 4; kind++) {
        s8 row = Rank_In[p][kind];
        if (row < 0 || row >= RANK_ROWS) continue;
        if (best < 0 || row < Rank_In[p][best]) best = kind;
    }
    if (best < 0) best = 0;
    s8 row = Rank_In[p][best];
    w->rank_in = (u8)(row < 0 || row >= RANK_ROWS ? 0 : row);
    w->rank = w->rank_in;
    w->rank_status = w->status = rank_stage_tbl[best];
}

s32 name_slang_check(const s16 *code) {
    for (const u8 *s : name_slang_tbl)
        if (code[0] == s[0] && code[1] == s[1] && code[2] == s[2]) return 1;
    return 0;
}

static void blank_from(NAME_WK *w, s16 first) {
    for (s16 i = first < 0 ? 0 : first; i < 3; i++) w->code[i] = NAME_BLANK;
}

static void Name_Scs_Input_init(int p) {
    NAME_WK *w = &name_wk[p];
    ne_flash_flag[p] = 0;
    flash_reset(p);
    w->index = 0;
    w->timer = INPUT_TIME;
    memset(sc_name_wk[p], 0, sizeof sc_name_wk[p]);
    w->r_no_0 = 1;
}

static s16 wheel_step(s16 pos, s32 up) {
    if (up) return pos >= NAME_END ? 0 : (s16)(pos + 1);
    return pos <= 0 || pos > NAME_END ? (s16)NAME_END : (s16)(pos - 1);
}

// One direction of the wheel: a press turns it, holding turns it again after
// 18 frames and then every 5; releasing clears the counters.
static void wheel_hold(NAME_WK *w, int dir, u16 now, u16 fresh, u16 bit) {
    s16 *slot = &w->code[w->index & 3];
    if ((now & bit) == 0) {
        w->count1[dir] = 0;
        w->count2[dir] = 0;
        return;
    }
    if (fresh & bit) {
        *slot = wheel_step(*slot, dir);
        w->count1[dir] = 0;
        w->count2[dir] = 0;
        return;
    }
    w->count1[dir]++;
    if (w->count1[dir] < (w->count2[dir] ? NEXT_REPEAT : FIRST_REPEAT)) return;
    *slot = wheel_step(*slot, dir);
    w->count1[dir] = 0;
    w->count2[dir] = 1;
}

static s32 Name_Input_sub(int p) {
    NAME_WK *w = &name_wk[p];
    u16 now = p ? p2sw_0 : p1sw_0;
    u16 before = p ? p2sw_1 : p1sw_1;
    u16 fresh = now & (u16)~before;
    if (fresh & ATTACK_BUTTONS) {
        s16 pos = w->code[w->index & 3];
        if (pos == NAME_DELETE) return SUB_DELETE;
        if (pos == NAME_END) return SUB_END;
        return SUB_LETTER;
    }
    wheel_hold(w, 0, now, fresh, LEVER_LEFT);
    wheel_hold(w, 1, now, fresh, LEVER_RIGHT);
    return SUB_NONE;
}

static void accept_letter(int p) {
    NAME_WK *w = &name_wk[p];
    w->end_flag[w->index] = 1;
    w->timer += LETTER_TIME;
    w->index++;
    if (w->index >= 3) {
        w->code[3] = NAME_END;
        w->r_no_0 = STEP_END;
        return;
    }
    w->code[w->index] = w->code[w->index - 1];
    sc_name_wk[p][w->index].c_cnt = 0;
    w->wait_cnt = LETTER_WAIT;
    w->r_no_0++;
}

static void delete_letter(int p) {
    NAME_WK *w = &name_wk[p];
    w->timer += LETTER_TIME;
    w->r_no_0 -= 2;
    if (w->index == 0 || w->r_no_0 < 0) {
        w->r_no_0 = 0;
        return;
    }
    w->code[w->index] = NAME_EMPTY;
    w->index--;
    w->end_flag[w->index] = 0;
    sc_name_wk[p][w->index].c_cnt = 0;
}

static void Name_Scs_Input_comm(int p) {
    NAME_WK *w = &name_wk[p];
    w->timer--;
    name_limit_timer[p]--;
    if (w->timer < 0 || name_limit_timer[p] < 0) {
        blank_from(w, w->index);
        w->r_no_0 = STEP_END;
        return;
    }
    switch (Name_Input_sub(p)) {
    case SUB_LETTER: accept_letter(p); break;
    case SUB_DELETE: delete_letter(p); break;
    case SUB_END:
        blank_from(w, w->index);
        w->r_no_0 = STEP_END;
        break;
    default: break;
    }
}

static void Name_Input_wait(int p) {
    NAME_WK *w = &name_wk[p];
    if (--w->wait_cnt < 0) w->r_no_0++;
}

static void define_name_input(NAME_WK *w) {
    for (int i = 0; i < 3; i++) w->code[i] = default_name[i];
}

static u8 letter_code(s16 pos) { return (u8)(pos >= 0 && pos < NAME_WHEEL ? name_code_tbl[pos] : name_code_tbl[NAME_BLANK]); }

static void Name_Scs_Input_end(int p) {
    NAME_WK *w = &name_wk[p];
    w->r_no_0 = STEP_FINISH;
    naming_cnt[p] = FINISH_TIME;
    if (w->index == 0 || name_slang_check(w->code)) define_name_input(w);
    for (int i = 0; i < 4; i++) {
        w->end_flag[i] = 1;
        rank_name_w[p][i] = letter_code(w->code[i]);
    }
    w->index = 3;
    ne_flash_flag[p] = 1;
    // A cut right after the set-up comes here without the input step's
    // initialisation: the flash is started afresh.
    flash_reset(p);
}

static void Name_Scs_Finish(int p) {
    if (--naming_cnt[p] >= 0) return;
    Name_Input_f[p] = 1;
    // The entry lets go of the ending's skip; a scene's own hold stays.
    end_no_cut = end_scene_no_cut;
}

s32 name_entry_runs(void) {
    for (int p = 0; p < 2; p++)
        if (Name_00[p] && !Name_Input_f[p]) return 1;
    return 0;
}

// A cut ends the entry: every slot not fixed becomes a blank.
static void start_cut_check(int p) {
    NAME_WK *w = &name_wk[p];
    if (w->r_no_0 >= STEP_END) return;
    w->r_no_0 = STEP_END;
    for (int i = 0; i < 3; i++)
        if (w->end_flag[i] == 0) w->code[i] = NAME_BLANK;
}

static void rank_display_set(int p) {
    u16 col = p ? 36 : 9;
    u8 row = name_wk[p].rank_in < RANK_ROWS ? name_wk[p].rank_in : 0;
    SSPutDec(col, 0, NAME_COLOUR, (u8)(row + 1), 1);
    scfont_sqput((u16)(col + 1), 0, NAME_COLOUR, 0, ordinal_cell[row], 25, 2, 1, 2);
}

// The flash steps through ne_color_tbl, ne_pointer at the pair read next;
// the pair with 255 holds its colour.
static void all_flash_display(int p) {
    NAME_WK *w = &name_wk[p];
    for (int i = 0; i < 3; i++) naming_set((u8)p, (u8)i, ne_col[p], (u8)w->code[i]);
    u8 ix = ne_pointer[p];
    if (ix >= FLASH_PAIRS || --ne_timer[p] > 0) return;
    ne_col[p] = ne_color_tbl[ix][0];
    ne_timer[p] = ne_color_tbl[ix][1];
    ne_pointer[p] = ne_color_tbl[ix][1] == FLASH_HOLD ? (u8)FLASH_PAIRS : (u8)(ix + 1);
}

// The slot being entered blinks; the cycle restarts shown when its letter changes.
static s32 Scs_char_move(int p) {
    NAME_WK *w = &name_wk[p];
    if (w->r_no_0 < 1 || w->r_no_0 >= STEP_END || w->index >= 3) return -1;
    SC_NAME_WK *s = &sc_name_wk[p][w->index];
    if (w->code[w->index] != w->old_code[w->index]) s->c_cnt = 0;
    s->tenmetsu_flag = s->c_cnt >= 2 * BLINK_PHASE;
    s->tenmetsu_place = (u8)w->index;
    s->c_cnt = (s16)((s->c_cnt + 1) % (3 * BLINK_PHASE));
    return s->tenmetsu_flag ? w->index : -1;
}

static void all_name_display(int p) {
    NAME_WK *w = &name_wk[p];
    s32 hidden = Scs_char_move(p);
    for (int i = 0; i < 3; i++)
        naming_set((u8)p, (u8)i, NAME_COLOUR, (u8)(i == hidden ? (s16)NAME_EMPTY : w->code[i]));
}

static void name_display(int p) {
    rank_display_set(p);
    if (ne_flash_flag[p]) all_flash_display(p);
    else all_name_display(p);
    memcpy(name_wk[p].old_code, name_wk[p].code, sizeof name_wk[p].old_code);
}

s32 Name_Input(s16 PL_id) {
    int p = PL_id & 1;
    NAME_WK *w = &name_wk[p];
    if (Name_00[p] == 0) {
        name_work_init(p);
        name_limit_timer[p] = TOTAL_TIME;
        ranking_state_check(p);
        Name_00[p] = 1;
        end_no_cut = 1;
    } else {
        if (Naming_Cut[p]) start_cut_check(p);
        switch (w->r_no_0) {
        case 0: Name_Scs_Input_init(p); break;
        case 1:
        case 3:
        case 5: Name_Scs_Input_comm(p); break;
        case 2:
        case 4: Name_Input_wait(p); break;
        case STEP_END: Name_Scs_Input_end(p); break;
        default: Name_Scs_Finish(p); break;
        }
    }
    name_display(p);
    return Name_Input_f[p];
}
