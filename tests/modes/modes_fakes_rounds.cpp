// Fakes that only the modes tests take: the round management (the road and
// the recorded match script their own) and the table random index (real in
// both of them).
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

decltype(Random_ix16) Random_ix16{};

s32 Game_Management() { fake_rec("Game_Management"); return (s32)fake_answer("Game_Management"); }

void modes_fakes_reset_rounds(void) {
    zero_global(Random_ix16);
}
