// Sprite draw requests: each object asks for its sprite once per game pass;
// the request settles the colour code, blinking and shadow and hands the work
// to the transfer its sprite cache is set up for.
#pragma once
#include "types.h"

struct WORK;
struct WORK_Other_CONN;

// Queue a work's sprite for this frame's drawing: 0 no sprite cache, 1 not
// drawn this frame, 2 drawn. Fighters and their parts; effects; hit marks
// that choose their cache; glyph objects.
s32 sort_push_request(struct WORK *wk);
s32 sort_push_request4(struct WORK *wk);
s32 sort_push_request8(struct WORK *wk);
s32 sort_push_request3(struct WORK *wk);
// Box objects: 1 hidden, else 2.
s32 sort_push_requestA(struct WORK *wk);
s32 sort_push_requestB(struct WORK *wk);

// Calls the transfer of the work's cache mode.
void Mtrans_use_trans_mode(struct WORK *wk, s16 base_y);
// The colour code of the console palette set for a mode-17 cache.
s16 exchange_current_colcd(struct WORK *wk);
s32 set_conn_sprite(struct WORK_Other_CONN *wk, s16 base_y);
// Queues the work's shadow on the 2D list; draws it from there.
void shadow_setup(struct WORK *wk, s16 base_y);
void shadow_drawing(struct WORK *wk, s16 base_y);
// Shadow shrink for a height above the ground.
s8 get_kage_width(s16 height);
void draw_box(f64 x, f64 y, f64 w, f64 h, u32 colour, u32 attr, s16 priority);

// Decodes fighter 0's super-art sprites into cache 6 ahead of time through a
// borrowed effect work; -1 when effect list 5 has no free work, else 1.
s32 setup_VOSK_exsa_obj(void);
s32 setup_VOSK_Opening_Ceremony(void);
// Start-up loads of the data kept in memory for the whole run.
void Init_load_on_memory_data(void);
void setup_bonus_car_parts(void);
void setup_dma_group(u16 patnum, u32 ignored);
void reset_dma_group(u16 patnum);
void all_cgps_put_back(struct WORK *wk);

// The works each glyph and each shadow is drawn through.
extern struct WORK dmwk_moji;
extern struct WORK dmwk_kage;
extern const u32 box_color_attr[4][2];
extern const s8 gkw_table[64];
extern const u16 effk8k9_pattern[18];
