#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

// The part of area that none of covers overlaps, as rectangles that do not overlap each other and
// together cover it exactly. The larger covers are taken first; one that would make more than
// maxPieces pieces is left out, so the pieces may include covered pixels but never miss one that
// is not. Empty when the covers hide all of area.
std::vector<SDL_Rect> UncoveredPieces(const SDL_Rect& area, std::vector<SDL_Rect> covers, size_t maxPieces);
