#include "host/import/ks_xbe.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/import/ks_import_common.h"
#include "host/ks_bytes.h"
#include "host/ks_output.h"
#include "host/ks_sys.h"

static const uint64_t XBE_MIN_SIZE = 4096;
static const uint32_t XBE_BASE_AT = 0x104, XBE_COUNT_AT = 0x11C, XBE_HEADERS_AT = 0x120;
static const uint32_t SECTION_HEADER = 56;
static const uint8_t k_zeros[4096] = {0};

static void wr32(uint8_t *p, uint32_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

struct xbe_file {
    uint8_t *bytes;
    uint64_t size;
};

// Reads the executable whole (4 KiB to 64 MiB, beginning "XBEH").
static int read_xbe(const char *path, xbe_file *x, char *err, size_t err_size) {
    x->bytes = nullptr;
    x->size = 0;
    FILE *f = fopen(path, "rbe");
    if (!f) return ks_import_fail(err, err_size, "cannot read %s: %s", path, ks_sys_error_text(ks_sys_errno()));
    int64_t size = fseeko(f, 0, SEEK_END) == 0 ? (int64_t)ftello(f) : -1;
    if (size < (int64_t)XBE_MIN_SIZE || size > KS_XBE_MAX_SIZE || fseeko(f, 0, SEEK_SET) != 0) {
        fclose(f);
        return ks_import_fail(err, err_size, "%s is not an XBE", path);
    }
    x->bytes = (uint8_t *)malloc((size_t)size);
    if (!x->bytes || fread(x->bytes, 1, (size_t)size, f) != (size_t)size) {
        int e = x->bytes ? (ferror(f) ? ks_sys_errno() : 0) : ENOMEM;
        fclose(f);
        free(x->bytes);
        x->bytes = nullptr;
        return ks_import_fail(err, err_size, "cannot read %s: %s", path, ks_import_reason(e));
    }
    fclose(f);
    x->size = (uint64_t)size;
    if (memcmp(x->bytes, "XBEH", 4) != 0) {
        free(x->bytes);
        x->bytes = nullptr;
        return ks_import_fail(err, err_size, "%s is not an XBE", path);
    }
    return 0;
}

// ---- sound banks ----

// The bank number of the block at p (0 "SE", 1 + n for "plNN"), or -1 when
// the block is not a bank.
static int bank_at(const xbe_file *x, uint64_t p) {
    const uint8_t *b = x->bytes + p;
    if (memcmp(b, "SDBK", 4) != 0 || ks_bytes_le16(b + KS_SDBK_VERSION_AT) != KS_SDBK_VERSION) return -1;
    const uint8_t *name = b + KS_SDBK_NAME_AT;
    int bank;
    if (name[0] == 'S' && name[1] == 'E' && name[2] == 0) {
        bank = 0;
    } else if (name[0] == 'p' && name[1] == 'l' && name[2] >= '0' && name[2] <= '9' && name[3] >= '0' &&
               name[3] <= '9' && name[4] == 0) {
        int value = (name[2] - '0') * 10 + (name[3] - '0');
        if (value > 19) return -1;
        bank = value + 1;
    } else {
        return -1;
    }
    if (ks_bytes_le16(b + KS_SDBK_ZERO_AT) != 0) return -1;
    uint32_t len = ks_bytes_le32(b + KS_SDBK_LENGTH_AT);
    if (len < KS_SDBK_HEADER || len > KS_SDBK_MAX || len > x->size - p) return -1;
    return bank;
}

// Why a bank or the image could not be opened: what stands at its name
// (never written through), or the system's reason.
static const char *write_reason(int err) {
    switch (ks_sys_open_refusal(err)) {
    case KS_SYS_KIND_LINK: return "a link stands at its name";
    case KS_SYS_KIND_DIR: return "a folder stands at its name";
    case KS_SYS_KIND_OTHER: return "what stands at its name is not a regular file";
    default: return ks_sys_error_text(err);
    }
}

static int write_bank(const char *folder, int bank, const uint8_t *block, uint32_t len, char *err,
                      size_t err_size) {
    char name[16], path[KS_IMPORT_PATH_MAX + 1];
    snprintf(name, sizeof name, "%02d.sdbk", bank);
    if (!folder || ks_import_join(path, sizeof path, folder, name) != 0)
        return ks_import_fail(err, err_size, "sound bank path is too long");
    FILE *f = ks_output_open(path, nullptr);
    if (!f) return ks_import_fail(err, err_size, "cannot write %s: %s", path, write_reason(ks_sys_errno()));
    int ok = fwrite(block, 1, len, f) == len;
    int e = ok ? 0 : ks_sys_errno();
    if (fclose(f) != 0 && ok) {
        ok = 0;
        e = ks_sys_errno();
    }
    return ok ? 0 : ks_import_fail(err, err_size, "cannot write %s: %s", path, ks_sys_error_text(e));
}

static int make_folder(const char *path, char *err, size_t err_size) {
    int r = ks_sys_mkdir(path);
    int e = r < 0 ? ks_sys_errno() : ENOTDIR;
    ks_sys_file_info info;
    if (r == 0 || (r == 1 && ks_sys_stat(path, &info) == 0 && info.kind == KS_SYS_KIND_DIR)) return 0;
    return ks_import_fail(err, err_size, "cannot create %s: %s", path, ks_sys_error_text(e));
}

static void bank_name(int bank, char *out, size_t size) {
    if (bank == 0)
        snprintf(out, size, "SE");
    else
        snprintf(out, size, "pl%02d", bank - 1);
}

static int cut_banks(const xbe_file *x, const char *xbe_path, const char *out_dir, char *err, size_t err_size) {
    uint8_t seen[KS_SDBK_BANKS] = {0};
    int count = 0;
    for (uint64_t p = 0; p + KS_SDBK_HEADER <= x->size; p++) {
        if (x->bytes[p] != 'S') continue;
        int bank = bank_at(x, p);
        if (bank < 0) continue;
        if (seen[bank]) {
            char name[8];
            bank_name(bank, name, sizeof name);
            return ks_import_fail(err, err_size, "%s holds sound bank %s twice", xbe_path, name);
        }
        uint32_t len = ks_bytes_le32(x->bytes + p + KS_SDBK_LENGTH_AT);
        if (write_bank(out_dir, bank, x->bytes + p, len, err, err_size) != 0) return -1;
        seen[bank] = 1;
        count++;
    }
    if (count < KS_SDBK_BANKS)
        return ks_import_fail(err, err_size, "%s has %d of the game's %d sound banks", xbe_path, count,
                              (int)KS_SDBK_BANKS);
    return 0;
}

int ks_xbe_sound_banks(const char *xbe_path, const char *out_dir, char *err, size_t err_size) {
    if (!xbe_path) return ks_import_fail(err, err_size, "cannot read %s", "");
    xbe_file x;
    if (read_xbe(xbe_path, &x, err, err_size) != 0) return -1;
    int r = out_dir ? make_folder(out_dir, err, err_size) : ks_import_fail(err, err_size, "sound bank path is too long");
    if (r == 0) r = cut_banks(&x, xbe_path, out_dir, err, err_size);
    free(x.bytes);
    return r;
}

// ---- section image ----

struct section {
    uint32_t vaddr, vsize;
    uint64_t raw_at, raw_len;  // bytes taken from the file (0 when outside it)
};

static int write_image(const xbe_file *x, const section *s, uint32_t n, const char *image_path, char *err,
                       size_t err_size) {
    FILE *f = ks_output_open(image_path, nullptr);
    if (!f) return ks_import_fail(err, err_size, "cannot write %s: %s", image_path, write_reason(ks_sys_errno()));
    uint8_t head[12 + 12 * KS_RETAIL_MAX_SECTIONS];
    memcpy(head, "KSEIMG1", 8);
    wr32(head + 8, n);
    uint32_t at = 12 + 12 * n;
    for (uint32_t i = 0; i < n; i++) {
        wr32(head + 12 + 12 * i, s[i].vaddr);
        wr32(head + 16 + 12 * i, s[i].vsize);
        wr32(head + 20 + 12 * i, at);
        at += s[i].vsize;
    }
    fwrite(head, 1, 12 + 12 * (size_t)n, f);
    for (uint32_t i = 0; i < n; i++) {
        fwrite(x->bytes + s[i].raw_at, 1, (size_t)s[i].raw_len, f);
        for (uint64_t left = s[i].vsize - s[i].raw_len; left > 0;) {
            size_t chunk = left < sizeof k_zeros ? (size_t)left : sizeof k_zeros;
            fwrite(k_zeros, 1, chunk, f);
            left -= chunk;
        }
    }
    // A failed write shows in the stream's error flag even when the close works.
    int bad = ferror(f);
    int e = bad ? ks_sys_errno() : 0;
    if (fclose(f) != 0 && !bad) {
        bad = 1;
        e = ks_sys_errno();
    }
    if (bad) return ks_import_fail(err, err_size, "cannot write %s: %s", image_path, ks_sys_error_text(e));
    return 0;
}

int ks_xbe_image(const char *xbe_path, const char *image_path, char *err, size_t err_size) {
    if (!xbe_path) return ks_import_fail(err, err_size, "cannot read %s", "");
    if (!image_path) return ks_import_fail(err, err_size, "cannot write %s", "");
    xbe_file x;
    if (read_xbe(xbe_path, &x, err, err_size) != 0) return -1;
    uint32_t n = ks_bytes_le32(x.bytes + XBE_COUNT_AT);
    uint32_t hdr = ks_bytes_le32(x.bytes + XBE_HEADERS_AT) - ks_bytes_le32(x.bytes + XBE_BASE_AT);
    if (n == 0 || n > KS_RETAIL_MAX_SECTIONS || (uint64_t)hdr + (uint64_t)SECTION_HEADER * n > x.size) {
        free(x.bytes);
        return ks_import_fail(err, err_size, "%s has no sections", xbe_path);
    }
    section s[KS_RETAIL_MAX_SECTIONS];
    uint64_t total = 0;
    for (uint32_t i = 0; i < n; i++) {
        const uint8_t *h = x.bytes + hdr + (uint64_t)SECTION_HEADER * i;
        uint64_t raw_at = ks_bytes_le32(h + 12), raw_size = ks_bytes_le32(h + 16);
        s[i].vaddr = ks_bytes_le32(h + 4);
        s[i].vsize = ks_bytes_le32(h + 8);
        int inside = raw_at + raw_size <= x.size;
        s[i].raw_at = inside ? raw_at : 0;
        s[i].raw_len = inside ? (raw_size < s[i].vsize ? raw_size : s[i].vsize) : 0;
        total += s[i].vsize;
    }
    // The image is read whole at play time: its sections may add up to no
    // more than the largest executable accepted.
    if (total > KS_XBE_MAX_SIZE) {
        free(x.bytes);
        return ks_import_fail(err, err_size, "%s has sections too large for an image", xbe_path);
    }
    int r = write_image(&x, s, n, image_path, err, err_size);
    free(x.bytes);
    return r;
}
