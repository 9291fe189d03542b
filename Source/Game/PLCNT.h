// Work records: the generic object record WORK that every fighter and effect
// begins with, the fighter record PLW, and the per-side super-art, stun and
// after-image records the fighters point to. Plain structures; every padding
// byte is a named member so the records hash, store and send the same bytes
// on every compiler.
#pragma once
#include "types.h"
#include "CALDIR.h"
#include "CHARID.h"
#include "cmb_win.h"

struct AS;
struct WORK_CP;


// One command cursor of the animation stream.
typedef struct UNK11 {
    u16 code;
    s16 koc;
    s16 ix;
    s16 pat;
} UNK11;
KS_SIZE(UNK11, 8);

typedef struct LoHi16 {
    s16 l;
    s16 h;
} LoHi16;

typedef struct WORK {
    // Identity and links.
    s8 be_flag;
    s8 disp_flag;
    u8 blink_timing;
    u8 operator_; // "operator" is a C++ keyword
    u8 type;
    u8 charset_id;
    s16 work_id;
    s16 id;
    s8 rl_flag;
    s8 rl_waza;
    // Words of the current animation stream from `set_char_ad` to the end of
    // its table (0x7FFFFFFF for a table without a recorded extent), found when
    // the stream is entered so that each decode checks its entry in one step.
    s32 stream_words;
    struct WORK *target_adrs;
    struct WORK *hit_adrs;
    struct WORK *dmg_adrs;
    s16 before;
    s16 myself;
    s16 behind;
    s16 listix;
    s16 dead_f;
    s16 timing;
    // Routine numbers and freezes.
    s16 routine_no[8];
    s16 old_rno[8];
    s16 hit_stop;
    s16 hit_quake;
    // Shadow.
    s8 cgromtype;
    u8 kage_flag;
    s16 kage_hx;
    s16 kage_hy;
    s16 kage_prio;
    s16 kage_width;
    s16 kage_char;
    // Position and motion.
    s16 position_x;
    s16 position_y;
    s16 position_z;
    s16 next_x;
    s16 next_y;
    s16 next_z;
    s16 scr_mv_x;
    s16 scr_mv_y;
    XY xyz[3];
    s16 old_pos[3];
    s16 sync_suzi;
    u16 *suzi_offset;
    MVXY mvxy;
    s16 direction;
    s16 dir_old;
    s16 dir_step;
    s16 dir_timer;
    // Vitality.
    s16 vitality;
    s16 vital_new;
    s16 vital_old;
    s16 dm_vital;
    s16 dmcal_m;
    s16 dmcal_d;
    s8 weight_level;
    u8 reserved_189;
    // Animation stream.
    UNK11 cmoa, cmsw, cmlp, cml2, cmja, cmj2, cmj3, cmj4, cmj5, cmj6, cmj7, cmms;
    UNK11 cmmd, cmyd, cmcf, cmcr, cmbk, cmb2, cmb3, cmhs, cmr0, cmr1, cmr2, cmr3;
    s16 cmwk[32];
    u8 reserved_446[2];
    // Character data.
    u32 *char_table[12];
    u32 *se_random_table;
    s16 *step_xy_table;
    s16 *move_xy_table;
    UNK_8 *overlap_char_tbl;
    UNK_9 *olc_ix_table;
    UNK_9 cg_olc;
    CatchTable *rival_catch_tbl;
    CatchTable *curr_rca;
    u32 *set_char_ad;
    // Current animation frame.
    s16 cg_ix;
    s16 now_koc;
    s16 char_index;
    s16 current_colcd;
    s16 cgd_type;
    u8 pat_status;
    u8 kind_of_waza;
    u8 hit_range;
    u8 total_paring;
    u8 total_att_set;
    u8 sp_tech_id;
    u8 cg_type;
    u8 cg_ctr;
    u16 cg_se;
    u16 cg_olc_ix;
    u16 cg_number;
    u16 cg_hit_ix;
    s16 cg_att_ix;
    u8 cg_extdat;
    u8 cg_cancel;
    u8 cg_effect;
    u8 cg_eftype;
    u16 cg_zoom;
    u16 cg_rival;
    u16 cg_add_xy;
    u8 cg_next_ix;
    u8 cg_status;
    s16 cg_wca_ix;
    s16 cg_jphos;
    u16 cg_meoshi;
    u8 cg_prio;
    u8 cg_flip;
    u16 old_cgnum;
    s16 floor;
    // Colour and drawing.
    u16 ccoff;
    s16 colcd;
    s16 my_col_mode;
    s16 my_col_code;
    s16 my_priority;
    s16 my_family;
    s16 my_ext_pri;
    s16 my_bright_type;
    s16 my_bright_level;
    s16 my_clear_level;
    s16 my_mts;
    s16 my_mr_flag;
    struct {
        struct {
            s16 x;
            s16 y;
        } size;
    } my_mr;
    s16 my_trans_mode;
    s16 my_roll_flag;
    struct {
        s16 now;
        s16 add;
        s16 free;
        s16 old;
    } my_roll;
    s16 waku_work_index;
    s16 olc_work_ix[4];
    u8 reserved_718[2];
    // Box tables: each table with its current entry.
    UNK_0 *hit_ix_table;
    UNK_0 cg_ja;
    UNK_1 *body_adrs;
    UNK_1 *h_bod;
    UNK_2 *hand_adrs;
    UNK_2 *h_han;
    UNK_2 *dumm_adrs;
    UNK_2 *h_dumm;
    UNK_3 *catch_adrs;
    UNK_3 *h_cat;
    UNK_4 *caught_adrs;
    UNK_4 *h_cau;
    UNK_5 *attack_adrs;
    UNK_5 *h_att;
    UNK_5 *h_eat;
    UNK_6 *hosei_adrs;
    UNK_6 *h_hos;
    UNK_7 *att_ix_table;
    UNK_7 att;
    // The object as attacker.
    u16 zu_flag;
    u16 at_attribute;
    s16 kezuri_pow;
    u16 add_arts_point;
    u16 buttobi_type;
    u16 att_zuru;
    u16 at_ten_ix;
    s16 dir_atthit;
    s16 vs_id;
    u8 att_hit_ok;
    u8 meoshi_hit_flag;
    u16 at_koa;
    u8 paring_attack_flag;
    s8 no_death_attack;
    u8 jump_att_flag;
    s8 shell_vs_refrect;
    s16 renew_attack;
    u16 attack_num;
    u16 uketa_att[4];
    // Hit result: `hit.player` the result against a fighter, `hit.effect`
    // against another effect.
    union {
        u16 hit_flag;
        struct {
            u8 player;
            u8 effect;
        } hit;
    } hf;
    s16 hit_mark_x;
    s16 hit_mark_y;
    s16 hit_mark_z;
    s16 kohm;
    // The object as defender.
    u8 dm_fushin;
    s8 dm_weight;
    u16 dm_butt_type;
    u16 dm_zuru;
    u16 dm_attribute;
    s16 dm_guard_success;
    s16 dm_plnum;
    s16 dm_attlv;
    s16 dm_dir;
    s8 dm_rl;
    u8 dm_impact;
    s16 dm_stop;
    s16 dm_quake;
    u16 dm_piyo;
    u16 dm_ten_ix;
    u16 dm_koa;
    s16 dm_work_id;
    u16 dm_arts_point;
    u8 dm_jump_att_flag;
    u8 dm_free;
    s16 dm_count_up;
    s8 dm_nodeathattack;
    u8 dm_exdm_ix;
    u8 dm_dip;
    u8 dm_kind_of_waza;
    s16 attpow;
    s16 defpow;
    u8 reserved_980[4];
    // Owned objects and the rest.
    struct WORK *my_effadrs;
    s16 shell_ix[8];
    s16 hm_dm_side;
    s16 extra_col;
    s16 extra_col_2;
    s16 original_vitality;
    u8 hit_work_id;
    u8 dmg_work_id;
    s8 K5_init_flag;
    s8 K5_exec_ok;
    u8 kow;
    u8 swallow_no_effect;
    s16 E3_work_index;
    s16 E4_work_index;
    u8 kezurare_flag;
    u8 wrd_free[53];
} WORK;
KS_SIZE(WORK, 1080);
KS_OFFSET(WORK, target_adrs, 16);
KS_OFFSET(WORK, xyz, 116);
KS_OFFSET(WORK, mvxy, 144);
KS_OFFSET(WORK, cmoa, 190);
KS_OFFSET(WORK, char_table, 448);
KS_OFFSET(WORK, hit_ix_table, 720);
KS_OFFSET(WORK, att, 872);
KS_OFFSET(WORK, my_effadrs, 984);

