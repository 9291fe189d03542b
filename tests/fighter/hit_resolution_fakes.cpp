// Recording fakes of the resolution of struck and caught slots, for the
// tests of the queue and the passes alone.
#include "hit_fakes.h"

void set_struck_status(s16 ix) {
    hit_calls.push_back("struck " + std::to_string(ix));
    hit_seen.push_back(hs[ix]);
}

void set_caught_status(s16 ix) {
    hit_calls.push_back("caught " + std::to_string(ix));
    hit_seen.push_back(hs[ix]);
}
