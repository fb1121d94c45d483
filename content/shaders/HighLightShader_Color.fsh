#version 140
// A rim in colorValue around the picture's shape (about two pixels of a
// picture imageSize pixels wide), the picture itself washed lightly in the
// same colour: trait ranges by health, props and traps under the pointer,
// a carried prop's footprint. Only the colour's hue is used, its alpha is
// not.
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;
uniform vec2 imageSize;
uniform vec4 colorValue;

void main() {
    vec4 colour = texture(Texture, TexCoord);
    vec2 reach = 2.0 / max(imageSize, vec2(1.0));
    float around = 0.0;
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * 0.78539816;
        around = max(around, texture(Texture, TexCoord + reach * vec2(cos(angle), sin(angle))).a);
    }
    float rim = clamp(around - colour.a, 0.0, 1.0);
    vec3 tinted = mix(colour.rgb, colorValue.rgb, 0.3);
    float a = colour.a + rim * (1.0 - colour.a);
    if (a <= 0.05) discard;
    FragColor = vec4((tinted * colour.a + colorValue.rgb * rim * (1.0 - colour.a)) / a, a);
}
