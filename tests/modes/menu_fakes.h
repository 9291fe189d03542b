// Recording fakes of everything the menu task calls, with menu objects that
// report their arrival and fades that finish after a set number of frames.
#pragma once
#include <string>
#include <vector>
#include "types.h"

// Every call, in order ("name" or "name a b ...").
extern std::vector<std::string> g_menu_calls;
// The recorded writes of Order, Order_Dir and Order_Timer ("slot order dir timer"),
// taken by menu_objects_tick from the arrays' changes.
extern std::vector<std::string> g_order_writes;
// Frames a fade needs before it reports done (after FadeInit).
extern int g_fade_frames;
// Frames a sliding item needs after its creation before it reports arrival.
extern int g_slide_frames;
// Answers of the fakes that answer.
extern int g_net_page_open;     // ks_net_page(0)
extern int g_net_active;        // ks_net_active
extern int g_soft_reset;        // nowSoftReset
extern int g_start_back_press;  // xb_GetStartBackPress
extern int g_changed;           // Check_Change_Contents
#include <deque>
extern std::deque<int> g_save_moves;  // SaveMove, then 0
#include <set>
extern int g_display_changed;   // ks_display_step
extern std::set<int> g_skipped_codes;  // bgmSkipCheck
extern int g_sysdir_pages;     // Check_SysDir_Page
extern int g_loads_done;        // the fighter loads, and with the next two the stage and stream loads
extern int g_stage_load_done;   // the stage load alone (1 by default)
extern int g_stream_done;       // the stream player alone (1 by default)
extern int g_ldreq_busy;        // Check_LDREQ_Break

// Puts every fake and every global the menu task reads back to zero.
void menu_fakes_reset(void);
// Counts the sliding items down; an item that arrives lowers Menu_Cursor_Move.
void menu_objects_tick(void);
int calls_of(const char *name);
int index_of(const std::string &call);

struct _TASK;
// Slot 3, where the tests run the menu task.
extern _TASK *const menu;
// Resets the fakes and readies the menu task at the title's hand-over.
void start_menu_task();
// One frame with these switch words held by the two players; a press and its release.
void frame(u16 p0 = 0, u16 p1 = 0);
void press(u16 p0, u16 p1 = 0);
// Runs frames until the page runs and its items have arrived.
void run_until_page_ready();
void open_mode_select();
// Opens the mode select with the cursor on `row` (remembered from a return).
void open_mode_select_on(int row);
// Frames run until the page reaches `step`.
int frames_until(int step);
