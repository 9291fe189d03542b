// The switch-over against a power cut and a second import at once, by fault
// injection through the switch-over's platform calls: the order of its
// writes, flushes and renames as recorded, flushes that fail or that the
// file system refuses, and a second import started while the first one runs.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "fixtures/ks_fix_disc.h"
#include "fixtures/ks_fix_trap.h"
#include "fixtures/store_files.h"
#include "host/import/ks_archive.h"
#include "host/import/ks_import.h"
#include "host/import/ks_setup.h"
#include "host/import/ks_stage.h"
#include "host/ks_sys.h"
#include "support/ks_test_run.h"

namespace {

// One platform call of a switch-over: "create", "volume", "file", "dir" or
// "rename", and its path ("from > to" for a rename).
struct call {
    std::string kind, path;
};
std::vector<call> g_calls;
std::mutex g_lock;  // files are flushed on several threads
// A failure to inject: the n-th call of the kind (1 the first), and the
// then-th when set, answer -1 with errno e without being made; n 0 fails
// every one, and with path_end set every one whose path ends so.
struct injected {
    std::string kind;
    int n = -1;
    int e = 0;
    int then = -1;
    const char *path_end = nullptr;
} g_fail;

bool ends_with(const std::string &s, const char *end) {
    size_t n = strlen(end);
    return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

// Records the call; true (errno set) when it is to fail instead of being made.
bool refused(const std::string &kind, const std::string &path) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_calls.push_back({kind, path});
    if (kind != g_fail.kind) return false;
    int seen = (int)std::count_if(g_calls.begin(), g_calls.end(), [&](const call &c) { return c.kind == kind; });
    bool named = g_fail.path_end && ends_with(path, g_fail.path_end);
    if (g_fail.n != 0 && g_fail.n != seen && g_fail.then != seen && !named) return false;
    errno = g_fail.e;
    return true;
}

int rec_create(const char *p) {
    int fd = ks_sys_open_write_trunc(p);
    std::lock_guard<std::mutex> hold(g_lock);
    g_calls.push_back({"create", p});
    return fd;
}
int rec_volume(const char *p) { return refused("volume", p) ? -1 : ks_sys_flush_volume(p); }
int rec_file(const char *p) { return refused("file", p) ? -1 : ks_sys_flush_file(p); }
int rec_dir(const char *p) { return refused("dir", p) ? -1 : ks_sys_flush_dir(p); }
int rec_rename(const char *from, const char *to) {
    return refused("rename", std::string(from) + " > " + to) ? -1 : ks_sys_rename(from, to);
}
const ks_stage_calls k_recorder = {rec_create, rec_volume, rec_file, rec_dir, rec_rename};

std::string real_path(const std::string &p) {
    char buf[PATH_MAX];
    return realpath(p.c_str(), buf) ? buf : p;
}

std::string parent(const std::string &p) { return p.substr(0, p.rfind('/')); }

// Every regular file and folder below dir, relative to it, folders after
// what they hold.
void walk(const std::string &dir, const std::string &rel, std::vector<std::string> *files,
          std::vector<std::string> *folders) {
    std::string here = rel.empty() ? dir : dir + "/" + rel;
    ks_sys_dir *d = ks_sys_dir_open(here.c_str());
    ASSERT_NE(d, nullptr) << here;
    while (const char *n = ks_sys_dir_next(d)) {
        std::string name = n;
        if (name == "." || name == "..") continue;
        std::string sub = rel.empty() ? name : rel + "/" + name;
        ks_sys_file_info info;
        ASSERT_EQ(ks_sys_lstat((dir + "/" + sub).c_str(), &info), 0);
        if (info.kind == KS_SYS_KIND_DIR) walk(dir, sub, files, folders);
        else files->push_back(sub);
    }
    ks_sys_dir_close(d);
    folders->push_back(rel);
}

struct DurableTest : ::testing::Test {
    std::string tmp, inst, data, iso;
    void SetUp() override {
        tmp = ks_test_temp_dir("durable");
        inst = tmp + "/inst";
        iso = tmp + "/disc.iso";
        ks_fix_disc d;
        d.with_aix = 1;
        d.extra = {{"media/Fonts/a/b.fnt", ks_fix_bytes("font")}};
        ASSERT_EQ(ks_fix_disc_image(iso, d, 0), 0);
        // Playable data to replace, so that entries are also set aside.
        ks_fix_mkdirs(inst);
        import_result r;
        ASSERT_EQ(ks_extract(iso.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &r), 0) << r.error;
        data = real_path(inst + "/data");
        g_calls.clear();
        g_fail = injected();
        ks_stage_use_calls(&k_recorder);
    }
    void TearDown() override {
        ks_stage_use_calls(nullptr);
        ks_test_remove_tree(tmp);
    }
    // The index of the first recorded call of the kind and path, or -1.
    int at(const std::string &kind, const std::string &path) {
        for (size_t i = 0; i < g_calls.size(); i++)
            if (g_calls[i].kind == kind && g_calls[i].path == path) return (int)i;
        return -1;
    }
};

TEST_F(DurableTest, EveryStepReachesTheDiskBeforeTheNextOneDependsOnIt) {
    import_result r;
    ASSERT_EQ(ks_extract(iso.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &r), 0) << r.error;
    const std::string tmp_dir = data + "/.import-tmp", stage = tmp_dir + "/stage";
    const std::string marker_new = tmp_dir + "/switch.new", marker = tmp_dir + "/switch";
    int created = at("create", marker_new);
    ASSERT_GE(created, 0);
    // The staged tree as it stood, read off what now stands in place.
    std::vector<std::string> files, folders;
    for (const char *entry : {"afs", "audio", "xbe", "fonts"}) walk(data, entry, &files, &folders);
    files.push_back("manifest");
    ASSERT_GT(files.size(), 30u);
    // The file system's write-back in one pass, then each file.
    int volume = at("volume", stage);
    EXPECT_GE(volume, 0);
    for (const std::string &f : files) {
        int flushed = at("file", stage + "/" + f);
        EXPECT_GT(flushed, volume) << f;
        EXPECT_LT(flushed, created) << f << " was flushed after the marker was written";
    }
    // Each staged folder once its own entries are on the disk.
    for (const std::string &f : folders) {
        int flushed = at("dir", stage + "/" + f);
        EXPECT_GE(flushed, 0) << f;
        EXPECT_LT(flushed, created) << f;
        for (const std::string &file : files) {
            if (file.rfind(f + "/", 0) != 0) continue;
            EXPECT_LT(at("file", stage + "/" + file), flushed) << file;
        }
    }
    EXPECT_LT(at("dir", stage), created);
    // The marker: written, flushed, renamed into place, its folder flushed, all
    // before the first entry moves.
    int flushed = at("file", marker_new), renamed = at("rename", marker_new + " > " + marker);
    ASSERT_GE(flushed, 0);
    ASSERT_GE(renamed, 0);
    EXPECT_LT(created, flushed);
    EXPECT_LT(flushed, renamed);
    ASSERT_GT((int)g_calls.size(), renamed + 1);
    EXPECT_EQ(g_calls[renamed + 1].kind, "dir");
    EXPECT_EQ(g_calls[renamed + 1].path, tmp_dir);
    // Every rename after it: both its folders flushed before the next call of
    // any other kind; the data folder once the last one stands.
    int moves = 0, last = renamed;
    for (size_t i = renamed + 2; i < g_calls.size(); i++) {
        if (g_calls[i].kind != "rename") continue;
        moves++;
        last = (int)i;
        std::string from = g_calls[i].path.substr(0, g_calls[i].path.find(" > "));
        std::string to = g_calls[i].path.substr(g_calls[i].path.find(" > ") + 3);
        std::vector<std::string> want = {parent(to)};
        if (parent(from) != parent(to)) want.push_back(parent(from));
        ASSERT_GT(g_calls.size(), i + want.size()) << g_calls[i].path;
        for (size_t k = 0; k < want.size(); k++) {
            EXPECT_EQ(g_calls[i + 1 + k].kind, "dir") << g_calls[i].path;
            EXPECT_EQ(g_calls[i + 1 + k].path, want[k]) << g_calls[i].path;
        }
    }
    EXPECT_GE(moves, 14);  // seven entries aside and seven in place
    int data_flushed = -1;
    for (size_t i = last + 1; i < g_calls.size(); i++)
        if (g_calls[i].kind == "dir" && g_calls[i].path == data) data_flushed = (int)i;
    EXPECT_GT(data_flushed, last);
    EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
}

// A flush that fails before the switch-over leaves the data as it was; one
// that fails after an entry moved puts the entries back; an entry that cannot
// be put back leaves the marker, and start-up finishes the switch-over from
// it; a file system that cannot flush folders is said once and the import
// goes on.
TEST_F(DurableTest, FailedAndRefusedFlushes) {
    struct row {
        const char *what;
        injected fail;
        int result;
        const char *message;  // part of the error, or of standard error on success
        int left_pending = 0;  // the switch-over is left for start-up to finish
    } rows[] = {
        {"the file system's write-back fails", {"volume", 1, EIO}, -1, "to the disk: Input/output error"},
        {"a staged file cannot be flushed", {"file", 5, EIO}, -1, "cannot flush "},
        {"a staged folder cannot be flushed", {"dir", 1, EIO}, -1, "cannot flush "},
        {"the folders after the first rename cannot be flushed", {"rename", -1, 0}, -1, "cannot put data/"},
        {"the marker cannot be put in place", {"rename", 1, EIO}, -1, "/switch: Input/output error"},
        {"the marker cannot be flushed", {"file", -1, EIO, -1, "/switch.new"}, -1, "/switch: Input/output error"},
        {"no folder can be flushed here", {"dir", 0, EINVAL}, 0, "cannot be flushed to the disk"},
        // The marker's rename, the old archive set aside, the new one refused,
        // and the old one refused its way back.
        {"the archive can neither be put in place nor back", {"rename", 3, EIO, 4}, -1,
         "cannot put data/afs/KSEMBRXB.AFS in place: Input/output error", 1},
    };
    std::string before_afs = ks_fix_read_file(inst + "/data/afs/KSEMBRXB.AFS");
    for (const row &w : rows) {
        struct arg {
            const row *w;
            DurableTest *t;
        } a = {&w, this};
        ks_run_result run = ks_test_child(
            [](void *p) {
                arg *a = (arg *)p;
                g_calls.clear();
                g_fail = a->w->fail;
                if (g_fail.kind == "rename" && g_fail.n < 0) {
                    // The first entry moves; the folder flush after it fails.
                    struct after_first {
                        static int dir(const char *path) {
                            std::unique_lock<std::mutex> hold(g_lock);
                            int renames = (int)std::count_if(g_calls.begin(), g_calls.end(),
                                                             [](const call &c) { return c.kind == "rename"; });
                            if (renames != 2) {
                                hold.unlock();
                                return rec_dir(path);
                            }
                            g_calls.push_back({"dir", path});
                            errno = EIO;
                            return -1;
                        }
                    };
                    static const ks_stage_calls calls = {rec_create, rec_volume, rec_file, after_first::dir,
                                                         rec_rename};
                    ks_stage_use_calls(&calls);
                }
                import_result r;
                int got = ks_extract(a->t->iso.c_str(), a->t->inst.c_str(), nullptr, nullptr, nullptr, &r);
                printf("%d %s\n", got, r.error);
            },
            &a);
        ASSERT_EQ(run.status, 0) << w.what << run.err;
        EXPECT_EQ(run.out.substr(0, 2), w.result == 0 ? "0 " : "-1") << w.what << ": " << run.out;
        if (w.result == 0) {
            size_t first = run.err.find(w.message);
            EXPECT_NE(first, std::string::npos) << w.what << ": " << run.err;
            EXPECT_EQ(run.err.find(w.message, first + 1), std::string::npos) << w.what << ": said twice";
        } else {
            EXPECT_NE(run.out.find(w.message), std::string::npos) << w.what << ": " << run.out;
        }
        if (w.left_pending) {
            EXPECT_EQ(ks_data_ready(inst.c_str()), 0) << w.what;
            EXPECT_EQ(ks_stage_pending(inst.c_str()), 1) << w.what;
            char err[512] = "";
            EXPECT_EQ(ks_stage_recover(inst.c_str(), err, sizeof err), 0) << w.what << ": " << err;
        }
        EXPECT_EQ(ks_data_ready(inst.c_str()), 1) << w.what;
        EXPECT_EQ(ks_fix_read_file(inst + "/data/afs/KSEMBRXB.AFS"), before_afs) << w.what;
        EXPECT_FALSE(ks_fix_exists(inst + "/data/.import-tmp")) << w.what;
    }
}

// A marker that cannot be read (damaged on the disk; the switch-over writes
// it whole) is finished without setting aside anything that is not staged:
// what is in use and not replaced stays.
TEST_F(DurableTest, AnUnreadableMarkerSetsNothingAsideThatIsNotStaged) {
    const std::string tmp_dir = data + "/.import-tmp";
    std::string bank = ks_fix_read_file(data + "/audio/sdbk/00.sdbk");
    ASSERT_FALSE(bank.empty());
    for (const char *marker : {"not a marker\nend\n", "ksembr-switch 1\nmanifest\n", ""}) {
        SCOPED_TRACE(marker);
        // As the switch-over leaves it: the place to set aside made before the marker.
        ASSERT_EQ(ks_fix_write_file(tmp_dir + "/stage/manifest", "staged manifest\n"), 0);
        ASSERT_EQ(ks_fix_mkdirs(tmp_dir + "/old"), 0);
        ASSERT_EQ(ks_fix_write_file(tmp_dir + "/switch", marker), 0);
        EXPECT_EQ(ks_data_ready(inst.c_str()), 0);
        char err[512] = "";
        ASSERT_EQ(ks_stage_recover(inst.c_str(), err, sizeof err), 0) << err;
        EXPECT_EQ(ks_fix_read_file(data + "/manifest"), "staged manifest\n");
        EXPECT_EQ(ks_fix_read_file(data + "/audio/sdbk/00.sdbk"), bank);
        EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
        EXPECT_FALSE(ks_fix_exists(tmp_dir));
    }
}

// What stands at the marker's name instead of a file (a fifo, a link, a
// folder) is said in one line, and the start goes on: the switch-over is
// finished with what is staged, nothing is read through a link, and a fifo
// is never waited on. The start runs in a child with a time limit, so a
// start that waits fails instead of stalling.
void start_up(void *arg) { _exit(ks_setup_run((const char *)arg) == 0 ? 0 : 3); }

TEST_F(DurableTest, AnythingButAFileAtTheMarkerIsSaidAndTheStartGoesOn) {
    const std::string tmp_dir = data + "/.import-tmp", marker = tmp_dir + "/switch";
    std::string manifest = ks_fix_read_file(data + "/manifest");
    for (int kind = 0; kind < KS_FIX_TRAPS; kind++) {
        SCOPED_TRACE(ks_fix_trap_name(kind));
        ks_fix_trap t;
        ASSERT_EQ(ks_fix_trap_set(&t, kind, marker, tmp + "/user"), 0);
        if (kind == KS_FIX_TRAP_USER_LINK) {
            // A marker of the user's that would set the manifest aside.
            ASSERT_EQ(ks_fix_write_file(t.target, "ksembr-switch 1\nend\n"), 0);
        }
        EXPECT_EQ(ks_data_ready(inst.c_str()), 0);
        ks_run_result r = ks_test_child(start_up, (void *)inst.c_str(), 10);
        EXPECT_TRUE(r.exited) << "the start waited on the marker";
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "setup: " + marker + " " + ks_fix_trap_said(kind) + "; only what is staged is put in place\n");
        EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
        EXPECT_FALSE(ks_fix_exists(tmp_dir));
        EXPECT_EQ(ks_fix_read_file(data + "/manifest"), manifest);
        if (kind == KS_FIX_TRAP_USER_LINK) {
            EXPECT_EQ(ks_fix_read_file(t.target), "ksembr-switch 1\nend\n");
        }
        ks_fix_trap_clear(t);
    }
}

