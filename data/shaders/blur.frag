in vec2 texel;

uniform sampler2D picture;
uniform vec2 reach;
uniform vec4 shade;  // premultiplied

out vec4 result;

void main() {
#ifdef SOFTEN
    vec2 across = vec2(reach.x, -reach.y);
    result = 0.25 * (texture(picture, texel + reach) + texture(picture, texel - reach) +
                     texture(picture, texel + across) + texture(picture, texel - across));
#elif defined(SHADED)
    result = texture(picture, texel) * (1.0 - shade.a) + shade;
#else
    result = texture(picture, texel);
#endif
}
