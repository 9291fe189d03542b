// Winner, loser, game-over and continue scenes.
#pragma once
#include "types.h"

// The stored final result.
extern s8 Final_Result_id;
