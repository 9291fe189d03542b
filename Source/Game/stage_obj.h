// Stage objects: what every object of the stages shares (creation from a
// placement record, the per-frame scheme of states, freezing while the fight
// is held, forced removal) and the placement and motion tables of the
// scenery, the animals and weather and the quake- and hit-reactive pieces.
// The tables are generated from the game's tables (*_DATA units); the
// animation sets the objects play are in effect_sets.h.
#pragma once
#include "EFFECT.h"

// ---- Shared by every stage object.

// Placement record of the scroll-tied pictures: dead_f, family, colour, x, y,
// priority, animation, line-scroll sync.
enum { SO_DEAD, SO_FAMILY, SO_COLOUR, SO_X, SO_Y, SO_PRIO, SO_ANIM, SO_SYNC, SO_WORDS };

// Main states of routine_no[0] in the common scheme.
enum { SO_SETUP = 0, SO_RUN = 1, SO_GONE = 2 };

// The animation set of each stage, by bg_index.
extern u32 *const char_add[22];

// The fight is held (slow-motion finish or pause): no animation, motion or
// timer of a stage object advances, but every object is still drawn.
s32 stage_obj_frozen(void);
// The animation set of the current stage.
u32 *stage_obj_char_table(void);
// A fresh stage object on `list`: effect number `id`, animation set `table`,
// stage sprite cache 7 and its draw mode, colour mode 0x4200; null when the
// pool is full.
WORK *stage_obj_pull(s16 list, s16 id, u32 *table);
// Places the object on its layer family at whole pixels with a draw priority
// and palette.
void stage_obj_place(WORK *w, s16 family, s16 colour, s16 x, s16 y, s16 priority);
// One object from a placement record (dead_f, family, colour, position,
// priority, animation, sync); null when the pool is full.
WORK *stage_obj_from_record(s16 list, s16 id, u32 *table, const s16 *rec);
// `count` objects from consecutive records, `type` 0, 1, ...; 0 when all
// were made (also for none), -1 at the first the pool refuses (those made
// stay). `made`, when given, receives each object.
s32 stage_obj_batch(s16 list, s16 id, u32 *table, const s16 (*recs)[SO_WORDS], s16 count,
                    void (*made)(WORK *w, s16 index));
// The common move scheme: nothing at all during a screen-wide special-art
// display; state 0 shows the object and starts its animation; state 1 hides
// it into state 2 on forced removal, else runs `step` unless frozen (null:
// no step) and draws with `draw`; any other state frees the slot.
void stage_obj_move(WORK *w, void (*step)(WORK *w), void (*draw)(WORK *w));
// Draws the object at double size (scale (127 + 1) / 64 on both axes).
void stage_obj_double_size(WORK *w);
// Hides the object and leaves it to be freed by the scheme's next pass.
void stage_obj_end(WORK *w);

// Whole-pixel position and 16.16 helpers.
static inline s16 so_x(const WORK *w) { return w->xyz[0].disp.pos; }
static inline s16 so_y(const WORK *w) { return w->xyz[1].disp.pos; }
static inline void so_set_x(WORK *w, s16 x) { w->xyz[0].cal = (s32)x << 16; }
static inline void so_set_y(WORK *w, s16 y) { w->xyz[1].cal = (s32)y << 16; }

// ---- Scenery tables.
extern const s16 scr_obj_num[22];
extern const s16 (*const scr_obj_data[22])[SO_WORDS];
extern const s16 scr_obj_num6[22];
extern const s16 (*const scr_obj_data6[22])[SO_WORDS];
extern const s16 scr_obj_num12[6];
extern const s16 (*const scr_obj_data12[6])[SO_WORDS];
extern const s16 scr_obj_num44[10];
extern const s16 (*const scr_obj_data44[10])[SO_WORDS];
// {animation, x, y}.
extern const s16 eff07_data_tbl[2][3];
// {range flag, family, colour, x, y, priority, animation, sync, spare}.
extern const s16 eff21_data_tbl_00[3][9];
// {x, y, priority, animation}.
extern const s16 effl4_data_tbl[6][4];
// {dead_f, family, colour, x, y, priority, animation, animate flag, sync,
// blink period}.
extern const s16 flash_obj_data61[3][10];
// {family, x0, y0, x1, y1, x2, y2, x3, y3, rest animation, travel
// animation, priority, first wait}.
extern const s16 eff68_data_tbl[3][13];
// The two displays of the blinking sign: {x, y, priority, animation}.
extern const s16 eff29_data_tbl[2][4];
extern const s16 eff29_vanish_time[8];
extern const s16 eff53_vanish_time[8];
extern const s16 eff71_time_tbl[8];

// ---- Animal and weather tables.
// {colour, x, y, priority, animation, speed row, range flag}.
extern const s16 eff24_data_tbl[8][7];
extern const s16 eff24_quake_index_tbl[111];
extern const s32 eff24_quake_speed_x_tbl[4][8];
extern const s32 eff24_quake_speed_y_tbl[4][8];
extern const s16 dog24_x_data[8];
extern const s16 eff78_data_tbl[2][2];
// {first animation, dx, dy} by flight direction.
extern const s16 crow_char_tbl[3][3];
extern const s16 eff85_char_index_tbl[9];
// {speed x, acceleration x, speed y, acceleration y}, 16.16.
extern const s32 effj8_sp_tbl[8][4];
extern const s16 effj8_y_tbl[8];
extern const s16 effj8_timer_tbl[8];
extern const s16 snow_pos_tbl[12][2];
extern const s32 snow_sp[4][12][4];
extern const s8 effl2_dir_tbl[2][16];

// ---- Quake- and hit-reactive piece tables.
// {colour, x, y, priority, base animation, speed row}.
extern const s16 eff11_data_tbl[4][6];
extern const s16 eff11_quake_index_tbl[111];
extern const s32 eff11_quake_speed_x_tbl[2][8];
extern const s32 eff11_quake_speed_y_tbl[2][8];
extern const s32 eff11_quake_speed_y_tbl2[2][4];
extern const s16 eff19_data_tbl[7][2];
extern const s8 effect_19_s_tbl[16];
extern const s8 effect_19_m_tbl[16];
extern const s8 effect_19_l_tbl[16];
extern const s8 eff19_wait_tbl[16];
// {family, colour, x, y, priority, base animation, shake animation, hit_stop,
// behaviour, range flag}.
extern const s16 eff94_data_tbl[5][10];
extern const s8 eff94_2000_1_tbl[16];
extern const s16 eff94_2000_tbl[8];
extern const s16 eff94_3000_tbl[4][3];
// The breakable piece: removal mark, family, colour, x, y, priority, base
// animation, animate flag, sync, piece table, hit animation, broken
// animation, after-break animation, behaviour, hit-test mode, companion.
extern const s16 eff25_data_0000[16];
// One thrown piece; the 16.16 motion values as whole words.
typedef struct STAGE_PIECE {
    s16 family, colour, dx, dy, priority, anim, animate, sync, behaviour, y1, y2;
    s32 speed_x, accel_x, speed_y, accel_y;
} STAGE_PIECE;
extern const STAGE_PIECE piece_0000[3];
extern const STAGE_PIECE piece_0001[3];

// The quake level tables hold 111 entries while the quake index may reach
// 129: a higher index reads the last entry.
static inline s16 stage_quake_row(s16 index) { return index < 0 ? 0 : index > 110 ? 110 : index; }
