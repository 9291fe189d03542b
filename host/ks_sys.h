// The thin platform layer: every call into the operating system that is not
// SDL, the C library's stdio or a portable library goes through here, so that
// another platform's version can sit beside this one.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The running executable's own path. 0, or -1 when it cannot be had or does
// not fit (a result that fills the buffer counts as truncated).
int ks_sys_exe_path(char *buf, size_t size);

// Replaces the process image; returns only on failure (the caller decides).
void ks_sys_exec(const char *path, char *const argv[]);

// Ends the process at once with the status, running no exit handlers.
[[noreturn]] void ks_sys_exit_now(int status);

// Virtual memory. ks_sys_reserve gives zeroed read-write memory of the size
// (rounded up to pages), or null; memory is committed as it is touched.
enum { KS_PROT_NONE = 0, KS_PROT_READ = 1, KS_PROT_READWRITE = 3 };
void *ks_sys_reserve(size_t size);
void ks_sys_release(void *addr, size_t size);
int ks_sys_protect(void *addr, size_t size, int prot);
// Advice that the reserved range is used whole and scattered: back it with
// large pages where the system can (fewer address-translation misses).
void ks_sys_prefer_large_pages(void *addr, size_t size);
size_t ks_sys_page_size(void);
// 1 when every byte of [start, start + length) lies in mappings of this
// process that allow writing now (read from the kernel's list of them, so
// nothing is touched and nothing can fault), else 0; 0 for length 0 or a
// range that wraps.
int ks_sys_range_writable(uint64_t start, uint64_t length);

// Fault handling. One process-wide handler serves the segmentation, bus,
// floating-point, illegal-instruction and abort signals on its own stack.
// A write fault is first offered to the fault hook, which returns 1 when it
// made the address writable (the faulting instruction then runs again).
// Anything else goes to the crash callback, which must only use
// async-signal-safe calls; when it returns, the signal's default action
// ends the process.
typedef int (*ks_sys_fault_hook_fn)(void *addr);
typedef void (*ks_sys_crash_fn)(int sig);
int ks_sys_crash_install(ks_sys_crash_fn on_crash);
void ks_sys_fault_hook_set(ks_sys_fault_hook_fn hook);

// Write tracking without signals: the kernel marks each page of the tracked
// ranges written on its first write after it was last protected (writes made
// by the kernel itself, such as a file read into the range, included), and a
// scan lists the written pages of a range and protects them again in the same
// call. Calls answer 0 (a count for the scan) or -1 with ks_sys_errno saying
// why; a platform without it answers -1 from ks_sys_wtrack_open.
struct ks_sys_wtrack {
    int tracker;  // the handle the ranges are registered with
    int pages;    // the handle scans go through
};
// One run of written pages, [start, end), as the scan reports it.
struct ks_sys_wrange {
    uint64_t start;
    uint64_t end;
    uint64_t kind;
};
int ks_sys_wtrack_open(ks_sys_wtrack *t);
// Registers a page-aligned range for tracking (huge pages are given up for
// it first, so that a write marks one page); the range is not protected yet.
int ks_sys_wtrack_add(ks_sys_wtrack *t, void *addr, size_t size);
// Protects a registered page-aligned range (on 1): every page counts as
// unwritten. Or lifts the protection (on 0): writes cost no fault, and every
// page counts as written until protected again.
int ks_sys_wtrack_protect(ks_sys_wtrack *t, void *addr, size_t size, int on);
// Lists up to max runs of written pages of [addr, addr + size) into out and
// protects them. *walk_end is where the scan stopped: addr + size when it saw
// the whole range, below that when out filled first (scan on from there).
int64_t ks_sys_wtrack_scan(ks_sys_wtrack *t, void *addr, size_t size, ks_sys_wrange *out, size_t max,
                           uint64_t *walk_end);
// Ends the tracking of a range added before.
int ks_sys_wtrack_remove(ks_sys_wtrack *t, void *addr, size_t size);
// Closes both handles (the ranges still added end their tracking). Open sets
// every handle it could not open to -1, close sets them to -1 and passes over
// those already -1, so closing twice is harmless.
void ks_sys_wtrack_close(ks_sys_wtrack *t);

