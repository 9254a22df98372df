layout(location = 0) in vec3 direction;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;

uniform mat4 directionToClip;
uniform float depth;
uniform float panorama;  // 0 for the day's, 1 for the night's

out vec2 texel;
out float haze;

void main() {
    vec4 clip = directionToClip * vec4(direction, 0.0);
    gl_Position = vec4(clip.xy, depth * clip.w, clip.w);
    texel = uv + vec2(0.0, 0.5 * panorama);
    haze = color.a;
}
