/*
 * Moves pictures between the renderer, memory and PNG files. A frame is read from the running
 * engine's renderer into an Image, which SavePng turns into an SDL surface and writes out; LoadPng
 * goes the other way. Failures are logged and come back as false or an empty Image.
 */
#include "platform/render/Capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

Image Capture::Frame() {
    if (!Engine::HasCurrent()) return {};
    auto* renderer = Engine::Current().GetSystem<Renderer>();
    return renderer ? renderer->ReadPixels() : Image{};
}

bool Capture::SavePng(const Image& image, const std::string& path) {
    // Guards the wrapping below, which reads width * height * 4 bytes: a 100x50 picture needs
    // 20000.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        Log::Warning("no picture to save as " + path);
        return false;
    }
    // This surface borrows the image's bytes without copying them, so image must outlive it. The
    // conversion makes a surface with pixels of its own, and the wrapper can then be freed.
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
    // Written beside the goal and renamed when whole, so a failed write leaves an earlier file at
    // path as it was.
    std::string temp = path + ".tmp";
    bool ok = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        // The message is built before the clean-up, because remove() overwrites ec.
        Log::Warning("cannot write the picture " + path + ": " + (ok ? ec.message() : std::string(IMG_GetError())));
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool Capture::FrameToPng(const std::string& path) {
    Image frame = Frame();
    if (frame.Empty()) {
        Log::Message("no drawn frame to capture (headless run)");
        return false;
    }
    return SavePng(frame, path);
}

Image Capture::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!surface) {
        Log::Warning("cannot read the picture " + path + ": " + IMG_GetError());
        return {};
    }
    Image image;
    image.width = surface->w;
    image.height = surface->h;
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    SDL_LockSurface(surface);
    // Copied row by row, since a surface's pitch may be larger than width * 4, while Image has no
    // padding between rows.
    for (int y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        std::copy(row, row + static_cast<size_t>(image.width) * 4,
                  image.rgba.begin() + static_cast<long>(y) * image.width * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}
