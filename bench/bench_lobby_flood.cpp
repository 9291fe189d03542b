// The LAN lobby's poll while other machines flood its port: 4 to 6 senders on
// the loopback, each a thread sending as fast as it can (announcements of
// ever new ports, or junk of another magic), bounded to 5 s and 20 million
// datagrams each, all from 127.0.0.1 or each from 250 addresses of its own in
// turn (127.2.i.1 onwards: 1,000 or 1,500 made-up machines, every one a
// candidate the lobby asks). One poll per iteration, 16 ms apart as a frame polls it;
// the iteration time is the poll's alone. The goal: the counter longest_ms,
// the longest poll of the run, under 2 ms. On a loaded machine a poll's wall
// time also holds the time the scheduler gave others: longest_cpu_ms is the
// longest poll in the main thread's own processor time.
// It binds the lobby port: run it in a network of its own,
//   build/tests/ks_own_network build/bench/bench_lobby_flood
// (the suite's run does, one poll a case).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "bench_probe.h"
#include "ks_sys.h"
#include "net/ks_lobby.h"

enum { FLOOD_MS = 5000, FLOOD_MAX = 20000000, POLLS = 200 };

static uint64_t now_ns(clockid_t clock = CLOCK_MONOTONIC) {
    timespec t;
    clock_gettime(clock, &t);
    return (uint64_t)t.tv_sec * 1000000000ull + (uint64_t)t.tv_nsec;
}

struct flood {
    std::atomic<int> stop{0};
    std::atomic<uint64_t> sent{0};
    std::vector<std::thread> threads;
};

enum { ADDRESSES_PER_SENDER = 250 };

// A socket on the loopback address: -1 when it cannot be had.
static int open_at(const char *literal) {
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    if (s < 0 || inet_pton(AF_INET, literal, &a.sin_addr) != 1 || bind(s, (sockaddr *)&a, sizeof a) != 0) {
        if (s >= 0) close(s);
        return -1;
    }
    return s;
}

static void send_flood(flood *f, int junk, int seed, int many) {
    std::vector<int> socks;
    for (int i = 0; i < (many ? ADDRESSES_PER_SENDER : 1); i++) {
        std::string literal = many ? "127.2." + std::to_string(seed) + "." + std::to_string(i + 1) : "127.0.0.1";
        int s = open_at(literal.c_str());
        if (s >= 0) socks.push_back(s);
    }
    if (socks.empty()) return;
    uint8_t to[KS_SYS_ADDR_MAX];
    int to_len = 0;
    if (ks_sys_addr_literal("127.0.0.1", KS_LOBBY_PORT, KS_SYS_INET4, to, &to_len) != 0) return;
    uint8_t d[7] = {0x56, 0x35, 0x4C, 0x42, 1, 0, 0};
    if (junk) d[0] = 0x57;
    uint64_t end = ks_sys_clock_ms() + FLOOD_MS;
    uint32_t port = (uint32_t)seed * 7919u;
    uint64_t n = 0;
    for (; n < FLOOD_MAX && !f->stop.load(std::memory_order_relaxed); n++) {
        port = port % 65535u + 1u;
        d[5] = (uint8_t)port;
        d[6] = (uint8_t)(port >> 8);
        ks_sys_udp_send(socks[n % socks.size()], d, sizeof d, to, to_len);
        if ((n & 1023) == 0 && ks_sys_clock_ms() > end) break;
    }
    f->sent += n;
    for (int s : socks) ks_sys_udp_close(s);
}

// Arguments: senders, junk (0 announcements, 1 another magic), many (each
// sender from 250 addresses).
static void BM_PollUnderFlood(benchmark::State &state) {
    ks_lobby_close();
    ks_lobby_use_own_address("");
    ks_lobby_poll(0, 33133);
    flood f;
    for (int i = 0; i < state.range(0); i++)
        f.threads.emplace_back(send_flood, &f, (int)state.range(1), i + 1, (int)state.range(2));
    double longest = 0, longest_cpu = 0;
    for (auto _ : state) {
        uint64_t t0 = now_ns(), c0 = now_ns(CLOCK_THREAD_CPUTIME_ID);
        ks_lobby_poll(0, 33133);
        double cpu = (double)(now_ns(CLOCK_THREAD_CPUTIME_ID) - c0) / 1e6;
        double s = (double)(now_ns() - t0) / 1e9;
        state.SetIterationTime(s);
        if (s * 1000 > longest) longest = s * 1000;
        if (cpu > longest_cpu) longest_cpu = cpu;
        timespec frame = {0, 16000000};
        nanosleep(&frame, nullptr);
    }
    f.stop = 1;
    for (std::thread &t : f.threads) t.join();
    state.counters["longest_ms"] = longest;
    state.counters["longest_cpu_ms"] = longest_cpu;
    state.counters["sent"] = (double)f.sent.load();
    state.counters["listed"] = ks_lobby_count();
    ks_lobby_close();
}
BENCHMARK(BM_PollUnderFlood)
    ->ArgsProduct({{4, 5, 6}, {0, 1}, {0}})
    ->Args({4, 0, 1})
    ->Args({6, 0, 1})
    ->ArgNames({"senders", "junk", "many"})
    ->UseManualTime()
    ->Iterations(POLLS)
    ->Apply(ks_bench_fixed_iterations)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
