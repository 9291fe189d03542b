// Input devices and key bindings: the binding table and its store, the
// KS_AUTOPRESS list, gamepad ports, mapping and vibration through SDL virtual
// joysticks, and the merged read of network play.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "ks_input.h"
#include "ks_sys.h"
#include "store/ks_page_input.h"
#include "store/ks_store.h"
#include "support/ks_test_run.h"

// ---------------------------------------------------------------------------
// Recording fake of the host settings store module: the key table records
// what it is asked; the rest of the module answers "error".

static struct {
    // The read's answer steers the load: 0 means the texts in the slots count, 1 that nothing is
    // stored yet, and -1 that the read failed.
    int read_result;
    // Indexed by binding. A list shorter than the table leaves the later bindings without a stored
    // text.
    std::vector<std::string> stored;  // texts handed out by a read, by binding
    int reads, writes;
    int write_result;
    // SetUp does not clear path, names and values, so look at them after a call that fills them in
    // the same test.
    std::string path;
    std::vector<std::string> names, values;  // of the last write
} s_store;

// The names asked for are ignored: slot i gets stored[i], so this works while the caller asks in
// binding order. The slots are filled even when the answer is -1, which lets a test show that a
// failed read's texts are not used.
int ks_store_read_keys(const char *path, const char *const *names, char (*slots)[KS_STORE_KEY_SIZE], int count) {
    s_store.reads++;
    s_store.path = path;
    for (int i = 0; i < count; i++) {
        // Clearing first leaves an empty text in a slot that has no stored entry, and the load
        // then keeps that binding's default.
        memset(slots[i], 0, KS_STORE_KEY_SIZE);
        if (i < (int)s_store.stored.size()) snprintf(slots[i], KS_STORE_KEY_SIZE, "%s", s_store.stored[i].c_str());
    }
    return s_store.read_result;
}

int ks_store_write_keys(const char *path, const char *const *names, const char *const *values, int count) {
    s_store.writes++;
    s_store.path = path;
    // The texts are copied into strings, so a test can look at them after the caller's arrays are
    // gone. Names and values must be non-null, terminated strings.
    s_store.names.assign(names, names + count);
    s_store.values.assign(values, values + count);
    return s_store.write_result;
}

int ks_store_host_path(char *folder, char *file, int *err) {
    if (err) *err = 0;
    return -1;
}
// As the real one: the paths below dir, the folder made.
int ks_store_config_path(const char *dir, char *folder, char *file, int *err) {
    // Both buffers must hold KS_STORE_PATH_SIZE bytes. The tests compare log lines and the
    // recorded path with these exact texts.
    snprintf(folder, KS_STORE_PATH_SIZE, "%s/config", dir);
    snprintf(file, KS_STORE_PATH_SIZE, "%s/config/host.sqlite", dir);
    *err = ks_sys_need_dir(folder);
    // The folder is really made on disk, so a plain file in its place gives a genuine error code
    // in err and -1 here.
    return *err ? -1 : 0;
}
int ks_store_read_window(const char *, char *, size_t, int *, int *, char *, size_t) { return -1; }
int ks_store_write_window(const char *, const char *, int, int, const char *) { return -1; }
int ks_store_read_setting(const char *, const char *, char *, size_t) { return -1; }
int ks_store_write_setting(const char *, const char *, const char *) { return -1; }
int ks_setting_read(const char *, char *, size_t) { return -1; }
int ks_setting_write(const char *, const char *) { return -1; }
int ks_settings_unsaved(void) { return 0; }

// SDL scancodes in binding order, so the position matters: entry 4 is 40, Return, and entry 6 is
// 29, Z. The tests below use the same indices.
static const uint32_t k_defaults[14] = {82, 81, 80, 79, 40, 42, 29, 27, 4, 22, 8, 20, 26, 21};

// Gives a test an empty folder of its own and puts the fake store and the key table back to a
// known state. The table is global, so without the reset a key set by one test would still be
// bound in the next.
class Bindings : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override {
        s_store.read_result = 0;
        s_store.stored.clear();
        s_store.reads = s_store.writes = 0;
        s_store.write_result = 0;
        dir = ks_test_temp_dir("keys");
        ks_keys_default();
    }
    void TearDown() override { ks_test_remove_tree(dir); }
    void expect_defaults() {
        for (int i = 0; i < 14; i++) EXPECT_EQ(ks_keys_get(i), k_defaults[i]) << "binding " << i;
    }
};

