// Fakes of the pause task, the fighters' frame and the random indexes of the
// battle: the recorded match links the real pause task and random numbers.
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

// The recorded match must leave these fakes out: the real pause task and random numbers bring
// their own definitions, and both together would not link.
decltype(Game_pause) Game_pause{};
decltype(Pause) Pause{};
decltype(Pause_Down) Pause_Down{};
decltype(Pause_ID) Pause_ID{};
// Nothing in these fakes advances the random indexes. They stay at zero, or where a test puts
// them, until the code under test moves them.
decltype(Random_ix16_bg) Random_ix16_bg{};
decltype(Random_ix16_com) Random_ix16_com{};
decltype(Random_ix16_ex) Random_ix16_ex{};
decltype(Random_ix16_ex_com) Random_ix16_ex_com{};
decltype(Random_ix32) Random_ix32{};
decltype(Random_ix32_com) Random_ix32_com{};
decltype(Random_ix32_ex) Random_ix32_ex{};
decltype(Random_ix32_ex_com) Random_ix32_ex_com{};

// The task pointer is ignored and not recorded, so the task's own state stays as the caller left
// it.
void Menu_Task(_TASK* a0) { fake_rec("Menu_Task"); }
// Records that the fighters' frame was due without running it, so no fighter moves between two
// calls.
void Player_control() { fake_rec("Player_control"); }
// The scripted answer is narrowed to sixteen bits before the caller sees it.
s16 Wait_Seek_Time() { fake_rec("Wait_Seek_Time"); return (s16)fake_answer("Wait_Seek_Time"); }

// Zeroes the pause flags and the eight random indexes together, so a test starts unpaused with
// each index at its first position.
void modes_fakes_reset_pause(void) {
    zero_global(Game_pause);
    zero_global(Pause);
    zero_global(Pause_Down);
    zero_global(Pause_ID);
    zero_global(Random_ix16_bg);
    zero_global(Random_ix16_com);
    zero_global(Random_ix16_ex);
    zero_global(Random_ix16_ex_com);
    zero_global(Random_ix32);
    zero_global(Random_ix32_com);
    zero_global(Random_ix32_ex);
    zero_global(Random_ix32_ex_com);
}
