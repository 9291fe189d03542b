// Effect K4: its set-up makes nothing, so it never appears.
#include "effk4.h"

void setup_effK4(WORK_Other *wk) { (void)wk; }
