#pragma once
#include <cstdint>
#include <vector>

class Canvas;
class UIButton;
class UIElement;

// Everything that places the shown UI's elements and picks what the pointer hits, read in one
// cheap pass: the objects' structure version, the screen size, the shown canvases in their order
// with their areas, and the rectangle fields, raycast flags and interactable flags of their
// elements and of the elements and buttons above them. While two readings are equal, a hit list
// or a focus's buttons worked out after the first still hold.
class UILayoutReading {
public:
    // Reads the UI as it is now; true when the reading differs from the one before.
    bool Update();

private:
    void CollectWatched(const std::vector<Canvas*>& shown);
    void WatchElement(const UIElement& element);

    // The structure version and the shown canvases the watched lists were collected for.
    uint64_t watchedStructure = 0;
    std::vector<Canvas*> watchedShown;
    std::vector<const Canvas*> canvases;  // shown, and those their elements are laid out on
    std::vector<const UIElement*> elements;
    std::vector<const UIButton*> buttons;
    std::vector<uint32_t> reading;
    std::vector<uint32_t> previous;
};
