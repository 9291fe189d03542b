// The batch fragment program around the shared shading; the includer has
// declared the texture binding and texel_at.
layout(location = 0) in vec4 v_colour;
layout(location = 1) in vec2 v_uv;
layout(location = 2) flat in vec4 v_rect;
layout(location = 0) out vec4 out_colour;

void main() {
    // Gradients are taken before any branch (they need every pixel of the 2x2 group).
    vec2 duv_dx = dFdx(v_uv);
    vec2 duv_dy = dFdy(v_uv);
    vec2 uv = unit_centre_uv(v_uv, gl_FragCoord.xy, batch.scale, duv_dx, duv_dy);
    vec4 c;
    if (!shade(v_colour, uv, v_rect, batch.ops, batch.flags, batch.size, c)) discard;
    out_colour = c;
}