// An import that finds a switch-over it cannot finish is refused with the
// reason, changes nothing, and lets the folder go: once the renames are
// possible again the next import finishes the switch-over and runs.
TEST_F(DurableTest, AStandingSwitchOverThatCannotBeFinishedRefusesTheImportAndFreesTheLock) {
    const std::string tmp_dir = data + "/.import-tmp";
    std::string manifest = ks_fix_read_file(data + "/manifest");
    ASSERT_EQ(ks_fix_write_file(tmp_dir + "/stage/manifest", "staged manifest\n"), 0);
    ASSERT_EQ(ks_fix_mkdirs(tmp_dir + "/old"), 0);
    // As a kill leaves it when every entry but the manifest is in place.
    ASSERT_EQ(ks_fix_write_file(tmp_dir + "/switch",
                                "ksembr-switch 1\nafs/KSEMBRXB.AFS\nafs/files\nafs/index\naudio/KRV_E_OP.aix\n"
                                "audio/sdbk\nxbe/image.bin\nfonts\nshaders/nv2a\nmanifest\nend\n"),
              0);
    g_fail = {"rename", 0, EIO};
    import_result r;
    EXPECT_EQ(ks_extract(iso.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &r), -1);
    EXPECT_STREQ(r.error, "cannot put data/manifest in place: Input/output error");
    EXPECT_EQ(ks_fix_read_file(data + "/manifest"), manifest);
    EXPECT_EQ(ks_fix_read_file(tmp_dir + "/stage/manifest"), "staged manifest\n");
    EXPECT_EQ(ks_stage_pending(inst.c_str()), 1);
    EXPECT_EQ(ks_data_ready(inst.c_str()), 0);
    g_fail = injected();
    ASSERT_EQ(ks_extract(iso.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &r), 0) << r.error;
    EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
    EXPECT_FALSE(ks_fix_exists(tmp_dir));
}

