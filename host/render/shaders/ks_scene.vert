#version 450
// Batch vertices: scene units to device positions; colour, uv and the quad's
// UV rectangle go on to the fragment stage.
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec4 in_colour;
layout(location = 2) in vec2 in_uv;
layout(location = 3) in vec4 in_rect;
layout(location = 0) out vec4 v_colour;
layout(location = 1) out vec2 v_uv;
layout(location = 2) flat out vec4 v_rect;

void main() {
    gl_Position = vec4((in_position.x + 0.5) / 320.0 - 1.0, (in_position.y + 0.5) / 240.0 - 1.0, in_position.z, 1.0);
    v_colour = in_colour;
    v_uv = in_uv;
    v_rect = in_rect;
}
