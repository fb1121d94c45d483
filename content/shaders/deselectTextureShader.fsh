#version 140
// Unchosen save slots, inactive mods, buttons not under the pointer: the
// picture greyed and dimmed, shape untouched.
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;

void main() {
    vec4 colour = texture(Texture, TexCoord);
    if (colour.a <= 0.05) discard;
    float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    FragColor = vec4(mix(colour.rgb, vec3(grey), 0.75) * 0.5, colour.a);
}
