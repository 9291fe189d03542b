// The bytes of every CPU global, for comparing states.
#include "cpu_state_bytes.h"

#include "CPU.h"

// Appends the raw bytes of each listed CPU global to one vector, in a fixed order. Every entry's
// size is fixed when the program is built, so two snapshots have the same length and can be
// compared with ==. The first differing byte leads back to its global by adding up the sizes of
// the entries before it. A global missing from the list can change without any comparison
// noticing.
std::vector<u8> fx_cpu_state_bytes(void) {
    std::vector<u8> out;
    auto add = [&out](const void *p, size_t n) {
        const u8 *b = (const u8 *)p;
        out.insert(out.end(), b, b + n);
    };
// Taking the name itself keeps an array whole, so sizeof covers all its elements: a 2 by 8 u16
// array adds 32 bytes. A pointer adds only its address, not what it points to.
#define FX_ADD(x) add(&(x), sizeof(x))
    FX_ADD(CPU_Rec); FX_ADD(CPU_Time_Lag); FX_ADD(CP_No); FX_ADD(CP_Index); FX_ADD(Pattern_Index);
    FX_ADD(Last_Pattern_Index); FX_ADD(Return_CP_No); FX_ADD(Return_CP_Index); FX_ADD(Return_Pattern_Index);
    FX_ADD(Disposal_Again); FX_ADD(Timer_00); FX_ADD(Timer_01); FX_ADD(Combo_Speed); FX_ADD(Term_No);
    FX_ADD(M_Lv); FX_ADD(Tech_Index); FX_ADD(Tech_Address); FX_ADD(Rapid_No); FX_ADD(Rapid_Index);
    FX_ADD(KARROW_No); FX_ADD(KARROW_Term); FX_ADD(Stock_Hit_Flag); FX_ADD(Lever_Buff); FX_ADD(Lever_LR);
    FX_ADD(Free_Lever); FX_ADD(Lever_Pool); FX_ADD(Lever_Squat); FX_ADD(Lever_Store); FX_ADD(Resume_Lever);
    FX_ADD(PL_Distance); FX_ADD(Area_Number); FX_ADD(Separate_Area); FX_ADD(Shell_Separate_Area);
    FX_ADD(Com_Width_Data); FX_ADD(Attack_Flag); FX_ADD(Attack_Counter); FX_ADD(Last_Attack_Counter);
    FX_ADD(Attack_Count_No0); FX_ADD(Type_of_Attack); FX_ADD(Attack_Count_Buff); FX_ADD(Attack_Count_Index);
    FX_ADD(Reset_Timer); FX_ADD(Lie_Flag); FX_ADD(VS_Tech); FX_ADD(Counter_Attack); FX_ADD(Passive_Flag);
    FX_ADD(Limited_Flag); FX_ADD(Pierce_Menu); FX_ADD(Jump_Pass_Timer); FX_ADD(Standing_Timer);
    FX_ADD(Standing_Master_Timer); FX_ADD(Squat_Timer); FX_ADD(Squat_Master_Timer); FX_ADD(Guard_Flag);
    FX_ADD(Guard_Type); FX_ADD(Guard_Counter); FX_ADD(Flip_Flag); FX_ADD(Flip_Counter); FX_ADD(Receive_Flag);
    FX_ADD(Shell_Address); FX_ADD(Shell_Ignore_Timer); FX_ADD(Before_Jump); FX_ADD(Before_Look);
    FX_ADD(Continue_Menu); FX_ADD(Last_Eftype); FX_ADD(Bullet_No); FX_ADD(Bullet_Counter); FX_ADD(Passive_Mode);
    FX_ADD(PASSIVE_X); FX_ADD(Weak_PL); FX_ADD(Lv); FX_ADD(Rnd); FX_ADD(bbbs_type); FX_ADD(Bonus_Stage_RNO);
    FX_ADD(Bonus_Stage_Tix);
#undef FX_ADD
    return out;
}
