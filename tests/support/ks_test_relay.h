// A UDP relay between two programs of a network game, on real loopback
// sockets, in a thread of the test: the joiner calls the relay's port and the
// relay passes each datagram on to the host's port and back, per direction
// with loss, a delay drawn from a range (reordering follows from it) and
// duplication, all from one seed. It can also inject datagrams that a
// receiver must ignore: from its own sockets (the address the receiver knows
// as its peer: another session id, malformed ones) or from a third socket
// (127.0.0.2, or another port of 127.0.0.1: every type, with the session id
// taken from the passing packets). It counts what it did.
#pragma once
#include <stdint.h>

struct ks_relay_link {
    int loss_pct = 0;
    int delay_min_ms = 0;
    int delay_max_ms = 0;
    int dup_pct = 0;
};

struct ks_relay_config {
    int listen_port = 0;  // the port the joiner calls (0: any free one)
    int host_port = 0;    // the host's port on 127.0.0.1
    ks_relay_link to_host, to_joiner;
    uint32_t seed = 1;
    // Injections, once input passes both ways: one every inject_every_ms
    // (0 none), taking turns between the two programs, for inject_for_ms.
    int inject_every_ms = 0;
    int inject_for_ms = 0;
    // ... and only while the run frames of passing input packets stay below
    // this (0: no such limit), so that every injection is read before the
    // programs end.
    int inject_until_frame = 0;
    // Once passing input packets carry this run frame (0: never), one input
    // packet into each program from the address it knows as its peer, with
    // its session id, no records and a trailer claiming frame 2^31 - 1 for
    // the acknowledgement and the run frame and 2147483610 for the hash
    // frame: counted as malformed.
    int forge_trailer_at_frame = 0;
};

enum { KS_RELAY_TO_HOST = 0, KS_RELAY_TO_JOINER = 1 };

struct ks_relay_counts {
    uint64_t passed[2] = {};
    uint64_t bytes[2] = {};  // of the datagrams read, before any loss
    uint64_t lost[2] = {};
    uint64_t duplicated[2] = {};
    // injected into each program, by what it should count them as
    uint64_t other_address[2] = {};
    uint64_t other_session[2] = {};
    uint64_t malformed[2] = {};
    // Per sender (by the direction its packets travel), as the relay read
    // them before any loss: the longest time between two rises of the run
    // frame its input packets carry (a stall, plus the frame before it) and
    // the run frame that ended it, and the time from its first input packet
    // to its last.
    uint64_t longest_still_ms[2] = {};
    int32_t longest_still_until[2] = {};
    uint64_t input_span_ms[2] = {};
};

struct ks_relay;
// Starts the relay; null when its sockets cannot be opened.
ks_relay *ks_relay_start(const ks_relay_config &c);
int ks_relay_port(const ks_relay *r);
// The largest run frame seen so far in passing input packets.
int32_t ks_relay_last_run(const ks_relay *r);
// Stops it and hands back its counts.
void ks_relay_stop(ks_relay *r, ks_relay_counts *out);
