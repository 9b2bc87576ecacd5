#version 110
// Gentle waves: every water vertex sways a pixel or two with the phase. The sway follows the
// vertex's world position, so the corners that neighbouring tiles share move together.
uniform float wave_phase;    // grows with the day
uniform vec2 wave_amplitude; // pixels, both ways

void main()
{
    vec4 vertex = gl_Vertex;
    vertex.x += sin(wave_phase * 6.0 + vertex.y * 0.05) * wave_amplitude.x * 0.5;
    vertex.y += cos(wave_phase * 4.8 + vertex.x * 0.05) * wave_amplitude.y * 0.5;
    gl_Position = gl_ModelViewProjectionMatrix * vertex;
    // SFML keeps texture coordinates in pixels; its texture matrix makes them normalised.
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