// Raw, async-signal-safe file access for crash lines and the like. Every
// descriptor the program opens is close-on-exec, so a restart leaks none.
// ks_sys_open_write_trunc opens a file the program writes (created 0644, or
// truncated) without being led astray: never through a link at its last
// component, never waiting on a fifo, and only ever truncating a regular
// file. -1 on failure; what stood at the name is then unchanged, and
// ks_sys_open_refusal tells from ks_sys_errno what it was: KS_SYS_KIND_LINK
// (a link, dangling or not), KS_SYS_KIND_DIR (a folder), KS_SYS_KIND_OTHER
// (a fifo, a device, a socket), or -1 for any other failure.
// ks_sys_refusal_text names what stood there as the one-line refusals say it
// ("is a link", "is a folder", "is not a regular file"; null for -1 or a
// regular file), from a refusal or from any KS_SYS_KIND_* that lstat found.
int ks_sys_open_write_trunc(const char *path);
int ks_sys_open_refusal(int err);
const char *ks_sys_refusal_text(int kind);
int ks_sys_open_read(const char *path);  // -1 on failure
void ks_sys_write_all(int fd, const void *data, size_t size);
void ks_sys_close(int fd);
// Formats a signed decimal into buf (at least 24 bytes); returns its length.
size_t ks_sys_format_int(char *buf, int64_t value);

// Files and folders of the stores. ks_sys_path_missing answers 1 only when
// nothing stands at the path (the system says "no such file"; a link counts
// as standing there, also when what it names is missing); any other answer,
// an error included, counts as present, so the open that follows reports it. ks_sys_need_dir makes one folder (mode 0755) and answers 0 when
// it was made or a folder already stands there, otherwise the system's error
// number (anything else in the way gives "not a directory"), whose text
// ks_sys_error_text gives.
int ks_sys_path_missing(const char *path);
int ks_sys_need_dir(const char *path);
const char *ks_sys_error_text(int err);

// Files and folders for the disc import: status, positioned and plain reads,
// descriptor duplication, seeking, folders and links. Sizes and offsets are
// 64-bit. Every descriptor returned is close-on-exec.
enum { KS_SYS_KIND_OTHER = 0, KS_SYS_KIND_FILE = 1, KS_SYS_KIND_DIR = 2, KS_SYS_KIND_LINK = 3 };
struct ks_sys_file_info {
    int kind;       // KS_SYS_KIND_*
    uint64_t size;  // bytes (regular files)
};
int ks_sys_stat(const char *path, ks_sys_file_info *out);   // follows links; 0 or -1
int ks_sys_lstat(const char *path, ks_sys_file_info *out);  // a link itself; 0 or -1
int ks_sys_fstat(int fd, ks_sys_file_info *out);            // 0 or -1
// Reads up to count bytes at offset without moving the file position,
// retried when a signal interrupts it: bytes read, 0 at the end, -1 on error.
int64_t ks_sys_pread(int fd, void *buf, size_t count, uint64_t offset);
// Reads at the file position (retried on signals): bytes read, 0, or -1.
int64_t ks_sys_read(int fd, void *buf, size_t count);
// The last failed call's system error number.
int ks_sys_errno(void);
int ks_sys_dup(int fd);  // a close-on-exec duplicate, or -1
enum { KS_SYS_SEEK_SET = 0, KS_SYS_SEEK_CUR = 1, KS_SYS_SEEK_END = 2 };
int64_t ks_sys_seek(int fd, int64_t offset, int whence);  // new position or -1
// Creates one folder (mode 0777 less the umask): 0, 1 when something already
// has that name, -1 on any other failure.
int ks_sys_mkdir(const char *path);
int ks_sys_unlink(const char *path);  // a file or a link itself; 0 or -1
int ks_sys_rmdir(const char *path);   // an empty folder; 0 or -1
// The absolute path with every link and "." or ".." resolved; 0, or -1 when
// it does not exist or does not fit.
int ks_sys_realpath(const char *path, char *buf, size_t size);
// Folder listing in the system's order; "." and ".." are reported too.
struct ks_sys_dir;
ks_sys_dir *ks_sys_dir_open(const char *path);  // null when it cannot be listed
const char *ks_sys_dir_next(ks_sys_dir *dir);   // next name, or null at the end
void ks_sys_dir_close(ks_sys_dir *dir);          // null is ignored

