// Recording fakes of the load queue's neighbours: the archive calls, the
// loaders, the log line and the stops.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "types.h"

// One line per call in call order ("open 7", "read 3", "stat", "stop",
// "close", "log <text>", "tex <row> <id> <kokey>", ...).
extern std::vector<std::string> fake_calls;
// Statuses ADXF_GetStat answers in turn, then fake_stat_default.
extern std::deque<s32> fake_stats;
extern s32 fake_stat_default;
// Partition statuses ADXF_GetPtStat answers in turn, then 3 (ready).
extern std::deque<s32> fake_pt_stats;
// ADXF_OpenAfs answers null while set.
extern int fake_open_fails;
// Table of contents: member sizes by number (ks_afs_member answers -1 past it).
extern std::vector<s32> fake_toc;
// Loaders: a request finishes on this call (counted in its rno); with
// fake_loader_reads set the first call opens the member and marks it
// reading (be 1).
extern s32 fake_loader_calls;
extern int fake_loader_reads;

// Clears the log, the scripts, the queue's state and the neighbours' state.
void fake_reset(void);
// Only the lines that begin with prefix.
std::vector<std::string> fake_calls_of(const char *prefix);
