// The directory set-up and a synchronous load over the real archive calls
// and a synthetic archive: sizes from its table of contents, and a member
// read byte for byte into its memory key.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "fixtures/ks_fix_afs.h"
#include "ks_files.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "support/ks_test_run.h"

namespace {

alignas(64) u8 s_heap[1 << 18];

std::string pattern(size_t n, u8 seed) {
    std::string s(n, 0);
    for (size_t i = 0; i < n; i++) s[i] = (char)(seed + i * 13 + i / 509);
    return s;
}

TEST(ArchiveLoad, DirectoryAndWholeMemberFromTheArchive) {
    std::string dir = ks_test_temp_dir("ldreq");
    std::string path = dir + "/KSEMBRXB.AFS";
    const size_t sizes[] = {3000, 1, 2048, 70001};
    ks_fix_afs a;
    for (size_t i = 0; i < 4; i++) a.members.push_back(ks_fix_afs_file("m" + std::to_string(i), pattern(sizes[i], (u8)i)));
    ASSERT_EQ(ks_fix_afs_write(path, a), 0);
    ASSERT_EQ(ks_files_open_path(path.c_str()), 0);

    EXPECT_EQ(Setup_Directory_Record_Data(), 1);
    for (s32 n = 0; n < 4; n++) EXPECT_EQ(appFileSizes[n], (s32)sizes[n]) << n;
    for (s32 n = 4; n < AFS_MEMBERS; n++) ASSERT_EQ(appFileSizes[n], 0) << n;

    Init_ram_control_work(s_heap, sizeof s_heap);
    for (s32 n : {3, 0, 1}) {
        s16 key = load_it_use_any_key((u16)n, 3, 0);
        ASSERT_GT(key, 0);
        std::string want = pattern(sizes[n], (u8)n);
        EXPECT_EQ(memcmp(Get_ramcnt_address(key), want.data(), want.size()), 0) << n;
        EXPECT_EQ(Get_size_data_ramcnt_key(key), sizes[n]);
    }
    EXPECT_EQ(adxf, nullptr);

    ks_files_close_archive();
    ks_test_remove_tree(dir);
}

}  // namespace
