// The labels and help lines of the direction and extra-option pages as the
// game is built: every message number those pages can ask for lays out in
// both languages and fits the place the page gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SYS_sub.h"
#include "ks_system.h"
#include "menu.h"
#include "message.h"

namespace {

struct Request {
    s16 kind;
    s16 msg;
    bool label;
    std::string what;
};

// Direction row r of page p: label p x 12 + 2r, help the next number, and the
// navigation row's values 116 + v; extra row r of page p: help from the page's
// first number, navigation 32 + v.
std::vector<Request> page_requests() {
    std::vector<Request> out;
    for (int p = 0; p < 10; p++) {
        for (int r = 0; r < Page_Data[p]; r++) {
            std::string at = "direction page " + std::to_string(p) + " row " + std::to_string(r);
            out.push_back({3, (s16)(p * 12 + r * 2), true, at + " label"});
            out.push_back({3, (s16)(p * 12 + r * 2 + 1), false, at + " help"});
        }
    }
    for (int p = 0; p < 4; p++) {
        for (int r = 0; r < Ex_Page_Data[p]; r++) {
            out.push_back({4, (s16)(Ex_Account_Data[p] + r), false,
                           "extra page " + std::to_string(p) + " row " + std::to_string(r)});
        }
    }
    for (int v = 0; v < 3; v++) {
        out.push_back({3, (s16)(116 + v), false, "direction navigation " + std::to_string(v)});
        out.push_back({4, (s16)(32 + v), false, "extra navigation " + std::to_string(v)});
    }
    return out;
}

// From the first glyph's left edge to the last glyph's right edge.
s32 width_of(const WORK_Other_CONN &w) {
    s32 lo = 0, hi = 0;
    for (int i = 0; i < w.num_of_conn; i++) {
        if (w.conn[i].nx < lo) lo = w.conn[i].nx;
        if (w.conn[i].nx + 8 > hi) hi = w.conn[i].nx + 8;
    }
    return hi - lo;
}

TEST(HelpTexts, EveryMessageTheDirectionAndExtraPagesAskForExistsAndFits) {
    for (u8 lang : {0, 1}) {
        mpp_w.language = lang;
        for (const Request &q : page_requests()) {
            std::string what = q.what + (lang ? " (Japanese)" : " (English)");
            WORK_Other_CONN w{};
            s32 lines = get_message_conn_data(&w, q.kind, 0, q.msg);
            ASSERT_GT(w.num_of_conn, 0) << what;
            if (q.label) {
                // A label starts 143 pixels left of the layer, its value 112
                // right of it.
                EXPECT_LE(width_of(w), 143 + 112 - 8) << what;
            } else {
                // One line, inside the 384-pixel window of the help line.
                EXPECT_EQ(lines, 1) << what;
                EXPECT_LE(width_of(w), 384 - 16) << what;
            }
        }
    }
    mpp_w.language = 0;
}

// No page shows a message nobody reads: labels and help lines differ, and no
// two rows share a text.
TEST(HelpTexts, EveryRowHasItsOwnLabelAndHelp) {
    std::vector<std::string> seen;
    for (const Request &q : page_requests()) {
        const MessageTable *t = mess_tables[q.kind][0];
        ASSERT_LT(q.msg, t->count) << q.what;
        std::string text = t->msgAdr[q.msg][0];
        for (const std::string &s : seen) EXPECT_NE(s, text) << q.what;
        if (q.what.find("navigation") == std::string::npos) seen.push_back(text);
    }
}

}  // namespace
