#version 110
// Pass-through until the map's lighting is written: the texture tinted by the vertex colour.
uniform sampler2D texture;

void main()
{
    gl_FragColor = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
}
