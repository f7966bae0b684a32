// JPEG through libjpeg: jpeg_read_header gives the frame size the decoder will build, checked
// before decompression allocates anything of that size.
#include <SDL.h>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "BoundedDecoders.h"

namespace engine {
namespace bounded {
namespace {

struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}

void quiet(j_common_ptr) {}

// A progressive file can hold thousands of tiny scans, each a pass over the whole picture.
constexpr int kMostScans = 500;

void limitScans(j_common_ptr info) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number > kMostScans) onError(info);
}

// Most memory libjpeg may take for its own buffers (coefficients of a progressive file).
constexpr long kMostMemory = 64L * 1024 * 1024;

bool decodeRows(jpeg_decompress_struct& decoder, Failure& failure, jpeg_progress_mgr& progress,
                BoundedImage& image, const Input& input, SDL_Surface* volatile& surface) {
    if (setjmp(failure.jump)) return false;
    jpeg_create_decompress(&decoder); // clears everything but the error manager
    decoder.mem->max_memory_to_use = kMostMemory;
    decoder.progress = &progress;
    jpeg_mem_src(&decoder, input.data, static_cast<unsigned long>(input.size));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) return false;
    if (!fitsBounds(image, "JPEG", decoder.image_width, decoder.image_height, input)) return false;
    decoder.out_color_space = JCS_EXT_RGBA;
    decoder.scale_num = decoder.scale_denom = 1;
    jpeg_start_decompress(&decoder);
    if (decoder.output_width != decoder.image_width ||
        decoder.output_height != decoder.image_height || decoder.output_components != 4)
        return false;
    surface = rgbaSurface(static_cast<int>(decoder.output_width),
                          static_cast<int>(decoder.output_height));
    if (!surface) return false;
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = static_cast<JSAMPROW>(surface->pixels) +
                       size_t(decoder.output_scanline) * surface->pitch;
        if (jpeg_read_scanlines(&decoder, &row, 1) != 1) return false;
    }
    return true;
}

} // namespace

BoundedImage decodeJpeg(const Input& input) {
    BoundedImage image;
    image.format = "JPEG";
    image.outcome = BoundedImage::Outcome::Broken;
    jpeg_decompress_struct decoder{};
    jpeg_progress_mgr progress{};
    Failure failure{};
    decoder.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = onError;
    failure.manager.output_message = quiet;
    progress.progress_monitor = limitScans;
    SDL_Surface* volatile surface = nullptr;
    const bool decoded = decodeRows(decoder, failure, progress, image, input, surface);
    jpeg_destroy_decompress(&decoder);
    return finished(image, surface, decoded);
}

} // namespace bounded
} // namespace engine
