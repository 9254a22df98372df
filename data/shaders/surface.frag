in vec4 shade;
#ifdef TEXTURED
in vec2 texel;
#ifndef BLENDED
in vec3 haze;
#endif
uniform sampler2D picture;  // premultiplied
#ifdef BLENDED
uniform float sharedTexels;  // 1 where a texel may hold three letters
#endif
#endif

out vec4 result;

void main() {
#ifdef PLAIN
    result = shade;
#elif defined(BLENDED)
    // Letters may share texels three to one, one in each colour, told apart by how far the texture coordinate is
    // shifted to the right: by 2, 4 or 6 for red, green or blue.
    float channel = floor(texel.x / 2.0) * sharedTexels;
    vec4 paint = texture(picture, vec2(texel.x - 2.0 * channel, texel.y));
    if (channel > 0.5) paint = vec4(paint[int(channel) - 1]);
    result = paint * shade;
#else
    // Leaning toward the sharper mipmap keeps a road's markings crisp at a glancing angle.
    vec4 paint = texture(picture, texel, -0.75);
#ifdef CUTOUT
    if (paint.a < 0.5) discard;
    paint.rgb /= paint.a;
#endif
    result = vec4(paint.rgb * shade.rgb + haze, shade.a);
#endif
}
