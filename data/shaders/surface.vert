// Every model, particle and flat shape. One of OPAQUE, CUTOUT and BLENDED is defined, and one of PLAIN and TEXTURED.
// All that can be done per vertex is done here, because software drawing pays dearly for work per pixel.

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in mat3x4 toView;  // its columns are the rows of the model-to-view matrix
layout(location = 6) in vec4 instanceColor;

uniform mat4 projection;
uniform vec2 curvature;
uniform vec2 fogRamp;  // fog = depth * x + y
uniform vec4 fogColor;
uniform float dissolveFrom;
uniform vec4 tint;
uniform vec4 tilingAndOffset;

out vec4 shade;
#ifdef TEXTURED
out vec2 texel;
#ifndef BLENDED
out vec3 haze;
#endif
#endif

void main() {
    vec3 seen = vec4(position, 1.0) * toView;
    float ahead = max(seen.z, 0.0);
    seen.xy += curvature * ahead * ahead;
    gl_Position = projection * vec4(seen, 1.0);

    float fog = clamp(seen.z * fogRamp.x + fogRamp.y, 0.0, 1.0);
    vec4 lit = color * instanceColor * tint;
#ifdef BLENDED
    // Premultiplied. It fades away in fog, leaving the fogged solids behind it.
    shade = vec4(lit.rgb, 1.0) * lit.a * (1.0 - fog);
#else
    // The sky is later drawn through whatever alpha is missing.
    shade = vec4(lit.rgb * (1.0 - fog), 1.0 - smoothstep(dissolveFrom, 1.0, fog));
#ifdef TEXTURED
    haze = fogColor.rgb * fog;
#else
    shade.rgb += fogColor.rgb * fog;
#endif
#endif

#ifdef TEXTURED
    texel = uv * tilingAndOffset.xy + tilingAndOffset.zw;
#endif
}