// Setting a key that another binding holds swaps the two, so neither is left without a key and the
// key does not drive both: binding 4 gives its Return to binding 6 when it takes Z.
TEST_F(Bindings, TableAndSwap) {
    EXPECT_EQ(ks_keys_count(), 14);
    EXPECT_STREQ(ks_keys_label(0), "UP");
    EXPECT_STREQ(ks_keys_label(6), "A BUTTON");
    EXPECT_STREQ(ks_keys_label(13), "R TRIGGER");
    expect_defaults();
    ks_keys_set(4, SDL_SCANCODE_Z);  // START takes Z from A BUTTON
    EXPECT_EQ(ks_keys_get(4), (uint32_t)SDL_SCANCODE_Z);
    EXPECT_EQ(ks_keys_get(6), (uint32_t)SDL_SCANCODE_RETURN);
    ks_keys_set(4, SDL_SCANCODE_Z);  // already there: nothing moves
    EXPECT_EQ(ks_keys_get(4), (uint32_t)SDL_SCANCODE_Z);
    EXPECT_EQ(ks_keys_get(6), (uint32_t)SDL_SCANCODE_RETURN);
    ks_keys_set(0, SDL_SCANCODE_F5);  // a free key: nobody else changes
    EXPECT_EQ(ks_keys_get(0), (uint32_t)SDL_SCANCODE_F5);
    EXPECT_EQ(ks_keys_get(1), k_defaults[1]);
    ks_keys_default();
    expect_defaults();
}

TEST_F(Bindings, LoadNothingStoredWritesDefaultsOnce) {
    // A key that is not a default is set first. Without it expect_defaults would also pass if the
    // load left the table alone.
    ks_keys_set(2, SDL_SCANCODE_F7);
    // With the answer 1 the load resets the table and writes the defaults out, so the next start
    // finds them stored.
    s_store.read_result = 1;
    ks_keys_load_in(dir.c_str());
    expect_defaults();
    EXPECT_EQ(s_store.reads, 1);
    EXPECT_EQ(s_store.writes, 1);
    EXPECT_EQ(s_store.path, dir + "/config/host.sqlite");
    ASSERT_EQ(s_store.names.size(), 14u);
    EXPECT_EQ(s_store.names[0], "up");
    EXPECT_EQ(s_store.names[13], "rtrigger");
    EXPECT_EQ(s_store.values[4], "Return");
    EXPECT_EQ(s_store.values[6], "Z");
    // The written names must turn back into the same scancodes, since a later load has nothing but
    // the name to go by.
    for (int i = 0; i < 14; i++)
        EXPECT_EQ((uint32_t)SDL_GetScancodeFromName(s_store.values[i].c_str()), k_defaults[i]) << s_store.values[i];
}

TEST_F(Bindings, LoadErrorKeepsDefaultsAndWritesNothing) {
    ks_keys_set(2, SDL_SCANCODE_F7);
    s_store.read_result = -1;
    // The fake still hands this text out along with the error. Had the load used it, binding 0
    // would be Space and expect_defaults would fail.
    s_store.stored = {"Space"};
    ks_keys_load_in(dir.c_str());
    expect_defaults();
    EXPECT_EQ(s_store.writes, 0);
}

TEST_F(Bindings, LoadStoredNames) {
    // One text of each kind: a good name is taken, while an empty one and an unknown one leave
    // bindings 1 and 2 at their defaults. Nothing is written back to replace the bad name.
    s_store.stored = {"Space", "", "NoSuchKey"};
    ks_keys_load_in(dir.c_str());
    EXPECT_EQ(ks_keys_get(0), (uint32_t)SDL_SCANCODE_SPACE);
    for (int i = 1; i < 14; i++) EXPECT_EQ(ks_keys_get(i), k_defaults[i]);
    EXPECT_EQ(s_store.writes, 0);
}

