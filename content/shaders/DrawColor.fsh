#version 140
// Panels, bars, the speech box and dimming: one colour, no picture.
out vec4 FragColor;
uniform vec4 SourceColor;

void main() {
    FragColor = SourceColor;
}
