// The 6-bit LZ chip decoders on their own, into buffers of exactly the chip's
// length: the first two bytes give the length (little-endian, at most
// 32 x 32), the rest is the stream.
#include <vector>

#include "mlt_obj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    u32 len = (u32)(data[0] | data[1] << 8);
    if (len == 0 || len > 1024) return 0;
    std::vector<u8> src(data + 2, data + size);
    std::vector<u8> fx(len);
    lz_ext_p6_fx(src.data(), fx.data(), len, (u32)src.size());
    u16 row[64];
    for (int i = 0; i < 64; i++) row[i] = (u16)(0x8000 | i);
    std::vector<u16> cx(len);
    lz_ext_p6_cx(src.data(), cx.data(), len, row, (u32)src.size());
    return 0;
}
