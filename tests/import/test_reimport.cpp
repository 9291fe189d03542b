// The built program importing again over a playable data folder: every way
// an import can fail leaves that folder byte for byte as it was (saves and
// settings included), no source can make it write or walk without bound, and
// a kill -9 at any instant leaves the old data or the new, never a mix that
// counts as ready.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <functional>
#include <map>

#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_archive.h"
#include "fixtures/ks_fix_disc.h"
#include "fixtures/ks_fix_xbe.h"
#include "fixtures/ks_fix_xdvdfs.h"
#include "host/import/ks_import.h"
#include "host/import/ks_setup.h"
#include "support/ks_test_run.h"

namespace {

// Compares whole folders with one ==: two trees are equal only when they hold the same paths with
// the same bytes, kinds and link targets. Modes, owners and times are not recorded, so a test that
// changes only a file's mode does not change its tree.
typedef std::map<std::string, std::string> tree;

// Every entry under dir by its relative name: a file's bytes, "<dir>" for a
// folder, "<link>" and the target for a link, "<other>" for the rest.
void snapshot(const std::string &dir, const std::string &rel, tree &out) {
    std::string here = rel.empty() ? dir : dir + "/" + rel;
    DIR *d = opendir(here.c_str());
    // A folder that cannot be opened adds nothing, so a missing root gives the same empty tree as
    // an empty one.
    if (!d) return;
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string sub = rel.empty() ? n : rel + "/" + n;
        std::string path = dir + "/" + sub;
        struct stat st;
        // lstat describes a link itself, so a link is recorded by its target and never walked.
        // With stat, a link to a parent folder would make the recursion go round in circles.
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // The folder gets its own entry before its contents are added, so an empty folder that
            // appears or vanishes still makes two trees differ.
            out[sub] = "<dir>";
            snapshot(dir, sub, out);
        } else if (S_ISLNK(st.st_mode)) {
            char target[4096] = "";
            // readlink writes no terminating zero and returns -1 on failure, so the text is built
            // from the returned length, and a failed read is recorded as a link with an empty
            // target.
            ssize_t len = readlink(path.c_str(), target, sizeof target - 1);
            out[sub] = "<link>" + std::string(target, len > 0 ? (size_t)len : 0);
        } else {
            // Only a regular file is opened. Reading a fifo here would block until something wrote
            // to it.
            out[sub] = S_ISREG(st.st_mode) ? ks_fix_read_file(path) : "<other>";
        }
    }
    closedir(d);
}

tree snapshot_of(const std::string &dir) {
    tree t;
    snapshot(dir, "", t);
    return t;
}

// Leaves out what a killed import leaves for the next one to remove: its
// work folder and its lock file (the lock itself died with it).
tree without_work_folder(tree t) {
    // rfind with position 0 can match only at the start, so it tests for a prefix:
    // "data/.import-tmp" and every path beginning with it go, while the lock file must match in
    // full. erase returns the next entry, which keeps the iterator valid while entries are
    // removed.
    for (auto it = t.begin(); it != t.end();)
        it = it->first.rfind("data/.import-tmp", 0) == 0 || it->first == "data/.import-lock" ? t.erase(it)
                                                                                             : std::next(it);
    return t;
}

// The disc of the first import (the old data) and of the second (the new):
// the second adds a font and leaves out the opening music, so every entry
// the import owns tells which import wrote it.
ks_fix_disc old_disc() {
    ks_fix_disc d;
    d.with_aix = 1;
    return d;
}

ks_fix_disc new_disc() {
    ks_fix_disc d;
    d.extra = {{"media/Fonts/new.fnt", ks_fix_bytes("new font")}};
    return d;
}

// The disc's files as one tree for an image, with some of them replaced.
ks_fix_xdvdfs disc_tree(const ks_fix_disc &d) {
    ks_fix_xdvdfs x;
    x.root.folder = 1;
    for (const auto &f : ks_fix_disc_files(d)) {
        // Each file starts again from the root, and the loop below peels off one folder name at a
        // time. For "media/Fonts/new.fnt" it enters or makes "media", then "Fonts", and leaves
        // "new.fnt" in path as the file's own name.
        ks_fix_xnode *at = &x.root;
        std::string path = f.first;
        for (size_t slash; (slash = path.find('/')) != std::string::npos; path = path.substr(slash + 1)) {
            std::string name = path.substr(0, slash);
            ks_fix_xnode *next = nullptr;
            for (ks_fix_xnode &k : at->kids)
                if (k.name == name) next = &k;
            if (!next) {
                at->kids.push_back(ks_fix_xdir(name, {}));
                // The pointer is taken after push_back, because growing kids can move its
                // elements. Pointers into that list do not outlive one file: only the list below
                // the current folder grows while at is in use.
                next = &at->kids.back();
            }
            at = next;
        }
        ks_fix_xnode n;
        n.name = path;
        n.data = f.second;
        at->kids.push_back(n);
    }
    return x;
}

