// PNG through libpng: IHDR gives the size, checked before any row is allocated.
#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "BoundedDecoders.h"

namespace engine {
namespace bounded {
namespace {

struct Reader {
    const Input* input;
    size_t at;
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (count > reader->input->size - reader->at) png_error(png, "cut short");
    std::memcpy(out, reader->input->data + reader->at, count);
    reader->at += count;
}

void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Text and profile chunks are inflated by libpng itself; no icon needs a large one.
constexpr png_alloc_size_t kLargestChunk = 1024 * 1024;

// Everything the longjmp may skip lives in the caller; this frame holds only plain values.
bool decodeRows(png_structp png, png_infop info, BoundedImage& image, const Input& input,
                SDL_Surface* volatile& surface, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_chunk_malloc_max(png, kLargestChunk);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    if (!fitsBounds(image, "PNG", width, height, input)) return false;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) return false;
    surface = rgbaSurface(static_cast<int>(width), static_cast<int>(height));
    if (!surface) return false;
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + size_t(y) * surface->pitch;
    png_read_image(png, rows.data());
    return true;
}

} // namespace

BoundedImage decodePng(const Input& input) {
    BoundedImage image;
    image.format = "PNG";
    image.outcome = BoundedImage::Outcome::Broken;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return image;
    }
    Reader reader{&input, 0};
    png_set_read_fn(png, &reader, readBytes);
    SDL_Surface* volatile surface = nullptr;
    std::vector<png_bytep> rows;
    const bool decoded = decodeRows(png, info, image, input, surface, rows);
    if (!decoded && image.width == 0) {
        // Cut short after IHDR: libpng has read the size, so a bomb is still told as one.
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (width && height) fitsBounds(image, "PNG", width, height, input);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return finished(image, surface, decoded);
}

} // namespace bounded
} // namespace engine