TEST_F(Bindings, SaveWritesNamesOrLogsFailure) {
    ks_keys_set(9, SDL_SCANCODE_SPACE);
    ASSERT_EQ(ks_keys_save_in(dir.c_str()), 0);
    EXPECT_EQ(s_store.values[9], "Space");
    // The failure is set after a save that worked, so the same call is seen to return 0 silently
    // and then -1 with a log line.
    s_store.write_result = -1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_keys_save_in(dir.c_str()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "input: cannot write " + dir + "/config/host.sqlite\n");
}

TEST_F(Bindings, ConfigPathThatIsAFile) {
    // A plain file now sits where the config folder should go, so the path step fails and neither
    // a read nor a write reaches the store.
    FILE *f = fopen((dir + "/config").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    ks_keys_set(2, SDL_SCANCODE_F7);
    s_store.stored = {"Space"};
    testing::internal::CaptureStderr();
    ks_keys_load_in(dir.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "input: " + dir + "/config: Not a directory\n");
    expect_defaults();
    EXPECT_EQ(s_store.reads, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_keys_save_in(dir.c_str()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "input: " + dir + "/config: Not a directory\n");
    EXPECT_EQ(s_store.writes, 0);
}

// ---------------------------------------------------------------------------
// Keyboard port

TEST_F(Bindings, KeyboardBindingsSetButtonsAndAnalog) {
    bool keys[SDL_SCANCODE_COUNT] = {};
    // With the default keys, Up is binding 0 and Backspace binding 5, giving bits 0x01 and 0x20,
    // together 0x21. X is binding 7 and R binding 13, which land in analog 1 and 7, six below
    // their binding.
    keys[SDL_SCANCODE_UP] = keys[SDL_SCANCODE_BACKSPACE] = keys[SDL_SCANCODE_X] = keys[SDL_SCANCODE_R] = true;
    pad_record r;
    memset(&r, 0, sizeof r);
    ks_input_read_keyboard(&r, keys, SDL_SCANCODE_COUNT, 0, nullptr);
    EXPECT_EQ(r.connected, 1);
    EXPECT_EQ(r.buttons, 0x21);
    const uint8_t want[8] = {0, 255, 0, 0, 0, 0, 0, 255};
    EXPECT_EQ(memcmp(r.analog, want, 8), 0);
    // A binding past the end of SDL's array reads as up.
    ks_keys_set(0, 400);
    memset(&r, 0, sizeof r);
    // The count passed is 300, so scancode 400 counts as out of reach though the array itself is
    // longer. Up is still held but no longer bound, which leaves 0x20 of the earlier 0x21.
    ks_input_read_keyboard(&r, keys, 300, 0, nullptr);
    EXPECT_EQ(r.buttons, 0x20);
}

// A key pressed and released between two reads counts as down for the next
// read, once, for each reader (the pads' read and the port's pages); a held
// key reads as without it. Each step: the keys SDL holds at the read, the
// keys that went down since the previous read, and what the keyboard port
// then gives (buttons, and analog A for Z).
TEST_F(Bindings, AKeyTappedBetweenTwoReadsCountsForTheNextRead) {
    // The rows run in order against one remembered set of tapped keys, so a row's result depends
    // on the rows before it. Row 1, for example, gives 0 because row 0's read used up the tap.
    const struct {
        std::vector<int> held, went_down;
        uint16_t buttons;
        uint8_t a;
    } steps[] = {
        {{}, {SDL_SCANCODE_RIGHT}, 8, 0},                  // tapped between two reads
        {{}, {}, 0, 0},                                    // gone at the next one
        {{SDL_SCANCODE_LEFT}, {SDL_SCANCODE_LEFT}, 4, 0},  // pressed and held
        {{SDL_SCANCODE_LEFT}, {}, 4, 0},
        {{SDL_SCANCODE_LEFT}, {SDL_SCANCODE_Z}, 4, 255},   // held, and another tapped
        {{}, {}, 0, 0},
        {{}, {SDL_SCANCODE_Z, SDL_SCANCODE_Z}, 0, 255},    // tapped twice: one press
        {{}, {}, 0, 0},
        {{}, {KS_INPUT_SCANCODES, 100000}, 0, 0},           // no such keys
    };
    bool pages_saw_right = false;
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
        SCOPED_TRACE(i);
        bool sdl[SDL_SCANCODE_COUNT] = {};
        for (int k : steps[i].held) sdl[k] = true;
        // Taps must be recorded before ks_input_keys_now, which adds them to the held keys and
        // forgets them for that reader.
        for (int k : steps[i].went_down) ks_input_key_went_down((uint32_t)k);
        bool keys[KS_INPUT_SCANCODES];
        ks_input_keys_now(KS_KEYS_FOR_PADS, sdl, SDL_SCANCODE_COUNT, keys);
        pad_record r;
        memset(&r, 0, sizeof r);
        ks_input_read_keyboard(&r, keys, KS_INPUT_SCANCODES, 0, nullptr);
        EXPECT_EQ(r.buttons, steps[i].buttons);
        EXPECT_EQ(r.analog[0], steps[i].a);
        // The pages' reader keeps its own set: the first tap waits for it.
        if (i == 1) {
            // Right was tapped in row 0 and the pads' reader has already used it, yet it still
            // shows here. The second call checks that the pages' reader also gets it once.
            ks_input_keys_now(KS_KEYS_FOR_PAGES, sdl, SDL_SCANCODE_COUNT, keys);
            pages_saw_right = keys[SDL_SCANCODE_RIGHT];
            ks_input_keys_now(KS_KEYS_FOR_PAGES, sdl, SDL_SCANCODE_COUNT, keys);
            EXPECT_FALSE(keys[SDL_SCANCODE_RIGHT]);
        }
    }
    EXPECT_TRUE(pages_saw_right);
}

struct autopress_case {
    const char *list;
    // The windows of keyboard reads in which something is pressed.
    struct press {
        // Both ends are included, so a press lasts six reads: "300:x" is down from read 300 to
        // read 305.
        uint32_t from, to;
        uint16_t buttons;
        int analog;  // index set to 255, or -1
    } presses[3];
    // Unused entries of presses are all zero, which would mean analog 0 pressed at read 0, so the
    // loop must stop at n.
    int n;
};

TEST(Autopress, Table) {
    // A list is read from the left and ends at an entry that does not start with a number:
    // "10:a,xyz,20:b" presses a, but not b. An unknown name after a good number drops just its own
    // entry.
    const autopress_case cases[] = {
        {"300:x,420", {{300, 305, 0, 2}, {420, 425, 0x10, -1}}, 2},
        {"10:back,12:up", {{10, 15, 0x20, -1}, {12, 17, 1, -1}}, 2},
        {"10:foo", {}, 0},
        {"abc,10:a", {}, 0},
        {"10:a,xyz,20:b", {{10, 15, 0, 0}}, 1},
        {"0:start", {{0, 5, 0x10, -1}}, 1},
        {"7:y,7:right,", {{7, 12, 8, 3}}, 1},
        // Junk after the number is no name: the entry presses nothing (not start).
        {"10x,20:b", {{20, 25, 0, 1}}, 1},
        {"30:x,40yy", {{30, 35, 0, 2}}, 1},
        // A bare number before the next entry is a start press.
        {"5,20:b", {{5, 10, 0x10, -1}, {20, 25, 0, 1}}, 2},
        // A name past 15 characters is no button, and the list goes on after it.
        {"0:startstartstartstart,3:x", {{3, 8, 0, 2}}, 1},
    };
    for (const autopress_case &c : cases) {
        // The last window ends at 425, so 500 reads also check that nothing is pressed before,
        // between or after the windows.
        for (uint32_t read = 0; read < 500; read++) {
            pad_record want, got;
            // Both records are cleared whole because memcmp compares every byte, padding included.
            memset(&want, 0, sizeof want);
            memset(&got, 0, sizeof got);
            want.connected = 1;
            for (int k = 0; k < c.n; k++) {
                if (read < c.presses[k].from || read > c.presses[k].to) continue;
                want.buttons |= c.presses[k].buttons;
                if (c.presses[k].analog >= 0) want.analog[c.presses[k].analog] = 255;
            }
            // With no key array and a count of 0, whatever is pressed comes from the list alone.
            // The port still reports itself connected.
            ks_input_read_keyboard(&got, nullptr, 0, read, c.list);
            ASSERT_EQ(memcmp(&want, &got, sizeof want), 0) << c.list << " at read " << read;
        }
    }
}

// ---------------------------------------------------------------------------
// Gamepads through SDL virtual joysticks

static struct {
    int calls;
    uint16_t low, high;
} s_rumble;

// SDL hands a virtual joystick's rumble callback the two motor levels but no duration, so the time
// is checked through ks_input_rumble_params instead.
static bool record_rumble(void *, Uint16 low, Uint16 high) {
    s_rumble.calls++;
    s_rumble.low = low;
    s_rumble.high = high;
    return true;
}

// SDL is started once for the whole suite, but the port assignments live in the input code and
// outlast a test. So SetUp refreshes them before a test, and TearDown detaches the test's pads and
// refreshes again.
class Gamepads : public ::testing::Test {
  protected:
    std::vector<SDL_JoystickID> attached;
    static void SetUpTestSuite() { ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD)) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
    void SetUp() override {
        unsetenv("KS_NO_GAMEPADS");
        s_rumble.calls = 0;
        refresh();  // ports left by an earlier test are closed
    }
    void TearDown() override {
        for (SDL_JoystickID id : attached) SDL_DetachVirtualJoystick(id);
        refresh();
        unsetenv("KS_NO_GAMEPADS");
    }
    SDL_JoystickID attach(const char *name) {
        SDL_VirtualJoystickDesc d;
        SDL_INIT_INTERFACE(&d);
        d.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        // With the gamepad type and SDL's own axis and button counts, the tests can use
        // SDL_GAMEPAD_ numbers directly as indices of the virtual joystick.
        d.naxes = SDL_GAMEPAD_AXIS_COUNT;
        d.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
        d.name = name;
        d.Rumble = record_rumble;
        SDL_JoystickID id = SDL_AttachVirtualJoystick(&d);
        EXPECT_NE(id, 0u) << SDL_GetError();
        // Remembered so that TearDown detaches it even when the test stops early at a failed
        // ASSERT.
        attached.push_back(id);
        return id;
    }
    void detach(SDL_JoystickID id) {
        SDL_DetachVirtualJoystick(id);
        // The id is taken off the list so that TearDown does not detach it a second time.
        for (size_t i = 0; i < attached.size(); i++)
            if (attached[i] == id) attached.erase(attached.begin() + i);
    }
    // Swallows the port lines that the refresh logs. Google Test allows one stderr capture at a
    // time, so do not call this while a test has its own capture open.
    static void refresh() {
        SDL_UpdateJoysticks();
        testing::internal::CaptureStderr();
        ks_input_refresh_gamepads();
        testing::internal::GetCapturedStderr();
    }
    static SDL_JoystickID on_port(int port) {
        SDL_Gamepad *g = ks_input_gamepad(port);
        // SDL gives no joystick the id 0, so 0 can stand for an empty port.
        return g ? SDL_GetGamepadID(g) : 0;
    }
};

