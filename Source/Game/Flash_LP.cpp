// Round-win lamps: one slot per win a match needs on each side, a won mark
// blinking between two colours.
#include "Flash_LP.h"

#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "SysDir.h"
#include "sc_sub.h"

// Steps one blink shared by both sides, then draws the lamp slots of each in that colour or in the
// plain one. Clearing Lamp_No restarts the blink.
u8 Lamp_Color;
u8 Lamp_No;
u8 Lamp_Index;
s16 Lamp_Timer;

const u8 Lamp_Flash_Data[2][2] = {{7, 111}, {30, 3}};
const u8 vmark_tbl[8] = {19, 17, 15, 13, 27, 29, 31, 33};

static void lamp_take_row(u8 ix) {
    Lamp_Index = ix;
    Lamp_Color = Lamp_Flash_Data[ix][0];
    Lamp_Timer = Lamp_Flash_Data[ix][1];
}

static void lamp_blink(void) {
    if (Lamp_No == 0) {
        Lamp_No = 1;
        lamp_take_row(0);
        return;
    }
    // Colour 7 lasts 111 frames, then colour 30 lasts 3.
    if (--Lamp_Timer <= 0) {
        lamp_take_row(Lamp_Index == 0 ? 1 : 0);
    }
}

void Flash_Lamp(void) {
    if (Mode_Type == 3 || Mode_Type == 4 || omop_cockpit == 0) {
        return;
    }
    if (Game_pause == 0) {
        lamp_blink();
    }
    u8 slots = Battle_Number_Option();
    for (u8 ix = 0; ix <= slots; ix++) {
        for (u8 side = 0; side < 2; side++) {
            u8 m = flash_win_type[side][ix];
            // A slot is drawn while both tables agree on it.
            if (m != sync_win_type[side][ix]) {
                continue;
            }
            scfont_sqput(vmark_tbl[ix + 4 * side], 4, m ? Lamp_Color : 7, 0, (u8)(2 * m), 26, 2, 1, 2);
        }
    }
}