// What a killed import left in the work folder (a stage as large as the
// disc's data, its executable) goes at the next start, unless an import
// holds the lock (it is that import's) or a switch-over stands (recovery
// finishes that one). The data in use stays as it was.
TEST_F(DurableTest, AStageLeftByAKilledImportIsRemovedAtTheNextStart) {
    const std::string tmp_dir = data + "/.import-tmp";
    std::string manifest = ks_fix_read_file(data + "/manifest");
    struct {
        const char *what;
        bool locked, switching;
        bool removed;
    } cases[] = {
        {"nothing holds it", false, false, true},
        {"an import holds the lock", true, false, false},
        {"a switch-over stands", false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ks_fix_write_file(tmp_dir + "/stage/afs/KSEMBRXB.AFS", std::string(70000, 'a')), 0);
        ASSERT_EQ(ks_fix_write_file(tmp_dir + "/ksembr.xbe", "executable"), 0);
        if (c.switching) {
            ASSERT_EQ(ks_fix_write_file(tmp_dir + "/switch", "ksembr-switch 1\nmanifest\nend\n"), 0);
        }
        int lock = c.locked ? ks_sys_lock_take((data + "/.import-lock").c_str()) : -1;
        if (c.locked) {
            ASSERT_GE(lock, 0);
        }
        ks_stage_tidy(inst.c_str());
        ks_sys_lock_drop(lock);
        EXPECT_EQ(!ks_fix_exists(tmp_dir), c.removed);
        EXPECT_EQ(ks_fix_read_file(data + "/manifest"), manifest);
        if (!c.switching) {
            EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
        }
        ks_fix_write_file(tmp_dir + "/switch", "");
        ks_rm_rf(tmp_dir.c_str());
    }
    // Nothing there: nothing happens, and no lock file is made.
    ks_sys_unlink((data + "/.import-lock").c_str());
    ks_stage_tidy(inst.c_str());
    EXPECT_FALSE(ks_fix_exists(data + "/.import-lock"));
}

