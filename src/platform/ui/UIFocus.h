#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Vec2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"

// The keyboard and gamepad focus on the top-most navigable canvas: it starts on the canvas's
// firstSelected button when the canvas comes to the top, the arrow keys (and d-pad) move it among
// that canvas's buttons, "return" or "space" press the focused one, the pointer moving over
// another button takes the focus there, and "escape" makes the canvas's onBack calls.
class UIFocus {
public:
    UIFocus() = default;
    UIFocus(const UIFocus&) = delete;
    UIFocus& operator=(const UIFocus&) = delete;
    ~UIFocus() { SetFocus(nullptr); }

    // Once a frame, after the pointer: drop a focus gone away, follow the pointer, then the keys.
    void Update();
    UIButton* Focused() const { return focused.Get(); }
    UIButton* KeyPressed() const { return keyPressed.Get(); }
    void SetFocus(UIButton* button);

    // The shown canvas with keyboardNavigation and the highest sortingOrder, or null.
    static Canvas* TopNavigableCanvas();
    // The buttons of that canvas a focus can rest on: shown, interactable, and the button a
    // pointer press at their centre would press (nothing covers them).
    static std::vector<UIButton*> Candidates(const Canvas& canvas);
    // The candidate nearest in a direction (window pixels, y down) among those roughly in line:
    // within 45 degrees of it, by the centres of their rectangles.
    static UIButton* Neighbour(const UIButton& from, Vec2 direction, const std::vector<UIButton*>& candidates);
    // The candidate whose centre is nearest the top-left corner of the view.
    static UIButton* NearestTopLeft(const std::vector<UIButton*>& candidates);

private:
    const std::vector<UIButton*>& CandidatesNow(Canvas* canvas);
    void FollowTopCanvas(Canvas* canvas, const std::vector<UIButton*>& candidates);
    void Back(Canvas* canvas);
    void FollowPointer(const std::vector<UIButton*>& candidates);
    void Navigate(const std::vector<UIButton*>& candidates);
    void PressKeys();
    void ReleaseKeys();

    Handle<Canvas> topCanvas;   // the top navigable canvas at the last update
    bool firstPending = false;  // its main button is still to take the focus
    Handle<UIButton> focused;
    Handle<UIButton> keyPressed;
    std::string pressKey;  // the key holding keyPressed down
    Vec2 lastPointer;
    bool pointerKnown = false;
    // The candidates of candidatesCanvas as of that hit list version. They point at live buttons
    // while the version stands: a removal changes the objects' structure, and so the version.
    std::vector<UIButton*> candidates;
    const Canvas* candidatesCanvas = nullptr;
    uint64_t candidatesVersion = 0;
};
