// JPEG through libjpeg: jpeg_read_header gives the frame size the decoder will build, checked
// before decompression allocates anything of that size.
#include <SDL.h>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "BoundedDecoders.h"

namespace engine {
namespace bounded {
namespace {

struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool tooManyScans;
};

void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}

void quiet(j_common_ptr) {}

// A progressive file can hold thousands of tiny scans, each a pass over the whole picture.
constexpr int kMostScans = 500;

void limitScans(j_common_ptr info) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number <= kMostScans) return;
    reinterpret_cast<Failure*>(info->err)->tooManyScans = true;
    onError(info);
}

bool decodeRows(jpeg_decompress_struct& decoder, Failure& failure, jpeg_progress_mgr& progress,
                BoundedImage& image, const Input& input, SDL_Surface* volatile& surface) {
    if (setjmp(failure.jump)) return false;
    jpeg_create_decompress(&decoder); // clears everything but the error manager
    // All of libjpeg's buffers together (the coefficients of a progressive file are the most);
    // past it libjpeg would need a backing store, which it has not, and fails.
    decoder.mem->max_memory_to_use = static_cast<long>(BoundedImage::kDecodeBudget);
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
    const int message = failure.manager.msg_code;
    jpeg_destroy_decompress(&decoder);
    if (!decoded && image.outcome == BoundedImage::Outcome::Broken) {
        if (failure.tooManyScans) refuse(image, "JPEG of more than %d scans", kMostScans);
        if (message == JERR_NO_BACKING_STORE || message == JERR_OUT_OF_MEMORY)
            refuse(image, "JPEG needs more than %zu KiB to decode",
                   BoundedImage::kDecodeBudget / 1024);
    }
    return finished(image, surface, decoded);
}

} // namespace bounded
} // namespace engine