// A data folder the user may not write, whose lock file another user left
// open to all: the lock is taken, the stage folder cannot be made. The import
// fails with the reason and lets the lock go, so that the same process can
// try again and meets the same reason, not another import.
struct unwritable_import {
    std::string iso, inst, want;
};

int import_twice(void *arg) {
    unwritable_import *u = (unwritable_import *)arg;
    for (int i = 0; i < 2; i++) {
        import_result r;
        if (ks_extract(u->iso.c_str(), u->inst.c_str(), nullptr, nullptr, nullptr, &r) != -1) return 1 + i;
        fprintf(stderr, "try %d: %s\n", i, r.error);
        if (u->want != r.error) return 3 + i;
    }
    return 0;
}

TEST_F(DurableTest, AStageFolderThatCannotBeMadeFailsTheImportAndFreesTheLock) {
    ks_stage_use_calls(nullptr);
    const std::string lock = data + "/.import-lock";
    if (!ks_fix_exists(lock)) {
        ASSERT_EQ(ks_fix_write_file(lock, ""), 0);
    }
    std::string manifest = ks_fix_read_file(data + "/manifest");
    for (const std::string &d : {tmp, inst, data}) chmod(d.c_str(), 0755);
    chmod(lock.c_str(), 0666);
    chmod(iso.c_str(), 0644);
    unwritable_import u{iso, inst, "cannot create " + data + "/.import-tmp: Permission denied"};
    testing::internal::CaptureStderr();
    int rc = ks_fx_unprivileged(import_twice, &u);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 0) << err;
    EXPECT_EQ(ks_fix_read_file(data + "/manifest"), manifest);
    EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
    EXPECT_FALSE(ks_fix_exists(data + "/.import-tmp"));
}