// Super-art record, one per side.
typedef struct SA_WORK {
    s16 kind_of_arts;
    u8 nmsa_g_ix;
    u8 exsa_g_ix;
    u8 exs2_g_ix;
    u8 nmsa_a_ix;
    u8 exsa_a_ix;
    u8 exs2_a_ix;
    s8 gauge_type;
    s8 mp;
    s8 ok;
    s8 ex;
    s8 ba;
    s8 dtm_mul;
    s8 mp_rno;
    s8 mp_rno2;
    s8 sa_rno;
    s8 sa_rno2;
    s8 ex_rno;
    s8 gt2;
    s8 saeff_ok;
    s8 saeff_mp;
    s16 gauge_len;
    union {
        s32 i;
        LoHi16 s;
    } gauge;
    s32 dtm;
    s16 store_max;
    s16 store;
    s16 id_arts;
    u8 ex4th_full;
    u8 ex4th_exec;
    s16 total_gauge;
    s16 bacckup_g_h;
} SA_WORK;
KS_SIZE(SA_WORK, 44);
KS_OFFSET(SA_WORK, gauge, 24);

// Stun record, one per side.
typedef struct PiyoriType {
    s8 flag;
    u8 reserved_1;
    s16 genkai;
    s16 time;
    u8 reserved_6[2];
    union {
        s32 timer;
        LoHi16 quantity;
    } now;
    s32 recover;
    s16 store;
    s16 again;
} PiyoriType;
KS_SIZE(PiyoriType, 20);

