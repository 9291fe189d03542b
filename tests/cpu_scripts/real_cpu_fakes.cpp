// The fighter engine around the real CPU control: command lists, stage edges,
// projectile slots, the win count and round clock, and recording stand-ins of
// the own-initiative, follow-up and anti-projectile scripts (they log the
// script they were asked to run). Everything else of the CPU is the real code.
#include "real_cpu_fakes.h"

#include <string.h>

#include "CMD_MAIN.h"
#include "Com_Sub.h"
#include "EFFECT.h"
#include "Next_CPU.h"
#include "PLS02.h"
#include "SysDir.h"
#include "bg.h"
#include "com_step.h"
#include "sel_pl.h"

std::vector<std::string> rc_scripts;
std::vector<std::string> rc_steps;
// A test sets this after rc_reset, which puts it back to null.
const CPU_STEP *rc_own_script;

s8 Player_id;
s8 Super_Arts[2];
u8 PL_Wins[2];
u8 Counter_hi;
u8 cmd_sel[2];
s16 Max_vitality;
BG bg_w;

// Logs before running anything, so the entry shows the mode and script number as they were on
// entry, even if the step changes them.
static void rc_script(const char *name, PLW *wk) {
    s16 id = wk->wu.id;
    rc_scripts.push_back(std::string(name) + "(" + std::to_string(CP_No[id][0]) + "," +
                         std::to_string(Pattern_Index[id]) + ")");
    // Runs the step on each call while the step index is still 0; once the index moves on, the
    // script only logs.
    if (rc_own_script && CP_Index[id][0] == 0) Com_Run_Step(wk, rc_own_script);
}
#define RC_SCRIPT(name) \
    void name(PLW *wk) { rc_script(#name, wk); }
RC_SCRIPT(Computer00) RC_SCRIPT(Computer01) RC_SCRIPT(Computer02) RC_SCRIPT(Computer03) RC_SCRIPT(Computer04)
RC_SCRIPT(Computer05) RC_SCRIPT(Computer06) RC_SCRIPT(Computer07) RC_SCRIPT(Computer08) RC_SCRIPT(Computer09)
RC_SCRIPT(Computer10) RC_SCRIPT(Computer11) RC_SCRIPT(Computer12) RC_SCRIPT(Computer13) RC_SCRIPT(Computer14)
RC_SCRIPT(Computer15) RC_SCRIPT(Computer16) RC_SCRIPT(Computer17) RC_SCRIPT(Computer18) RC_SCRIPT(Computer19)
RC_SCRIPT(Follow02)
RC_SCRIPT(Shell00) RC_SCRIPT(Shell01) RC_SCRIPT(Shell03) RC_SCRIPT(Shell04) RC_SCRIPT(Shell05)
RC_SCRIPT(Shell07) RC_SCRIPT(Shell11) RC_SCRIPT(Shell12) RC_SCRIPT(Shell13) RC_SCRIPT(Shell14)
void Decide_Follow_Menu(PLW *) {}

void dash_flag_clear(s16) {}
void hi_jump_flag_clear(s16) {}
// Only the low four bits choose the entry: 0x13 reads entry 3 and gives 10.
u16 get_meoshi_lever(u16 data) {
    static const u16 lever[16] = {0, 6, 2, 10, 4, 0, 8, 5, 1, 9, 0, 0, 4, 8, 4, 8};
    return lever[data & 15];
}
// Moves bits 8 to 10 down by one and keeps bits 4 to 6, dropping the rest: 0x770 becomes 0x3F0.
u16 get_meoshi_shot(u16 data) { return (u16)(((data >> 1) & 0x380) | (data & 0x70)); }
s16 get_nearing_range(s16, u16) { return 0; }
// Answers with the fighter's own x position, so an attack adds no reach.
s16 get_att_head_position(WORK *wk) { return wk->xyz[0].disp.pos; }
// No projectile is ever in flight.
s32 get_vs_shell_adrs(WORK *, s16, s16, WORK_Other **) { return 0; }

// Every command a light-punch press, the dashes forward twice.
static const s16 rc_cmd[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1, 0, 0, (s16)0x8004, 28, 0, 0, 0};
// Holds null pointers until rc_reset fills it.
static const s16 *rc_cmd_list[56];
const s16 dm_cmd_xx[16] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 28, 0, 0, 0};
// All twenty fighters share the one list, so filling it once serves each of them.
const s16 *const *const player_cmd[20] = {rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list,
                                          rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list,
                                          rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list,
                                          rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list};
const s16 *const *const player_CMD[20] = {rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list,
                                          rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list,
                                          rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list,
                                          rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list, rc_cmd_list};
// Unlike get_meoshi_shot this also keeps bits 0 to 3: 0x102 becomes 0x82. Bit 7 is lost.
u16 datacmd_conpanecmd(u16 dat) { return (u16)(((dat >> 1) & 0x380) | (dat & 0x7F)); }
// pow picks the entry of dadr, and its low four bits pick the result: an entry of 3 gives 0x70,
// and 12 to 15 give 0.
u16 renbanshot_conpaneshot(const s16 *dadr, s16 pow) {
    static const u16 conv[16] = {0x10, 0x20, 0x40, 0x70, 0x100, 0x200, 0x400, 0x700,
                                 0x110, 0x220, 0x440, 0x770, 0, 0, 0, 0};
    return conv[dadr[pow] & 0xF];
}

void rc_reset(s16 f0, s16 f1) {
    fx_reset(f0, f1);
    tt_clear();
    rc_scripts.clear();
    rc_steps.clear();
    // Cleared before the set-up frame, so that a step left by an earlier test cannot run in it.
    rc_own_script = nullptr;
    Player_id = 1;
    Super_Arts[0] = Super_Arts[1] = 0;
    PL_Wins[0] = PL_Wins[1] = 0;
    Counter_hi = 99;
    cmd_sel[0] = cmd_sel[1] = 0;
    Max_vitality = 160;
    for (const s16 *&l : rc_cmd_list) l = rc_cmd;
    memset(&bg_w, 0, sizeof bg_w);
    // Has to follow the memset, which would wipe the limits.
    bg_w.bgw[1].r_limit2 = 900;
    bg_w.bgw[1].l_limit2 = 100;
    // Equal old and current positions make side 1 stand still in the first frame.
    fx_plw[1].wu.old_pos[0] = fx_plw[1].wu.xyz[0].disp.pos;
    // The CPU's own set-up frame: areas, widths, counters.
    fx_frame();
    rc_scripts.clear();
}

// Call it after rc_reset, whose set-up frame runs the CPU. Mode 6 is the one the step log writes
// without a mode prefix.
void rc_start_reaction(u16 slot, u8 step) {
    CP_No[0][0] = 6;
    Pattern_Index[0] = slot;
    CP_Index[0][0] = step;
    Passive_Flag[0] = 1;
}
