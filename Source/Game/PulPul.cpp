// Controller vibration: requests start scripts on a side's channels; once a
// frame channel 0 of each side steps its script and sets the pad's motors.
#include "PulPul.h"

#include <string.h>

#include "Game.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "VelSDK/common/flPAD.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "ldreq.h"
#include "menu.h"

// Plays vibration scripts for two sides. pulpul_request notes the request number in vib_req and
// arms a channel through pp_vib_on; move_pulpul then checks the pad and lets pp_take_step pass
// motor settings to pulpul_pdVibMxStart, which decides whether they reach the pad. A request is
// armed only while ok_dev is set, and move_pulpul sets it, so a request made straight after an
// init or a stop does not start. The init must come first because it stores the id from which a
// side finds its port.
PPWORK ppwork[2];
s16 vib_req[2][2];
u8 pulpul_scene;

// The host port of a side's player, -1 when the side has none. Both sides
// once went to pad 0 (the keyboard here, which has no motors).
static s32 pp_side_port(const PPWORK *wk) {
    s32 port = mpp_w.xb_player_port[wk->id & 1];
    return (port >= 0 && port <= 3) ? port : -1;
}

s32 chkVibUnit(s32 port) {
    if (port < 0 || port > 3) {
        return 0;
    }
    const FLPAD *pad = &flpad_adr[0][port];
    return (pad->kind & 0x7fff) && pad->conn.xbox.handle;
}

static void pp_clear_channel(PPWORK_SUB *ch) { memset(ch, 0, sizeof *ch); }

void init_pulpul_work2(s16 ix) {
    PPWORK *wk = &ppwork[ix & 1];
    // Sends nothing to the motors; with ok_dev at 0 the next move_pulpul detects the pad afresh.
    wk->ok_dev = 0;
    wk->id = (u8)(ix & 1);
    wk->vital = 160;
    pp_clear_channel(&wk->p[0]);
    vib_req[ix & 1][0] = vib_req[ix & 1][1] = 0;
}

void init_pulpul_work(void) {
    init_pulpul_work2(0);
    init_pulpul_work2(1);
}

void init_pulpul_round2(s16 ix) { ppwork[ix & 1].vital = 160; }

void pp_vib_on(s16 id, const PULREQ *adr) {
    PPWORK *wk = &ppwork[id & 1];
    s16 c = adr->prio & 1;
    PPWORK_SUB *ch = &wk->p[c];
    ch->ppnew = wk->ok_dev;
    // Drops whatever script the channel was running; on channel 0 the next move_pulpul starts the
    // new one from step 0.
    ch->rno[0] = 0;
    ch->rno[1] = adr->rno;
    ch->padr = adr->adrs;
}

void pulpul_req_copy(s16 id, const PULREQ *adr) { pp_vib_on(id, adr); }

void pulpul_request(s16 id, s16 ix) {
    // Number 0 means no request, so pulpul_request_again can pass an empty vib_req entry here
    // without effect.
    if (id < 0 || id > 1 || ix <= 0 || ix > 50 || vib_sel[id] == 0) {
        return;
    }
    vib_req[id][pulreq[ix].prio & 1] = ix;
    pp_vib_on(id, &pulreq[ix]);
}

void pulpul_request_again(void) {
    for (s16 s = 0; s < 2; s++) {
        if (vib_sel[s]) {
            pulpul_request(s, vib_req[s][0]);
        }
    }
}

void pp_operator_check_flag(u8 fl) { ppwork[0].opck = ppwork[1].opck = fl; }

static s32 pp_output_allowed(const PPWORK *wk) {
    // Menus and test mode come first, so they bypass the vibration option, the CPU check and
    // pulpul_scene.
    if (Check_Menu_Task() || test_flag) {
        return 1;
    }
    if (save_w[Present_Mode].Pad_Infor[wk->id & 1].Vibration == 0) {
        return 0;
    }
    if (wk->opck && plw[wk->id & 1].wu.operator_ == 0) {
        return 0;
    }
    return pulpul_scene != 0;
}

void pulpul_pdVibMxStart(PPWORK *wk, s32 unused1, s32 unused2, const PULPARA *param) {
    (void)unused1;
    (void)unused2;
    s32 port = pp_side_port(wk);
    if (port < 0 || !pp_output_allowed(wk)) {
        return;
    }
    if (param->power && param->unit) {
        // Power 1 gives strength 2 and power 6 gives 7; power 7 would give 8 and is capped, so 6
        // and 7 feel the same.
        s32 strength = param->power + 1;
        xb_PADSetVibration(port, strength < 7 ? strength : 7, 240);
    } else {
        xb_PADSetVibration(port, 0, 0);
    }
}

void vibParamTrans(s16 id, const PULPARA *prm) { pulpul_pdVibMxStart(&ppwork[id & 1], 0, 0, prm); }

// Setting 1 has power 0, so this takes the branch that sends strength 0.
static void pp_idle(PPWORK *wk) { pulpul_pdVibMxStart(wk, 0, 0, &pulpara[1]); }

void pulpul_stop2(s16 ix) {
    PPWORK *wk = &ppwork[ix & 1];
    if (wk->ok_dev) {
        pp_idle(wk);
        wk->inStop = 4;
    }
    // vib_req is kept, so pulpul_request_again can restart the script once a move_pulpul has set
    // ok_dev again.
    wk->ok_dev = 0;
    pp_clear_channel(&wk->p[0]);
    waitVsyncDummy();
}