// One after-image sample.
typedef struct ZanzouTableEntry {
    s16 pos_x;
    s16 pos_y;
    s16 pos_z;
    u16 cg_num;
    s16 renew;
    u16 hit_ix;
    s8 flip;
    u8 cg_flp;
    s16 kowaza;
} ZanzouTableEntry;
KS_SIZE(ZanzouTableEntry, 16);

// Fighter record: the generic work followed by the fighter's own state.
typedef struct PLW {
    WORK wu;
    struct WORK_CP *cp;
    u32 spmv_ng_flag;
    u32 spmv_ng_flag2;
    s16 player_number;
    s16 zuru_timer;
    u16 zuru_ix_counter;
    u8 zuru_flag;
    s8 tsukamarenai_flag;
    u8 kizetsu_kow;
    u8 micchaku_flag;
    u8 hos_fi_flag;
    u8 hos_em_flag;
    s16 tsukami_num;
    s8 tsukami_f;
    s8 tsukamare_f;
    s8 kind_of_catch;
    u8 old_gdflag;
    u8 guard_flag;
    u8 guard_chuu;
    s16 dm_ix;
    s16 hosei_amari;
    s8 dm_hos_flag;
    u8 dm_point;
    s16 muriyari_ugoku;
    s8 scr_pos_set_flag;
    s8 hoshi_flag;
    s8 the_same_players;
    u8 reserved_1127;
    s8 *dm_step_tbl;
    s8 running_f;
    s8 cancel_timer;
    s8 jpdir;
    s8 jptim;
    s16 current_attack;
    u8 reserved_1142[2];
    const struct AS *as;
    SA_WORK *sa;
    struct ComboType *cb;
    PiyoriType *py;
    s8 wkey_flag;
    s8 dead_flag;
    s16 ukemi_ok_timer;
    s16 backup_ok_timer;
    s8 uot_cd_ok_flag;
    s8 ukemi_success;
    s16 old_pos_data[8];
    s16 move_distance;
    s16 move_power;
    s16 sa_stop_sai;
    u8 saishin_lvdir;
    u8 sa_stop_lvdir;
    u8 sa_stop_flag;
    u8 kezurijini_flag;
    u8 reserved_1210[6];
    WORK *illusion_work;
    s16 image_setup_flag;
    s16 image_data_index;
    u8 caution_flag;
    u8 tc_1st_flag;
    u8 reserved_1230[2];
    struct ComboType *rp;
    s16 bullet_hcnt;
    s16 bhcnt_timer;
    s8 cat_break_ok_timer;
    s8 cat_break_reserve;
    s8 hazusenai_flag;
    s8 hurimukenai_flag;
    u8 tk_success;
    u8 resurrection_resv;
    s16 tk_dageki;
    s16 tk_nage;
    s16 tk_kizetsu;
    s16 tk_konjyou;
    s16 utk_dageki;
    s16 utk_nage;
    s16 utk_kizetsu;
    u8 atemi_flag;
    u8 atemi_point;
    s16 dm_vital_backup;
    u8 dm_refrect;
    u8 dm_vital_use;
    u8 exdm_ix;
    u8 meoshi_jump_flag;
    s16 cmd_request;
    s16 rl_save;
    u8 zettai_muteki_flag;
    u8 do_not_move;
    u16 just_sa_stop_timer;
    s16 total_att_hit_ok;
    u8 sa_healing;
    u8 auto_guard;
    u8 hsjp_ok;
    u8 high_jump_flag;
    s16 att_plus;
    s16 def_plus;
    s8 bs2_on_car;
    s8 bs2_area_car;
    s8 bs2_over_car;
    s8 bs2_area_car2;
    s8 bs2_over_car2;
    u8 micchaku_wall_time;
    u8 extra_jump;
    u8 air_jump_ok_time;
    s16 waku_ram_index;
    u16 permited_koa;
    u8 ja_nmj_rno;
    u8 ja_nmj_cnt;
    u8 kind_of_blocking;
    u8 metamorphose;
    s16 metamor_index;
    u8 metamor_over;
    u8 vosk_ccch_go;
    u8 renew_attchar;
    u8 reserved_1311;
    s16 omop_vital_timer;
    s16 kswing_pos;
    u8 init_E3_flag;
    u8 init_E4_flag;
    u16 pl09_dat_index;
    s16 reserv_add_y;
    u8 pt_free[20];
    u8 reserved_1342[2];
} PLW;
KS_SIZE(PLW, 1344);
KS_OFFSET(PLW, cp, 1080);
KS_OFFSET(PLW, dm_step_tbl, 1128);
KS_OFFSET(PLW, as, 1144);
KS_OFFSET(PLW, illusion_work, 1216);
KS_OFFSET(PLW, rp, 1232);

