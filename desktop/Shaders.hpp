/*
 * Holds the GLSL for meshes, sky, lamp glows, particles and the UI, each as a vertex and a
 * fragment stage. Meshes, glows and particles share a fog range: meshes and smoke fade into the
 * fog colour, glows and fire into black, since their output is meant to be added. Attribute
 * locations are fixed in the text, so the vertex layouts set up for these shaders must match them.
 */
#pragma once

#include "desktop/ShaderProgram.hpp"

// GLSL shared by OpenGL 3.3 core and OpenGL ES 3.0: ShaderProgram prepends the version line and,
// under GL_ES, the float precision; nothing outside the common subset is used.
namespace desktop::shaders {

// A matrix takes one location per column: model fills 4 to 7 and normalMatrix 8 to 10, hence 11
// for the colour. A tint of 0 keeps the vertex colour and 1 multiplies it by the instance's; an
// emissive of 1 shows the surface unlit. towardsSun must have length one for the dot product to
// hold. With NEAR_RANGE and a nearRange of 4, all pixels closer than 2 are dropped, about half at
// 3, and none from 4 on.
inline constexpr ShaderSource lit{"lit", R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 colour;
layout(location = 3) in float tint;
// Per instance.
layout(location = 4) in mat4 model;
layout(location = 8) in mat3 normalMatrix;
layout(location = 11) in vec4 instanceColour;
layout(location = 12) in float instanceEmissive;
uniform mat4 viewProjection;
uniform vec3 towardsSun;
uniform vec3 sunColour;
uniform vec3 ambientSky;
uniform vec3 ambientGround;
uniform vec3 cameraPosition;
out vec3 fromCamera;
out vec4 shadedColour;
void main() {
    vec4 world = model * vec4(position, 1.0);
    fromCamera = world.xyz - cameraPosition;
    // Lit at the vertices: the faces are flat, so within one the light does not change.
    vec3 n = normalize(normalMatrix * normal);
    vec3 surface = mix(colour, colour * instanceColour.rgb, tint);
    float sun = max(dot(n, towardsSun), 0.0);
    vec3 ambient = mix(ambientGround, ambientSky, n.y * 0.5 + 0.5);
    vec3 lit = surface * (ambient + sunColour * sun);
    shadedColour = vec4(mix(lit, surface, instanceEmissive), instanceColour.a);
    gl_Position = viewProjection * world;
}
)",
                                      R"(
uniform vec3 fogColour;
uniform vec2 fogRange;
uniform float nearRange;
in vec3 fromCamera;
in vec4 shadedColour;
out vec4 fragColour;
void main() {
    float away = length(fromCamera);
#ifdef NEAR_RANGE
    // Whatever passes the camera (a thrown truck) thins out to nothing instead of filling the view: a
    // pixel pattern, so that nothing needs sorting.
    float pattern = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    if (away < nearRange * (0.5 + 0.5 * pattern)) discard;
#endif
    float fog = smoothstep(fogRange.x, fogRange.y, away);
    fragColour = vec4(mix(shadedColour.rgb, fogColour, fog), shadedColour.a);
}
)"};

// The lit shader for meshes that come within the camera's near range: a shader that may discard
// pixels has llvmpipe shade them all before their depth test, so the rest are drawn without it.
inline constexpr ShaderSource litNearRange{"lit near range", lit.vertex, lit.fragment, "#define NEAR_RANGE\n"};

// The corners (-1, -1), (3, -1) and (-1, 3) enclose the whole screen. Depth comes out as 1, the
// far plane, so a depth test over a buffer cleared to 1 must accept equal values. The square root
// lifts the zenith colour early: a height of 0.25 is already half of it. The exp2 terms are facing
// to the powers 600 and 12, and the 0.6 limit also keeps log2 away from zero and negative values.
inline constexpr ShaderSource sky{"sky", R"(
uniform vec3 cameraRight;
uniform vec3 cameraUp;
uniform vec3 cameraForward;
uniform vec2 halfExtent;
out vec3 ray;
void main() {
    // One triangle that covers the screen, without vertex data.
    vec2 screen = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // Linear across the screen, so it is worked out at the corners and only normalised per pixel.
    ray = cameraForward + screen.x * halfExtent.x * cameraRight + screen.y * halfExtent.y * cameraUp;
    gl_Position = vec4(screen, 1.0, 1.0);
}
)",
                                      R"(
