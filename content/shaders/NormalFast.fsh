#version 140
// The picture as it is. Texels too faint to see are dropped rather than
// blended, so they leave no mark in the stencil when walls are drawn as
// masks.
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;

void main() {
    vec4 colour = texture(Texture, TexCoord);
    if (colour.a <= 0.05) discard;
    FragColor = colour;
}
