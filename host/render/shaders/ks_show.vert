#version 450
// Full-screen triangle for the copy, composite and show passes: the sampled
// rectangle src is spread over the viewport, turned by the quarter turns.
layout(push_constant) uniform Show {
    vec4 src;
    float filter_value;
    float turn;
    vec2 reserved;
} show;
layout(location = 0) out vec2 v_uv;

void main() {
    vec2 p = vec2(float((gl_VertexIndex * 2) & 2), float(gl_VertexIndex & 2));
    gl_Position = vec4(2.0 * p - 1.0, 0.0, 1.0);
    int turn = int(round(show.turn));
    vec2 q = p;
    if (turn == 1) q = vec2(p.y, 1.0 - p.x);
    else if (turn == 2) q = vec2(1.0 - p.x, 1.0 - p.y);
    else if (turn == 3) q = vec2(1.0 - p.y, p.x);
    v_uv = show.src.xy + (show.src.zw - show.src.xy) * q;
}
