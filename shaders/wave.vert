#version 110
// Gentle waves: every water vertex sways a pixel or two with the time of day.
uniform float time;

void main()
{
    vec4 vertex = gl_Vertex;
    vertex.x += sin(time * 600.0 + vertex.y * 0.05) * 1.5;
    vertex.y += cos(time * 480.0 + vertex.x * 0.05) * 1.5;
    gl_Position = gl_ModelViewProjectionMatrix * vertex;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
