// Controller vibration and screen quake: per side, two request channels run
// short scripts of motor settings; channel 0 drives the pad.
#pragma once
#include "types.h"

struct WORK;
struct PLW;

// One script step: `ix` above 0 runs the motors with pulpara[ix] for `timer`
// + 10 frames; 0 ends; -1 jumps to step `timer`; -2 skips the next step when
// the side's `vital` is below `timer`; -3 chains to request `timer`; any other
// negative stops the channel.
typedef struct PPWORK_SUB_SUB {
    s16 ix;
    s16 timer;
} PPWORK_SUB_SUB;
KS_SIZE(PPWORK_SUB_SUB, 4);

// One channel: rno[0] is its state (0 idle, 1 take the next step, 2 start the
// current step, 3 a step runs), rno[1] the request's routine number.
typedef struct PPWORK_SUB {
    u8 ppnew;
    u8 free;
    s16 data;
    s16 rno[4];
    s16 life;
    s16 exix;
    const PPWORK_SUB_SUB *padr;
} PPWORK_SUB;
KS_SIZE(PPWORK_SUB, 24);

typedef struct PPWORK {
    u8 ok_dev;
    u8 id;
    u8 opck;
    u8 psix;
    s16 vital;
    u8 inStop;
    u8 free;
    u32 port;
    u8 reserved_12[4];
    PPWORK_SUB p[2];
} PPWORK;
KS_SIZE(PPWORK, 64);

typedef struct PULREQ {
    s16 prio;
    s16 rno;
    u8 reserved_4[4];
    const PPWORK_SUB_SUB *adrs;
} PULREQ;
KS_SIZE(PULREQ, 16);

// Motor setting: only `unit` and `power` reach the motors.
typedef struct PULPARA {
    u8 unit;
    u8 flag;
    s8 power;
    u8 freq;
} PULPARA;
KS_SIZE(PULPARA, 4);

// Per side: the vibration work.
extern PPWORK ppwork[2];
// Per side and channel: the request running (0 none).
extern s16 vib_req[2][2];
// Set by the fighter frame on every battle frame: the motors may run.
extern u8 pulpul_scene;

// Requests by number and motor settings by index.
extern const PULREQ pulreq[51];
extern const PULPARA pulpara[54];
// Strength class of bits 1..4 of an attack's kind_of_waza.
extern const s8 dokidoki_ix_change_table[18];
// Requests by strength class (entries 6 and 7 are never chosen by the hooks).
extern const s16 pp_hit_shock[8];
extern const s16 pp_guard_shock[8];
extern const s16 pp_dm_shock[8];
// Request by quake strength / 3.
extern const u16 comm_quay_pulpul[11];

// Both sides' vibration off and reset; one side; one side's life value only.
void init_pulpul_work(void);
void init_pulpul_work2(s16 ix);
void init_pulpul_round2(s16 ix);
// Starts request ix on side id; starts a given request record.
void pulpul_request(s16 id, s16 ix);
void pulpul_req_copy(s16 id, const PULREQ *adr);
void pp_vib_on(s16 id, const PULREQ *adr);
// Restarts each selected side's channel-0 request (after a pause).
void pulpul_request_again(void);
// Stops both sides; one side.
void pulpul_stop(void);
void pulpul_stop2(s16 ix);
// When set, sides played by the CPU do not vibrate.
void pp_operator_check_flag(u8 fl);
// 1 when host pad `port` reports a vibration-capable device.
s32 chkVibUnit(s32 port);
// Once a frame: both sides' channel 0; one side.
void move_pulpul_work(void);
void move_pulpul(PPWORK *wk);
// Sets a side's motors from one motor setting (the middle arguments are unused).
void pulpul_pdVibMxStart(PPWORK *wk, s32 unused1, s32 unused2, const PULPARA *param);
void vibParamTrans(s16 id, const PULPARA *prm);

// Event hooks of the fighter engine.
void pp_pulpara_hit(struct WORK *wk);
void pp_pulpara_guard(struct WORK *wk);
void pp_pulpara_remake_dm_all(struct WORK *wk);
void pp_pulpara_blocking(struct WORK *wk);
void pp_pulpara_catch(struct WORK *wk);
void pp_pulpara_caught(struct WORK *wk);
void pp_pulpara_zemravsatsu(struct WORK *wk);
void pp_pulpara_remake_at_init(struct WORK *wk);
void pp_pulpara_remake_at_init2(struct WORK *wk);
void pp_pulpara_remake_at_hit(struct WORK *wk);
void pp_pulpara_remake_at(struct WORK *wk);
void pp_pulpara_remake_nm_move(struct WORK *wk);
// Class of a kind_of_waza: 6 for bit 0x20, 7 for bit 0x40, else by bits 1..4.
s16 pp_conv_kow(s16 num);
// A screen quake of strength ix on both sides.
void pp_screen_quake(s16 ix);
