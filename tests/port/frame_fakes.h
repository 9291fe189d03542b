// Recording fakes of every neighbour of the host frame.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

// The calls of the frame so far, in order, some with the state they saw.
extern std::vector<std::string> g_frame_calls;
// What keyConvert writes into p1sw_buff .. p4sw_buff.
extern uint16_t g_key_words[4];
// What ks_net_active and ks_net_waiting answer.
extern int g_net_active, g_net_waiting;

// Clears the log and every global the frame reads or writes.
void frame_fakes_reset(void);
