// Recording fakes of the hit check's neighbours and hand-built objects with
// their own box tables.
#pragma once
#include <string>
#include <vector>

#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "HITCHECK.h"
#include "PLCNT.h"

// Calls of the low-vitality correction (which changes nothing here).
extern s32 hosei_calls;
// What the head and trunk reaction choices answer.
enum { FAKE_HEAD_DM = 50, FAKE_TRUNK_DM = 51 };
// What check_attbox_dir and hikusugi_check answer.
extern s32 fake_attbox_dir;
extern s32 fake_hikusugi;
// What knock_out_barred answers.
extern s32 fake_knock_out_barred;
// One line per resolution call: "struck <slot>" or "caught <slot>"; and
// of the neighbours: "grade_add_blocking <id>", "waza_compel_all_init2 <id>",
// "add_sp_arts_gauge_guard <id>", "grade_add_guard_success <id>",
// "effect_02_init <slot> <kind> <side>", "abbak", "char_move_z",
// "remake_mvxy_PoGR".
extern std::vector<std::string> hit_calls;
// The result entry each resolution call saw.
extern std::vector<HS> hit_seen;

// A hit-capable object with one box table of each kind. `w` is the object's
// record: a fighter's PLW or an effect's WORK_Other.
struct HitObj {
    WORK *w;
    UNK_1 bod;
    UNK_2 han;
    UNK_5 att;
    UNK_6 hos;
    UNK_3 cat;
    UNK_4 cau;
};

// Empties the queue, the fighters, the effects and the call log.
void hit_reset(void);
// Fighter `id` (plw[id]) at pixel x with facing rl, ready to attack (box set
// present, attack index, att_hit_ok 1, vs_id 3), no boxes.
HitObj *hit_fighter(s16 id, s16 x, s8 rl);
// Effect `n` (0-29) of owner `master`, work_id 2, at pixel x with facing rl,
// ready to attack fighters (vs_id 1).
HitObj *hit_effect(s32 n, s16 master, s16 x, s8 rl);
// Sets a box {x offset, width, y offset, height}.
void hit_box(s16 *box, s16 xo, s16 w, s16 yo, s16 h);
