#version 140
// A shadow cast on the ground: the picture's shape in a deep night
// purple, never fully black, so the floor still shows through a little.
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;
uniform float Alpha;

const vec3 ShadowColour = vec3(0.03, 0.01, 0.06);
const float ShadowStrength = 0.6;

void main() {
    float shape = texture(Texture, TexCoord).a;
    float a = shape * ShadowStrength * clamp(Alpha, 0.0, 1.0);
    if (a <= 0.05) discard;
    FragColor = vec4(ShadowColour, a);
}
