// The background kind of each fighter's winner screen. Every fighter uses the
// between-fight background until the console edition's choice is known.
#include "Win.h"

const u8 PL_Color_Data[20] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
