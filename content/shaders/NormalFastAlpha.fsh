#version 140
// The picture faded by Alpha: the dying fade out, the loading screen's
// triangle is drawn invisible.
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;
uniform float Alpha;

void main() {
    vec4 colour = texture(Texture, TexCoord);
    colour.a *= Alpha;
    if (colour.a <= 0.05) discard;
    FragColor = colour;
}
