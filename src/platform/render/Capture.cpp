/*
 * Reads the renderer's pixels into an Image and moves Images to and from PNG files. Saving goes
 * from RGBA bytes through an SDL surface to an encoder that writes into a string by way of a
 * home-made SDL stream, and only a complete encoding reaches the disk. Loading converts whatever
 * was decoded to RGBA32, so callers meet a single pixel layout. Each step that fails ends in false
 * or an empty Image.
 */
#include "platform/render/Capture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WholeFile.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/Renderer.h"

namespace {
// An SDL stream that writes into a string, which grows as it is written; it frees itself when
// closed. data1 is the string, data2 the write position.
std::string& BufferOf(SDL_RWops* s) { return *static_cast<std::string*>(s->hidden.unknown.data1); }
// The position is a plain number kept in a pointer field and is never dereferenced.
size_t PositionOf(SDL_RWops* s) { return reinterpret_cast<uintptr_t>(s->hidden.unknown.data2); }
void MoveTo(SDL_RWops* s, size_t at) { s->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<uintptr_t>(at)); }

Sint64 BufferSize(SDL_RWops* s) { return static_cast<Sint64>(BufferOf(s).size()); }

// Any whence other than SET and CUR counts from the end: with 10 bytes written, an offset of -4
// moves to 6. A position beyond the end is accepted, and the string grows only at the next write.
Sint64 BufferSeek(SDL_RWops* s, Sint64 offset, int whence) {
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(PositionOf(s))
                                          : BufferSize(s);
    // SDL_SetError returns -1, which is also how a stream reports a failed seek.
    if (base + offset < 0) return SDL_SetError("a seek before the start of the picture");
    MoveTo(s, static_cast<size_t>(base + offset));
    return base + offset;
}

size_t BufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t BufferWrite(SDL_RWops* s, const void* data, size_t size, size_t count) {
    std::string& bytes = BufferOf(s);
    size_t at = PositionOf(s), n = size * count;
    // Only the part past the end adds length: 10 bytes written at 96 of 100 make 106, and the
    // first four overwrite. A gap left by a seek is filled with zeros.
    if (bytes.size() < at + n) bytes.resize(at + n);
    if (n > 0) std::memcpy(bytes.data() + at, data, n);
    MoveTo(s, at + n);
    return count;
}

// Frees the stream alone; the string stays with the caller, who reads the result from it.
int BufferClose(SDL_RWops* s) {
    SDL_FreeRW(s);
    return 0;
}

// The stream keeps a pointer to bytes, so the string must outlive it and stay where it is.
SDL_RWops* GrowingBuffer(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    MoveTo(rw, 0);
    rw->size = BufferSize;
    rw->seek = BufferSeek;
    rw->read = BufferRead;
    rw->write = BufferWrite;
    rw->close = BufferClose;
    return rw;
}
}  // namespace

Image Capture::Frame() {
    if (!Engine::HasCurrent()) return {};
    auto* renderer = Engine::Current().GetSystem<Renderer>();
    return renderer ? renderer->ReadPixels() : Image{};
}

bool Capture::SavePng(const Image& image, const std::string& path) {
    const ImageLibrary* img = ImageLibrary::Get();
    if (!img) return false;
    // Four bytes a pixel: a 2 by 2 picture needs at least 16, or SDL would read past the vector.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        Log::Warning("no picture to save as " + path);
        return false;
    }
    // The surface borrows the image's bytes without copying them, and the conversion below only
    // reads them, which is why casting away const does no damage.
    SDL_Surface* wrapped =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    // The screen has no transparency: the file is 24-bit RGB.
    SDL_Surface* surface = wrapped ? SDL_ConvertSurfaceFormat(wrapped, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (wrapped) SDL_FreeSurface(wrapped);
    if (!surface) {
        Log::Warning(std::string("cannot wrap the picture for ") + path + ": " + SDL_GetError());
        return false;
    }
    // Encoded in memory and written whole: the image library's own file writing would follow a
    // link planted at the file's name.
    std::string png;
    SDL_RWops* out = GrowingBuffer(png);
    // The final 1 has SavePNG_RW close the stream, so out must not be used or freed afterwards.
    bool encoded = out && img->SavePNG_RW(surface, out, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        Log::Warning("cannot encode the picture " + path + ": " + SDL_GetError());
        return false;
    }
    if (std::string error = WholeFile::Write(path, png); !error.empty()) {
        Log::Warning("cannot write the picture " + path + ": " + error);
        return false;
    }
    return true;
}

bool Capture::FrameToPng(const std::string& path) {
    Image frame = Frame();
    // Checked before SavePng so that a headless run logs a plain message instead of its warning.
    if (frame.Empty()) {
        Log::Message("no drawn frame to capture (headless run)");
        return false;
    }
    return SavePng(frame, path);
}

Image Capture::LoadPng(const std::string& path) {
    const ImageLibrary* img = ImageLibrary::Get();
    if (!img) return {};
    SDL_Surface* loaded = img->Load(path.c_str());
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!surface) {
        Log::Warning("cannot read the picture " + path + ": " + SDL_GetError());
        return {};
    }
    Image image;
    image.width = surface->w;
    image.height = surface->h;
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    SDL_LockSurface(surface);
    for (int y = 0; y < image.height; ++y) {
        // Rows are copied one at a time because SDL may pad them: pitch can be more than width *
        // 4, while Image has no gaps.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        std::copy(row, row + static_cast<size_t>(image.width) * 4,
                  image.rgba.begin() + static_cast<long>(y) * image.width * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}
