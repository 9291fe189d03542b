#version 450
#extension GL_GOOGLE_include_directive : require
// Batch shading with every texture slot in one array (array mode).
layout(push_constant) uniform Batch {
    uint texture_handle;
    uint palette_row;
    uint ops;
    uint flags;
    vec2 size;
    float scale;
    uint reserved;
} batch;
layout(set = 0, binding = 0) uniform texture2D textures[256];
layout(set = 0, binding = 1) uniform texture2D palette_image;
layout(set = 0, binding = 2) uniform sampler nearest;

vec4 texel_at(ivec2 p) { return texelFetch(sampler2D(textures[batch.texture_handle], nearest), p, 0); }
vec4 palette_at(int index) {
    return texelFetch(sampler2D(palette_image, nearest), ivec2(index, int(batch.palette_row)), 0);
}

#include "ks_quad_shade.glsl"
#include "ks_scene_main.glsl"
