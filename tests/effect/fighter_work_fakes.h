// Fakes of the fighter engine for the tests of the fighters' own works: the
// after-image history (entry k of each side at x 1000 + k, y k, sprite
// 5000 + k), the hit queue ("hit <slot>") and the attack reload ("zanzou
// <attack> <box set>", power fw_recorded_pow).
#pragma once
#include "EFFECT.h"

extern u8 fw_recorded_pow;
// ef_reset, then the history, both super-art records and shown fighters at
// depth 30 with sprite cache 3.
void fw_reset(void);