// Gives each test a temporary folder with the installed program, a playable old import in inst,
// and before, the tree that inst must still match after a failed import. The helpers read inst at
// the time of the call, so a test can point it at another folder and rebuild.
struct ReimportTest : ::testing::Test {
    std::string tmp, inst, program;
    tree before;
    void SetUp() override {
        tmp = ks_test_temp_dir("reimport");
        inst = tmp + "/inst";
        ks_fix_mkdirs(tmp + "/bin");
        program = ks_test_install_program(tmp + "/bin");
        // The ASSERTs in make_old_data return only from that function, but googletest skips the
        // test body when SetUp has recorded a fatal failure.
        make_old_data(inst);
    }
    void TearDown() override { ks_test_remove_tree(tmp); }

    // A playable folder from the old disc, with saves and settings beside it.
    void make_old_data(const std::string &dir) {
        // Starting from nothing lets the kill test call this again for the same folder without
        // anything left over from the previous round.
        ks_test_remove_tree(dir);
        ks_fix_mkdirs(dir);
        std::string iso = tmp + "/old.iso";
        ASSERT_EQ(ks_fix_disc_image(iso, old_disc(), 0), 0);
        import_result r;
        ASSERT_EQ(ks_extract(iso.c_str(), dir.c_str(), nullptr, nullptr, nullptr, &r), 0) << r.error;
        // The saves and settings are written after the import, so they stand for the player's own
        // files. new_data() writes the same text at the same paths, and the two must stay alike or
        // the trees can never match.
        ASSERT_EQ(ks_fix_write_file(dir + "/data/save/game.sqlite", "saved games"), 0);
        ASSERT_EQ(ks_fix_write_file(dir + "/config/host.sqlite", "settings"), 0);
        ASSERT_EQ(ks_data_ready(dir.c_str()), 1);
        // Each call replaces the baseline, so before describes the folder built last, and inst has
        // to be the same folder when a test compares them.
        before = snapshot_of(dir);
    }

    ks_run_result import(const std::string &source, std::vector<std::string> env = {}) {
        // The caller's variables come after the headless ones, which is how the kill test passes
        // its preload library and kill point to the program alone and not to the test process.
        std::vector<std::string> e = ks_test_headless_env();
        e.insert(e.end(), env.begin(), env.end());
        return ks_test_run(program, {"--extract", source, "--data", inst}, e, 120);
    }

    // What the new disc's import gives in a folder holding the same saves and settings.
    tree new_data() {
        // The expected result comes from an import into a folder with no earlier data, run in this
        // process through ks_extract. Comparing inst with it shows that importing over old data
        // leaves no trace of that data.
        std::string dir = tmp + "/fresh";
        ks_fix_mkdirs(dir);
        std::string iso = tmp + "/new.iso";
        EXPECT_EQ(ks_fix_disc_image(iso, new_disc(), 0), 0);
        import_result r;
        EXPECT_EQ(ks_extract(iso.c_str(), dir.c_str(), nullptr, nullptr, nullptr, &r), 0) << r.error;
        ks_fix_write_file(dir + "/data/save/game.sqlite", "saved games");
        ks_fix_write_file(dir + "/config/host.sqlite", "settings");
        tree t = snapshot_of(dir);
        // Removing the folder lets a later call in the same test start from an empty one again.
        ks_test_remove_tree(dir);
        return t;
    }
};

// ---- failures ----

struct failure_case {
    const char *what;
    std::function<std::string(const std::string &tmp)> source;  // writes the source, returns its path
    std::string message;  // part of standard error
};

std::string write_image(const std::string &path, const ks_fix_xdvdfs &x) {
    // EXPECT is used here and in the other helpers that return a value, because ASSERT returns
    // without one and compiles only in void functions.
    EXPECT_EQ(ks_fix_xdvdfs_write(path, x), 0);
    return path;
}

