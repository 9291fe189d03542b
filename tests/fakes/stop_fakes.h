// Fakes of the stops and the log line for tests that build a loader beside
// recording fakes of its neighbours. The log line records "log <text>" in the
// test's call list. A stop prints that list ("calls: [a] [b] ...") and its
// message on standard error and ends the process, status 3 for the disc-read
// error and 1 for a fatal stop, so that a test that runs it in a child sees
// what happened before the stop.
#pragma once
#include <string>
#include <vector>

// The test's call list, defined beside its other fakes.
std::vector<std::string> &stop_fakes_calls(void);
