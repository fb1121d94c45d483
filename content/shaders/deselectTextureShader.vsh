#version 140
// Every textured program: a 2D position and its texture coordinates, placed
// by the shared projection and model-view matrices.
in vec2 Position;
in vec2 TexCoordIn;
out vec2 TexCoord;
uniform mat4 Projection;
uniform mat4 Modelview;

void main() {
    TexCoord = TexCoordIn;
    gl_Position = Projection * Modelview * vec4(Position, 0.0, 1.0);
}
