in vec4 shade;
#ifdef TEXTURED
in vec2 texel;
#ifndef BLENDED
in vec3 haze;
#endif
uniform sampler2D picture;  // premultiplied
#endif

out vec4 result;

void main() {
#ifdef PLAIN
    result = shade;
#elif defined(BLENDED)
    result = texture(picture, texel) * shade;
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