// The two fighters (index = side) and their per-side records.
extern PLW plw[2];
extern SA_WORK super_arts[2];
extern PiyoriType piyori_type[2];
extern ZanzouTableEntry zanzou_table[2][48];

// One super-art row: the command slots that start the art, its EX move and
// second EX move on the ground and in the air (0 none), whether it spends the
// whole stock, the gauge type, one stock's length, the stocks and the drain
// per frame of a timed art (16.16).
typedef struct SA_DATA {
    u8 nmsa_g_ix;
    u8 exsa_g_ix;
    u8 exs2_g_ix;
    u8 nmsa_a_ix;
    u8 exsa_a_ix;
    u8 exs2_a_ix;
    u8 ex4th_full;
    s8 gauge_type;
    s16 gauge_len;
    s16 store_max;
    s32 dtm;
} SA_DATA;
KS_SIZE(SA_DATA, 16);

// Per-fighter constants (index: fighter number 0..19).
extern const s8 plid_data[20];
extern const s8 weight_lv_table[20];
extern const s16 kage_base[20][2];
extern const s16 pl_piyo_tbl[20];
extern const s32 pl_nr_piyo_tbl[20];
// [fighter][art]; the fourth row is a filler. super_arts_DATA serves a side on
// the alternative command lists or without super arts.
extern const SA_DATA super_arts_data[20][4];
extern const SA_DATA super_arts_DATA[20][4];
// Extra-option steps of the stun length, the gauge length (in 8-unit steps)
// and the stock count.
extern const s16 stun_gauge_len_omake[5];
extern const s16 sag_length_omake[17];
extern const s16 sag_stock_omake[11];

