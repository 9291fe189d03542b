// Recording fakes of the entrance scenes' neighbours. Calls go to cs_calls:
// "M0 <rl> <kind>", "C5 <side> <reverse>", "M5 <side>", "C8 <side>",
// "46 <side> <arg>", "15 <side> <kind>", "86 <type>", "M1 <side>",
// "97 <side>", "M7 <side>", "09 <side> <row>", "SE <code>", "req <code>",
// "pan <code> ...", "fade <time>", "standby <code>".
#pragma once
#include <string.h>

// Zeroes the mode, stage and sound globals the scenes read.
void appear_fakes_reset(void);
