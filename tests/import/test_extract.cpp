// The import driver on the synthetic disc in every shape a user may hand
// over (folder, zip, 7z, image, nested payloads), its refusals, the finishing
// steps' failures, and the data folder's readiness.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_archive.h"
#include "fixtures/ks_fix_disc.h"
#include "fixtures/ks_fix_xbe.h"
#include "fixtures/ks_fix_xdvdfs.h"
#include "host/import/ks_import.h"
#include "host/import/ks_stage.h"
#include "support/ks_test_run.h"

namespace {

const char k_fonts_note[] = "Fonts were not in the Xbox data and were skipped.";
const char k_no_disc_folder[] =
    "No Xbox disc data was found. Choose an Xbox XDVDFS image, a zip or 7z of that Xbox disc, or the extracted "
    "Xbox folder.";
const char k_no_disc_archive[] =
    "No Xbox disc data was found. Choose an Xbox XDVDFS image, or a zip or 7z of that Xbox disc.";
const char k_other[] = "This is not the Xbox version of the game.";

// What an import of the synthetic disc writes: the game archive, the 21
// banks, the section image and the archive's members.
const uint32_t k_afs_members = (uint32_t)ks_fix_disc_game_afs().members.size();
const uint32_t k_disc_files = 23 + k_afs_members;

struct ExtractTest : ::testing::Test {
    std::string tmp, src, inst;
    import_result r;
    std::vector<std::string> progress;
    void SetUp() override {
        tmp = ks_test_temp_dir("extract");
        src = tmp + "/src";
        inst = tmp + "/inst";
        ks_fix_mkdirs(src);
        ks_fix_mkdirs(inst);
    }
    void TearDown() override { ks_test_remove_tree(tmp); }
    static void on_progress(const char *name, void *user) { ((ExtractTest *)user)->progress.push_back(name); }
    int extract(const std::string &source) {
        progress.clear();
        return ks_extract(source.c_str(), inst.c_str(), nullptr, on_progress, this, &r);
    }
    int ready() { return ks_data_ready(inst.c_str()); }
    std::string image(const ks_fix_disc &d = ks_fix_disc(), uint64_t base = 0, const char *name = "disc.iso") {
        std::string p = tmp + "/" + name;
        EXPECT_EQ(ks_fix_disc_image(p, d, base), 0);
        return p;
    }
    std::string archive(int format, const ks_fix_disc &d = ks_fix_disc(), const std::string &prefix = "",
                        const char *name = "disc.zip") {
        std::string p = tmp + "/" + name;
        EXPECT_EQ(ks_fix_disc_archive(p, d, format, prefix), 0);
        return p;
    }
    int exists(const std::string &rel) { return ks_fix_exists(inst + "/" + rel); }
};

// Every name under a folder, relative to it ("a", "a/b" ...), links not followed.
void list_tree(const std::string &dir, const std::string &rel, std::set<std::string> &out) {
    std::string here = rel.empty() ? dir : dir + "/" + rel;
    DIR *d = opendir(here.c_str());
    if (!d) return;
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string sub = rel.empty() ? n : rel + "/" + n;
        out.insert(sub);
        struct stat st;
        if (lstat((dir + "/" + sub).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) list_tree(dir, sub, out);
    }
    closedir(d);
}

// ---- folders ----

TEST_F(ExtractTest, FolderAtTheTopImportsWithTheFontsNoteAndTheManifest) {
    ks_fix_disc_folder(src, ks_fix_disc(), 0, 0);
    ASSERT_EQ(extract(src), 0) << r.error;
    EXPECT_EQ(ready(), 1);
    EXPECT_EQ(r.files, k_disc_files);
    EXPECT_EQ(r.afs_files, k_afs_members);
    EXPECT_STREQ(r.notes, k_fonts_note);
    EXPECT_STREQ(r.error, "");
    EXPECT_EQ(ks_fix_read_file(inst + "/data/manifest"),
              "ksembr-data 1\nafs yes\nafs_files " + std::to_string(k_afs_members) +
                  "\nshaders 0\nspirv 0\nspirv_failed 0\nshader_api vulkan opengl\n");
    EXPECT_EQ(ks_fix_read_file(inst + "/data/afs/index"), ks_fix_disc_game_afs_index());
    EXPECT_EQ(ks_fix_read_file(inst + "/data/xbe/image.bin"), ks_fix_disc_image_bin());
    EXPECT_EQ(ks_fix_read_file(inst + "/data/audio/sdbk/20.sdbk"), ks_fix_disc_bank(20));
    EXPECT_FALSE(exists("data/.import-tmp"));
    // The game archive first, then the unpacked members in order.
    ASSERT_EQ(progress.size(), 1 + k_afs_members);
    EXPECT_EQ(progress[0], "XB_HostPC/KSEMBRXB.AFS");
    EXPECT_EQ(progress[1], "first.bin");
    EXPECT_EQ(progress[2], "second.bin");
    EXPECT_EQ(progress.back(), "m" + std::to_string(k_afs_members - 1) + ".bin");
}

// Regular files under a folder, at every level.
size_t files_under(const std::string &dir) {
    std::set<std::string> names;
    list_tree(dir, "", names);
    size_t n = 0;
    for (const std::string &name : names) {
        struct stat st;
        if (lstat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) n++;
    }
    return n;
}

// The same trees from an extracted folder, an image and a zip: the fonts
// whole, the shaders by their names, nothing under a "CVS" folder. Each says
// the same count, and the count is the files the data folder holds beside
// the import's own index and manifest (the executable is only read).
TEST_F(ExtractTest, FolderFontsAndShadersWithCvsFoldersLeftOut) {
    ks_fix_disc d;
    d.with_aix = 1;
    d.extra = {{"media/Fonts/main.fnt", ks_fix_bytes("font")},
               {"media/Fonts/sub/small.fnt", ks_fix_bytes("small")},
               {"media/Fonts/CVS/Entries", ks_fix_bytes("cvs")},
               {"media/Shaders/a.xvu", ks_fix_bytes("a")},
               {"media/Shaders/b.XPU", ks_fix_bytes("b")},
               {"media/Shaders/c.txt", ks_fix_bytes("c")},
               {"media/Shaders/CVS/d.xvu", ks_fix_bytes("d")},
               {"media/Shaders/cvs/e.xvu", ks_fix_bytes("e")},
               {"media/Shaders/CVSROOT/f.xvu", ks_fix_bytes("f")}};
    ks_fix_disc_folder(src, d, 0, 0);
    struct { const char *what; std::string source; } shapes[] = {
        {"folder", src},
        {"image", image(d)},
        {"zip", archive(KS_FIX_ZIP_DEFLATE, d)},
        {"7z", archive(KS_FIX_7Z, d, "", "disc.7z")},
    };
    for (const auto &w : shapes) {
        SCOPED_TRACE(w.what);
        ks_test_remove_tree(inst);
        ASSERT_EQ(extract(w.source), 0) << r.error;
        EXPECT_STREQ(r.notes, "");
        EXPECT_EQ(r.shaders, 3u);
        // the opening music, two fonts, three shaders
        EXPECT_EQ(r.files, k_disc_files + 1 + 2 + 3);
        EXPECT_EQ(files_under(inst + "/data"), r.files + 2);
        EXPECT_EQ(ks_fix_read_file(inst + "/data/fonts/main.fnt"), "font");
        EXPECT_EQ(ks_fix_read_file(inst + "/data/fonts/sub/small.fnt"), "small");
        EXPECT_FALSE(exists("data/fonts/CVS"));
        EXPECT_EQ(ks_fix_read_file(inst + "/data/audio/KRV_E_OP.aix"), ks_fix_disc_aix());
        EXPECT_EQ(ks_fix_read_file(inst + "/data/shaders/nv2a/a.xvu"), "a");
        EXPECT_TRUE(exists("data/shaders/nv2a/b.XPU"));
        EXPECT_EQ(ks_fix_read_file(inst + "/data/shaders/nv2a/CVSROOT/f.xvu"), "f");
        EXPECT_FALSE(exists("data/shaders/nv2a/c.txt"));
        EXPECT_FALSE(exists("data/shaders/nv2a/CVS"));
        EXPECT_FALSE(exists("data/shaders/nv2a/cvs"));
        EXPECT_FALSE(exists("data/shaders/nv2a/f.xvu"));
        EXPECT_NE(ks_fix_read_file(inst + "/data/manifest").find("\nshaders 3\n"), std::string::npos);
        EXPECT_EQ(ready(), 1);
    }
}

TEST_F(ExtractTest, FolderSearchDepthCaseAndOtherConsole) {
    struct row {
        int depth, lower;
        ks_fix_disc disc;
        const char *error;  // null: imports
    } rows[] = {
        {5, 0, ks_fix_disc(), nullptr},
        {6, 0, ks_fix_disc(), k_no_disc_folder},
        {0, 1, ks_fix_disc(), nullptr},
        {0, 0, ks_fix_ps2_disc(), k_other},
    };
    for (const row &w : rows) {
        ks_test_remove_tree(src);
        ks_test_remove_tree(inst);
        ks_fix_mkdirs(src);
        ks_fix_disc_folder(src, w.disc, w.depth, w.lower);
        int got = extract(src);
        if (!w.error) {
            EXPECT_EQ(got, 0) << w.depth << " " << r.error;
            EXPECT_EQ(ready(), 1) << w.depth;
        } else {
            EXPECT_EQ(got, -1) << w.depth;
            EXPECT_STREQ(r.error, w.error) << w.depth;
        }
    }
}

// A link back to a parent inside the fonts would copy the tree again on every level.
TEST_F(ExtractTest, FolderLinksInsideTheTreeAreSkipped) {
    ks_fix_disc d;
    d.extra = {{"media/Fonts/main.fnt", ks_fix_bytes("font")}};
    ks_fix_disc_folder(src, d, 0, 0);
    ASSERT_EQ(symlink("..", (src + "/media/Fonts/up").c_str()), 0);
    ASSERT_EQ(symlink("main.fnt", (src + "/media/Fonts/alias.fnt").c_str()), 0);
    ASSERT_EQ(extract(src), 0) << r.error;
    EXPECT_EQ(r.files, k_disc_files + 1);
    EXPECT_TRUE(exists("data/fonts/main.fnt"));
    EXPECT_FALSE(exists("data/fonts/up"));
    EXPECT_FALSE(exists("data/fonts/alias.fnt"));
}

// ---- payloads inside folders and archives ----

TEST_F(ExtractTest, FolderHoldingAZipOrAZipOfAnImage) {
    ks_fix_mkdirs(src + "/a/b");
    archive(KS_FIX_ZIP_DEFLATE, ks_fix_disc(), "", "src/a/b/disc.zip");
    ASSERT_EQ(extract(src), 0) << r.error;
    EXPECT_EQ(r.files, k_disc_files);
    EXPECT_EQ(ready(), 1);

    ks_test_remove_tree(src);
    ks_test_remove_tree(inst);
    ks_fix_mkdirs(src);
    std::string iso = image();
    ASSERT_EQ(ks_fix_archive_write(src + "/pack.zip", KS_FIX_ZIP_STORED,
                                   {ks_fix_arc_file("Backup/disc.iso", ks_fix_read_file(iso))}),
              0);
    ASSERT_EQ(extract(src), 0) << r.error;
    EXPECT_EQ(r.files, k_disc_files);
    EXPECT_EQ(ready(), 1);
    EXPECT_FALSE(exists("data/.import-tmp"));
}

// A folder whose disc is an image or a 7z, named in any case.
TEST_F(ExtractTest, FolderHoldingAnImageOrA7z) {
    for (const char *name : {"src/sub/DISC.ISO", "src/sub/Disc.7Z"}) {
        SCOPED_TRACE(name);
        ks_test_remove_tree(src);
        ks_test_remove_tree(inst);
        ks_fix_mkdirs(src + "/sub");
        if (std::string(name).find(".ISO") != std::string::npos)
            image(ks_fix_disc(), 0, name);
        else
            archive(KS_FIX_7Z, ks_fix_disc(), "", name);
        ASSERT_EQ(extract(src), 0) << r.error;
        EXPECT_EQ(ready(), 1);
        EXPECT_FALSE(exists("data/.import-tmp"));
    }
}

TEST_F(ExtractTest, ImageTakenOutOfAnArchiveLeavesNoTemporaryFolder) {
    ks_fix_disc d;
    d.banks = 20;  // the inner import fails in its finishing steps
    std::string iso = image(d);
    std::string zip = tmp + "/pack.7z";
    ASSERT_EQ(ks_fix_archive_write(zip, KS_FIX_7Z, {ks_fix_arc_file("DISC.ISO", ks_fix_read_file(iso))}), 0);
    EXPECT_EQ(extract(zip), -1);
    EXPECT_NE(std::string(r.error).find("has 20 of the game's 21 sound banks"), std::string::npos) << r.error;
    EXPECT_FALSE(exists("data/.import-tmp"));
}

// A zip holding an image that is itself a zip holding the real image: two
// nesting levels, each with its own temporary file.
TEST_F(ExtractTest, ImageThatIsAZipOfAnImageInsideAZip) {
    std::string iso = image();
    std::string middle = tmp + "/middle.zip";
    ASSERT_EQ(ks_fix_archive_write(middle, KS_FIX_ZIP_STORED, {ks_fix_arc_file("inner.iso", ks_fix_read_file(iso))}),
              0);
    std::string outer = tmp + "/outer.zip";
    ASSERT_EQ(ks_fix_archive_write(outer, KS_FIX_ZIP_DEFLATE, {ks_fix_arc_file("disc.iso", ks_fix_read_file(middle))}),
              0);
    ASSERT_EQ(extract(outer), 0) << r.error;
    EXPECT_EQ(ready(), 1);
    EXPECT_FALSE(exists("data/.import-tmp"));
}

TEST_F(ExtractTest, ZipInsideAZipIsNotOpened) {
    std::string inner = archive(KS_FIX_ZIP_STORED, ks_fix_disc(), "", "inner.zip");
    std::string outer = tmp + "/outer.zip";
    ASSERT_EQ(ks_fix_archive_write(outer, KS_FIX_ZIP_STORED, {ks_fix_arc_file("inner.zip", ks_fix_read_file(inner))}),
              0);
    EXPECT_EQ(extract(outer), -1);
    EXPECT_STREQ(r.error, k_no_disc_archive);
}

// ---- archives ----

TEST_F(ExtractTest, ZipAnd7zAtTheTop) {
    for (int format : {KS_FIX_ZIP_STORED, KS_FIX_ZIP_DEFLATE, KS_FIX_7Z}) {
        ks_test_remove_tree(inst);
        std::string a = archive(format, ks_fix_disc(), "", format == KS_FIX_7Z ? "disc.7z" : "disc.zip");
        ASSERT_EQ(extract(a), 0) << format << " " << r.error;
        EXPECT_EQ(r.files, k_disc_files) << format;
        EXPECT_STREQ(r.notes, "") << format;
        EXPECT_EQ(ready(), 1) << format;
        EXPECT_FALSE(exists("data/.import-tmp")) << format;
    }
}

TEST_F(ExtractTest, ArchiveUnderAPrefixTakesOnlyItsMembers) {
    std::vector<ks_fix_arc_member> m;
    for (const auto &f : ks_fix_disc_files(ks_fix_disc())) {
        ks_fix_arc_member a;
        a.name = "Game Disc/" + f.first;
        a.data = f.second;
        m.push_back(a);
    }
    m.push_back(ks_fix_arc_file("Game Disc/media/Fonts/in.fnt", "in"));
    m.push_back(ks_fix_arc_file("media/Fonts/out.fnt", "out"));
    m.push_back(ks_fix_arc_file("Other/XB_HostPC/KSEMBRXB.AFS.bak", "x"));
    std::string zip = tmp + "/disc.zip";
    ASSERT_EQ(ks_fix_archive_write(zip, KS_FIX_ZIP_STORED, m), 0);
    ASSERT_EQ(extract(zip), 0) << r.error;
    EXPECT_EQ(r.files, k_disc_files + 1);
    EXPECT_TRUE(exists("data/fonts/in.fnt"));
    EXPECT_FALSE(exists("data/fonts/out.fnt"));
    EXPECT_EQ(ks_fix_read_file(inst + "/data/afs/KSEMBRXB.AFS").size(),
              ks_fix_content_size(ks_fix_afs_content(ks_fix_disc_game_afs())));
}

// A disc packed the way people pack it: under a folder of a Japanese name,
// with a Japanese readme beside it and Japanese names on the disc. The game's
// files are found and the fonts keep their names.
TEST_F(ExtractTest, ArchivesWithJapaneseNamesImport) {
    const std::string top = "キェストルーン エンバーフォール (Xbox)", font = "media/Fonts/ゴシック体.fnt",
                      shader = "media/Shaders/影/光.xvu";
    ks_fix_disc d;
    d.extra = {{font, ks_fix_bytes("font")}, {shader, ks_fix_bytes("shader")}};
    for (int format : {KS_FIX_ZIP_DEFLATE, KS_FIX_7Z}) {
        SCOPED_TRACE(format);
        ks_test_remove_tree(inst);
        std::vector<ks_fix_arc_member> m = {ks_fix_arc_file("お読みください.txt", "readme"), ks_fix_arc_dir(top)};
        for (const auto &f : ks_fix_disc_files(d)) {
            ks_fix_arc_member a;
            a.name = top + "/" + f.first;
            a.data = f.second;
            m.push_back(a);
        }
        std::string a = tmp + (format == KS_FIX_7Z ? "/disc.7z" : "/disc.zip");
        ASSERT_EQ(ks_fix_archive_write(a, format, m), 0);
        ASSERT_EQ(extract(a), 0) << r.error;
        EXPECT_EQ(r.files, k_disc_files + 2);  // the font and the shader
        EXPECT_EQ(r.shaders, 1u);
        EXPECT_EQ(ready(), 1);
        EXPECT_EQ(ks_fix_read_file(inst + "/data/fonts/ゴシック体.fnt"), "font");
        EXPECT_EQ(ks_fix_read_file(inst + "/data/shaders/nv2a/影/光.xvu"), "shader");
        EXPECT_NE(std::find(progress.begin(), progress.end(), top + "/" + font), progress.end());
        EXPECT_FALSE(exists("data/.import-tmp"));
    }
}

TEST_F(ExtractTest, ArchiveKindsByContentAndByName) {
    struct row {
        std::vector<ks_fix_arc_member> members;
        const char *error;
    } rows[] = {
        {{ks_fix_arc_file("SYSTEM.CNF", "BOOT2")}, k_other},
        {{ks_fix_arc_file("X/EMBRA/KSEMBR.AFS", "AFS")}, k_other},
        {{ks_fix_arc_file("readme.txt", "hello")}, k_no_disc_archive},
        // The game archive's name is there, but no bytes come out of it.
        {{ks_fix_arc_file("XB_HostPC/KSEMBRXB.AFS", ""), ks_fix_arc_file("ksembr.xbe", "x")},
         "The archive did not contain the Xbox Emberfall files."},
        {{ks_fix_arc_link("XB_HostPC/KSEMBRXB.AFS", "/etc/hostname")},
         "The archive did not contain the Xbox Emberfall files."},
    };
    for (const row &w : rows) {
        std::string zip = tmp + "/other.zip";
        ASSERT_EQ(ks_fix_archive_write(zip, KS_FIX_ZIP_STORED, w.members), 0);
        EXPECT_EQ(extract(zip), -1);
        EXPECT_STREQ(r.error, w.error);
    }
    // "PK" at the start makes a zip whatever the name.
    std::string bin = archive(KS_FIX_ZIP_STORED, ks_fix_disc(), "", "disc.bin");
    ASSERT_EQ(extract(bin), 0) << r.error;
    EXPECT_EQ(r.files, k_disc_files);
    // A name ending ".7z" makes an archive whatever the content.
    std::string fake = image(ks_fix_disc(), 0, "disc.7z");
    EXPECT_EQ(extract(fake), -1);
    EXPECT_STRNE(r.error, "");
}

// ---- images ----

TEST_F(ExtractTest, ImageAtBaseZeroAndFarOut) {
    for (uint64_t base : {(uint64_t)0, (uint64_t)0x18300000}) {
        ks_test_remove_tree(inst);
        std::string iso = image(ks_fix_disc(), base);
        ASSERT_EQ(extract(iso), 0) << base << " " << r.error;
        EXPECT_EQ(r.files, k_disc_files);
        EXPECT_STREQ(r.notes, "");
        EXPECT_EQ(ready(), 1);
        EXPECT_FALSE(exists("data/.import-tmp"));
    }
}

TEST_F(ExtractTest, ImageFromAnOpenDescriptor) {
    std::string iso = image();
    int fd = open(iso.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(extract("/proc/self/fd/" + std::to_string(fd)), 0) << r.error;
    close(fd);
    EXPECT_EQ(r.files, k_disc_files);
    EXPECT_EQ(ready(), 1);
}

TEST_F(ExtractTest, PlayStation2Image) {
    std::string iso = tmp + "/ps2.iso";
    ASSERT_EQ(ks_fix_ps2_image_write(iso, 1 << 20), 0);
    EXPECT_EQ(extract(iso), -1);
    EXPECT_STREQ(r.error, "This is the PlayStation 2 disc. The port needs the Xbox disc.");
}

// Names from the image never step out of "data/".
TEST_F(ExtractTest, ImageNamesThatWouldLeaveTheDataFolderAreRefused) {
    for (const char *bad : {"..", "a/b", "../../escape"}) {
        ks_test_remove_tree(inst);
        ks_fix_mkdirs(inst);
        ks_fix_xdvdfs x;
        x.root.folder = 1;
        for (const auto &f : ks_fix_disc_files(ks_fix_disc())) {
            if (f.first.find('/') == std::string::npos) {
                ks_fix_xnode n;
                n.name = f.first;
                n.data = f.second;
                x.root.kids.push_back(n);
            } else {
                ks_fix_xnode n;
                n.name = f.first.substr(f.first.find('/') + 1);
                n.data = f.second;
                x.root.kids.push_back(ks_fix_xdir(f.first.substr(0, f.first.find('/')), {n}));
            }
        }
        x.root.kids.push_back(
            ks_fix_xdir("media", {ks_fix_xdir("Fonts", {ks_fix_xfile("ok.fnt", "ok"), ks_fix_xfile(bad, "evil")})}));
        std::string iso = tmp + "/bad.iso";
        ASSERT_EQ(ks_fix_xdvdfs_write(iso, x), 0);
        EXPECT_EQ(extract(iso), -1) << bad;
        EXPECT_STREQ(r.error, "Xbox file name refused") << bad;
        std::set<std::string> names;
        list_tree(tmp, "", names);
        for (const std::string &n : names) {
            bool inside = n.rfind("inst/data", 0) == 0 || n == "inst" || n == "src" || n == "bad.iso";
            EXPECT_TRUE(inside) << bad << ": " << n;
            EXPECT_EQ(n.find("evil"), std::string::npos);
            EXPECT_NE(n, "inst/data/fonts/a") << bad;
        }
    }
}

// Two files of the disc that land on one file of the new data (the same
// name twice, or names that differ only in how an accent is written, which
// the archive reader gives in one form) are refused, as any other clash of
// names: the second would overwrite the first, counted twice. Nothing of the
// data in use changes.
TEST_F(ExtractTest, TwoFilesLandingOnOneAreRefused) {
    const std::string nfc = "media/Fonts/caf\xc3\xa9.fnt", nfd = "media/Fonts/cafe\xcc\x81.fnt";
    ks_fix_disc d;
    d.extra = {{nfc, ks_fix_bytes("composed")}, {nfd, ks_fix_bytes("decomposed")}};
    ks_fix_disc twice;
    twice.extra = {{"media/Fonts/a.fnt", ks_fix_bytes("first")}, {"media/Fonts/a.fnt", ks_fix_bytes("second")}};
    ks_fix_disc shaders;
    shaders.extra = {{"media/Shaders/s.xvu", ks_fix_bytes("first")}, {"media/Shaders/s.xvu", ks_fix_bytes("second")}};
    struct {
        const char *what;
        std::string source;
        const char *lands;
    } cases[] = {
        {"accent forms in a zip", archive(KS_FIX_ZIP_DEFLATE, d, "", "nf.zip"), "data/fonts/caf\xc3\xa9.fnt"},
        {"accent forms in a 7z", archive(KS_FIX_7Z, d, "", "nf.7z"), "data/fonts/caf\xc3\xa9.fnt"},
        {"one name twice in a zip", archive(KS_FIX_ZIP_STORED, twice, "", "twice.zip"), "data/fonts/a.fnt"},
        {"one name twice in an image", image(twice, 0, "twice.iso"), "data/fonts/a.fnt"},
        {"a shader twice in an image", image(shaders, 0, "shaders.iso"), "data/shaders/nv2a/s.xvu"},
    };
    ks_fix_disc_folder(src, ks_fix_disc(), 0, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ks_test_remove_tree(inst);
        ks_fix_mkdirs(inst);
        ASSERT_EQ(extract(src), 0) << r.error;
        std::string index = ks_fix_read_file(inst + "/data/afs/index");
        EXPECT_EQ(extract(c.source), -1);
        EXPECT_NE(std::string(r.error).find(c.lands), std::string::npos) << r.error;
        EXPECT_NE(std::string(r.error).find(", which another file of the Xbox data already took"), std::string::npos) << r.error;
        EXPECT_EQ(ready(), 1);
        EXPECT_FALSE(exists("data/fonts"));
        EXPECT_EQ(ks_fix_read_file(inst + "/data/afs/index"), index);
        EXPECT_FALSE(exists("data/.import-tmp"));
    }
}

// A font or shader whose name no file can have (a part over 255 bytes, as
// only an archive holds) is skipped with a line and the import goes on; a
// part of exactly 255 bytes is a name like any other. The first eight are
// said one by one, the rest counted.
TEST_F(ExtractTest, NamesNoFileCanHaveAreSkippedWithALine) {
    const std::string longest(255, 'n'), over(256, 'o');
    ks_fix_disc d;
    d.extra = {{"media/Fonts/" + longest, ks_fix_bytes("kept")},
               {"media/Fonts/" + over + "/in.fnt", ks_fix_bytes("folder")},
               {"media/Shaders/" + over + ".xvu", ks_fix_bytes("shader")}};
    for (int i = 0; i < 8; i++) d.extra.push_back({"media/Fonts/" + std::to_string(i) + over, ks_fix_bytes("x")});
    for (int format : {KS_FIX_ZIP_DEFLATE, KS_FIX_7Z}) {
        SCOPED_TRACE(format);
        ks_test_remove_tree(inst);
        std::string a = archive(format, d, "", format == KS_FIX_7Z ? "long.7z" : "long.zip");
        testing::internal::CaptureStderr();
        ASSERT_EQ(extract(a), 0) << r.error;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.files, k_disc_files + 1);  // the 255-byte font
        EXPECT_EQ(ks_fix_read_file(inst + "/data/fonts/" + longest), "kept");
        EXPECT_EQ(ready(), 1);
        const std::string said = " is skipped: a part of its name is longer than a file name can be (255 bytes)\n";
        EXPECT_NE(err.find("import: media/Fonts/" + over + "/in.fnt" + said), std::string::npos) << err;
        EXPECT_NE(err.find("import: media/Shaders/" + over + ".xvu" + said), std::string::npos) << err;
        size_t lines = 0;
        for (size_t at = err.find(said); at != std::string::npos; at = err.find(said, at + 1)) lines++;
        EXPECT_EQ(lines, 8u);
        EXPECT_NE(err.find("import: 2 more files with names longer than a file name can be were skipped\n"),
                  std::string::npos)
            << err;
    }
}

// A long install folder: a failure's message keeps its reason at its end.
TEST_F(ExtractTest, MessagesAboutLongPathsKeepTheirReason) {
    std::string deep = inst;
    while (deep.size() < 3500) deep += "/" + std::string(200, 'd');
    ASSERT_EQ(ks_fix_write_file(deep + "/data/xbe", "in the way"), 0);
    EXPECT_EQ(ks_extract(image().c_str(), deep.c_str(), nullptr, nullptr, nullptr, &r), -1);
    std::string err = r.error;
    EXPECT_EQ(err.rfind("cannot create " + inst, 0), 0u) << err;
    EXPECT_EQ(err.substr(err.size() - 26), "/data/xbe: Not a directory") << err;
    EXPECT_EQ(ks_fix_read_file(deep + "/data/xbe"), "in the way");
}

// ---- finishing steps ----

// A failed import leaves no trace in a folder it found empty.
TEST_F(ExtractTest, DiscWithoutTheExecutable) {
    ks_fix_disc d;
    d.with_xbe = 0;
    EXPECT_EQ(extract(image(d)), -1);
    EXPECT_STREQ(r.error, "ksembr.xbe is not on the disc: it holds the sound effects");
    EXPECT_FALSE(exists("data"));
    EXPECT_EQ(ready(), 0);
}

TEST_F(ExtractTest, ExecutableWithTwentyBanks) {
    ks_fix_disc d;
    d.banks = 20;
    EXPECT_EQ(extract(image(d)), -1);
    std::string tmp_xbe = inst + "/data/.import-tmp/ksembr.xbe";
    EXPECT_EQ(std::string(r.error), "the sound effects were not read from ksembr.xbe: " + tmp_xbe +
                                        " has 20 of the game's 21 sound banks");
    EXPECT_FALSE(exists("data"));
    EXPECT_EQ(ready(), 0);
}

// An import takes the folder's lock for its run and removes the lock file as
// it lets go, whether it succeeded or failed; so does the start-up's tidying
// of what a stopped import left. The data folder keeps no file of its own.
TEST_F(ExtractTest, NoLockFileStaysInTheDataFolder) {
    const std::string lock = "data/.import-lock";
    ASSERT_EQ(extract(image()), 0) << r.error;
    EXPECT_FALSE(exists(lock));
    ks_fix_disc twenty;
    twenty.banks = 20;
    EXPECT_EQ(extract(image(twenty)), -1);
    EXPECT_FALSE(exists(lock));
    EXPECT_EQ(ready(), 1);
    ASSERT_EQ(ks_fix_write_file(inst + "/data/.import-tmp/stage/manifest", "left by a killed import"), 0);
    ks_stage_tidy(inst.c_str());
    EXPECT_FALSE(exists("data/.import-tmp"));
    EXPECT_FALSE(exists(lock));
}

// A zip member whose bytes the archive refuses (a changed byte fails its
// CRC): reading it failed, and the message names the member, not the place
// it was being written to.
TEST_F(ExtractTest, AMemberThatFailsItsCrcSaysReadingItFailed) {
    std::string zip = archive(KS_FIX_ZIP_STORED);
    std::string bytes = ks_fix_read_file(zip);
    const std::string afs = "XB_HostPC/KSEMBRXB.AFS";
    size_t at = bytes.find(afs);
    ASSERT_NE(at, std::string::npos);
    at += afs.size() + 4096;
    ASSERT_LT(at, bytes.size());
    bytes[at] = (char)(bytes[at] ^ 0x5a);
    ASSERT_EQ(ks_fix_write_file(zip, bytes), 0);
    EXPECT_EQ(extract(zip), -1);
    EXPECT_EQ(std::string(r.error).rfind("failed while reading " + afs + ": ", 0), 0u) << r.error;
    EXPECT_EQ(std::string(r.error).find("/.import-tmp"), std::string::npos) << r.error;
    EXPECT_FALSE(exists("data"));
}

// The game reads nothing but this archive: one that is not an AFS archive
// would stop the next start.
TEST_F(ExtractTest, GameArchiveThatIsNotAnAfsArchive) {
    ks_fix_disc d;
    d.with_afs = 0;
    d.extra = {{"XB_HostPC/KSEMBRXB.AFS", ks_fix_bytes("not an archive at all")}};
    EXPECT_EQ(extract(image(d)), -1);
    EXPECT_STREQ(r.error, "XB_HostPC/KSEMBRXB.AFS is not an AFS archive");
    EXPECT_FALSE(exists("data"));
}

// An archive that cannot serve every member the game's file table names
// would stop the game when that member is first loaded: the import refuses
// it, whatever its source, and the folder keeps what it held.
TEST_F(ExtractTest, GameArchiveMissingMembersTheGameReads) {
    ks_fix_afs small = ks_fix_disc_afs();
    for (int i = 2; i < 25; i++) small.members.push_back(ks_fix_afs_file("s" + std::to_string(i), "x"));
    // The last member holds bytes far out, and the file ends in the middle of them.
    ks_fix_afs cut = ks_fix_disc_game_afs();
    cut.members.back().data = ks_fix_bytes(std::string(3000, 'x'));
    cut.members.back().offset = 1 << 20;
    cut.total_size = (1 << 20) + 1000;
    ks_fix_afs cut_toc = ks_fix_disc_game_afs();
    cut_toc.total_size = 5000;
    // No members, or one more than an archive may list.
    ks_fix_afs none = ks_fix_disc_game_afs();
    none.count = 0;
    ks_fix_afs countless = ks_fix_disc_game_afs();
    countless.count = 8193;
    struct row {
        const ks_fix_afs *afs;
        std::string error;
    } rows[] = {
        {&small, "KSEMBRXB.AFS lists 25 files, but the game reads " + std::to_string(k_afs_members) +
                     ": it is incomplete"},
        {&cut, "KSEMBRXB.AFS is cut short: file " + std::to_string(k_afs_members - 1) + " lies past its end"},
        {&cut_toc, "KSEMBRXB.AFS is cut short: its table of contents lies past its end"},
        {&none, "AFS directory is not usable"},
        {&countless, "AFS directory is not usable"},
    };
    for (const row &w : rows) {
        ks_test_remove_tree(src);
        ks_fix_disc d;
        d.with_afs = 0;
        d.extra = {{"XB_HostPC/KSEMBRXB.AFS", ks_fix_afs_content(*w.afs)}};
        ks_fix_disc_folder(src, d, 0, 0);
        EXPECT_EQ(extract(src), -1) << w.error;
        EXPECT_EQ(std::string(r.error), w.error);
        EXPECT_FALSE(exists("data")) << w.error;
    }
}

TEST_F(ExtractTest, FileInTheWayOfTheNewData) {
    ASSERT_EQ(ks_fix_write_file(inst + "/data/xbe", "in the way"), 0);
    EXPECT_EQ(extract(image()), -1);
    EXPECT_EQ(std::string(r.error), "cannot create " + inst + "/data/xbe: Not a directory");
    EXPECT_EQ(ks_fix_read_file(inst + "/data/xbe"), "in the way");
    EXPECT_FALSE(exists("data/afs"));
    EXPECT_FALSE(exists("data/.import-tmp"));
}

// However a copy of the image was cut, the message says it is cut short and
// how many of the bytes its data needs are there. The synthetic image: the
// descriptor at 0x10000, the root table at sector 33, the XB_HostPC table at
// 34, the game archive from sector 42.
TEST_F(ExtractTest, ImagesCutShortSaySo) {
    std::string whole = ks_fix_read_file(image());
    uint64_t afs_end = 42 * 2048 + ks_fix_content_size(ks_fix_afs_content(ks_fix_disc_game_afs()));
    std::string cut_iso = tmp + "/cut.iso";
    struct {
        const char *what;
        uint64_t size;
        std::string want;  // after the path, or the whole message
    } cases[] = {
        {"inside the volume descriptor", 0x10400, cut_iso + ": the image is cut short (66560 of 67584 bytes)"},
        {"inside the root table", 33 * 2048 + 100, cut_iso + ": the image is cut short (67684 of 69632 bytes)"},
        {"inside a folder table", 34 * 2048 + 10,
         "Xbox directory runs past the end of the image: the image is cut short (69642 of 71680 bytes)"},
        {"inside the game archive", 42 * 2048 + 100,
         "Xbox file runs past the end of the image: the image is cut short (86116 of " + std::to_string(afs_end) +
             " bytes)"},
        {"its last byte", whole.size() - 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ks_fix_write_file(cut_iso, whole.substr(0, (size_t)c.size)), 0);
        EXPECT_EQ(extract(cut_iso), -1);
        std::string err = r.error;
        if (!c.want.empty()) {
            EXPECT_EQ(err, c.want);
        }
        EXPECT_NE(err.find("the image is cut short (" + std::to_string(c.size) + " of "), std::string::npos) << err;
        EXPECT_FALSE(exists("data/afs"));
    }
}

TEST_F(ExtractTest, MissingSourceAndMissingArguments) {
    std::string missing = tmp + "/nothing.iso";
    EXPECT_EQ(extract(missing), -1);
    EXPECT_EQ(std::string(r.error), "cannot read " + missing + ": No such file or directory");
    EXPECT_EQ(ks_extract(nullptr, inst.c_str(), nullptr, nullptr, nullptr, &r), -1);
    EXPECT_STREQ(r.error, "missing source or install directory");
    EXPECT_EQ(ks_extract(missing.c_str(), inst.c_str(), nullptr, nullptr, nullptr, nullptr), -1);
}

// ---- readiness ----

struct ReadyTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        dir = ks_test_temp_dir("ready");
        ks_fix_mkdirs(dir + "/data/afs");
        ks_fix_afs_write(dir + "/data/afs/KSEMBRXB.AFS", ks_fix_disc_game_afs());
        ks_fix_write_file(dir + "/data/xbe/image.bin", "I");
        for (int n = 0; n < 21; n++) {
            char name[64];
            snprintf(name, sizeof name, "/data/audio/sdbk/%02d.sdbk", n);
            ks_fix_write_file(dir + name, "S");
        }
    }
    void TearDown() override { ks_test_remove_tree(dir); }
};

