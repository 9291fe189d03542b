#version 450
#extension GL_GOOGLE_include_directive : require
// The show pass: the screen image through the chosen filter.
layout(push_constant) uniform Show {
    vec4 src;
    float filter_value;
    float turn;
    vec2 reserved;
} show;
layout(set = 0, binding = 0) uniform sampler2D screen;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_colour;

vec3 screen_rgb(vec2 uv) { return texture(screen, uv).rgb; }
vec2 screen_size() { return vec2(textureSize(screen, 0)); }

#include "ks_show_filter.glsl"

void main() { out_colour = show_filter(v_uv, show.src, show.filter_value, int(gl_FragCoord.x)); }
