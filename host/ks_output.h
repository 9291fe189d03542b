// Files the program writes for itself: the input recording, screenshots and
// frame dumps, the sync log, the setup screenshot, the sound banks and the
// section image, the archive's index and the data manifest. Each is opened
// through ks_sys_open_write_trunc, so that nothing standing at its name is
// written through, waited on or truncated: not a link (to a file of the
// user's, or dangling), not a fifo, not a folder.
#pragma once
#include <stdio.h>

// Opens path for binary writing (created 0644 or truncated, close-on-exec).
// Null when it cannot be: when a link, a folder or another file that is not
// a regular one stands at the name, and area is not null, one line says so
// on standard error ("AREA: PATH is a link; not written"); any other failure
// is left to the caller (ks_sys_errno says why).
FILE *ks_output_open(const char *path, const char *area);
