#version 110
// Light rays for the menu page: the first pass blurred radially towards the light's position on
// screen, each sample weaker by the decay, the sum scaled by the exposure.
uniform sampler2D firstPass;
uniform float exposure;
uniform float decay;
uniform float density;
uniform float weight;
uniform vec2 lightPositionOnScreen; // texture coordinates, 0 to 1

const int kSamples = 60;

void main()
{
    vec2 coord = gl_TexCoord[0].xy;
    vec2 step = (coord - lightPositionOnScreen) * (density / float(kSamples));
    float falloff = 1.0;
    vec4 colour = vec4(0.0);
    for (int i = 0; i < kSamples; ++i) {
        coord -= step;
        colour += texture2D(firstPass, coord) * falloff * weight;
        falloff *= decay;
    }
    gl_FragColor = colour * exposure * gl_Color;
}