std::string image_with_afs(const std::string &path, const ks_fix_afs &a) {
    ks_fix_disc d = new_disc();
    // The disc's own archive is switched off so that the extra entry is the only one under that
    // name.
    d.with_afs = 0;
    d.extra.push_back({"XB_HostPC/KSEMBRXB.AFS", ks_fix_afs_content(a)});
    EXPECT_EQ(ks_fix_disc_image(path, d, 0), 0);
    return path;
}

std::vector<failure_case> failure_cases() {
    std::vector<failure_case> c;
    c.push_back({"cut image",
                 [](const std::string &t) {
                     std::string p = t + "/cut.iso";
                     EXPECT_EQ(ks_fix_disc_image(p, new_disc(), 0), 0);
                     std::string bytes = ks_fix_read_file(p);
                     // Keeps 42 whole sectors and 100 bytes, 86116 bytes in all. The XDVDFS volume
                     // descriptor at sector 32 survives, so the image is still recognised and the
                     // import fails on a file whose data was cut away.
                     ks_fix_write_file(p, bytes.substr(0, 42 * 2048 + 100));
                     return p;
                 },
                 "Xbox file runs past the end of the image"});
    c.push_back({"an image without the game archive",
                 [](const std::string &t) {
                     ks_fix_disc d = new_disc();
                     d.with_afs = 0;
                     std::string p = t + "/no-afs.iso";
                     EXPECT_EQ(ks_fix_disc_image(p, d, 0), 0);
                     return p;
                 },
                 "This Xbox image has no XB_HostPC/KSEMBRXB.AFS."});
    c.push_back({"an executable whose section image cannot be made",
                 [](const std::string &t) {
                     // Sound banks cut, but sections of more than 64 MiB in all.
                     ks_fix_xbe x = ks_fix_disc_xbe();
                     // One byte more than 64 MiB (0x4000000), so this section alone passes the
                     // limit whatever the others add.
                     x.sections[0].vsize = 0x4000001;
                     ks_fix_disc d = new_disc();
                     d.with_xbe = 0;
                     d.extra.push_back({"ksembr.xbe", ks_fix_bytes(ks_fix_xbe_bytes(x))});
                     std::string p = t + "/big-sections.iso";
                     EXPECT_EQ(ks_fix_disc_image(p, d, 0), 0);
                     return p;
                 },
                 "ksembr.xbe's image was not written: "});
    c.push_back({"member past the end",
                 [](const std::string &t) {
                     ks_fix_afs a = ks_fix_disc_game_afs();
                     // The table claims 1 MiB for member 1, far more than the small archive holds
                     // after that member's start.
                     a.members[1].size_field = 1 << 20;
                     return image_with_afs(t + "/past.iso", a);
                 },
                 "KSEMBRXB.AFS is cut short: file 1 lies past its end"});
    // This archive is readable in itself and is refused for its number of members, so a smaller
    // but valid archive cannot replace the one the game needs.
    c.push_back({"too few members for the game",
                 [](const std::string &t) { return image_with_afs(t + "/few.iso", ks_fix_disc_afs()); },
                 "KSEMBRXB.AFS lists 2 files, but the game reads"});
    c.push_back({"a member among many without a usable name",
                 [](const std::string &t) {
                     // Members on both sides of the bad one are still being
                     // copied when it fails: none of them may stay behind.
                     ks_fix_afs a;
                     for (int i = 0; i < 300; i++)
                         a.members.push_back(ks_fix_afs_file("m" + std::to_string(i), std::string(3000, 'x')));
                     // A slash makes this a path and not a file name. With 150 members before it
                     // and 149 after it, the failure falls in the middle of the list.
                     a.members[150].name = "a/b";
                     ks_fix_afs_complete(a);
                     return image_with_afs(t + "/many.iso", a);
                 },
                 "AFS file 150 has no usable name"});
    c.push_back({"overlapping members",
                 [](const std::string &t) {
                     ks_fix_afs a = ks_fix_disc_game_afs();
                     // Where the first member lies: the first 2048-byte boundary after the table.
                     a.members[1].offset_field = (16 + 8 * (int64_t)a.members.size() + 2047) / 2048 * 2048;
                     // The offset above rounds the end of the table up: with 2 members, 16 + 16 +
                     // 2047 = 2079, and dividing and multiplying by 2048 gives 2048. Member 1
                     // therefore begins on member 0's first byte, and a size above zero gives the
                     // two ranges something to share.
                     a.members[1].size_field = 5;
                     return image_with_afs(t + "/overlap.iso", a);
                 },
                 "AFS file 1 overlaps AFS file 0"});
    c.push_back({"encrypted zip",
                 [](const std::string &t) {
                     // The expected text leaves out the first letter, so it matches the library's
                     // message with either "Passphrase" or "passphrase".
                     std::string p = t + "/locked.zip";
                     EXPECT_EQ(ks_fix_disc_archive(p, new_disc(), KS_FIX_ZIP_ENCRYPTED, ""), 0);
                     return p;
                 },
                 "assphrase"});
    c.push_back({"encrypted 7z",
                 [](const std::string &t) {
                     std::string p = t + "/locked.7z";
                     ks_fix_write_file(p, ks_fix_7z_encrypted("XB_HostPC/KSEMBRXB.AFS"));
                     return p;
                 },
                 "is encrypted"});
    c.push_back({"lying zip",
                 [](const std::string &t) {
                     std::vector<ks_fix_zip_raw> m;
                     for (const auto &f : ks_fix_disc_files(new_disc())) {
                         ks_fix_zip_raw z;
                         z.name = f.first;
                         z.data = ks_fix_content_slice(f.second, 0, ks_fix_content_size(f.second));
                         // Only the game archive declares 100 bytes fewer than it unpacks to. The
                         // other entries are truthful, so the import has to be stopped while
                         // reading that entry, which the message must name.
                         z.declared_size = f.first == "XB_HostPC/KSEMBRXB.AFS" ? z.data.size() - 100 : z.data.size();
                         m.push_back(z);
                     }
                     std::string p = t + "/lying.zip";
                     ks_fix_write_file(p, ks_fix_zip_handmade(m));
                     return p;
                 },
                 "failed while reading XB_HostPC/KSEMBRXB.AFS: "});
    c.push_back({"not an AFS archive at the archive's name",
                 [](const std::string &t) {
                     ks_fix_disc d = new_disc();
                     d.with_afs = 0;
                     d.extra.push_back({"XB_HostPC/KSEMBRXB.AFS", ks_fix_bytes("a text, not an archive")});
                     std::string p = t + "/text.iso";
                     EXPECT_EQ(ks_fix_disc_image(p, d, 0), 0);
                     return p;
                 },
                 "XB_HostPC/KSEMBRXB.AFS is not an AFS archive"});
    c.push_back({"bad font name",
                 [](const std::string &t) {
                     ks_fix_xdvdfs x = disc_tree(new_disc());
                     // This relies on kids[0] of "media" being the Fonts folder, which holds while
                     // the first media file that ks_fix_disc_files lists lies under Fonts. The two
                     // cases after this one rely on it too. Joined to a path, the name ".." would
                     // lead out of the fonts folder.
                     for (ks_fix_xnode &k : x.root.kids)
                         if (k.name == "media") k.kids[0].kids.push_back(ks_fix_xfile("..", "evil"));
                     return write_image(t + "/badname.iso", x);
                 },
                 "Xbox file name refused"});
    c.push_back({"shared folder tables",
                 [](const std::string &t) {
                     // Fonts holds two names for one folder table, which holds
                     // two names for the next: a walk would visit 2^depth folders.
                     ks_fix_xdvdfs x = disc_tree(new_disc());
                     ks_fix_xnode *fonts = nullptr;
                     for (ks_fix_xnode &k : x.root.kids)
                         if (k.name == "media") fonts = &k.kids[0];
                     ks_fix_xnode shared = ks_fix_xdir("a", {ks_fix_xfile("f.fnt", "f")});
                     shared.sector = 400;
                     ks_fix_xnode again;
                     again.name = "b";
                     again.folder = 1;
                     // "b" names the table at sector 400 that "a" already owns, with the size of
                     // one 2048-byte sector. Two names for one table are enough to bring the
                     // refusal, so the fixture needs no deeper nesting.
                     again.sector = 400;
                     again.size_field = 2048;
                     again.link_only = 1;
                     fonts->kids.push_back(shared);
                     fonts->kids.push_back(again);
                     // Sectors 0 to 400 make 401, so the shared table lies inside the image and
                     // the import fails on its second use, not on a table out of range.
                     x.min_size = 401 * 2048;
                     return write_image(t + "/dag.iso", x);
                 },
                 "Xbox folder table used twice"});
    c.push_back({"many names on one extent",
                 [](const std::string &t) {
                     ks_fix_xdvdfs x = disc_tree(new_disc());
                     ks_fix_xnode *fonts = nullptr;
                     for (ks_fix_xnode &k : x.root.kids)
                         if (k.name == "media") fonts = &k.kids[0];
                     ks_fix_xnode big = ks_fix_xfile_gen("big.fnt", 256 * 1024);
                     // 256 KiB is 128 sectors, so the data fills sectors 600 to 727. With the 40
                     // names below, 41 files of 256 KiB would be written, about 10 MiB from one
                     // stored extent. Each entry is valid alone; only a bound on the total written
                     // catches them.
                     big.sector = 600;
                     fonts->kids.push_back(big);
                     for (int i = 0; i < 40; i++) {
                         ks_fix_xnode n;
                         n.name = "copy" + std::to_string(i) + ".fnt";
                         n.sector = 600;
                         n.size_field = 256 * 1024;
                         n.link_only = 1;
                         fonts->kids.push_back(n);
                     }
                     return write_image(t + "/extent.iso", x);
                 },
                 "refusing to write more than the Xbox image holds"});
    return c;
}

