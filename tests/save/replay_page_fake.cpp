// The replay page as the bridge sees it: records its calls and answers from
// a script.
#include <deque>

#include "save_fakes.h"
#include "store/ks_replay_page.h"

std::deque<int> g_page_answers;

int ks_replay_page(int opening, int save) {
    fake_rec("ks_replay_page %d %d", opening, save);
    if (g_page_answers.empty()) return 1;
    int a = g_page_answers.front();
    g_page_answers.pop_front();
    return a;
}
