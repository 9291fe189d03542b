// The shading of one quad pixel, shared by the Vulkan and OpenGL programs so
// that both back ends compute the same pixels. No version line: the including
// program gives it, and defines before the include:
//   vec4 texel_at(ivec2 p)     the batch texture's texel at p, read exactly
//   vec4 palette_at(int index) the batch palette row's colour at index
// The batch inputs arrive as: uint ops (colour op, alpha op, address u,
// address v, a byte each), uint flags (bit 0 point sampling, 1 palette
// lookup, 2 texel coordinates, 3 textured, 4 alpha test, 5-7 its function,
// 8-15 its reference), vec2 size (texels; 1 x 1 without pixels), float scale.

const float KS_NUDGE = 1.0 / 1024.0;

// One axis of a texel position through its address mode.
int address(int j, int n, uint mode) {
    if (mode == 3u) return clamp(j, 0, n - 1);
    if (mode == 2u) {
        int period = 2 * n;
        int m = j - period * int(floor(float(j) / float(period)));
        if (m < 0) m += period;
        if (m >= period) m -= period;
        return m < n ? m : period - 1 - m;
    }
    int m = j - n * int(floor(float(j) / float(n)));
    if (m < 0) m += n;
    if (m >= n) m -= n;
    return m;
}

vec4 fetch(ivec2 j, ivec2 lo, ivec2 hi, uint ops, uint flags, vec2 size) {
    j = clamp(j, lo, hi);
    ivec2 n = ivec2(size);
    ivec2 p = ivec2(address(j.x, n.x, (ops >> 16) & 255u), address(j.y, n.y, (ops >> 24) & 255u));
    vec4 t = texel_at(p);
    if ((flags & 2u) != 0u) t = palette_at(int(t.r * 255.0 + 0.5));
    return t;
}

// uv is already moved to the centre of the pixel's scene unit.
vec4 sample_texture(vec2 uv, vec4 rect, uint ops, uint flags, vec2 size) {
    vec2 k = (flags & 4u) != 0u ? vec2(1.0) : size;
    vec2 t = uv * k;
    ivec2 lo = ivec2(floor(rect.xy * k + KS_NUDGE));
    ivec2 hi = max(lo, ivec2(ceil(rect.zw * k - KS_NUDGE)) - 1);
    if ((flags & 1u) != 0u) return fetch(ivec2(floor(t + KS_NUDGE)), lo, hi, ops, flags, size);
    vec2 tb = t - 0.5;
    vec2 i = floor(tb);
    vec2 f = tb - i;
    ivec2 c = ivec2(i);
    vec4 a = mix(fetch(c, lo, hi, ops, flags, size), fetch(c + ivec2(1, 0), lo, hi, ops, flags, size), f.x);
    vec4 b = mix(fetch(c + ivec2(0, 1), lo, hi, ops, flags, size), fetch(c + ivec2(1, 1), lo, hi, ops, flags, size), f.x);
    return mix(a, b, f.y);
}

float op1(uint k, float t, float d) {
    if (k == 2u) return t;
    if (k == 3u) return d;
    if (k == 7u) return min(t + d, 1.0);
    return t * d;
}

vec3 op3(uint k, vec3 t, vec3 d) {
    if (k == 2u) return t;
    if (k == 3u) return d;
    if (k == 7u) return min(t + d, vec3(1.0));
    return t * d;
}

bool passes(float alpha, uint func, uint ref) {
    int a = int(floor(alpha * 255.0 + 0.5));
    int r = int(ref);
    if (func == 0u) return false;
    if (func == 1u) return a < r;
    if (func == 2u) return a == r;
    if (func == 3u) return a <= r;
    if (func == 4u) return a > r;
    if (func == 5u) return a != r;
    if (func == 6u) return a >= r;
    return true;
}

// The texture coordinate at the centre of the pixel's scene unit, from the
// pixel position p in the scene image and the coordinate's gradients.
vec2 unit_centre_uv(vec2 uv, vec2 p, float scale, vec2 duv_dx, vec2 duv_dy) {
    vec2 b = (floor(p / scale) + 0.5) * scale;
    return uv + (b.x - p.x) * duv_dx + (b.y - p.y) * duv_dy;
}

// The whole quad pixel: vertex colour, texture operations, alpha test.
// Returns false when the pixel is discarded.
bool shade(vec4 colour, vec2 uv, vec4 rect, uint ops, uint flags, vec2 size, out vec4 c) {
    c = colour;
    uint cop = ops & 255u;
    uint aop = (ops >> 8) & 255u;
    if ((flags & 8u) != 0u && cop != 1u) {
        vec4 t = sample_texture(uv, rect, ops, flags, size);
        c.rgb = op3(cop, t.rgb, colour.rgb);
        if (aop != 1u) c.a = op1(aop, t.a, colour.a);
    }
    if ((flags & 16u) != 0u && !passes(c.a, (flags >> 5) & 7u, (flags >> 8) & 255u)) return false;
    return true;
}