TEST_F(ReadyTest, EveryRequiredFileMustHoldBytes) {
    EXPECT_EQ(ks_data_ready(dir.c_str()), 1);
    EXPECT_EQ(ks_sound_banks_ready(dir.c_str()), 1);
    EXPECT_EQ(ks_data_ready(nullptr), 0);
    EXPECT_EQ(ks_sound_banks_ready(nullptr), 0);
    struct row {
        const char *path;
        int remove;    // else: made empty
        int as_folder; // replaced by a folder
        int banks;     // what the bank check says then
    } rows[] = {
        {"/data/xbe/image.bin", 0, 0, 1},   {"/data/audio/sdbk/00.sdbk", 1, 0, 0},
        {"/data/audio/sdbk/20.sdbk", 0, 0, 0}, {"/data/afs/KSEMBRXB.AFS", 0, 0, 1},
        {"/data/afs/KSEMBRXB.AFS", 1, 1, 1},
    };
    for (const row &w : rows) {
        std::string p = dir + w.path;
        std::string keep = ks_fix_read_file(p);
        unlink(p.c_str());
        if (w.as_folder) ks_fix_mkdirs(p + "/inner");
        else if (!w.remove) ks_fix_write_file(p, "");
        EXPECT_EQ(ks_data_ready(dir.c_str()), 0) << w.path;
        EXPECT_EQ(ks_sound_banks_ready(dir.c_str()), w.banks) << w.path;
        ks_test_remove_tree(p);
        ks_fix_write_file(p, keep);
        EXPECT_EQ(ks_data_ready(dir.c_str()), 1) << w.path;
    }
}

// The game stops when it first loads a member its archive cannot serve:
// such an archive, and one that is not an AFS archive, is not ready.
TEST_F(ReadyTest, ArchiveThatCannotServeTheGame) {
    std::string afs = dir + "/data/afs/KSEMBRXB.AFS";
    std::string whole = ks_fix_read_file(afs);
    std::string small = dir + "/small.afs";
    ASSERT_EQ(ks_fix_afs_write(small, ks_fix_disc_afs()), 0);
    // The first member's bytes begin at the first 2048-byte boundary after
    // the table of contents; the file ends two bytes into them.
    size_t first_member = (16 + 8 * (size_t)k_afs_members + 2047) / 2048 * 2048;
    for (const std::string &bytes : {whole.substr(0, first_member + 2), whole.substr(0, 5000),
                                     ks_fix_read_file(small), std::string("not an archive")}) {
        ks_fix_write_file(afs, bytes);
        EXPECT_EQ(ks_data_ready(dir.c_str()), 0) << bytes.size();
    }
    ks_fix_write_file(afs, whole);
    EXPECT_EQ(ks_data_ready(dir.c_str()), 1);
}

}  // namespace
