#pragma once
#include <string>

#include "platform/render/Image.h"

// Screenshots: the finished frame's pixels from the running engine's renderer, and PNG files of
// them. Take them at the end of the frame (after drawing, before it is shown).
class Capture {
public:
    // Empty in headless runs.
    static Image Frame();
    // False, with a warning, when it cannot be written; the picture library is opened at the
    // first picture saved or read, and without it nothing is (which is logged once).
    static bool SavePng(const Image& image, const std::string& path);
    // Frame() saved as PNG; false when there is no frame (headless) or the file cannot be written.
    static bool FrameToPng(const std::string& path);
    // A PNG file (any format SDL_image reads) as RGBA; empty, with a warning, when it cannot be read.
    static Image LoadPng(const std::string& path);

    // While on, the frames drawn are meant for a picture: passing notices stay out of them. Turn it
    // on before the frame is drawn and off once it has been read.
    static void SetPictureFrame(bool on) { pictureFrame = on; }
    static bool PictureFrame() { return pictureFrame; }

private:
    static inline bool pictureFrame = false;
};