// Removes the tree at the absolute path: a folder with everything in it,
// anything else by its name alone. Nothing is reached through a link (a link
// in the tree, or at the path, is removed as a link) or on another file
// system than the tree's top (that folder is left and the removal fails),
// whatever is exchanged for what while it runs: every name is removed
// relative to an open descriptor of the folder it stands in. 0 (also when
// nothing stands there), -1 with ks_sys_errno on the first failure.
int ks_sys_remove_tree(const char *path);

// Text in the C library's multibyte calls read as UTF-8 on this thread
// alone, as long as the scope is open (the process's locale and every other
// thread's stay as they are). Archive member names are converted through
// the locale, and the program sets none: without a UTF-8 one every name
// outside ASCII would fail to convert. Enter answers 0, or -1 when the
// system has no UTF-8 locale (nothing changed); leave undoes an entered scope
// and passes over one that was not.
struct ks_sys_utf8_scope {
    void *previous;
    void *utf8;
};
int ks_sys_utf8_enter(ks_sys_utf8_scope *scope);
void ks_sys_utf8_leave(ks_sys_utf8_scope *scope);

// Copies that must not be led astray: opening a regular file for reading
// without following a link at its last component and without blocking on a
// fifo (-1 and the system's error, ELOOP for a link, EINVAL for anything that
// is not a regular file); whole writes; a close that reports a failed
// write-back.
int ks_sys_open_regular(const char *path);
int64_t ks_sys_write(int fd, const void *data, size_t size);  // bytes written (all) or -1
int ks_sys_close_checked(int fd);                              // 0 or -1
// Copies len bytes from in at in_off to out at out_off inside the kernel
// (copy_file_range): the bytes copied, fewer only at the end of in; -1 on an
// error; -2 when the kernel or the file system cannot copy between these two
// files and nothing was copied (the caller copies through a buffer instead).
int64_t ks_sys_copy_range(int in, uint64_t in_off, int out, uint64_t out_off, uint64_t len);
// Tells the system that len bytes from offset (0: to the end) will be read
// front to back soon: reading ahead starts at once, in the background.
void ks_sys_advise_read_soon(int fd, uint64_t offset, uint64_t len);
// Renames within one file system, replacing a file (not a folder) at to: 0 or -1.
int ks_sys_rename(const char *from, const char *to);
// Renames within one file system only when nothing stands at to (-1 with
// EEXIST from ks_sys_errno when something does): 0 or -1.
int ks_sys_rename_new(const char *from, const char *to);

// Durability: what was written reaches the disk. ks_sys_flush_volume
// writes back everything written to the file system that holds the path, in
// one pass the system orders itself; ks_sys_flush_file and ks_sys_flush_dir
// wait until a file's data and size, or a folder's entries, are on the disk
// (and report a write-back that failed). By path, never through a link; 0 or
// -1 with ks_sys_errno saying why (EINVAL or EOPNOTSUPP: the file system
// cannot flush it).
int ks_sys_flush_volume(const char *path);
int ks_sys_flush_file(const char *path);
int ks_sys_flush_dir(const char *path);

// An exclusive lock on a file (created when missing), never waited for: the
// locked descriptor; -2 when another open of the file holds the lock (in
// this process or another); -1 on any other failure. The lock ends when the
// descriptor is closed (ks_sys_lock_drop), and with the process however it
// ends. A file removed by its holder is never locked: the lock is taken
// again on what stands at the path.
int ks_sys_lock_take(const char *path);
void ks_sys_lock_drop(int fd);
// Lets the lock go and removes its file, while still holding it, when the
// path still names the locked file (ks_sys_lock_take then never locks the
// removed one). A failed removal leaves the file: it only costs its name.
void ks_sys_lock_release(const char *path, int fd);