uniform vec3 horizonColour;
uniform vec3 zenithColour;
uniform vec3 towardsSun;
uniform vec3 sunColour;
in vec3 ray;
out vec4 fragColour;
void main() {
    vec3 direction = normalize(ray);
    float height = clamp(direction.y, 0.0, 1.0);
    vec3 colour = mix(horizonColour, zenithColour, sqrt(height));
    float facing = dot(direction, towardsSun);
    // Further from the sun its disc and halo add under a tenth of a colour step: most of the sky
    // skips them.
    if (facing > 0.6) {
        float lit = log2(facing);
        colour += sunColour * (exp2(lit * 600.0) * 2.0 + exp2(lit * 12.0) * 0.15);
    }
    fragColour = vec4(colour, 1.0);
}
)"};

// Fog is measured before the glow is pulled forward, so the pull does not change it. Here size is
// multiplied by the corner directly, while the particle shader halves it. The falloff reaches zero
// where the offset has length one, so a quad with corners at -1 and 1 shows a round disc. The
// colour's alpha serves as strength and is multiplied in, as the output alpha is fixed at 1.
inline constexpr ShaderSource glow{"glow", R"(
layout(location = 0) in vec3 centre;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec4 colour;
layout(location = 3) in float size;
uniform mat4 view;
uniform mat4 projection;
uniform vec2 fogRange;
out vec2 offset;
out vec3 glowColour;
void main() {
    vec4 eye = view * vec4(centre, 1.0);
    float fog = smoothstep(fogRange.x, fogRange.y, length(eye.xyz));
    // Pulled towards the camera so the lamp's own mesh does not hide its glow.
    eye.z += size * 0.5;
    eye.xy += corner * size;
    offset = corner;
    glowColour = colour.rgb * colour.a * (1.0 - fog);
    gl_Position = projection * eye;
}
)",
                                       R"(
in vec2 offset;
in vec3 glowColour;
out vec4 fragColour;
void main() {
    float r2 = dot(offset, offset);
    float falloff = exp(-r2 * 5.0) * (1.0 - smoothstep(0.7, 1.0, r2));
    fragColour = vec4(glowColour * falloff, 1.0);
}
)"};

// Fire added to what is behind it, smoke laid over it; both soft discs facing the camera.
inline constexpr ShaderSource particle{"particle", R"(
layout(location = 0) in vec3 centre;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec4 colour;
layout(location = 3) in float size;
uniform mat4 view;
uniform mat4 projection;
uniform vec2 fogRange;
out vec2 offset;
out vec4 particleColour;
out float fog;
void main() {
    vec4 eye = view * vec4(centre, 1.0);
    fog = smoothstep(fogRange.x, fogRange.y, length(eye.xyz));
    eye.xy += corner * size * 0.5;
    offset = corner;
    particleColour = colour;
    gl_Position = projection * eye;
}
)",
                                           R"(
uniform float additive;
uniform vec3 fogColour;
uniform vec3 light;
in vec2 offset;
in vec4 particleColour;
in float fog;
out vec4 fragColour;
void main() {
    float r2 = dot(offset, offset);
    float falloff = (1.0 - smoothstep(0.25, 1.0, r2));
    if (additive > 0.5) {
        fragColour = vec4(particleColour.rgb * particleColour.a * falloff * (1.0 - fog), 1.0);
    } else {
        vec3 lit = mix(particleColour.rgb * light, fogColour, fog);
        fragColour = vec4(lit, particleColour.a * falloff);
    }
}
)"};

// Positions are canvas units from the bottom left: on a canvas of 800 by 600, (400, 150) lands at
// (0, -0.5). Only the atlas's red channel is read, as coverage that scales the alpha; the colour
// comes from the vertices alone, so a solid area needs a spot in the atlas where red is full.
inline constexpr ShaderSource ui{"ui", R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec2 canvasSize;
out vec2 atlasPosition;
out vec4 tint;
void main() {
    atlasPosition = uv;
    tint = colour;
    gl_Position = vec4(position / canvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)",
                                     R"(
uniform sampler2D atlas;
in vec2 atlasPosition;
in vec4 tint;
out vec4 fragColour;
void main() {
    fragColour = vec4(tint.rgb, tint.a * texture(atlas, atlasPosition).r);
}
)"};

// Kept by hand: a shader added above is missed by whatever walks this list until it is entered
// here. The copies hold views, so the GLSL text itself is not duplicated.
inline constexpr ShaderSource all[] = {lit, litNearRange, sky, glow, particle, ui};

}  // namespace desktop::shaders
