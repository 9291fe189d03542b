/*
 * Stands in for the drawing, scrolling, hit-test and console-image neighbours of the motion and
 * object helpers. Most of the fake functions append a formatted line to one shared log, so a test
 * can compare both the arguments and the order of calls. The globals defined here are the state
 * those helpers read, and tests write them directly. fake_reset has to run before each test, since
 * logs, answers and globals outlive the test that set them.
 */
#include "motion_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "EFFECT.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PLCNT.h"
#include "bg.h"
#include "bg_sub.h"
#include "ks_retail.h"

std::vector<std::string> fake_calls;
s16 fake_hit_answer;
s16 fake_hit_boxes[2][4];
int fake_image_held;
s16 fake_image_box[4];
std::vector<uint32_t> fake_image_addresses;

// Neighbours' globals.
PLW plw[2];
BG bg_w;
MVXY bg_mvxy;
s16 chase_x, chase_y;
s8 quake_x_tbl[130], quake_y_tbl[130];
s8 aku_flag, akebono_flag, sa_pa_flag, aurvin_flag;
u8 EXE_obroll, pcon_dp_flag;

static void rec(const char *fmt, ...) {
    // vsnprintf cuts a longer line at 95 characters instead of overrunning the buffer.
    char buf[96];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    fake_calls.push_back(buf);
}

void fake_reset(void) {
    fake_calls.clear();
    fake_hit_answer = 0;
    memset(fake_hit_boxes, 0, sizeof fake_hit_boxes);
    fake_image_held = 0;
    memset(fake_image_box, 0, sizeof fake_image_box);
    fake_image_addresses.clear();
    // Tests point h_bod at a body on their own stack; zeroing the fighters keeps that dead pointer
    // out of the next test.
    memset(plw, 0, sizeof plw);
    memset(&bg_w, 0, sizeof bg_w);
    memset(&bg_mvxy, 0, sizeof bg_mvxy);
    chase_x = chase_y = 0;
    memset(quake_x_tbl, 0, sizeof quake_x_tbl);
    memset(quake_y_tbl, 0, sizeof quake_y_tbl);
    aku_flag = akebono_flag = sa_pa_flag = aurvin_flag = 0;
    EXE_obroll = pcon_dp_flag = 0;
}

s32 sort_push_request(WORK *wk) {
    rec("sort %d %d", wk->position_x, wk->position_y);
    return 2;
}

s32 sort_push_request4(WORK *wk) {
    rec("sort4 %d %d", wk->position_x, wk->position_y);
    return 2;
}

// Shifts x by 100, so that a test sees this ran before the pixel step.
void suzi_sync_pos_set(WORK *ewk) {
    ewk->position_x = (s16)(ewk->xyz[0].disp.pos - 100);
    ewk->position_y = ewk->xyz[1].disp.pos;
    rec("suzi %d %d", ewk->position_x, ewk->position_y);
}

void Scrn_Move_Set(s16 bgnm, s16 x, s16 y) { rec("scrn %d %d %d", bgnm, x, y); }
void Family_Set_W(s16 fmnm, s16 x, s16 y) { rec("family %d %d %d", fmnm, x, y); }

s16 hit_check_subroutine(WORK *wk1, WORK *wk2, s16 *hd1, s16 *hd2) {
    // Eight bytes are the four s16 of a box. Copying them lets a test inspect the boxes after the
    // call has returned.
    memcpy(fake_hit_boxes[0], hd1, 8);
    memcpy(fake_hit_boxes[1], hd2, 8);
    rec("hit %d %d", wk1 == &plw[0].wu ? 0 : wk1 == &plw[1].wu ? 1 : -1, wk2->type);
    return fake_hit_answer;
}

const void *xb_retail_or(const void *p, uint32_t address, int32_t off) {
    // The address is recorded before the image flag is looked at, so requests are seen even when
    // the caller's own table answers.
    fake_image_addresses.push_back(address + (uint32_t)off);
    if (fake_image_held) return fake_image_box;
    return (const u8 *)p + off;
}
