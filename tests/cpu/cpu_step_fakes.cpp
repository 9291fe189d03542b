// Fakes of the step primitives' neighbours and the script harness.
#include "cpu_step_fakes.h"

#include <string.h>

#include "CMD_MAIN.h"
#include "Com_Sub.h"
#include "Next_CPU.h"
#include "PLS02.h"
#include "SysDir.h"
#include "EFFECT.h"
#include "bg.h"
#include "cpu_test_tables.h"
#include "sel_pl.h"

// Answers the step primitives' neighbours with values the test sets, logs many of the calls, and
// runs test-written scripts through Com_Run_Script. fx_step_reset installs run_script_mode as the
// mode hook and empties the script store, so a test registers scripts with fx_script after it and
// then plays frames with fx_run. fx_count reads the calls back from fx_calls.
fx_step_answers fx_ans;
s32 fx_jump_in_answer;
const char *fx_jump_in_only;
int fx_passive_calls;
s8 Player_id;
s8 Super_Arts[2];
WORK_Other *fx_shell_slot[2][8];
s16 fx_shell_owner[2][8];

// One pool holds the steps of all scripts; each script keeps only a start index and a count, which
// stay valid when the pool is reallocated.
static std::vector<CPU_STEP> s_steps;
static std::vector<CPU_SCRIPT> s_scripts;

static void log_call(const char *name, long arg) { fx_calls.push_back(std::string(name) + "(" + std::to_string(arg) + ")"); }

void dash_flag_clear(s16 pl_id) { log_call("dash_flag_clear", pl_id); }
void hi_jump_flag_clear(s16 pl_id) { log_call("hi_jump_flag_clear", pl_id); }
// A test of the whole CPU links the real reaction check, guard and triggers.
#ifndef FX_REAL_REACT
void VS_Jump_Guard(PLW *wk) { log_call("VS_Jump_Guard", wk->wu.id); }
void Next_Be_Flip(PLW *, s16 xx) { log_call("Next_Be_Flip", xx); }

s32 Check_Passive(PLW *wk) {
    // Counted before the comparison, so the first call is number 1, and both sides share the
    // count. With passive_fires_on {3}, calls 1 and 2 return 0 and call 3 sets the mode and
    // returns 1.
    fx_passive_calls++;
    log_call("Check_Passive", fx_passive_calls);
    for (int n : fx_ans.passive_fires_on) {
        if (n == fx_passive_calls) {
            CP_No[wk->wu.id][0] = fx_ans.passive_mode;
            return 1;
        }
    }
    return 0;
}
s32 Check_Blow_Off(PLW *wk, PLW *, s16 t) {
    log_call("Check_Blow_Off", t);
    return fx_ans.blow_off;
}
s32 Check_Diagonal_Shell(PLW *wk) {
    log_call("Check_Diagonal_Shell", wk->wu.id);
    return fx_ans.diagonal_shell;
}
void Check_Guard_Type(PLW *wk, PLW *) { log_call("Check_Guard_Type", wk->wu.id); }
#endif
u16 get_meoshi_lever(u16 data) {
    static const u16 lever[16] = {0, 6, 2, 10, 4, 0, 8, 5, 1, 9, 0, 0, 4, 8, 4, 8};
    return lever[data & 15];
}
// Bits 0x700 move down one place and 0x70 stays: 0x110 becomes 0x90.
u16 get_meoshi_shot(u16 data) { return (u16)(((data >> 1) & 0x380) | (data & 0x70)); }
s16 get_nearing_range(s16 pnum, u16 kos) {
    log_call("get_nearing_range", kos);
    return fx_ans.reach;
}

void fx_scripts_reset(void) {
    s_steps.clear();
    s_scripts.clear();
}

void fx_script(u16 number, const std::vector<CPU_STEP> &steps) {
    // Skipped numbers become scripts of no steps. Registering a number again redirects it to a new
    // run.
    if (s_scripts.size() <= number) s_scripts.resize(number + 1u, CPU_SCRIPT{0, 0, 0});
    // Steps of earlier scripts stay where they are: append a fresh run.
    std::vector<CPU_STEP> all = s_steps;
    // After a script of three steps, the next one starts at 3. The casts limit a script to 255
    // steps and its start to 65535.
    s_scripts[number] = CPU_SCRIPT{(u16)all.size(), (u8)steps.size(), 0};
    all.insert(all.end(), steps.begin(), steps.end());
    s_steps = all;
}

static void run_script_mode(PLW *wk, const char *mode) {
    // Any other mode does nothing, as the hook replaces the fake's own work.
    if (strcmp(mode, "Com_Active") != 0 && strcmp(mode, "Com_Passive") != 0) return;
    u16 n = Pattern_Index[wk->wu.id];
    static const CPU_SCRIPT empty = {0, 0, 0};
    // A number that was never registered runs an empty script instead of reading past the store.
    const CPU_SCRIPT *s = n < s_scripts.size() ? &s_scripts[n] : &empty;
    Com_Run_Script(wk, s, s_steps.data());
}

