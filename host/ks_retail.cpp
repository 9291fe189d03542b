// The console executable's section image.
#include "ks_retail.h"

#include <stdio.h>
#include <string.h>

#include "ks_bytes.h"
#include "ks_mem.h"
#include "ks_port.h"
#include "ks_sections.h"

// Answers reads at console addresses with the bytes an imported image holds for them. A load reads
// the whole file into s_file, and take_entries turns its table into address ranges that point back
// into that buffer. xb_retail_or then fills the shared s_window one byte at a time through
// console_byte, so a window may span several ranges, and addresses outside them read as 0. The
// first query triggers the default load unless ks_retail_load_path has already run; while no image
// is held, callers get their own pointer back.
enum { RETAIL_MAX_ENTRIES = 64, RETAIL_WINDOW = 32, RETAIL_HEADER = 12, RETAIL_ENTRY = 12 };
enum : uint32_t { RETAIL_SEL_OBJ_ADDR = 0x3330A4 };

struct retail_entry {
    uint32_t address;
    uint32_t length;  // 0 when the bytes do not lie inside the file: never matches
    uint32_t offset;  // in the file
};

// Host-only, loaded once; a failed load is not retried.
static KS_PORT_BSS int s_loaded;
static KS_PORT_BSS uint8_t *s_file;
static KS_PORT_BSS uint64_t s_size;
static KS_PORT_BSS retail_entry s_entries[RETAIL_MAX_ENTRIES];
static KS_PORT_BSS int s_count;
static KS_PORT_BSS uint8_t s_window[RETAIL_WINDOW];

static void retail_drop(void) {
    ks_free(s_file);
    s_file = nullptr;
    s_size = 0;
    s_count = 0;
}

// The whole file, or null; size_out gets its length (0 when unknown).
static uint8_t *read_whole(FILE *f, uint64_t *size_out) {
    *size_out = 0;
    if (fseeko(f, 0, SEEK_END) != 0) return nullptr;
    off_t len = ftello(f);
    if (len < 0 || fseeko(f, 0, SEEK_SET) != 0) return nullptr;
    *size_out = (uint64_t)len;
    if (*size_out <= RETAIL_HEADER - 1) return nullptr;
    uint8_t *buf = (uint8_t *)ks_alloc((size_t)len);
    if (!buf) return nullptr;
    if (fread(buf, 1, (size_t)len, f) != (size_t)len) {
        ks_free(buf);
        return nullptr;
    }
    return buf;
}

// Entry bounds are checked in 64 bits, so an offset near 2^32 cannot wrap
// past the file's end.
static void take_entries(void) {
    uint32_t n = s_file[8];  // only the low byte of the count
    s_count = 0;
    for (uint32_t k = 0; k < n && k < RETAIL_MAX_ENTRIES; k++) {
        uint64_t at = RETAIL_HEADER + (uint64_t)RETAIL_ENTRY * k;
        // A table cut short by the end of the file keeps the whole entries read so far.
        if (at + RETAIL_ENTRY > s_size) break;
        retail_entry *e = &s_entries[s_count++];
        e->address = ks_bytes_le32(s_file + at);
        e->length = ks_bytes_le32(s_file + at + 4);
        e->offset = ks_bytes_le32(s_file + at + 8);
        // Offset 0xFFFFFFF0 with length 0x20 sums to 0x100000010 here; in 32 bits it would wrap to
        // 0x10 and pass.
        if ((uint64_t)e->offset + e->length > s_size) e->length = 0;
    }
}

void ks_retail_load_path(const char *path) {
    // Set even if this load fails, so a later query does not replace the chosen path with the
    // default image.
    s_loaded = 1;
    retail_drop();
    FILE *f = fopen(path, "rbe");
    if (!f) {
        fprintf(stderr, "retail: no %s (import the disc again): tables read past their ends read our own memory\n",
                path);
        return;
    }
    uint64_t size;
    uint8_t *buf = read_whole(f, &size);
    fclose(f);
    if (!buf && size > RETAIL_HEADER - 1) {
        fprintf(stderr, "retail: %s is not an image\n", path);
        return;
    }
    if (!buf) return;
    if (memcmp(buf, "KSEIMG1\0", 8) != 0) {
        fprintf(stderr, "retail: %s is not an image\n", path);
        ks_free(buf);
        return;
    }
    s_file = buf;
    s_size = size;
    take_entries();
}

static void retail_load_once(void) {
    if (s_loaded) return;
    s_loaded = 1;
    char dir[4096], path[4200];
    if (ks_exe_dir(dir, sizeof dir) != 0) return;
    snprintf(path, sizeof path, "%s/data/xbe/image.bin", dir);
    ks_retail_load_path(path);
}

static uint8_t console_byte(uint32_t a) {
    // The live variable comes before the image, whose copy of this byte would be fixed at its
    // stored value.
    if (a == RETAIL_SEL_OBJ_ADDR) return omSelObjNowOnMemoryType;
    for (int i = 0; i < s_count; i++) {
        const retail_entry *e = &s_entries[i];
        // Comparing the distance from the start, not address + length, keeps a range that reaches
        // the top of the address space from wrapping.
        if (e->address <= a && a - e->address < e->length) return s_file[e->offset + (a - e->address)];
    }
    return 0;
}

const void *xb_retail_or(const void *p, uint32_t address, int32_t off) {
    retail_load_once();
    if (!s_file) return (const uint8_t *)p + off;
    // Unsigned wrap-around makes negative offsets work: 0x1000 with off -4 gives 0xFFC.
    uint32_t a = address + (uint32_t)off;
    for (uint32_t i = 0; i < RETAIL_WINDOW; i++) s_window[i] = console_byte(a + i);
    return s_window;
}

int ks_retail_image_ok(void) {
    retail_load_once();
    return s_file != nullptr;
}
