// The show filters, shared by the Vulkan and OpenGL programs. No version
// line; the includer defines before the include:
//   vec3 screen_rgb(vec2 uv)   the screen image sampled bilinearly, held to its edge
//   vec2 screen_size()         the screen image's size in pixels

// smoothstep with the edges in either order (the built-in leaves e0 >= e1 undefined).
float step_between(float e0, float e1, float x) {
    float t = clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

vec3 taken(vec2 uv, bool sharp) {
    if (sharp) {
        vec2 size = screen_size();
        uv = (floor(uv * size) + 0.5) / size;
    }
    return screen_rgb(uv);
}

// src: the shown area's corners in texture coordinates; column: the pixel's
// column in the window's image.
vec4 show_filter(vec2 uv, vec4 src, float filter_value, int column) {
    int mode = int(filter_value + 0.5);
    if (mode == 0) return vec4(taken(uv, true), 1.0);
    if (mode == 1) return vec4(taken(uv, false), 1.0);
    vec2 span = src.zw - src.xy;
    vec2 p = (uv - src.xy) / span;
    if (mode == 2) {
        vec2 c = 2.0 * p - 1.0;
        c = c * (1.0 + 0.08 * (c.x * c.x + c.y * c.y));
        p = c / 2.0 + 0.5;
        if (p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return vec4(0.0, 0.0, 0.0, 1.0);
    }
    vec2 uv2 = src.xy + span * p;
    vec3 col = taken(uv2, false);
    float s = sin(fract(p.y * 448.0) * 3.14159265358979);
    col = col * mix(0.68, 1.0, s * s);
    int m = column - 3 * (column / 3);
    col *= m == 0 ? vec3(1.0, 0.8, 0.8) : m == 1 ? vec3(0.8, 1.0, 0.8) : vec3(0.8, 0.8, 1.0);
    float v = step_between(1.15, 0.35, length((p - 0.5) * vec2(1.12, 1.0)));
    col = col * mix(0.78, 1.0, v);
    vec2 px = span / vec2(640.0, 448.0);
    vec3 glow = taken(uv2 + vec2(px.x, 0.0), false) + taken(uv2 - vec2(px.x, 0.0), false) +
                taken(uv2 + vec2(0.0, px.y), false) + taken(uv2 - vec2(0.0, px.y), false);
    return vec4(col + 0.03 * glow, 1.0);
}