TEST_F(Gamepads, PortsAreKeptWhileConnected) {
    SDL_JoystickID a = attach("pad a"), b = attach("pad b");
    SDL_UpdateJoysticks();
    testing::internal::CaptureStderr();
    ks_input_refresh_gamepads();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "input: port 1 is pad a\ninput: port 2 is pad b\n");
    EXPECT_EQ(on_port(0), 0u);
    EXPECT_EQ(on_port(1), a);
    EXPECT_EQ(on_port(2), b);
    // Pad a leaves and pad c arrives before the same refresh: c takes the freed port 1, and b
    // keeps port 2 instead of moving up.
    detach(a);
    SDL_JoystickID c = attach("pad c");
    refresh();
    EXPECT_EQ(on_port(1), c);
    EXPECT_EQ(on_port(2), b);
    // Ports 1 to 3 can hold a gamepad and just port 3 is free, so d gets it and e goes without.
    // The second refresh checks that e does not push another pad out.
    SDL_JoystickID d = attach("pad d"), e = attach("pad e");
    refresh();
    EXPECT_EQ(on_port(3), d);
    refresh();
    for (int p = 1; p <= 3; p++) EXPECT_NE(on_port(p), e);
}

TEST_F(Gamepads, NoGamepadsSwitch) {
    setenv("KS_NO_GAMEPADS", "1", 1);
    attach("pad a");
    refresh();
    for (int p = 0; p <= 3; p++) EXPECT_EQ(ks_input_gamepad(p), nullptr);
}

