#version 110
// The map's light: the texture tinted by the vertex colour, dimmed by the time of day and
// brightened again near the lit cells (fires). Light positions are window pixels.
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
        light += near * (1.0 - daylight);
    }
    gl_FragColor = vec4(pixel.rgb * min(light, 1.0), pixel.a);
}
