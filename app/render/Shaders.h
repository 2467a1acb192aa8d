/*
 * Holds the vertex and fragment sources for the programs that draw a frame: instanced meshes, a
 * sky backdrop, contact shadows, particles and the flat UI. The two stages of a program are joined
 * by the names and types of their out and in variables, so a change to one has to be mirrored in
 * the other. Attribute locations are fixed in the text and must agree with the buffer layouts set
 * up by the caller. Meshes, shadows and particles share uViewProj, so they land in the same space.
 * Colours leave the fragment stages already multiplied by alpha, so blending must add the source
 * unscaled.
 */
#pragma once
// GLSL ES 3.00 sources; the same text runs on phones and on Mesa. Uniforms named with a leading
// "u" are the renderer's own; every other uniform is a shader property, filled by name from the
// draw's material, else from the global shader values, else from the defaults in GlRenderer.
namespace app::shaders {

// Model matrix and colour arrive per instance at locations 3 to 7. Dividing the normal by the
// squared column lengths and then applying mat3(m) leaves a net division by scale, which keeps
// normals upright on stretched meshes. For a capsule with x scale 1 and y scale 3, a vertex whose
// aCap is 1 moves out by (3 - 1) * 0.5 = 1, while its cap keeps the size given by x. Foliage bends
// by height, so its foot at y = -0.5 stays planted, and its phase comes from the root position so
// neighbours don't move in step.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uCapsule;
uniform int uMode;
uniform float uTime;
uniform float WindPower;
uniform float WindSpeed;
uniform float MicroPower;
uniform float MicroFrequency;
uniform float WindBurstsPower;
uniform float WindBurstsSpeed;
uniform float WindBurstsScale;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out float vHeight;
out float vWind;
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec3 s = vec3(length(m[0].xyz), length(m[1].xyz), length(m[2].xyz));
    vec3 p = aPos;
    vec3 n = aNormal / (s * s);
    if (uCapsule > 0.5) {
        // Keep the caps round: stretch only the straight middle part.
        float d = max(s.x, 1e-4);
        p.y = (aPos.y * d + aCap * max(s.y - d, 0.0) * 0.5) / max(s.y, 1e-4);
        n = aNormal / (s * vec3(s.x, d, s.z));
    }
    vec4 world = m * vec4(p, 1.0);
    vWind = 0.0;
    if (uMode == 2) {
        // Foliage sways with the published wind, more at the top; gusts roll across the ground
        // and scale the base wind's speed and power where they pass.
        float bend = clamp(aPos.y + 0.5, 0.0, 1.0);
        vec3 root = m[3].xyz;
        float gust = 1.0 + WindBurstsPower *
            (0.5 + 0.5 * sin(dot(root.xz, vec2(1.0, 0.6)) / max(WindBurstsScale, 0.1) -
                             uTime * WindBurstsSpeed * 0.2));
        float phase = uTime * max(WindSpeed, 0.1) * gust + root.x * 0.35 + root.z * 0.21;
        float micro = sin(uTime * MicroFrequency * 3.0 + world.y * 4.0) * MicroPower;
        float power = WindPower * gust;
        world.x += (sin(phase) * 0.05 * power + micro * 0.1) * bend * s.y;
        world.z += cos(phase * 0.7) * 0.03 * power * bend * s.y;
        vWind = clamp(power * (0.5 + 0.5 * sin(phase)) / 6.0, 0.0, 1.0);
    }
    vWorld = world.xyz;
    vNormal = mat3(m) * n;
    vColor = aColor;
    vHeight = aPos.y + 0.5;
    gl_Position = uViewProj * world;
}
)";

