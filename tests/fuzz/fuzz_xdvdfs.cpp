// XDVDFS images: opening, a walk of the whole tree, look-ups of the paths the
// import asks for, and copies of small files.
#include <vector>

#include "fuzz_support.h"
#include "import/ks_xdvdfs.h"

struct walk_state {
    xdvdfs_image *img;
    int copies;
};

static int on_entry(const char *path, const xdvdfs_file *file, void *user) {
    walk_state *w = (walk_state *)user;
    if (file->folder || file->size > 65536 || w->copies >= 4) return 0;
    std::string to = fuzz_dir() + "/copy";
    ks_xdvdfs_save(w->img, file, to.c_str(), nullptr, 0);
    w->copies++;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_clear();
    std::string path = fuzz_file("disc.iso", data, size);
    xdvdfs_image *img = ks_xdvdfs_open(path.c_str(), nullptr, 0);
    if (!img) return 0;
    walk_state w = {img, 0};
    ks_xdvdfs_walk(img, "", on_entry, &w, nullptr, 0);
    const char *paths[] = {"XB_HostPC/KSEMBRXB.AFS", "ksembr.xbe", "media/Fonts", "a/b/c", ""};
    for (const char *p : paths) {
        xdvdfs_file f;
        if (ks_xdvdfs_find(img, p, &f, nullptr, 0) == 0 && f.folder) ks_xdvdfs_walk(img, p, on_entry, &w, nullptr, 0);
    }
    ks_xdvdfs_close(img);
    return 0;
}