// ---- one import at a time ----

struct second_import {
    DurableTest *t;
    std::string program;
    int calls = 0;
    ks_run_result cli;
    std::string data_before, data_during;
};

std::string listing(const std::string &dir) {
    std::vector<std::string> files, folders;
    walk(dir, "", &files, &folders);
    std::string out;
    for (const std::string &f : files) out += f + "\n";
    return out;
}

// While the first import stages its first file, the command line imports into
// the same folder: it must be refused at once and change nothing.
void start_second(const char *, void *user) {
    second_import *s = (second_import *)user;
    if (s->calls++ != 0) return;
    s->data_before = listing(s->t->inst);
    s->cli = ks_test_run(s->program, {"--extract", s->t->iso, "--data", s->t->inst}, ks_test_headless_env(), 60);
    s->data_during = listing(s->t->inst);
}

TEST_F(DurableTest, TwoImportsAtOnceGiveOneWholeImportAndOneRefusal) {
    ks_stage_use_calls(nullptr);
    ks_fix_mkdirs(tmp + "/bin");
    second_import s;
    s.t = this;
    s.program = ks_test_install_program(tmp + "/bin");
    import_result r;
    ASSERT_EQ(ks_extract(iso.c_str(), inst.c_str(), nullptr, start_second, &s, &r), 0) << r.error;
    ASSERT_GT(s.calls, 0);
    EXPECT_TRUE(s.cli.exited);
    EXPECT_EQ(s.cli.status, 1) << s.cli.err;
    EXPECT_NE(s.cli.err.find("another import into " + inst + "/data is running"), std::string::npos) << s.cli.err;
    EXPECT_EQ(s.data_during, s.data_before);
    EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
    EXPECT_EQ(ks_fix_read_file(inst + "/data/fonts/a/b.fnt"), "font");
    EXPECT_FALSE(ks_fix_exists(inst + "/data/.import-tmp"));
    // Once the first has ended, the next import runs.
    ASSERT_EQ(ks_extract(iso.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &r), 0) << r.error;
}

