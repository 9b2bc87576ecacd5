#version 110
// The water's light: as the map's, with the water a little brighter where the light falls.
uniform sampler2D texture;
uniform float daylight;
uniform vec2 lights[8];
uniform float lightReach;

void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    float light = daylight;
    for (int i = 0; i < 8; ++i) {
        float near = max(0.0, 1.0 - distance(gl_FragCoord.xy, lights[i]) / lightReach);
        light += near * (1.0 - daylight) * 1.2;
    }
    gl_FragColor = vec4(pixel.rgb * min(light, 1.0), pixel.a);
}
