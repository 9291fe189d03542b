// Recording fakes of everything the game modes call, shared by the tests
// that build the modes from source (tests/modes, the arcade road, the
// recorded match, the modes' fuzz harness) as the library ks_modes_fakes:
// the recorder here, the fakes every one of them takes (modes_fakes_common)
// and members that only some take (modes_fakes_ladder, _pause, _rounds,
// _match). A test links only the members whose symbols nothing else of it
// defines, so a real module it links replaces that member's fakes.
#pragma once
#include <string.h>

#include <deque>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

// The calls so far, in order ("name" or "name a b").
extern std::vector<std::string> g_calls;
// Scripted answers per fake, front first; once they run out the fake answers
// g_default_answer[name] (0 when not set).
extern std::map<std::string, std::deque<int>> g_answers;
extern std::map<std::string, int> g_default_answer;
// Records a call.
void fake_rec(const char *fmt, ...);
// The next answer of a fake.
int fake_answer(const char *name);
// Puts every fake's answer and every global back to zero: the fakes' own,
// those of the members linked, and the modes' records.
void fakes_reset(void);

// Zeroes a global; constant tables keep their contents.
template <typename T> void zero_global(T &x) {
    if constexpr (!std::is_const_v<std::remove_all_extents_t<T>>) memset((void *)&x, 0, sizeof x);
}
