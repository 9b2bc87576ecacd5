#pragma once

#include <SFML/Graphics/Image.hpp>

#include <stdexcept>
#include <string>

class SvgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Renders an SVG document (its whole view box) into an image of width x height pixels with
// librsvg and cairo. Pure CPU work, safe to call from several threads at once. Throws SvgError
// with librsvg's message when the document does not parse or render.
sf::Image RenderSvg(const std::string& svg, unsigned width, unsigned height);
