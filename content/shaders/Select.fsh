#version 140
// Selection glow. GlowAmount 0 marks a selected object: its picture warms
// and brightens and a soft golden halo hugs its outline. GlowAmount 1 draws
// the picture plainly.
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;
uniform float GlowAmount;

const vec3 GlowColour = vec3(1.0, 0.86, 0.42);

void main() {
    vec4 colour = texture(Texture, TexCoord);
    float glow = 1.0 - clamp(GlowAmount, 0.0, 1.0);

    vec2 texel = 1.0 / vec2(textureSize(Texture, 0));
    float around = 0.0;
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * 0.78539816;
        around = max(around, texture(Texture, TexCoord + 2.5 * texel * vec2(cos(angle), sin(angle))).a);
    }
    float halo = glow * around * (1.0 - colour.a) * 0.85;

    vec3 lit = mix(colour.rgb, GlowColour, 0.3 * glow) + 0.12 * glow;
    float a = colour.a + halo;
    if (a <= 0.05) discard;
    FragColor = vec4((lit * colour.a + GlowColour * halo) / a, a);
}
