#version 140
// The chosen item on the bar: a bright rim around the picture's shape,
// about two pixels of a picture imageSize pixels wide.
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;
uniform vec2 imageSize;

const vec3 RimColour = vec3(1.0, 0.95, 0.7);

void main() {
    vec4 colour = texture(Texture, TexCoord);
    vec2 reach = 2.0 / max(imageSize, vec2(1.0));
    float around = 0.0;
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * 0.78539816;
        around = max(around, texture(Texture, TexCoord + reach * vec2(cos(angle), sin(angle))).a);
    }
    float rim = clamp(around - colour.a, 0.0, 1.0);
    vec3 lit = min(colour.rgb * 1.15 + 0.05, vec3(1.0));
    float a = colour.a + rim * (1.0 - colour.a);
    if (a <= 0.05) discard;
    FragColor = vec4((lit * colour.a + RimColour * rim * (1.0 - colour.a)) / a, a);
}