TEST_F(Gamepads, Mapping) {
    SDL_JoystickID id = attach("pad a");
    refresh();
    ASSERT_EQ(on_port(1), id);
    SDL_Joystick *j = SDL_GetJoystickFromID(id);
    ASSERT_NE(j, nullptr);
    const SDL_GamepadButton held[] = {SDL_GAMEPAD_BUTTON_DPAD_UP, SDL_GAMEPAD_BUTTON_DPAD_RIGHT,
                                      SDL_GAMEPAD_BUTTON_BACK, SDL_GAMEPAD_BUTTON_RIGHT_STICK,
                                      SDL_GAMEPAD_BUTTON_EAST, SDL_GAMEPAD_BUTTON_NORTH,
                                      SDL_GAMEPAD_BUTTON_LEFT_SHOULDER};
    for (SDL_GamepadButton b : held) SDL_SetJoystickVirtualButton(j, b, true);
    SDL_SetJoystickVirtualAxis(j, SDL_GAMEPAD_AXIS_LEFTX, 32767);
    SDL_SetJoystickVirtualAxis(j, SDL_GAMEPAD_AXIS_LEFTY, -32767);
    SDL_SetJoystickVirtualAxis(j, SDL_GAMEPAD_AXIS_RIGHTX, -16384);
    SDL_SetJoystickVirtualAxis(j, SDL_GAMEPAD_AXIS_RIGHTY, 0);
    // A virtual trigger's full axis maps onto the gamepad's 0..32767.
    SDL_SetJoystickVirtualAxis(j, SDL_GAMEPAD_AXIS_LEFT_TRIGGER, -1);
    SDL_SetJoystickVirtualAxis(j, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 32767);
    SDL_UpdateJoysticks();
    pad_record r;
    memset(&r, 0, sizeof r);
    ks_input_read_gamepad(&r, 1);
    EXPECT_EQ(r.connected, 1);
    // Up is 1, right 8, back 0x20 and the right stick's click 0x80. East, north and the left
    // shoulder are not in the mask: they show as 255 in analog 1, 3 and 5.
    EXPECT_EQ(r.buttons, 1 | 8 | 0x20 | 0x80);
    // The left trigger's raw -1 lies halfway along the full axis, which SDL turns into 16383, and
    // 16383 * 255 / 32767 cut down is 127.
    const uint8_t want[8] = {0, 255, 0, 255, 0, 255, 127, 255};
    EXPECT_EQ(memcmp(r.analog, want, 8), 0);
    EXPECT_EQ(r.lx, 1.0f);
    EXPECT_EQ(r.ly, 1.0f);  // up is positive
    EXPECT_EQ(r.rx, -16384.0f / 32767.0f);
    EXPECT_EQ(r.ry, -0.0f);
    pad_record none;
    memset(&none, 0, sizeof none);
    memset(&r, 0, sizeof r);
    // Port 2 has no gamepad, so the record must stay as it was cleared, with connected at 0.
    ks_input_read_gamepad(&r, 2);
    EXPECT_EQ(memcmp(&r, &none, sizeof r), 0);
}