void fx_step_reset(u16 number, s16 f0, s16 f1) {
    // Must come first: it resets the fakes and the CPU state, and would wipe the hook, mode and
    // pattern set below.
    fx_reset(f0, f1);
    tt_clear();
    fx_ans = fx_step_answers{};
    fx_passive_calls = 0;
    fx_jump_in_answer = 0;
    fx_jump_in_only = nullptr;
    Player_id = 1;
    fx_scripts_reset();
    memset(fx_cmd_list, 0, sizeof fx_cmd_list);
    memset(fx_cmd_list_sel, 0, sizeof fx_cmd_list_sel);
    cmd_sel[0] = cmd_sel[1] = 0;
    memset(&bg_w, 0, sizeof bg_w);
    memset(fx_shell_slot, 0, sizeof fx_shell_slot);
    memset(fx_shell_owner, 0, sizeof fx_shell_owner);
    Super_Arts[0] = Super_Arts[1] = 0;
    bg_w.bgw[1].r_limit2 = 900;
    bg_w.bgw[1].l_limit2 = 100;
    fx_mode_hook = run_script_mode;
    CP_No[0][0] = 2;
    Pattern_Index[0] = number;
    Separate_Area[0][0] = 50;
    Separate_Area[0][1] = 100;
    Separate_Area[0][2] = 200;
}

std::vector<u16> fx_run(int n) {
    std::vector<u16> out;
    for (int i = 0; i < n; i++) {
        fx_frame();
        out.push_back(fx_words.back()[0]);
    }
    return out;
}

int fx_count(const char *name) {
    int n = 0;
    size_t len = strlen(name);
    // The name must be followed at once by the bracket, so "Check" does not count
    // "Check_Passive(1)".
    for (const std::string &c : fx_calls) n += c.compare(0, len, name) == 0 && c.size() > len && c[len] == '(';
    return n;
}

// ---- Command lists, stage edges ------------------------------------------

u8 cmd_sel[2];
s16 Max_vitality;
BG bg_w;
const s16 dm_cmd_xx[16] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 28, 0, 0, 0};
const s16 *fx_cmd_list[56];
const s16 *fx_cmd_list_sel[56];
const s16 *const *const player_cmd[20] = {fx_cmd_list, fx_cmd_list, fx_cmd_list, fx_cmd_list, fx_cmd_list,
                                          fx_cmd_list, fx_cmd_list, fx_cmd_list, fx_cmd_list, fx_cmd_list,
                                          fx_cmd_list, fx_cmd_list, fx_cmd_list, fx_cmd_list, fx_cmd_list,
                                          fx_cmd_list, fx_cmd_list, fx_cmd_list, fx_cmd_list, fx_cmd_list};
const s16 *const *const player_CMD[20] = {
    fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel,
    fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel,
    fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel,
    fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel, fx_cmd_list_sel};

// Unlike get_meoshi_shot this keeps the low four bits too: 0x101 becomes 0x81. Bit 0x80 of the
// input is dropped.
u16 datacmd_conpanecmd(u16 dat) { return (u16)(((dat >> 1) & 0x380) | (dat & 0x7F)); }
u16 renbanshot_conpaneshot(const s16 *dadr, s16 pow) {
    static const u16 conv[16] = {0x10, 0x20, 0x40, 0x70, 0x100, 0x200, 0x400, 0x700,
                                 0x110, 0x220, 0x440, 0x770, 0, 0, 0, 0};
    // Only the low four bits of the entry choose: 9 gives 0x220, and 12 to 15 give 0.
    return conv[dadr[pow] & 0xF];
}

// ---- Opponent move tests and the attack front ----------------------------

#ifndef FX_REAL_REACT
static s32 jump_in(const char *name, s16 tech) {
    log_call(name, tech);
    // The call is already logged here, so a test filtered out by name still shows in fx_calls.
    if (fx_jump_in_only != nullptr && strcmp(name, fx_jump_in_only) != 0) return 0;
    return fx_jump_in_answer;
}
s32 Check_F_Ostra_Lun(PLW *, PLW *, s16 xx) { return jump_in("Check_F_Ostra_Lun", xx); }
s32 Check_Special_Technique(PLW *, PLW *, s16, s16, s16 tech, s16, s16) { return jump_in("Check_Special_Technique", tech); }
s32 Check_Limited_Jump_Attack(PLW *, PLW *, s16, s16 kind) { return jump_in("Check_Limited_Jump_Attack", kind); }
s32 Check_VS_Squat(PLW *, PLW *, s16, s16, s16) { return jump_in("Check_VS_Squat", 0); }
#endif
s16 get_att_head_position(WORK *wk) { return wk->xyz[0].disp.pos; }
#ifndef FX_REAL_REACT
s32 Check_Attack_Direction(PLW *, PLW *) { return fx_ans.moving_away; }
#else
// The fighter engine's win count and the round clock that the defence reads.
u8 PL_Wins[2];
u8 Counter_hi;
#endif
s32 get_vs_shell_adrs(WORK *wk, s16 id, s16 pos, WORK_Other **out) {
    int side = wk->id & 1;
    // A position outside 0 to 7 or an empty slot returns 0 and leaves *out untouched. A filled
    // slot sets *out even when its owner is not id; only the return value tells the two apart.
    if (pos < 0 || pos > 7 || fx_shell_slot[side][pos] == nullptr) return 0;
    *out = fx_shell_slot[side][pos];
    return fx_shell_owner[side][pos] == id;
}
