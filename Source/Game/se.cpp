// The game's sound-effect calls. A sound owned by player p is requested as its
// code + p x 768, which lands player 1's fighter sounds on the other side's
// bank slot; every call pans by the object's x against the camera centre.
#include "se.h"

#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "OPENING.h"
#include "appear.h"
#include "bg.h"
#include "bgm.h"
#include "host/ks_system.h"
#include "sel_pl.h"
#include "sound.h"

// Object sounds pass through request_for, which drops code 0, works out the pan and the player's
// bank, and calls SsRequestPan. The callers above it decide whose bank is used, whether the code
// is swapped for the car bonus stage or a knocked-out target, and when to stay silent. Finish_SE
// picks its sound from Last_Called_SE, so it depends on what was requested before it. Music and
// unpanned effects go straight to the sound driver.
const s16 SE_Shock_Data[7] = {285, 286, 287, 288, 289, 305, 306};
// Row 0 is matched against the last called sound and the same column of row 1 replaces it: 305
// gives 292, while 272 stays 272.
const s16 Finish_SE_Data[2][7] = {
    {305, 306, 285, 286, 287, 288, 272},
    {292, 293, 290, 291, 287, 288, 272},
};
// Base codes indexed by stage, so stage must be 0 to 21; Stage_BGM adds a round offset of 0 to 2.
const u16 BGM_Stage_Data[22] = {46, 1, 13, 34, 31, 4, 7, 16, 25, 28, 34,
                                1,  28, 43, 22, 10, 19, 40, 4, 37, 61, 62};
const s16 bgm_selectorDC[8] = {0, 1, 2, 1, 2, 1, 2, 1};
const s16 bgm_selectorAC[8] = {0, 1, 0, 1, 0, 1, 0, 1};
const s16 *const bgm_selector[2] = {bgm_selectorDC, bgm_selectorAC};

enum { PLAYER_CODE_STEP = 768, CAR_BONUS_STAGE = 20, FIGHTER_WORK = 1 };

// Maps a 384-wide window around the camera centre to pans 16 to 111. An object at the centre has v
// = 192 and gets 192 / 4 + 16 = 64; beyond the edges the pan is held at 16 or 112.
static s16 pan_of(s16 x) {
    s16 centre = get_center_position();
    s32 v = x - centre + 192;
    if (v >= 0 && v <= 383) {
        return (s16)(v / 4 + 16);
    }
    return x < centre ? 16 : 112;
}

static s32 is_fighter(const WORK *wk) {
    return wk != nullptr && wk->work_id == FIGHTER_WORK;
}

// A fighter speaks for itself; any other object for its master.
static s32 owner_of(const WORK *wk) {
    if (is_fighter(wk)) {
        return wk->id;
    }
    // Anything that is not a fighter is read as a WORK_Other, so wk must be non-null and have that
    // layout.
    return ((const WORK_Other *)wk)->master_id;
}

static const WORK *target_of(const WORK *wk) {
    if (is_fighter(wk)) {
        return wk->target_adrs;
    }
    const WORK *master = ((const WORK_Other *)wk)->my_master;
    return master == nullptr ? nullptr : master->target_adrs;
}

// Vitality 0 does not count, only a negative value; a null or non-fighter target gives 0.
static s32 knocked_out(const WORK *target) {
    return is_fighter(target) && target->vital_new < 0;
}

// Code 0 is no sound, whoever owns it.
static void request_for(const WORK *wk, s32 code, s32 player) {
    if (code == 0) {
        return;
    }
    s32 pan = pan_of(wk->position_x);
    SsRequestPan(code + player * PLAYER_CODE_STEP, pan, pan, 0);
}

// The range test needs the code before the player offset is added, so callers swap first and let
// request_for add the bank.
u16 Check_Bonus_SE(u16 code) {
    if (Bonus_Game_Flag != 0 && Bonus_Type == CAR_BONUS_STAGE && code >= 256 && code <= 1023) {
        return Bonus_Voice_Data[code - 256];
    }
    return code;
}