// UDP sockets for network play. Addresses travel as opaque bytes (at most
// KS_SYS_ADDR_MAX) and a length, so no system type leaves this layer. Every
// socket is non-blocking and close-on-exec; an IPv6 socket serves IPv4 peers
// too (as IPv4-mapped addresses).
enum { KS_SYS_ADDR_MAX = 128, KS_SYS_INET4 = 4, KS_SYS_INET6 = 6 };
int ks_sys_udp_open(int family);                         // a socket, or -1
int ks_sys_udp_bind_any(int sock, int family, int port); // the any-address; 0 or -1 (port 0: any free one)
int ks_sys_udp_family(int sock);                         // KS_SYS_INET4/6, or 0
int ks_sys_udp_port(int sock);                           // the bound port, or -1
// Sends one datagram: 0, or -1 (nothing is retried).
int ks_sys_udp_send(int sock, const void *data, size_t size, const void *addr, int addr_len);
// Ties the socket to one peer address: the kernel then drops datagrams from
// any other before they take room in the socket's buffer; 0 or -1.
int ks_sys_udp_connect(int sock, const void *addr, int addr_len);
// Reads one datagram and its sender (addr: KS_SYS_ADDR_MAX bytes): its
// length; -1 when none is left; -2 on any other error (a signal is retried).
int64_t ks_sys_udp_recv(int sock, void *buf, size_t size, void *addr, int *addr_len);
// Connects a UDP socket to an IPv4 literal and port (nothing is sent) and
// writes the own address it would send from as dotted text: 0 or -1.
int ks_sys_udp_route_ipv4(int sock, const char *literal, int port, char *text, size_t size);
// A numeric address for a socket of the family: an IPv4 literal (IPv4-mapped
// on an IPv6 socket) or, for IPv6, an IPv6 literal. 0, or -1 when host is no
// such literal.
int ks_sys_addr_literal(const char *host, int port, int family, void *out, int *out_len);
// Name lookup for datagrams: on an IPv6 socket IPv6 results with IPv4-mapped
// addresses included, else the family's own; the first result. 0 or -1.
int ks_sys_addr_lookup(const char *host, int port, int family, void *out, int *out_len);
// 1 when both name the same address and port: an IPv4-mapped address equals
// the plain one, and a link-local IPv6 address's scope must match too.
int ks_sys_addr_same(const void *a, int a_len, const void *b, int b_len);
// 1 when both name the same address, whatever their ports (one machine).
int ks_sys_addr_same_host(const void *a, int a_len, const void *b, int b_len);
// 1 when both lie where one machine can send from: the same IPv4 address
// (IPv4-mapped or plain), or the same IPv6 /64 network (and scope), inside
// which any machine may take as many addresses as it likes.
int ks_sys_addr_same_site(const void *a, int a_len, const void *b, int b_len);
int ks_sys_addr_port(const void *addr, int len);  // the port, or -1
// "a.b.c.d:port" or "[v6]:port" ("?" when it is no address): 0 or -1.
int ks_sys_addr_text(const void *addr, int len, char *buf, size_t size);
void ks_sys_udp_close(int sock);  // -1 is ignored
// Lets other sockets bind the same port and lets this one send broadcasts
// (SO_REUSEADDR and SO_BROADCAST): 0 or -1.
int ks_sys_udp_share(int sock);
// The four bytes of an IPv4 (or IPv4-mapped) address, in network order: 0 or -1.
int ks_sys_addr_ipv4(const void *addr, int len, uint8_t out[4]);

// A monotonic clock in milliseconds, and bytes from the system's random source
// (0, or -1 when it has none).
uint64_t ks_sys_clock_ms(void);
int ks_sys_random(void *buf, size_t size);