// Removing a stopped import's stage while someone who can write in the data
// folder exchanges one of its folders for a link to a folder of the
// player's, as fast as a second thread can: nothing the link leads to is
// removed, however the exchanges fall. Each round is one start's removal;
// whatever a round leaves is removed by the next start, with no one racing.
struct race_files {
    std::string dir;
    int count;
};

void fill(const race_files &f) {
    for (int i = 0; i < f.count; i++) ks_fix_write_file(f.dir + "/f" + std::to_string(i), "kept");
}

int files_left(const race_files &f) {
    int n = 0;
    for (int i = 0; i < f.count; i++) n += ks_fix_exists(f.dir + "/f" + std::to_string(i));
    return n;
}

TEST(StageRemoval, AFolderExchangedForALinkWhileTheStageIsRemovedLeadsNowhere) {
    enum { ROUNDS = 200, LIMIT_MS = 10000, FILES = 16 };
    const std::string tmp = ks_test_temp_dir("tidy-race"), inst = tmp + "/inst";
    const std::string work = inst + "/data/.import-tmp", folder = work + "/stage/fonts", link = work + "/stage/link";
    const race_files player = {tmp + "/player", FILES}, staged = {folder, FILES};
    fill(player);
    int rounds = 0, rounds_removing = 0, removed = 0;
    const uint64_t start = ks_sys_clock_ms();
    for (; rounds < ROUNDS && ks_sys_clock_ms() - start < LIMIT_MS; rounds++) {
        fill(staged);
        ASSERT_EQ(symlink(player.dir.c_str(), link.c_str()), 0);
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            while (!stop.load(std::memory_order_relaxed))
                renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
        });
        testing::internal::CaptureStderr();
        ks_stage_tidy(inst.c_str());
        stop = true;
        swapper.join();
        testing::internal::GetCapturedStderr();
        int lost = FILES - files_left(player);
        if (lost > 0) {
            rounds_removing++;
            removed += lost;
            fill(player);
        }
        ks_stage_tidy(inst.c_str());
        ASSERT_FALSE(ks_fix_exists(work)) << "round " << rounds;
    }
    EXPECT_EQ(rounds_removing, 0) << removed << " of the player's files removed in " << rounds_removing << " of "
                                  << rounds << " rounds";
    printf("rounds %d, removing outside %d\n", rounds, rounds_removing);
    ks_test_remove_tree(tmp);
}

// A file system mounted inside the tree is not removed: the removal stops
// there and fails, and what the mounted one holds stays.
TEST(StageRemoval, AnotherFileSystemInsideTheTreeIsLeft) {
    const std::string tmp = ks_test_temp_dir("tidy-mount"), work = tmp + "/data/.import-tmp", mnt = work + "/stage/mnt";
    ASSERT_EQ(ks_fix_write_file(work + "/stage/a/b.txt", "b"), 0);
    ASSERT_EQ(ks_fix_mkdirs(mnt), 0);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=1m") != 0) {
        ks_test_remove_tree(tmp);
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    EXPECT_EQ(ks_fix_write_file(mnt + "/kept.txt", "kept"), 0);  // no early return: the mount must go
    EXPECT_EQ(ks_rm_rf(work.c_str()), -1);
    EXPECT_EQ(ks_fix_read_file(mnt + "/kept.txt"), "kept");
    umount(mnt.c_str());
    EXPECT_EQ(ks_rm_rf(work.c_str()), 0);
    EXPECT_FALSE(ks_fix_exists(work));
    ks_test_remove_tree(tmp);
}

}  // namespace
