// Round-win lamps of the HUD.
#pragma once
#include "types.h"

// The blinking colour of the won marks and its step.
extern u8 Lamp_Color;
extern u8 Lamp_No;
extern u8 Lamp_Index;
extern s16 Lamp_Timer;
// {colour, frames}: the long and the short phase of the blink.
extern const u8 Lamp_Flash_Data[2][2];
// Columns of the lamps: side 0 then side 1, one per win needed.
extern const u8 vmark_tbl[8];

// Draws the lamps (battle frame and drawing pass).
void Flash_Lamp(void);
