#version 450
// Copy and composite: the sampled colour, alpha included.
layout(set = 0, binding = 0) uniform sampler2D image;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_colour;

void main() { out_colour = texture(image, v_uv); }