TEST_F(ReimportTest, EveryFailureLeavesTheFolderAsItWas) {
    // The cases share one inst without a rebuild, so each also imports over the folder the
    // previous failure left. A case that damages it makes the later ones fail too, and the first
    // failure reported is the one to look at.
    for (const failure_case &c : failure_cases()) {
        std::string source = c.source(tmp);
        ks_run_result r = import(source);
        // A crash or a kill by a signal would not count as a clean failure, so the program must
        // exit by itself, and with status 1.
        EXPECT_TRUE(r.exited) << c.what;
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        // An empty pair of brackets would mean that a detail was printed with nothing in it.
        EXPECT_EQ(r.err.find("()"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_TRUE(snapshot_of(inst) == before) << c.what;
        EXPECT_EQ(ks_data_ready(inst.c_str()), 1) << c.what;
    }
}

TEST_F(ReimportTest, ASuccessReplacesEveryEntryTheImportOwns) {
    std::string iso = tmp + "/new.iso";
    ASSERT_EQ(ks_fix_disc_image(iso, new_disc(), 0), 0);
    // The earlier archive read-only changes nothing: it is replaced, not rewritten.
    chmod((inst + "/data/afs/KSEMBRXB.AFS").c_str(), 0444);
    // A rename over a file needs write permission on its folder, not on the file, so the read-only
    // mode set above does not stop the switch.
    ks_run_result r = import(iso);
    EXPECT_EQ(r.status, 0) << r.err;
    tree want = new_data();
    EXPECT_TRUE(snapshot_of(inst) == want);
    // Only the old disc has the opening music, so its absence shows that an entry missing from the
    // new disc is removed and not left from the old import.
    EXPECT_FALSE(ks_fix_exists(inst + "/data/audio/KRV_E_OP.aix"));
    EXPECT_EQ(ks_fix_read_file(inst + "/data/fonts/new.fnt"), "new font");
}

// ---- a full disk ----

TEST_F(ReimportTest, AFullDiskLeavesNoPartialFiles) {
    std::string mnt = tmp + "/small";
    ks_fix_mkdirs(mnt);
    // Mounting needs privileges that a test run may lack, so the test is skipped and not failed
    // without them.
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    // From here on the helpers work inside the small file system, and make_old_data takes a new
    // baseline there.
    inst = mnt + "/inst";
    make_old_data(inst);
    ks_fix_disc d = new_disc();
    // A 2 MiB font cannot fit in the 1 MiB file system, whatever the old data takes up. The image
    // itself is written under tmp, outside the mount, so only the import runs out of space.
    d.extra.push_back({"media/Fonts/large.fnt", ks_fix_generated(2 << 20)});
    std::string iso = tmp + "/large.iso";
    ASSERT_EQ(ks_fix_disc_image(iso, d, 0), 0);
    ks_run_result r = import(iso);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_TRUE(snapshot_of(inst) == before);
    // The mount has to go before TearDown removes tmp, since a mount point cannot be removed.
    // MNT_DETACH unhooks it even if something still holds it open.
    umount2(mnt.c_str(), MNT_DETACH);
}

// ---- folder sources ----

TEST_F(ReimportTest, FolderSourcesFollowNoLinkAndCopyOnlyRegularFiles) {
    struct row {
        const char *what;
        std::function<void(const std::string &src)> make;
        std::string message;
    } rows[] = {
        {"a link to the root of the system",
         [](const std::string &src) { ASSERT_EQ(symlink("/", (src + "/everything").c_str()), 0); },
         "No Xbox disc data was found"},
        {"links back into the folder",
         [](const std::string &src) {
             // Each link leads back to the same folder, so a walk that followed them would meet 20
             // folders at the first level, 400 at the second and 20 times more at each further
             // one.
             for (int i = 0; i < 20; i++)
                 ASSERT_EQ(symlink(".", (src + "/loop" + std::to_string(i)).c_str()), 0);
         },
         "No Xbox disc data was found"},
        {"a link at the archive's name",
         [this](const std::string &src) {
             // The link's target is a real archive from a complete disc, so the refusal can come
             // only from its being a link.
             ks_fix_disc_folder(tmp + "/elsewhere", new_disc(), 0, 0);
             ks_fix_mkdirs(src + "/XB_HostPC");
             ASSERT_EQ(symlink((tmp + "/elsewhere/XB_HostPC/KSEMBRXB.AFS").c_str(),
                               (src + "/XB_HostPC/KSEMBRXB.AFS").c_str()),
                       0);
         },
         "XB_HostPC/KSEMBRXB.AFS is not a regular file"},
        {"a fifo at the executable's name",
         [](const std::string &src) {
             ks_fix_disc d = new_disc();
             // Leaving the executable out keeps its name free; mkfifo fails on a name that exists.
             // Opening a fifo to read waits for a writer, so an import that did not check the kind
             // first would hang.
             d.with_xbe = 0;
             ks_fix_disc_folder(src, d, 0, 0);
             ASSERT_EQ(mkfifo((src + "/ksembr.xbe").c_str(), 0644), 0);
         },
         "ksembr.xbe is not a regular file"},
        {"a device at the opening music's name",
         [](const std::string &src) {
             ks_fix_disc_folder(src, new_disc(), 0, 0);
             // Character device 1:5 is /dev/zero on Linux, which never reaches an end, so copying
             // it would go on without bound. Creating a device node needs privileges.
             ASSERT_EQ(mknod((src + "/XB_HostPC/KRV_E_OP.aix").c_str(), S_IFCHR | 0644, makedev(1, 5)), 0);
         },
         "KRV_E_OP.aix is not a regular file"},
        {"a socket at the executable's name",
         [](const std::string &src) {
             ks_fix_disc d = new_disc();
             d.with_xbe = 0;
             ks_fix_disc_folder(src, d, 0, 0);
             int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a = {};
             a.sun_family = AF_UNIX;
             // sun_path holds 108 bytes on Linux, the final zero included, and snprintf cuts a
             // longer path. The temporary folder's path has to be short enough for the socket to
             // land at the executable's name.
             snprintf(a.sun_path, sizeof a.sun_path, "%s/ksembr.xbe", src.c_str());
             ASSERT_EQ(bind(s, (sockaddr *)&a, sizeof a), 0);
             // Closing the descriptor does not remove the name that bind made, so the socket is
             // still there when the import looks.
             close(s);
         },
         "ksembr.xbe is not a regular file"},
        {"fonts nested more than 1023 characters deep",
         [](const std::string &src) {
             ks_fix_disc d = new_disc();
             std::string deep = "media/Fonts";
             // Five names of 250 characters, each with its slash, add 1255 to the 11 of
             // "media/Fonts", and "/x.fnt" brings the path to 1272. Each name stays under the
             // usual limit of 255, so the folders can be made and only the whole path is too long.
             for (char c = 'a'; c <= 'e'; c++) deep += "/" + std::string(250, c);
             d.extra.push_back({deep + "/x.fnt", ks_fix_bytes("font")});
             ks_fix_disc_folder(src, d, 0, 0);
         },
         "path is too long"},
    };
    for (const row &w : rows) {
        std::string src = tmp + "/src";
        // Every row gets an empty source folder, and "elsewhere" goes as well because one row
        // builds a disc there. Otherwise files from one row could decide the result of the next.
        ks_test_remove_tree(src);
        ks_test_remove_tree(tmp + "/elsewhere");
        ks_fix_mkdirs(src);
        w.make(src);
        ks_run_result r = import(src);
        EXPECT_TRUE(r.exited) << w.what;
        EXPECT_EQ(r.status, 1) << w.what << "\n" << r.err;
        EXPECT_NE(r.err.find(w.message), std::string::npos) << w.what << ": " << r.err;
        EXPECT_TRUE(snapshot_of(inst) == before) << w.what;
    }
}

// A link given as the source itself is followed once.
TEST_F(ReimportTest, ALinkGivenAsTheSourceIsResolved) {
    ks_fix_disc_folder(tmp + "/disc", new_disc(), 0, 0);
    ASSERT_EQ(symlink((tmp + "/disc").c_str(), (tmp + "/link").c_str()), 0);
    ks_run_result r = import(tmp + "/link");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ks_fix_read_file(inst + "/data/fonts/new.fnt"), "new font");
}

// ---- kills ----

// After a kill the folder is the old data or the new whenever it counts as
// ready; start-up finishes what the kill left, and a second import gives the
// new data.
TEST_F(ReimportTest, AKillAtAnyInstantLeavesOldOrNewData) {
    std::string iso = tmp + "/new.iso";
    ASSERT_EQ(ks_fix_disc_image(iso, new_disc(), 0), 0);
    // The old tree is filtered like the trees taken after a kill. The new one is not, so the
    // comparisons after recovery and after the second import also demand that the work folder and
    // the lock file are gone.
    tree old_tree = without_work_folder(before), new_tree = new_data();
    struct point {
        const char *var;
        int n;
    };
    // While staging; at every rename (the marker's, then two for each entry);
    // and while the set-aside entries are removed.
    std::vector<point> points = {{"KS_KILL_AT_MKDIR", 3}, {"KS_KILL_AT_MKDIR", 8}, {"KS_KILL_AT_RMDIR", 1}};
    // A number past the import's last rename kills nothing, and that run must finish normally. If
    // an import comes to make more renames, raise the 20 with them, or the last switch-over steps
    // are no longer tried.
    for (int n = 1; n <= 20; n++) points.push_back({"KS_KILL_AT_RENAME", n});
    int killed_during = 0, finished = 0, killed_after = 0;
    for (const point &p : points) {
        std::string label = std::string(p.var) + "=" + std::to_string(p.n);
        // Each point needs the old data again, because the round before ended with the new data in
        // place.
        make_old_data(inst);
        ks_run_result r = import(iso, {"LD_PRELOAD=" KS_KILL_SHIM, label});
        if (r.exited) {
            EXPECT_EQ(r.status, 0) << label << r.err;
            finished++;
        } else {
            EXPECT_EQ(r.signal, SIGKILL) << label;
        }
        // Work files left by the kill are ignored at this stage, since the promise is only about
        // the data the game would use.
        tree now = without_work_folder(snapshot_of(inst));
        if (ks_data_ready(inst.c_str())) {
            EXPECT_TRUE(now == old_tree || now == new_tree) << label;
            // Counts kills that came once the new data was complete and ready, with only the
            // tidying up still to do.
            if (!r.exited && now == new_tree) killed_after++;
        } else {
            killed_during++;
            // Start-up finishes the switch-over before anything else.
            EXPECT_EQ(ks_setup_run(inst.c_str()), 0) << label;
            // Once the folder has stopped counting as ready, recovery must go forward to the new
            // data; going back to the old would fail here.
            EXPECT_TRUE(snapshot_of(inst) == new_tree) << label;
        }
        // The second import runs from whichever state the kill left, including old data with a
        // work folder and lock file still beside it, and must remove those too.
        r = import(iso);
        EXPECT_EQ(r.status, 0) << label << r.err;
        EXPECT_TRUE(snapshot_of(inst) == new_tree) << label;
    }
    // These counts keep the loop from passing without testing anything: at least one kill has to
    // fall inside the switch-over, one after it, and one run has to finish. If the kill library
    // did not take effect, every run would finish and the first two would fail.
    EXPECT_GT(killed_during, 0);
    EXPECT_GT(killed_after, 0);
    EXPECT_GT(finished, 0);
}

}  // namespace