void Call_Se(WORK *wk, u16 code) {
    request_for(wk, code, 0);
}

// Masters other than 0 and 1 have no player bank: master 2 would shift the code by 1536.
void Se_Myself(WORK *wk, u16 code) {
    if (!is_fighter(wk) && ((WORK_Other *)wk)->master_id > 1) {
        return;
    }
    request_for(wk, code, owner_of(wk));
}

void Se_Myself_Die(WORK *wk, u16 code) {
    if (is_fighter(wk) && wk->vital_new >= 0) {
        request_for(wk, code, wk->id);
    }
}

void Se_Let(WORK *wk, u16 code) {
    request_for(wk, Check_Bonus_SE(code), owner_of(wk));
}

void Se_Let_SP(WORK *wk, u16 code) {
    code = Check_Bonus_SE(code);
    // Tested after the bonus swap, so a swapped code of 331 or 314 is replaced too.
    if (knocked_out(target_of(wk))) {
        if (code == 331) {
            code = 344;
        } else if (code == 314) {
            code = 346;
        }
    }
    request_for(wk, code, owner_of(wk));
}

void Se_Term(WORK *wk, u16 code) {
    if (!is_fighter(wk)) {
        return;
    }
    // Not while falling at or below height 64.
    if (wk->mvxy.a[1].sp < 0 && wk->xyz[1].disp.pos <= 64) {
        return;
    }
    request_for(wk, code, wk->id);
}

static s32 keeps_shock_sound(s32 code) {
    for (s32 i = 0; i < 7; i++) {
        if (SE_Shock_Data[i] == code) {
            return 1;
        }
    }
    return 0;
}

// Against a knocked-out target 290 becomes 329, while the codes in SE_Shock_Data, such as 285,
// stay as they are.
void Se_Shock(WORK *wk, u16 code) {
    s32 c = Check_Bonus_SE(code);
    if (knocked_out(target_of(wk)) && !keeps_shock_sound(c)) {
        c += 39;
    }
    request_for(wk, c, owner_of(wk));
}

void Se_Dummy(WORK *wk, u16 code) {}

void Sound_SE(s16 code) {
    SsRequest(code);
}

void BGM_Request(s16 code) {
    SsRequest(code);
}

void BGM_Request_Code_Check(s16 code) {
    SsRequest_CC(code);
}

void BGM_Stop(void) {
    SsBgmOff();
}

void SE_All_Off(void) {
    spu_all_off();
}

static s32 finishing_index(s32 code) {
    for (s32 i = 0; i < 7; i++) {
        if (Finish_SE_Data[0][i] == code) {
            return i;
        }
    }
    return -1;
}

void Finish_SE(void) {
    s32 i = finishing_index((s16)Last_Called_SE);
    if (i < 0) {
        return;
    }
    const WORK *winner = &plw[Winner_id].wu;
    request_for(winner, Finish_SE_Data[1][i], winner->id);
}

// Same lookup as Finish_SE but plays nothing; -1 means the last sound has no finishing
// counterpart.
s16 Check_Finish_SE(void) {
    s32 i = finishing_index((s16)Last_Called_SE);
    return i < 0 ? -1 : Finish_SE_Data[1][i];
}

s16 Get_Position(PLW *wk) {
    return pan_of(wk->wu.position_x);
}

void Stage_BGM(u16 stage, u16 round) {
    s32 base = BGM_Stage_Data[stage];
    if (Mode_Type == 0 && Play_Type == 0 && Bonus_Game_Flag == 0 && My_char[COM_id] == 17) {
        base = 40;
    }
    // The offset repeats every eight rounds: stage 2 in round 9 uses entry 1, giving 13 + 1 = 14.
    // Code 46 arises only from stage 0 with offset 0.
    s32 code = bgm_selector[bgm_type_index(sys_w.bgm_type)][round & 7] + base;
    gSeqStatus = 0;
    // The boss entrance stood its music by: start it now.
    if (code == 46 && vosk_appear_check() == 0) {
        Go_BGM();
    } else {
        SsRequest(code);
    }
}
