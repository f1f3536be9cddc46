#pragma once

// The progress of a scene load that was asked for without blocking.
struct SceneLoadOperation {
    int sceneIndex = -1;
    bool isDone = false;
    bool failed = false;  // the file was missing or broken; the old scene stayed
};
