// Animation-command stream and interpreter: runs the animation of a work over
// its character data and keeps the work's box pointers current.
#pragma once
#include "PLCNT.h"

// One opcode or flow routine of the stream; returns 1 to decode on with the
// entry after `cg_ix`, 0 to stop.
typedef s32 (*chcmd_fn)(WORK *wk, UNK11 *cmd);
extern const chcmd_fn decode_chcmd[125];
extern const chcmd_fn decode_if_lever[16];

extern const u16 acatkoa_table[65];
extern const s16 jphos_table[16];
extern const u16 kezuri_pow_table[4];
extern const u16 chain_normal_ground_table[8];
extern const u16 chain_normal_air_table[8];
extern const u16 chain_hidou_nm_ground_table[8];
extern const u16 chain_hidou_nm_air_table[8];
extern const u8 plpat_rno_filter[16];

// Most opcodes one top-level decode may run, nested decodes included.
#define CHARSET_DECODE_LIMIT 4096

// Re-points the six box pointers of the work from its current box set `cg_ja`.
void set_jugde_area(WORK *wk);
// Loads `cg_ja` (and the box pointers) from box set `cg_hit_ix`, and `cg_olc`
// from part entry `cg_olc_ix`, for states that pose a work without its
// stream; an index outside the set's table stops as a data fault.
void char_load_box_set(WORK *wk);
void char_load_part(WORK *wk);
// Push box `ix` of the work's push-box table, inside the set's table.
const s16 *char_push_box(WORK *wk, s32 ix);
// Starts animation `index` of table `koc` and decodes up to its first frame.
s32 set_char_move_init(WORK *wk, s16 koc, s16 index);
// Starts at 1-based entry `ip`; a non-zero `scf` keeps posture and kind of move.
s32 set_char_move_init2(WORK *wk, s16 koc, s16 index, s16 ip, s16 scf);
// The per-frame step of the animation.
s32 char_move(WORK *wk);
// Ends the current frame now and decodes on from the entry after it.
s32 char_move_z(WORK *wk);
s32 char_move_index(WORK *wk, s16 ix);
s32 char_move_wca(WORK *wk);
void char_move_wca_init(WORK *wk);
s32 check_cm_extended_code(WORK *wk);
void exset_char_move_init(WORK *wk, s16 koc, s16 index);
// Jumps now to the target held in `cmja`, `cmj4`, `cmms`; `cmhs` only while
// `hsjp_ok` is set.
s32 char_move_cmja(WORK *wk);
s32 char_move_cmj4(WORK *wk);
s32 char_move_cmms(WORK *wk);
s32 char_move_cmhs(PLW *wk);
void char_move_cmms2(WORK *wk);
s32 char_move_cmms3(PLW *wk);
void setup_comm_back(WORK *wk);
void setup_comm_abbak(WORK *wk);
void setup_comm_retmj(WORK *wk);
void get_char_data_zanzou(WORK *wk);
void setupCharTableData(WORK *wk, s32 clr, s32 info);
void set_new_attnum(WORK *wk);
void setup_metamor_kezuri(WORK *wk);
s32 check_cgd_patdat(WORK *wk);
void check_cgd_patdat2(WORK *wk);
// Branch word of a conditional opcode (relative, absolute or flow routine).
s32 decord_if_jump(WORK *wk, UNK11 *cmd, u16 word);

// Readers that must not stop the program on what the data names (the hurt
// boxes' look-ahead, the sprite parts): record `ix` of `size` bytes of set
// table `field` (file order) at `base`, or null when it lies outside the
// table's recorded extent; a table without an extent is not bounded.
const void *char_set_record(const WORK *wk, s32 field, const void *base, s64 ix, u32 size);
// Words of the current stream from `set_char_ad` to the end of its table, -1
// when the table has no recorded extent.
s64 char_stream_words(const WORK *wk);

// Stops the program on animation data that cannot be run: one line naming the
// work's set, table, animation, entry and the fault. Every guarded dispatch
// over stream data calls it.
[[noreturn]] void char_data_fault(WORK *wk, const char *fault);
// Index `ix` of a dispatch table of `n` routines, or the fault above.
static inline s32 char_data_index(WORK *wk, s32 ix, s32 n, const char *what) {
    if (ix < 0 || ix >= n) char_data_fault(wk, what);
    return ix;
}
