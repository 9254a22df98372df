in vec2 texel;

uniform sampler2D picture;
uniform vec2 reach;
uniform vec4 shade;  // premultiplied
uniform vec2 corner;  // of where a turned copy goes: its left side and the row above its top, in the target's pixels

out vec4 result;

void main() {
#ifdef SOFTEN
    vec2 across = vec2(reach.x, -reach.y);
    result = 0.25 * (texture(picture, texel + reach) + texture(picture, texel - reach) +
                     texture(picture, texel + across) + texture(picture, texel - across));
#elif defined(TURNED)
    // Texel for pixel, upside down, and opaque, as a picture read back into memory is wanted.
    result = vec4(texelFetch(picture, ivec2(gl_FragCoord.x - corner.x, corner.y - gl_FragCoord.y), 0).rgb, 1.0);
#elif defined(SHADED)
    result = texture(picture, texel) * (1.0 - shade.a) + shade;
#else
    result = texture(picture, texel);
#endif
}