void pulpul_stop(void) {
    pulpul_stop2(0);
    pulpul_stop2(1);
}

// Takes step k of channel 0 and follows jumps and branches in the same frame.
static void pp_take_step(PPWORK *wk, s16 k) {
    PPWORK_SUB *ch = &wk->p[0];
    // Each pass must lead towards a motor step or an ending; a script whose jumps only reach other
    // jumps would never leave this loop.
    for (;;) {
        ch->exix = k;
        const PPWORK_SUB_SUB *step = &ch->padr[k];
        if (step->ix > 0) {
            pulpul_pdVibMxStart(wk, 0, 0, &pulpara[step->ix]);
            ch->rno[0] = 3;
            // With timer 0, life starts at 9, the tenth countdown makes it -1, and the frame after
            // that takes the next step.
            ch->life = step->timer + 9;
            return;
        }
        switch (step->ix) {
        case 0:
            ch->rno[0] = 0;
            // Forgets the finished request, so pulpul_request_again does not replay it.
            vib_req[wk->id & 1][0] = 0;
            pp_idle(wk);
            return;
        case -1:
            k = step->timer;
            break;
        case -2:
            k = (wk->vital < step->timer) ? k + 2 : k + 1;
            break;
        case -3:
            ch->rno[0] = 0;
            // This only arms the new script; state 0 picks it up on the next frame.
            pulpul_request(wk->id & 1, step->timer);
            return;
        default:
            ch->rno[0] = 0;
            return;
        }
    }
}

void move_pulpul(PPWORK *wk) {
    s32 present = chkVibUnit(pp_side_port(wk));
    if (present && wk->ok_dev == 0) {
        wk->ok_dev = 1;
        // A newly found pad starts idle, so a script cut off when the pad was lost does not resume
        // halfway.
        for (s32 c = 0; c < 2; c++) {
            wk->p[c].ppnew = 0;
            wk->p[c].rno[0] = 0;
        }
    } else if (!present && wk->ok_dev) {
        wk->ok_dev = 0;
        pp_idle(wk);
    }
    if (wk->ok_dev == 0) {
        return;
    }
    PPWORK_SUB *ch = &wk->p[0];
    switch (ch->rno[0]) {
    case 0:
        if (ch->ppnew && ch->padr) {
            ch->ppnew = 0;
            pp_take_step(wk, 0);
        }
        break;
    case 1:
        pp_take_step(wk, ch->exix + 1);
        break;
    case 2:
        pp_take_step(wk, ch->exix);
        break;
    case 3:
        if (--ch->life < 0) {
            ch->rno[0] = 1;
        }
        break;
    }
}

void move_pulpul_work(void) {
    move_pulpul(&ppwork[0]);
    move_pulpul(&ppwork[1]);
}

s16 pp_conv_kow(s16 num) {
    // Bit 0x20 wins when both are set. Without either, 0x0A gives index 5 and class 3.
    if (num & 0x20) {
        return 6;
    }
    if (num & 0x40) {
        return 7;
    }
    return dokidoki_ix_change_table[(num >> 1) & 0xf];
}

// Work with another id yields -1, which keeps it from being used as a side index.
static s16 pp_side(const WORK *wk) { return (wk->id == 0 || wk->id == 1) ? wk->id : -1; }

// Ignores bits 0x20 and 0x40, so the class stays within 0 to 5; 0x10 gives index 8, class 4, and a
// hit then requests 37.
static s16 pp_class(u8 kow) { return dokidoki_ix_change_table[(kow >> 1) & 0xf]; }

static void pp_side_request(const WORK *wk, s16 req) {
    s16 s = pp_side(wk);
    if (s >= 0) {
        pulpul_request(s, req);
    }
}

void pp_pulpara_hit(WORK *wk) { pp_side_request(wk, pp_hit_shock[pp_class(wk->kind_of_waza)]); }
void pp_pulpara_guard(WORK *wk) { pp_side_request(wk, pp_guard_shock[pp_class(wk->dm_kind_of_waza)]); }
void pp_pulpara_remake_dm_all(WORK *wk) { pp_side_request(wk, pp_dm_shock[pp_class(wk->dm_kind_of_waza)]); }

void pp_pulpara_blocking(WORK *wk) {
    s16 s = pp_side(wk);
    if (s < 0) {
        return;
    }
    pulpul_request(s, 32);
    if (wk->dm_work_id == 1) {
        pulpul_request(s ^ 1, 33);
    }
}

void pp_pulpara_catch(WORK *wk) { pp_side_request(wk, 34); }
void pp_pulpara_caught(WORK *wk) { pp_side_request(wk, 35); }

void pp_pulpara_zemravsatsu(WORK *wk) {
    s16 s = pp_side(wk);
    if (s >= 0) {
        pulpul_request(s, 46);
        pulpul_request(s ^ 1, 47);
    }
}

void pp_pulpara_remake_at_init(WORK *wk) { (void)wk; }
void pp_pulpara_remake_at_init2(WORK *wk) { (void)wk; }
void pp_pulpara_remake_at_hit(WORK *wk) { (void)wk; }
void pp_pulpara_remake_at(WORK *wk) { (void)wk; }
void pp_pulpara_remake_nm_move(WORK *wk) { (void)wk; }

void pp_screen_quake(s16 ix) {
    // Strengths come from animation and effect data; a negative one counts as 0.
    s16 req = (ix > 32) ? 44 : comm_quay_pulpul[(ix < 0 ? 0 : ix) / 3];
    pulpul_request(0, req);
    pulpul_request(1, req);
}
