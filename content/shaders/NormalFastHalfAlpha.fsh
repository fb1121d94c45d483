#version 140
// Half see-through: the ghost and hostile visitors behind walls, items
// not chosen on the bar, the building preview.
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;

void main() {
    vec4 colour = texture(Texture, TexCoord);
    colour.a *= 0.5;
    if (colour.a <= 0.05) discard;
    FragColor = colour;
}