TEST_F(Gamepads, ButtonChangesAreLoggedOnce) {
    SDL_JoystickID id = attach("pad a");
    refresh();
    SDL_Joystick *j = SDL_GetJoystickFromID(id);
    SDL_SetJoystickVirtualButton(j, SDL_GAMEPAD_BUTTON_START, true);
    SDL_SetJoystickVirtualButton(j, SDL_GAMEPAD_BUTTON_SOUTH, true);  // analog only: not in `buttons`
    SDL_UpdateJoysticks();
    // Left uncleared on purpose of the checks below: they hold because the read fills the records,
    // also that of port 2, which has no device.
    pad_record pads[4];
    testing::internal::CaptureStderr();
    ks_input_read_devices(pads, 1);
    // Nothing changed since the read before, so no second line is logged.
    ks_input_read_devices(pads, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "input: port 1 buttons 0010: a start\n");
    EXPECT_EQ(pads[0].connected, 1);
    EXPECT_EQ(pads[1].buttons, 0x10);
    EXPECT_EQ(pads[1].analog[0], 255);
    EXPECT_EQ(pads[2].connected, 0);
    SDL_SetJoystickVirtualButton(j, SDL_GAMEPAD_BUTTON_START, false);
    SDL_UpdateJoysticks();
    testing::internal::CaptureStderr();
    ks_input_read_devices(pads, 0);
    ks_input_read_devices(pads, 1);
    // The line is logged for the release of start and still names a, which is held throughout
    // though it has no bit in the mask.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "input: port 1 buttons 0000: a\n");
}

