#version 110
// The water's light: as the map's, with the water a little brighter where the light falls. The
// layer's alpha stays. Its waves are the vertex shader's (shaders/wave.vert).
uniform sampler2D texture;
uniform float timeOfDay; // 0.5 by day, -0.5 at night
// The game compiles the shader once per number of lights, defining LIGHT_COUNT after the
// version line.
#ifndef LIGHT_COUNT
#define LIGHT_COUNT 8
#endif
#if LIGHT_COUNT > 0
uniform vec3 pos[LIGHT_COUNT]; // window pixels from the bottom left, over the magnitude
uniform vec3 magnitude;
uniform float flux;
#endif

void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    float daylight = 0.35 + 0.65 * clamp(timeOfDay + 0.5, 0.0, 1.0);
    float light = daylight;
#if LIGHT_COUNT > 0
    // A clear pixel leaves the frame as it is, however it is lit.
    if (pixel.a > 0.0) {
        float reach = 0.46875 * magnitude.y * (1.0 + flux);
        for (int i = 0; i < LIGHT_COUNT; ++i) {
            float d = distance(gl_FragCoord.xy, pos[i].xy * magnitude.xy);
            light += max(0.0, 1.0 - d / reach) * (1.0 - daylight) * 1.2;
        }
    }
#endif
    gl_FragColor = vec4(pixel.rgb * min(light, 1.0), pixel.a);
}
