// What every fuzz harness shares: inputs written as files into a folder of
// the process, fatal stops that return to the harness instead of ending the
// process, and the byte readers the harnesses use to take choices from the
// input.
#pragma once
#include <setjmp.h>
#include <stddef.h>
#include <stdint.h>

#include <string>

// A folder of this process under /tmp, made on first use and emptied by
// fuzz_clear (every harness clears it at the start of each input).
const std::string &fuzz_dir(void);
void fuzz_clear(void);
// Writes data to fuzz_dir()/name (folders made) and answers the path.
std::string fuzz_file(const char *name, const uint8_t *data, size_t size);

// ks_fatal and xb_ShowDiskReadError are linked through to these (the
// harnesses link with --wrap): while a harness has armed them they jump back
// to it, since stopping on damaged data is the module's sound answer; unarmed
// they abort, so a stop outside a harness still shows.
extern jmp_buf fuzz_stop;
extern int fuzz_stop_armed;
// Used at the top of LLVMFuzzerTestOneInput: a fatal stop returns 0 from it.
#define FUZZ_STOPS_RETURN()              \
    do {                                 \
        fuzz_stop_armed = 1;             \
        if (setjmp(fuzz_stop) != 0) {    \
            fuzz_stop_armed = 0;         \
            return 0;                    \
        }                                \
    } while (0)
#define FUZZ_STOPS_DONE() (fuzz_stop_armed = 0)
