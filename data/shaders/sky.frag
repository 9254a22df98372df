in vec2 texel;
in float haze;

uniform sampler2D panoramas;
uniform vec4 fogColor;
uniform float night;

out vec4 result;

void main() {
    vec3 sky = texture(panoramas, texel).rgb;
#ifdef TWILIGHT
    sky = mix(sky, texture(panoramas, texel + vec2(0.0, 0.5)).rgb, night);
#endif
    result = vec4(mix(sky, fogColor.rgb, haze), 1.0);
}
