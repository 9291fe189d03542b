// Effect K4: never made (its set-up is empty).
#pragma once
#include "EFFECT.h"

void setup_effK4(WORK_Other *wk);
