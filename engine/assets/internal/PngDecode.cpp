// PNG through libpng's progressive reader: IHDR gives the size, checked before any row is
// allocated; the bytes are fed in small blocks and feeding stops once every declared row is
// complete, so pixel data that inflates far past the picture is never inflated. Every block libpng
// allocates (its structures, zlib's state, chunk buffers) is counted against the decode budget.
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BoundedDecoders.h"

namespace engine {
namespace bounded {
namespace {

// libpng's allocations of one decode. A block carries its size in front so a free can count it.
struct Budget {
    size_t limit;
    size_t live = 0;
    bool exceeded = false;
};

constexpr size_t kBlockHeader = alignof(std::max_align_t);

png_voidp budgetedMalloc(png_structp png, png_alloc_size_t size) {
    auto* budget = static_cast<Budget*>(png_get_mem_ptr(png));
    if (size > budget->limit - budget->live) {
        budget->exceeded = true;
        return nullptr; // libpng fails the decode
    }
    auto* block = static_cast<unsigned char*>(std::malloc(kBlockHeader + size));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    budget->live += size;
    return block + kBlockHeader;
}

void budgetedFree(png_structp png, png_voidp pointer) {
    if (!pointer) return;
    auto* budget = static_cast<Budget*>(png_get_mem_ptr(png));
    auto* block = static_cast<unsigned char*>(pointer) - kBlockHeader;
    png_alloc_size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    budget->live -= size;
    std::free(block);
}

void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// What the progressive reader's callbacks fill in.
struct Rows {
    BoundedImage* image = nullptr;
    const Input* input = nullptr;
    SDL_Surface* surface = nullptr;
    std::vector<png_bytep> rows;
    bool interlaced = false;
};

void onInfo(png_structp png, png_infop info) {
    auto* state = static_cast<Rows*>(png_get_progressive_ptr(png));
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (!fitsBounds(*state->image, "PNG", width, height, *state->input)) png_error(png, "size");
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    state->interlaced = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "row size");
    state->surface = rgbaSurface(static_cast<int>(width), static_cast<int>(height));
    if (!state->surface) png_error(png, "surface");
    state->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        state->rows[y] =
            static_cast<png_bytep>(state->surface->pixels) + size_t(y) * state->surface->pitch;
}

void onRow(png_structp png, png_bytep row, png_uint_32 number, int) {
    auto* state = static_cast<Rows*>(png_get_progressive_ptr(png));
    if (row && number < state->rows.size())
        png_progressive_combine_row(png, state->rows[number], row);
}

// libpng moves past the last row of the last pass: pass 7 once interlaced, else the row count.
bool rowsComplete(png_structp png, const Rows& state) {
    if (!state.surface) return false;
    if (state.interlaced) return png_get_current_pass_number(png) >= 7;
    return png_get_current_row_number(png) >= state.rows.size();
}

// Feeding a few KiB at a time bounds what is inflated after the last row to one block's worth.
constexpr size_t kBlock = 4096;

// Text and profile chunks are skipped unread; no chunk libpng still keeps may be larger.
constexpr png_alloc_size_t kLargestChunk = 1024 * 1024;

// Everything the longjmp may skip lives in the caller; this frame holds only plain values.
bool decodeRows(png_structp png, png_infop info, const Input& input, Rows& state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_chunk_malloc_max(png, kLargestChunk);
    // Every ancillary chunk but tRNS is ignored: no text, profile or palette suggestion is kept.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_progressive_read_fn(png, &state, onInfo, onRow, nullptr);
    for (size_t at = 0; at < input.size && !rowsComplete(png, state); at += kBlock) {
        const size_t count = std::min(kBlock, input.size - at);
        // libpng only reads the block.
        png_process_data(png, info, const_cast<png_bytep>(input.data + at), count);
    }
    return rowsComplete(png, state);
}

} // namespace

BoundedImage decodePng(const Input& input) {
    BoundedImage image;
    image.format = "PNG";
    image.outcome = BoundedImage::Outcome::Broken;
    Budget budget{BoundedImage::kDecodeBudget};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning,
                                               &budget, budgetedMalloc, budgetedFree);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return image;
    }
    Rows state;
    state.image = &image;
    state.input = &input;
    const bool decoded = decodeRows(png, info, input, state);
    if (!decoded && image.width == 0) {
        // Cut short after IHDR: libpng has read the size, so a bomb is still told as one.
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (width && height) fitsBounds(image, "PNG", width, height, input);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded && budget.exceeded && image.outcome == BoundedImage::Outcome::Broken)
        refuse(image, "PNG needs more than %zu KiB to decode", BoundedImage::kDecodeBudget / 1024);
    return finished(image, state.surface, decoded);
}

} // namespace bounded
} // namespace engine
