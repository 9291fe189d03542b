// Fakes of what the real pause task, random numbers and sync hash of the
// recorded match call.
#include "modes_fakes.h"
#include "emberfall.h"
#include "RANKING.h"
#include "n_input.h"
#include "Grade.h"
#include "count.h"
#include "VITAL.h"
#include "stun.h"
#include "Flash_LP.h"
#include "TATE00.h"
#include "effb8.h"
#include "eff35.h"
#include "eff58.h"
#include "effa2.h"
#include "effj2.h"
#include "OBJPOS.h"
#include "appear.h"
#include "host/ks_input.h"
#include "host/ks_shim.h"
#include "host/ks_system.h"
#include "host/store/ks_save.h"
#include "PAUSE.h"
#include "RESET.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "color_ram.h"
#include "seqs.h"
#include "texcash.h"
#include "sound.h"
#include "se.h"
#include "njdp2d.h"
#include "CPU.h"
#include "host/ks_frame.h"

// Storage for globals that the real modules of the recorded match expect from their neighbours. A
// name added here also needs a line in modes_fakes_reset_match, or its value would carry over from
// one run into the next.
decltype(Break_Into_CPU) Break_Into_CPU{};
decltype(CC_Value) CC_Value{};
decltype(CPU_Rec) CPU_Rec{};
decltype(Decide_ID) Decide_ID{};
decltype(Interface_Type) Interface_Type{};
decltype(PLsw) PLsw{};
decltype(PrioBase) PrioBase{};
decltype(_add_arts_gauge) _add_arts_gauge{};
decltype(atsagct) atsagct{};
decltype(ks_port_frame) ks_port_frame{};
decltype(pcon_dp_flag) pcon_dp_flag{};
decltype(sa_gauge_flash) sa_gauge_flash{};
decltype(sound_effect_request) sound_effect_request{};

void SE_selected() { fake_rec("SE_selected"); }
// The text is recorded through %s, so a3 has to be a valid string ending in a zero byte. The three
// numbers before it are widened to int first, which keeps their unsigned values.
void SSPutStr2(unsigned short a0, unsigned short a1, unsigned char a2, const char * a3) { fake_rec("SSPutStr2 %d %d %d %s", (int)a0, (int)a1, (int)a2, a3); }
// The WORK pointer is left out of the record, since an address can differ between runs and would
// spoil a comparison of texts. A test therefore cannot tell from the record which WORK was passed.
s16 cal_move_dir_forecast(WORK* a0, short a1) { fake_rec("cal_move_dir_forecast %d", (int)a1); return (s16)fake_answer("cal_move_dir_forecast"); }
s32 effect_66_init(short a0, short a1, short a2, short a3, short a4, short a5, short a6) { fake_rec("effect_66_init %d %d %d %d %d %d %d", (int)a0, (int)a1, (int)a2, (int)a3, (int)a4, (int)a5, (int)a6); return (s32)fake_answer("effect_66_init"); }
void pulpul_request_again() { fake_rec("pulpul_request_again"); }
void setup_butt_own_data(WORK* a0) { fake_rec("setup_butt_own_data"); }
void spu_all_off() { fake_rec("spu_all_off"); }
void xb_PrintSetColor(int a0, int a1) { fake_rec("xb_PrintSetColor %d %d", (int)a0, (int)a1); }
void xb_PrintSetPos(int a0, int a1) { fake_rec("xb_PrintSetPos %d %d", (int)a0, (int)a1); }
// %g drops trailing zeros and keeps six significant digits: 1.0 is recorded as "1" and 1.5 as
// "1.5". Expected texts have to be written in that form.
void xb_PrintSetScale(float a0) { fake_rec("xb_PrintSetScale %g", (double)a0); }
// The format string is recorded as it stands and the further arguments are never read: a call with
// "%d" and 3 gives "xb_PrintString %d". Passing a0 as an argument of %s keeps its own percent
// signs from being interpreted.
int32_t xb_PrintString(const char * a0, ...) { fake_rec("xb_PrintString %s", a0); return (int32_t)fake_answer("xb_PrintString"); }

// Clears the thirteen globals defined above and nothing else, so a test calls it together with the
// resets of the other fakes it links.
void modes_fakes_reset_match(void) {
    zero_global(Break_Into_CPU);
    zero_global(CC_Value);
    zero_global(CPU_Rec);
    zero_global(Decide_ID);
    zero_global(Interface_Type);
    zero_global(PLsw);
    zero_global(PrioBase);
    zero_global(_add_arts_gauge);
    zero_global(atsagct);
    zero_global(ks_port_frame);
    zero_global(pcon_dp_flag);
    zero_global(sa_gauge_flash);
    zero_global(sound_effect_request);
}
