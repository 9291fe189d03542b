// The language setting: the globals set at start-up from the stored choice
// and KS_COUNTRY, the question before a change, and a network game's imposed
// language. The setting's state lives for a whole process, as in the program,
// so each scenario runs in a child of its own.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "fixtures/store_files.h"
#include "ks_system.h"
#include "store/ks_language.h"
#include "store/ks_store.h"
#include "store_kinds.h"
#include "support/ks_test_run.h"

namespace {

// A failed check in a child names its line on standard error and fails the
// child's exit status.
#define CHILD_CHECK(cond)                                                    \
    do {                                                                     \
        if (!(cond)) {                                                       \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            return 1;                                                        \
        }                                                                    \
    } while (0)

class Language : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ks_fx_program_dir("lang");
        path = dir + "/config/host.sqlite";
        store_set_program_dir(dir);
        unsetenv("KS_COUNTRY");
    }
    void TearDown() override {
        unsetenv("KS_COUNTRY");
        ks_test_remove_tree(dir);
    }
    void store_language(const char *value) { ASSERT_EQ(ks_store_write_setting(path.c_str(), "language", value), 0); }
    std::string dir, path;
};

// The three globals after start-up, packed: Country, then the two flags.
int init_globals(void *) {
    ks_language_init();
    return Country | (mpp_w.language == 1) << 3 | (D_007AA5F1 == 1) << 4 | (mpp_w.language > 1) << 5;
}

int packed(int country, int text) { return country | text << 3 | text << 4; }

TEST_F(Language, StartUpGlobalsFromTheStoredChoiceAndKsCountry) {
    struct {
        const char *stored;  // null: nothing stored
        const char *country;  // null: KS_COUNTRY unset
        bool damaged;
        int want_country, want_text;
    } cases[] = {
        {nullptr, nullptr, false, 4, 0},     {"japanese", nullptr, false, 1, 1}, {"english", nullptr, false, 4, 0},
        {"Japanese", nullptr, false, 4, 0},  {"japanese", "2", false, 2, 0},     {"english", "1", false, 1, 1},
        {"english", "4", false, 4, 0},       {"japanese", "12", false, 1, 1},    {"japanese", "0", false, 1, 1},
        {"japanese", "5", false, 1, 1},      {"japanese", "", false, 1, 1},      {"english", "12", false, 4, 0},
        {"japanese", nullptr, true, 4, 0},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / " + (c.country ? c.country : "(unset)") +
                     (c.damaged ? " / damaged" : ""));
        remove(path.c_str());
        if (c.stored) store_language(c.stored);
        if (c.damaged) {
            ASSERT_EQ(ks_fx_sql(path, "PRAGMA user_version=-1"), 0);
        }
        if (c.country) setenv("KS_COUNTRY", c.country, 1);
        else unsetenv("KS_COUNTRY");
        testing::internal::CaptureStderr();
        EXPECT_EQ(ks_fx_in_child(init_globals, nullptr), packed(c.want_country, c.want_text));
        testing::internal::GetCapturedStderr();
    }
}

int question_round(void *) {
    ks_language_init();
    CHILD_CHECK(strcmp(ks_language_text(), "ENGLISH") == 0);
    CHILD_CHECK(ks_language_asking() == -1);
    CHILD_CHECK(ks_language_step(1) == 1);
    CHILD_CHECK(ks_language_asking() == 1);
    CHILD_CHECK(g_se_selected_calls == 1);
    CHILD_CHECK(ks_language_step(-1) == 1);  // already open: nothing changes, no sound
    CHILD_CHECK(ks_language_asking() == 1);
    CHILD_CHECK(g_se_selected_calls == 1);
    ks_language_ask_close();
    CHILD_CHECK(ks_language_asking() == -1);
    CHILD_CHECK(ks_language_ask_accept() == -1);  // no question open
    CHILD_CHECK(ks_language_restart_ready() == 0);
    // Open again and accept: the choice is stored and a restart is pending.
    ks_language_step(1);
    CHILD_CHECK(ks_language_ask_accept() == 0);
    CHILD_CHECK(ks_language_restart_ready() == 1);
    char value[16];
    CHILD_CHECK(ks_setting_read("language", value, sizeof value) == 0 && strcmp(value, "japanese") == 0);
    // Until the restart the question stays as it is.
    ks_language_ask_close();
    CHILD_CHECK(ks_language_asking() == 1);
    ks_language_step(1);
    CHILD_CHECK(ks_language_asking() == 1);
    CHILD_CHECK(g_se_selected_calls == 2);
    CHILD_CHECK(ks_language_ask_accept() == 0);
    // The running game keeps the language it started with.
    CHILD_CHECK(ks_language_japanese() == 0 && Country == 4);
    return 0;
}

TEST_F(Language, QuestionOpensOnceAndAnAcceptStoresAndAsksForARestart) {
    store_language("english");
    EXPECT_EQ(ks_fx_in_child(question_round, nullptr), 0);
}

int accept_without_question(void *) {
    ks_language_init();
    CHILD_CHECK(ks_language_ask_accept() == -1);
    return 0;
}

TEST_F(Language, AcceptWithNoQuestionWritesNothing) {
    EXPECT_EQ(ks_fx_in_child(accept_without_question, nullptr), 0);
    EXPECT_FALSE(ks_fx_exists(path));
}

int japanese_asks_for_english(void *) {
    ks_language_init();
    CHILD_CHECK(strcmp(ks_language_text(), "JAPANESE") == 0);
    ks_language_step(1);
    CHILD_CHECK(ks_language_asking() == 0);
    CHILD_CHECK(ks_language_ask_accept() == 0);
    char value[16];
    CHILD_CHECK(ks_setting_read("language", value, sizeof value) == 0 && strcmp(value, "english") == 0);
    return 0;
}

TEST_F(Language, JapaneseStoredAsksForEnglish) {
    store_language("japanese");
    EXPECT_EQ(ks_fx_in_child(japanese_asks_for_english, nullptr), 0);
}

int accept_fails(void *) {
    ks_language_init();
    ks_language_step(1);
    CHILD_CHECK(ks_language_asking() == 1);
    CHILD_CHECK(ks_language_ask_accept() == -1);
    CHILD_CHECK(ks_language_asking() == 1);  // the player may answer again or cancel
    CHILD_CHECK(ks_language_restart_ready() == 0);
    return 0;
}

TEST_F(Language, AFailedAcceptKeepsTheQuestionOpen) {
    store_language("english");
    ks_fx_bytes before = ks_fx_snapshot(path);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_fx_unprivileged(accept_fails, nullptr), 0);  // a read-only settings file
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ks_fx_snapshot(path) == before);
    // A file where the settings folder should be.
    ks_test_remove_tree(dir + "/config");
    ks_fx_write_file(dir + "/config", "a file");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_fx_in_child(accept_fails, nullptr), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ks_test_read_file(dir + "/config"), "a file");
}

int force_japanese(void *) {
    ks_language_init();
    ks_language_force(1);
    return packed(Country, D_007AA5F1) | (mpp_w.language != D_007AA5F1) << 5 | (g_difficulty_calls != 1) << 6 |
           (ks_language_japanese() != 0) << 7;
}

TEST_F(Language, ANetworkGameImposesTheHostLanguage) {
    store_language("english");
    EXPECT_EQ(ks_fx_in_child(force_japanese, nullptr), packed(1, 1));
    setenv("KS_COUNTRY", "3", 1);
    EXPECT_EQ(ks_fx_in_child(force_japanese, nullptr), packed(3, 0));
}

}  // namespace
