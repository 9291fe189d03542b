// Key bindings through the real host settings store: nothing stored writes
// the defaults, a saved binding comes back at the next start, and a settings
// folder that cannot be made counts as a refused write, so the player is told.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "ks_input.h"
#include "store/ks_store.h"
#include "support/ks_test_run.h"

TEST(KeysStore, DefaultsWrittenThenSavedBindingComesBack) {
    std::string dir = ks_test_temp_dir("keystore");
    ks_keys_load_in(dir.c_str());
    EXPECT_EQ(ks_keys_get(4), (uint32_t)SDL_SCANCODE_RETURN);
    EXPECT_FALSE(ks_test_read_file(dir + "/config/host.sqlite").empty());
    ks_keys_set(4, SDL_SCANCODE_SPACE);
    ASSERT_EQ(ks_keys_save_in(dir.c_str()), 0);
    ks_keys_default();
    ks_keys_load_in(dir.c_str());
    EXPECT_EQ(ks_keys_get(4), (uint32_t)SDL_SCANCODE_SPACE);
    EXPECT_EQ(ks_keys_get(0), (uint32_t)SDL_SCANCODE_UP);
    ks_test_remove_tree(dir);
}

TEST(KeysStore, AFileInTheSettingsFoldersPlaceCountsAsUnsaved) {
    std::string dir = ks_test_temp_dir("keystore_unsaved");
    FILE *f = fopen((dir + "/config").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    const int before = ks_settings_unsaved();
    testing::internal::CaptureStderr();
    ks_keys_load_in(dir.c_str());
    EXPECT_EQ(ks_keys_save_in(dir.c_str()), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_GT(ks_settings_unsaved(), before);
    EXPECT_EQ(ks_test_read_file(dir + "/config"), "");
    ks_test_remove_tree(dir);
}
