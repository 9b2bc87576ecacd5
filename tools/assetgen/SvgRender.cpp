/*
 * Turns SVG text into an SFML image: librsvg parses the bytes, cairo paints them into a memory
 * surface, and each finished word is then converted to a pixel. The library objects sit in smart
 * pointers with the deleters below, so a throw at any stage still releases them.
 */
#include "SvgRender.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace {

struct HandleFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Takes over the error: the text is copied before the error that owns it is freed.
std::string TakeMessage(GError* error)
{
    std::string message = error ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    return message;
}

} // namespace

sf::Image RenderSvg(const std::string& svg, unsigned width, unsigned height)
{
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleFree> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle)
        throw SvgError(TakeMessage(error));

    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height)));
    std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
    const RsvgRectangle viewport = {0, 0, double(width), double(height)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error))
        throw SvgError(TakeMessage(error));
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw SvgError(cairo_status_to_string(cairo_status(cr.get())));

    // Cairo keeps premultiplied native-endian ARGB words; the image wants straight RGBA bytes.
    sf::Image image;
    image.create(width, height, sf::Color::Transparent);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (unsigned y = 0; y < height; ++y) {
        // The stride counts bytes and may include padding, so it is added before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (unsigned x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            // Nothing to convert, and the division by a below needs it non-zero.
            if (a == 0)
                continue;
            // Undoes the premultiplication, rounding to nearest: 64 at alpha 128 becomes 16384 /
            // 128 = 128.
            auto straight = [a](unsigned c) { return sf::Uint8((c * 255 + a / 2) / a); };
            image.setPixel(x, y,
                           sf::Color(straight(p >> 16 & 0xff), straight(p >> 8 & 0xff),
                                     straight(p & 0xff), sf::Uint8(a)));
        }
    }
    return image;
}
