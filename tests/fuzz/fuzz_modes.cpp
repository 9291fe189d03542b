// Option, direction and replay records as the saves store, a replay slot or
// the network peer hand them over: every routine that reads them runs, and a
// replay plays back until its inputs run out.
#include <string.h>

#include "Game.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "sel_pl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    size_t at = 0;
    auto take = [&](void *to, size_t n) {
        memset(to, 0, n);
        size_t k = size - at < n ? size - at : n;
        memcpy(to, data + at, k);
        at += k;
    };
    Game_Data_Init();
    take(&save_w[1], sizeof save_w[1]);
    take(&system_dir[1], sizeof system_dir[1]);
    u8 head[8];
    take(head, sizeof head);
    Present_Mode = head[0] % 6;
    Mode_Type = head[1] % 6;
    Demo_Flag = 1;
    Direction_Working[Present_Mode] = head[2] & 1;
    My_char[0] = head[3];
    My_char[1] = head[4];
    Country = (u8)(1 + head[5] % 4);
    p1sw_0 = (u16)(head[6] << 8 | head[7]);
    p2sw_0 = (u16)~p1sw_0;
    Copy_Save_w();
    Save_Game_Data();
    Copy_Check_w();
    Check_Change_Contents();
    Check_Extra_Setting();
    Check_SysDir_Page();
    Convert_User_Setting(0);
    Convert_User_Setting(1);
    Setup_Limit_Time();
    init_omop();
    take(&Replay_w, sizeof Replay_w);
    take(&Rep_Game_Infor[10], sizeof Rep_Game_Infor[10]);
    plw[0].wu.operator_ = 1;
    plw[1].wu.operator_ = head[2] >> 1 & 1;
    Play_Mode = 3;
    Check_Replay();
    for (int frame = 0; frame < 2 * 7198 * 16 && Replay_Status[0] == 3 && Replay_Status[1] == 3; frame++) {
        Check_Replay_Status(0, Replay_Status[0]);
        Check_Replay_Status(1, Replay_Status[1]);
    }
    return 0;
}
