// Fakes of the arcade ladder, the scenes and screens between fights and the
// calls the arcade road scripts itself: the modes tests and the recorded
// match link them, the road links the real modules.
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

// Each definition takes its type from the header's own declaration through decltype, so a type
// changed there is followed here without an edit, and the empty braces start the value at zero.
// Giving the storage here lets the code under test link without the modules that own these names.
// Linking such a module beside this one would define the same name twice.
decltype(Break_Com) Break_Com{};
decltype(COM_id) COM_id{};
decltype(Completion_Bonus) Completion_Bonus{};
decltype(EM_History) EM_History{};
decltype(Final_Result_id) Final_Result_id{};
decltype(Introduce_Boss) Introduce_Boss{};
decltype(Introduce_Break_Into) Introduce_Break_Into{};
decltype(Last_My_char) Last_My_char{};
decltype(Last_Selected_EM) Last_Selected_EM{};
decltype(My_char) My_char{};
decltype(Player_Color) Player_Color{};
decltype(Player_id) Player_id{};
decltype(Sel_EM_Complete) Sel_EM_Complete{};
decltype(Select_Timer) Select_Timer{};
decltype(Stage_Continue) Stage_Continue{};
decltype(Super_Arts) Super_Arts{};
decltype(Unit_Of_Timer) Unit_Of_Timer{};
decltype(Used_char) Used_char{};
decltype(VS_Index) VS_Index{};
decltype(WGJ_Score) WGJ_Score{};
decltype(WGJ_Target) WGJ_Target{};
decltype(WGJ_Win) WGJ_Win{};

// A fake with a result first records its call, then returns the answer scripted under its own
// name. The test thus steers the branch its caller takes, and the record shows the call even when
// the answer makes the caller wait and ask again.
s32 After_Bonus() { fake_rec("After_Bonus"); return (s32)fake_answer("After_Bonus"); }
s32 Check_Bonus_Stage() { fake_rec("Check_Bonus_Stage"); return (s32)fake_answer("Check_Bonus_Stage"); }
// The argument goes into the record but not into the answer's key: a call with 5 records
// "Check_LDREQ_Queue_BG 5" and asks for "Check_LDREQ_Queue_BG". One script therefore serves
// whichever number is asked for.
s32 Check_LDREQ_Queue_BG(short a0) { fake_rec("Check_LDREQ_Queue_BG %d", (int)a0); return (s32)fake_answer("Check_LDREQ_Queue_BG"); }
s32 Check_LDREQ_Queue_Player(short a0) { fake_rec("Check_LDREQ_Queue_Player %d", (int)a0); return (s32)fake_answer("Check_LDREQ_Queue_Player"); }
s32 Continue_Scene() { fake_rec("Continue_Scene"); return (s32)fake_answer("Continue_Scene"); }
// The answer is narrowed to eight bits, so a script has to stay within -128 to 127; 256 would come
// back as 0.
s8 Ending_main(short a0) { fake_rec("Ending_main %d", (int)a0); return (s8)fake_answer("Ending_main"); }
s32 FadeOut(unsigned char a0, unsigned char a1, unsigned char a2) { fake_rec("FadeOut %d %d %d", (int)a0, (int)a1, (int)a2); return (s32)fake_answer("FadeOut"); }
s32 Game_Over() { fake_rec("Game_Over"); return (s32)fake_answer("Game_Over"); }
s32 Loser_Scene() { fake_rec("Loser_Scene"); return (s32)fake_answer("Loser_Scene"); }
// A void fake has no answer to give, so the record is its whole effect and no texture work is
// done.
void Make_texcash_of_list(short a0) { fake_rec("Make_texcash_of_list %d", (int)a0); }
s32 Next_CPU() { fake_rec("Next_CPU"); return (s32)fake_answer("Next_CPU"); }
s32 Next_VREM() { fake_rec("Next_VREM"); return (s32)fake_answer("Next_VREM"); }
void Purge_mmtm_area(short a0) { fake_rec("Purge_mmtm_area %d", (int)a0); }
s32 Select_Player() { fake_rec("Select_Player"); return (s32)fake_answer("Select_Player"); }
void Setup_Face_ID() { fake_rec("Setup_Face_ID"); }
void Sound_SE(short a0) { fake_rec("Sound_SE %d", (int)a0); }
void SsBgmFadeOut(int a0) { fake_rec("SsBgmFadeOut %d", (int)a0); }
s32 Winner_Scene() { fake_rec("Winner_Scene"); return (s32)fake_answer("Winner_Scene"); }
// No object is created. rank_fakes.cpp and select_fakes.cpp define this function too, so neither
// can be linked into one program with this one.
s32 effect_58_init(short a0, short a1, short a2) { fake_rec("effect_58_init %d %d %d", (int)a0, (int)a1, (int)a2); return (s32)fake_answer("effect_58_init"); }
void effect_work_quick_init() { fake_rec("effect_work_quick_init"); }
void pulpul_stop() { fake_rec("pulpul_stop"); }

// Run this before a test so that values left by the one before cannot steer it. It touches globals
// alone: recorded calls and scripted answers have to be cleared separately. The order of the lines
// does not matter, as no value depends on another.
void modes_fakes_reset_ladder(void) {
    zero_global(Break_Com);
    zero_global(COM_id);
    zero_global(Completion_Bonus);
    zero_global(EM_History);
    zero_global(Final_Result_id);
    zero_global(Introduce_Boss);
    zero_global(Last_My_char);
    zero_global(Last_Selected_EM);
    zero_global(My_char);
    zero_global(Player_Color);
    zero_global(Player_id);
    zero_global(Sel_EM_Complete);
    zero_global(Select_Timer);
    zero_global(Super_Arts);
    zero_global(Unit_Of_Timer);
    zero_global(VS_Index);
    zero_global(WGJ_Score);
    zero_global(WGJ_Target);
    zero_global(WGJ_Win);
}