// The key-down events SDL delivers reach the next read through the event
// watch, also when the key is up again before it (SDL's key state then says
// up); an auto-repeat is no new press. The port's pages see the tap too.
TEST_F(Gamepads, AKeyTappedBetweenTwoReadsReachesTheNextRead) {
    setenv("KS_NO_GAMEPADS", "1", 1);
    ks_keys_default();
    ks_input_watch_keys();
    pad_record pads[4];
    uint8_t page_keys[KS_PAGE_SCANCODES];
    // One read by each reader uses up taps left from before, so the loop starts with nothing
    // waiting.
    ks_input_read_devices(pads, 0);
    ks_page_keyboard(page_keys);
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat);
        // Down and up are both pushed before the read. SDL_PushEvent calls event watches at once
        // and does not change SDL's key state, so the press can reach the read through the watch
        // alone.
        for (SDL_EventType type : {SDL_EVENT_KEY_DOWN, SDL_EVENT_KEY_UP}) {
            SDL_Event e;
            SDL_zero(e);
            e.type = type;
            e.key.scancode = SDL_SCANCODE_RIGHT;
            e.key.down = type == SDL_EVENT_KEY_DOWN;
            e.key.repeat = repeat;
            ASSERT_TRUE(SDL_PushEvent(&e)) << SDL_GetError();
        }
        ks_input_read_devices(pads, 0);
        EXPECT_EQ(pads[0].buttons, repeat ? 0 : 8);
        ks_page_keyboard(page_keys);
        EXPECT_EQ(page_keys[SDL_SCANCODE_RIGHT], repeat ? 0 : 1);
        ks_input_read_devices(pads, 0);
        EXPECT_EQ(pads[0].buttons, 0);
        ks_page_keyboard(page_keys);
        EXPECT_EQ(page_keys[SDL_SCANCODE_RIGHT], 0);
    }
    // The pushed events are still in SDL's queue, which the suite's tests share.
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    unsetenv("KS_NO_GAMEPADS");
}

TEST(Triggers, AxisToAnalogByte) {
    const struct {
        int16_t axis;
        uint8_t want;
    } cases[] = {{16383, 127}, {32767, 255}, {0, 0}, {-1, 0}, {-32768, 0}, {129, 1}, {128, 0}};
    for (auto &c : cases) EXPECT_EQ(ks_input_trigger(c.axis), c.want) << c.axis;
}

