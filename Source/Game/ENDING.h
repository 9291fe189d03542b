// Ending driver, the twenty fighter endings and their background tables.
#pragma once
#include <stdint.h>
#include "types.h"

struct BGW;

// The ending work: driver step, fighter routine state, scene, fighter of the
// ending, end flag and scene timer.
typedef struct END_W {
    s16 r_no_0;
    s16 r_no_1;
    s16 r_no_2;
    s16 type;
    s16 end_flag;
    s16 timer;
} END_W;
KS_SIZE(END_W, 12);
KS_OFFSET(END_W, type, 6);
KS_OFFSET(END_W, timer, 10);

extern END_W end_w;
// While 1 the skip button is ignored. Two hold it: the ending's scenes
// around their fades and sequences, and a running name entry; neither lets
// go for the other.
extern s8 end_no_cut;
// The ending's own part of end_no_cut.
extern s8 end_scene_no_cut;
// A scene refuses the skip; and lets it go, unless a name entry still runs.
void end_cut_refuse(void);
void end_cut_allow(void);
// 1 from the frame on which the driver has finished.
extern s8 ending_all_end;
// Per player: the winner's running name entry was cut by the closing step.
extern s8 end_name_cut[2];
// Hand-shake of ending objects and scene steps.
extern s8 end_etc_flag;
// The fighter whose ending runs.
extern u8 End_PL;
// Fighter 0's first wait in its second scene; the ending objects read it.
extern const s16 end_0_1_time[1];

// Ending background tables by fighter.
extern const u8 end_use_scr[20];
extern const u8 end_use_real_scr[20];
extern const u8 ending_opaque[20];
extern const u16 bgtex_ending_file[20];
extern const u8 ending_use_family[20];
extern const u8 ending_rewrite_scr[20];
extern const s8 edrw_num[20][2];
extern const u32 ending_priority;
extern const u32 bgtex_ending_gbix[20][6];
extern u16 *const ending_map_tbl[21][3];
extern const uintptr_t edrw_data_tbl[40][3];
extern const uintptr_t gedrw_data_tbl[20][2];
extern const uintptr_t cedrw_data_tbl[16][2];
extern s32 razmu_end_nosekae[2][16];
// Ending 14's selector scripts of chips 160-163 (texture by frame selector).
extern s16 gerw10[8];
extern s16 gerw11[8];
extern s16 gerw12[8];
extern s16 gerw13[8];
extern u16 razmu_nosekae_map1[128];
extern u16 razmu_nosekae_map2[128];

// Ending driver: Ending_init once, then Ending_main(End_PL) once a frame;
// the result is 1 from the frame on which all is over.
void Ending_init(void);
s8 Ending_main(s16 pl_num);
void normal_ending(s16 pl_num);

// Shared by the fighter endings.
void common_end_init00(s16 pl_num);
void common_end_init01(void);
void end_fam_set(s16 i);
void end_fam_set2(void);
void end_bg_pos_hosei(s16 bg_no);
void end_bg_pos_hosei2(void);
void end_scn_pos_set2(void);
void end_X_com01(void);
s16 end_fade_complete(void);
void fadeout_to_staff_roll(void);
s32 Cut_Cut_Cut_t(void);

typedef void (*END_MAIN)(s16 pl_num);
extern const END_MAIN end_main_jp[20];
void end_00000(s16 pl_num);
void end_01000(s16 pl_num);
void end_02000(s16 pl_num);
void end_03000(s16 pl_num);
void end_04000(s16 pl_num);
void end_05000(s16 pl_num);
void end_06000(s16 pl_num);
void end_07000(s16 pl_num);
void end_08000(s16 pl_num);
void end_09000(s16 pl_num);
void end_10000(s16 pl_num);
void end_11000(s16 pl_num);
void end_12000(s16 pl_num);
void end_13000(s16 pl_num);
void end_14000(s16 pl_num);
void end_16000(s16 pl_num);
void end_17000(s16 pl_num);
void end_18000(s16 pl_num);
void end_19000(s16 pl_num);
void end_20000(s16 pl_num);

// Fighter 19's sea: the ripple phase (0 to 511), its amplitude, and one
// drawn frame of it.
extern s16 ls_cnt1;
extern s16 e_line_step;
void end_sea_draw(void);

// One fighter's ending in the common form: tune, scenes, their lengths and
// positions, the layers it drives with one scene-step table each, and the
// layers whose steps restart at every scene change.
typedef void (*END_STEP)(void);
typedef struct END_DEF {
    s16 tune;
    s16 scenes;
    const s16 *timer_tbl;
    const s16 (*pos)[2];
    s16 layers;
    s16 layer_no[4];
    const END_STEP *steps[4];
    u16 reset_mask;
    void (*setup_extra)(void);  // at the end of the set-up, after the tune
    void (*scene_change)(void); // after a new scene's length is loaded
    void (*frame_extra)(void);  // before the scene steps, every playing frame
    void (*finish)(void);       // in place of the fade to the credits after the last scene
    void (*finished)(void);     // in place of the layer placement once finished
    void (*setup_between)(void); // between the two set-up halves
} END_DEF;

// The common ending routine over a fighter's description.
void end_common_main(const END_DEF *d, s16 pl_num);
// The layer placement of every playing frame.
void end_layer_placement(void);

// Scene-step idioms on the layer bgw_ptr points at.
s16 end_layer(void);
// Placed at {x, y}: scroll position x, y and the family at (x, 0).
void end_place(const s16 pos[2]);
// Scroll position only; the family stays.
void end_place_scroll(const s16 pos[2]);
void end_set_xy(s16 x, s16 y);
void end_set_fam(s16 x, s16 y);
void end_layer_on(void);
void end_layer_off(void);
void end_fam_on(void);
void end_fam_off(void);
// Counters: n frames (the lowered value reaches 0) and n + 1 (the old value was 0).
s32 end_count(s16 *c);
s32 end_count1(s16 *c);
// Scroll by a 16.16 speed along x (axis 0) or y (axis 1); 1 once the
// position passes the limit in the direction of motion.
enum { END_FAMILY = 1, END_CLAMP = 2, END_REACH = 4 };
s32 end_scroll(s16 axis, s32 speed, s16 limit, s32 flags);
// Moves the position without a limit.
void end_move(s16 axis, s32 speed, s32 family);
// Sets the position to a whole value (the family too when asked).
void end_clamp(s16 axis, s16 value, s32 family);
// White-out on a sub-step counter: fade 3 until accepted, the fade, then the
// white panel on that frame and the next 41; then the scene ends. 1 when over.
s32 end_white_out(s16 *step, s16 *count);
// The panel of `colour` and fade `code` until the fade is accepted (then 1,
// with the skip refused).
s32 end_panel_fade_request(u8 code, u32 colour);
// The white panel and fade 2 (in from white) until accepted.
s32 end_white_in_request(void);
// 1 once the running fade is complete, the skip allowed again.
s32 end_fade_in_done(void);
// Fade `code` until accepted; once complete the skip is allowed, the scene
// ends `after` frames later, and a panel of `colour` covers every frame.
s32 end_fade_to_panel(s16 *step, u8 code, u32 colour, s16 after);
void end_white_panel(void);
void end_black_panel(void);

// One quake tick: when the hold (`free`) runs out the index (`frame_deff`)
// moves on, wrapping at 32, and the next hold comes from `holds`; 1 then.
s32 end_quake_step(const s16 *holds);

// The two ending tunes and the objects' and texts' creators.
enum { END_TUNE_A = 49, END_TUNE_B = 50 };
void end_obj(s16 num);
void end_text(s16 num);