// Player-control step words.
extern s16 pcon_rno[4];
// 1 once the round is decided.
extern u8 pcon_dp_flag;
// The round's slow-motion finish has begun; cleared at round set-up.
extern u8 round_slow_flag;
// Right and left field edges of this frame (camera centre + and - 192).
extern s16 scrr, scrl;
// Result bits of the round.
extern u16 Round_Result;
// 1 when fighter 14 won the deciding knock-out.
extern u8 razmu_wins;
// Fighter frames, 15 bits.
extern u16 players_timer;
// 1 when fighter 0 stood to the right of fighter 1 before the fighters moved
// this frame.
extern u8 ichikannkei;
// Set during a frame in which a fighter is in a super-art freeze; cleared
// before the fighters move.
extern u8 Timer_Freeze;
// Shake offset by remaining quake frames.
extern const s16 quake_table[64];

// Set-up of the fighters at the start of a round (both records zeroed first)
// and its lighter forms; the side is 0 or 1.
void setup_base_and_other_data(void);
void set_base_data(PLW *wk, s16 ix);
void setup_any_data(void);
void set_base_data_tiny(PLW *wk);
void set_base_data_metamorphose(PLW *wk, s16 ix);
void setup_other_data(PLW *wk);
void set_player_shadow(PLW *wk);
// Round set-up without the entrance step.
void pli_0000(void);

// The stun and super-art records of a side: filled at match set-up, cleared
// at round start.
void set_kizetsu_status(s16 ix);
void clear_kizetsu_point(PLW *wk);
void set_super_arts_status(s16 ix);
void set_super_arts_status_dc(s16 ix);
// The side's extra options applied to a stock count (1..9) or a gauge length
// (64..128).
s16 remake_sa_store_max(s16 ix, s16 stocks);
s16 remake_sa_gauge_len(s16 ix, s16 len);
void clear_super_arts_point(PLW *wk);
// Zeroes the side's row of chain-cancel marks.
void clear_chainex_check(s16 ix);

// Non-zero while the combo on the side goes on.
s16 check_combo_end(s16 side);

// Win scenes: the pause step (stage 9's winner flag is the stage's, bg.h).
extern u8 win_pause_go;
// Life-gauge cycle counters.
extern u16 vital_inc_timer;
extern u16 vital_dec_timer;
// Ends the fighter-owned effects between rounds.
void erase_extra_plef_work(void);
// One frame of both fighters (and the bonus-stage forms).
void Player_control(void);
s8 Player_control_bonus(void);
s8 Player_control_bonus2(void);
void reqPlayerDraw(void);
// Camera centre plus and minus 192 into scrr and scrl.
void set_scrrrl(void);
// 1 when the fighter's resurrection art is available.
s32 check_sa_type_rebirth(PLW *wk);
// The standalone steps of the fight and settle phases.
s32 time_over_check(void);
s32 will_die(void);
// 1 when the fight's rules take no knock-out from the fighter of `side` on
// the frame its damage is taken: the no-death switches, training with
// knock-outs off, or its vitality option of no damage.
s32 knock_out_barred(s16 side);
void setup_settle_rno(s16 type);
s32 check_sa_resurrection(PLW *wk);
void check_damage_hosei_dageki(PLW *a, PLW *b);
void check_damage_hosei(void);
void settle_check(void);
void pli_0002(void);
// Round set-up pieces shared with the bonus stages: the round's flags, the
// parry counters by operator, and the trade rule of a frame in which both
// fighters hit each other.
void clear_round_flags(void);
void set_parry_counters(void);
void aiuchi_trade_rule(void);
void pli_1000(void);
// Down on the floor, and standing free (the settles' predicates).
s32 nekorobi_check(const PLW *wk);
s32 footwork_check(const PLW *wk);
void setup_razmu_wins(void);
// The per-fighter quake offset and drawing position.
void set_quake(PLW *wk);
void add_next_position(PLW *wk);
void store_player_after_image_data(void);
// The side that moves first this frame, and the move of both in order.
s16 first_mover(void);
void move_player_work(void);
void move_P1_move_P2(void);
void move_P2_move_P1(void);
// Phase routines and set-up and settle steps.
void plcnt_init(void);
void plcnt_move(void);
void plcnt_die(void);
void init_app_10000(void);
void init_app_20000(void);
void init_app_30000(void);
void settle_type_00000(void);
void settle_type_10000(void);
void settle_type_20000(void);
void settle_type_30000(void);
void settle_type_40000(void);
// Throw tests run this frame only when it is non-zero.
extern u8 ca_check_flag;