TEST_F(Gamepads, Vibration) {
    uint16_t level;
    uint32_t ms;
    // Strength runs from 0 to 7, and 0 is weak, not off: the results fit (strength + 1) * 65535 /
    // 8, which is 65535 for 7 and 8191 for 0. A time of 240 at 60 a second is 4000 ms.
    ks_input_rumble_params(7, 240, &level, &ms);
    EXPECT_EQ(level, 65535);
    EXPECT_EQ(ms, 4000u);
    ks_input_rumble_params(0, 240, &level, &ms);
    EXPECT_EQ(level, 8191);
    EXPECT_EQ(xb_PADSetVibration(1, 7, 240), 1);  // no gamepad there yet
    attach("pad a");
    refresh();
    EXPECT_EQ(xb_PADSetVibration(1, 7, 240), 1);
    EXPECT_EQ(s_rumble.calls, 1);
    EXPECT_EQ(s_rumble.low, 65535);
    EXPECT_EQ(s_rumble.high, 65535);
    EXPECT_EQ(xb_PADSetVibration(1, 0, 240), 1);
    EXPECT_EQ(s_rumble.low, 8191);
    EXPECT_EQ(s_rumble.high, 8191);
    // The count is kept to show that the next three calls reach no motor. Ports 4 and -1 are
    // refused with 0, while the keyboard port answers 1 and does nothing.
    int calls = s_rumble.calls;
    EXPECT_EQ(xb_PADSetVibration(4, 7, 240), 0);
    EXPECT_EQ(xb_PADSetVibration(-1, 7, 240), 0);
    EXPECT_EQ(xb_PADSetVibration(0, 7, 240), 1);  // the keyboard port
    EXPECT_EQ(s_rumble.calls, calls);
    // A time of 0 is what stops the motors: the same strength 0 with a time of 240 gave 8191
    // above.
    EXPECT_EQ(xb_PADSetVibration(1, 0, 0), 1);  // the stop turns the motors off
    EXPECT_EQ(s_rumble.calls, calls + 1);
    EXPECT_EQ(s_rumble.low, 0);
    EXPECT_EQ(s_rumble.high, 0);
}

// ---------------------------------------------------------------------------
// Merged read

static pad_record rec(uint16_t buttons, std::vector<uint8_t> analog, float lx, float ly, float rx, float ry) {
    pad_record r;
    memset(&r, 0, sizeof r);
    r.connected = 1;
    r.buttons = buttons;
    // Missing analog values stay 0 and those past the eighth are dropped.
    for (size_t i = 0; i < analog.size() && i < 8; i++) r.analog[i] = analog[i];
    r.lx = lx;
    r.ly = ly;
    r.rx = rx;
    r.ry = ry;
    return r;
}

TEST(Merge, Table) {
    pad_record in[4] = {
        rec(0x01, {10, 0, 200}, 0, 0, 0.5f, 0),                 // keyboard: right stick 0.25
        rec(0x10, {20, 5, 100, 0, 0, 0, 0, 9}, 0.6f, 0, 0, 0),  // left 0.36
        rec(0x80, {0, 7}, 0, -0.6f, 0, 0.5f),                   // left tie (0.36), right tie
        rec(0x00, {}, -0.3f, 0.3f, -0.4f, -0.4f),               // right 0.32 wins
    };
    pad_record out;
    // Buttons are joined, 0x01 | 0x10 | 0x80 = 0x91, and each analog value is the largest of the
    // four. A stick is taken whole from the record where x * x + y * y is greatest, so lx and ly
    // are not mixed from two devices: right compares 0.25, 0, 0.25 and 0.32.
    ks_input_merge(&out, in, 0);
    EXPECT_EQ(out.connected, 1);
    EXPECT_EQ(out.buttons, 0x91);
    const uint8_t want[8] = {20, 7, 200, 0, 0, 0, 0, 9};
    EXPECT_EQ(memcmp(out.analog, want, 8), 0);
    EXPECT_EQ(out.lx, 0.6f);  // the earlier port wins the tie
    EXPECT_EQ(out.ly, 0.0f);
    EXPECT_EQ(out.rx, -0.4f);
    EXPECT_EQ(out.ry, -0.4f);

    pad_record rest[4] = {rec(0, {}, 0, 0, 0, 0), rec(0, {}, -0.0f, 0, 0, -0.0f), rec(0, {}, 0, 0, 0, 0),
                          rec(0, {}, 0, 0, 0, 0)};
    ks_input_merge(&out, rest, 0);
    const float zero[4] = {0, 0, 0, 0};
    // Compared as bytes because == takes -0 and +0 as equal. This needs the four stick floats to
    // lie next to each other from lx on.
    EXPECT_EQ(memcmp(&out.lx, zero, sizeof zero), 0);  // +0: a -0 at rest is not taken

    pad_record idle;
    memset(&idle, 0, sizeof idle);
    idle.connected = 1;
    // With the last argument 1 the same busy input gives a record that is connected but has
    // nothing pressed.
    ks_input_merge(&out, in, 1);
    EXPECT_EQ(memcmp(&out, &idle, sizeof out), 0);
}
