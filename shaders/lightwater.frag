#version 110
// The water's light: as the map's, with the water a little brighter where the light falls.
uniform sampler2D texture;
uniform float daylight;
// The game compiles the shader once per number of lights, defining LIGHT_COUNT after the
// version line.
#ifndef LIGHT_COUNT
#define LIGHT_COUNT 8
#endif
#if LIGHT_COUNT > 0
uniform vec2 lights[LIGHT_COUNT];
uniform float lightReach;
#endif

void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    float light = daylight;
#if LIGHT_COUNT > 0
    // A clear pixel leaves the frame as it is, however it is lit.
    if (pixel.a > 0.0) {
        for (int i = 0; i < LIGHT_COUNT; ++i) {
            float near = max(0.0, 1.0 - distance(gl_FragCoord.xy, lights[i]) / lightReach);
            light += near * (1.0 - daylight) * 1.2;
        }
    }
#endif
    gl_FragColor = vec4(pixel.rgb * min(light, 1.0), pixel.a);
}