// The uMode branches follow ShadeMode: 1 is flat colour, 3 whitens and thins to 12% alpha, and 0
// and 2 share the lighting, with 2 darkened toward the foot. Wrapped light falls to zero only
// where the dot product reaches -0.35. Back faces flip the normal so both sides of thin surfaces
// are lit. Fog runs from uFog.x to uFog.y, is squared and stops at 85%: with 20 and 60, a point 40
// away gets 0.5 * 0.5 * 0.85, about 0.21.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
precision highp int;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vHeight;
in float vWind;
uniform int uMode;
uniform int uWindDebug;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Glossiness;
uniform float _Metallic;
uniform float _ShineLocation;
out vec4 fragColor;
void main() {
    vec4 base = vColor * _Color;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 c;
    if (uMode == 1) {
        c = base.rgb;
    } else if (uMode == 3) {
        c = mix(base.rgb, vec3(1.0), 0.5);
        base.a *= 0.12;
    } else {
        // Wrapped diffuse and a hemispheric ambient read softer than plain Lambert, which suits
        // the toy look of the creatures.
        float wrap = max((dot(n, uLightDir) + 0.35) / 1.35, 0.0);
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        vec3 h = normalize(uLightDir + v);
        float gloss = clamp(_Glossiness, 0.0, 1.0);
        float shine = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss * 0.6;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.25;
        c = base.rgb * (ambient + uLightColor * wrap) * (1.0 - 0.3 * _Metallic);
        c += uLightColor * shine + vec3(rim) * uSkyAmbient;
        if (uMode == 2) c *= mix(0.75, 1.1, clamp(vHeight, 0.0, 1.0));
        // A moving highlight band for materials that animate one.
        c += vec3(0.35) * _ShineLocation * (1.0 - _ShineLocation) *
             smoothstep(0.1, 0.0, abs(vHeight - _ShineLocation));
    }
    c += _EmissionColor.rgb * _EmissionColor.a;
    // The wind debug view: swaying surfaces from calm blue to gusting red.
    if (uWindDebug == 1 && uMode == 2) c = mix(vec3(0.1, 0.25, 0.95), vec3(1.0, 0.15, 0.1), vWind);
    float dist = length(uCameraPos - vWorld);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    c = mix(c, uFogColor, fog * fog * 0.85);
    fragColor = vec4(c * base.a, base.a);
}
)";

// Needs no vertex buffer: IDs 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one triangle that
// covers the whole view. Depth is exactly 1, the far plane, so a strict less-than test against a
// buffer cleared to 1 would reject it.
inline constexpr const char* kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Rebuilds the view ray from the camera axes; uRight and uUp must carry the half extents or the
// gradient won't line up with the meshes. Below the horizon the blend reaches uBelow at a slope of
// -0.25. The high power makes the sun's disc and the low one its wide halo.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform vec3 uRight;    // camera right times the half-width of the view at one metre
uniform vec3 uUp;       // camera up times the half-height
uniform vec3 uForward;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uLightDir;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + uRight * vNdc.x + uUp * vNdc.y);
    float up = dir.y;
    vec3 c = up > 0.0 ? mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.6))
                      : mix(uHorizon, uBelow, clamp(-up * 4.0, 0.0, 1.0));
    float sun = max(dot(dir, uLightDir), 0.0);
    c += vec3(1.0, 0.95, 0.8) * (pow(sun, 64.0) * 0.6 + pow(sun, 6.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

// Reads the six floats per vertex of SceneBatch::shadowVertices in their order. The uv is moved to
// -1..1 so the fragment stage can measure distance from the centre.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in float aAlpha;
uniform mat4 uViewProj;
out vec2 vUv;
out float vAlpha;
void main() {
    vUv = aUv * 2.0 - 1.0;
    vAlpha = aAlpha;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Full strength out to 0.2 of the radius, gone at 1. The quad's corners lie at about 1.41, so they
// vanish and the square reads as a soft round patch.
inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in float vAlpha;
out vec4 fragColor;
void main() {
    float d = length(vUv);
    float a = vAlpha * (1.0 - smoothstep(0.2, 1.0, d));
    fragColor = vec4(0.05, 0.07, 0.12, 1.0) * a;
}
)";

// Takes nine floats per vertex, as SceneBatch::particleVertices lays them out. The corners arrive
// in world space already, so no billboard turning happens here.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * 2.0 - 1.0;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A disc with a firmer edge than the shadow: solid to 0.55, then fading to nothing at 1.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vUv);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    fragColor = vec4(vColor.rgb * a, a);
}
)";

// Maps 0..uViewSize to -1..1 without flipping y, so the origin is the bottom left: in an 800 by
// 600 view, (400, 300) lands at the centre.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aText;
uniform vec2 uViewSize;
out vec2 vUv;
out vec4 vColor;
out float vText;
void main() {
    vUv = aUv;
    vColor = aColor;
    vText = aText;
    gl_Position = vec4(aPos / uViewSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// aText picks the texture per vertex, so text and sprites can share a draw. The font supplies
// coverage in red alone, while sprite texels are used as premultiplied, the form SpriteBook::Paint
// writes.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vText;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    vec4 premultiplied = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vText > 0.5) {
        fragColor = premultiplied * texture(uFont, vUv).r;
    } else {
        fragColor = texture(uSprites, vUv) * premultiplied;
    }
}
)";

}  // namespace app::shaders
