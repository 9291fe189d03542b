// Being thrown.
#pragma once
#include "types.h"

struct PLW;

// Takes the damage still pending on a thrown or knocked-back fighter.
void subtract_cu_vital(struct PLW *wk);
