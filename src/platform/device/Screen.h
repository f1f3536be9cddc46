#pragma once

// The size of the window's drawable area in pixels (a fixed virtual size in headless runs).
class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    static void SetSize(int w, int h) {
        width = w;
        height = h;
    }

private:
    static inline int width = 1280;
    static inline int height = 720;
};
