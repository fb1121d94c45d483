#version 140
// The picture tinted: white glyphs take the text colour, a colour above 1
// lights a picture up.
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;
uniform vec4 SourceColor;

void main() {
    vec4 colour = texture(Texture, TexCoord) * SourceColor;
    if (colour.a <= 0.05) discard;
    FragColor = clamp(colour, 0.0, 1.0);
}
