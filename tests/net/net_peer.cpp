#include "net_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

int net_peer_open(net_peer *p, const char *literal, int port) {
    p->sock = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (p->sock < 0) return -1;
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    inet_pton(AF_INET, literal, &a.sin_addr);
    if (bind(p->sock, (sockaddr *)&a, sizeof a) != 0) return -1;
    socklen_t n = sizeof a;
    getsockname(p->sock, (sockaddr *)&a, &n);
    p->port = ntohs(a.sin_port);
    p->address = std::string(literal) + ":" + std::to_string(p->port);
    return 0;
}

void net_peer_close(net_peer *p) {
    if (p->sock >= 0) close(p->sock);
    p->sock = -1;
}

void net_peer_send(net_peer *p, const std::vector<uint8_t> &bytes) {
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)p->to_port);
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    sendto(p->sock, bytes.data(), bytes.size(), 0, (sockaddr *)&a, sizeof a);
}

int net_peer_drain(net_peer *p) {
    int n = 0;
    for (;;) {
        uint8_t buf[2048];
        sockaddr_storage from;
        socklen_t len = sizeof from;
        ssize_t got = recvfrom(p->sock, buf, sizeof buf, 0, (sockaddr *)&from, &len);
        if (got < 0) break;
        net_datagram d;
        d.bytes.assign(buf, buf + got);
        d.from_port = ntohs(((sockaddr_in *)&from)->sin_port);
        if (got >= 9) {
            uint32_t s;
            memcpy(&s, buf + 5, 4);
            p->session = s;
        }
        p->got.push_back(d);
        n++;
    }
    return n;
}

std::vector<net_datagram> net_peer_take(net_peer *p, int type) {
    net_peer_drain(p);
    std::vector<net_datagram> out;
    for (const net_datagram &d : p->got)
        if (d.bytes.size() >= 5 && d.bytes[4] == type) out.push_back(d);
    return out;
}
