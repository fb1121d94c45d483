#version 140
// Flat fills: a position and nothing else.
in vec2 Position;
uniform mat4 Projection;
uniform mat4 Modelview;

void main() {
    gl_Position = Projection * Modelview * vec4(Position, 0.0, 1.0);
}
