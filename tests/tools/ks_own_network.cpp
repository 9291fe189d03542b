// Runs a command in a network of its own: a fresh namespace holding only the
// loopback, brought up. The network tests host on the game's fixed ports and
// broadcast on the lobby port; alone in their own network they can run beside
// each other and beside another checkout's suite without hearing a stranger.
// Usage: ks_own_network COMMAND [ARGUMENTS...]. Exits 125 when the namespace
// cannot be made (the build then runs those tests one at a time instead).
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

static int ks_own_network_loopback_up(void) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return -1;
    struct ifreq req;
    memset(&req, 0, sizeof req);
    strncpy(req.ifr_name, "lo", sizeof req.ifr_name - 1);
    int rc = ioctl(s, SIOCGIFFLAGS, &req);
    if (rc == 0) {
        req.ifr_flags = static_cast<short>(req.ifr_flags | IFF_UP | IFF_RUNNING);
        rc = ioctl(s, SIOCSIFFLAGS, &req);
    }
    close(s);
    return rc;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fputs("own network: usage: ks_own_network COMMAND [ARGUMENTS...]\n", stderr);
        return 125;
    }
    if (unshare(CLONE_NEWNET) != 0) {
        fprintf(stderr, "own network: no namespace of its own (%s)\n", strerror(errno));
        return 125;
    }
    if (ks_own_network_loopback_up() != 0) {
        fprintf(stderr, "own network: the loopback did not come up (%s)\n", strerror(errno));
        return 125;
    }
    execvp(argv[1], argv + 1);
    fprintf(stderr, "own network: %s: %s\n", argv[1], strerror(errno));
    return 127;
}
