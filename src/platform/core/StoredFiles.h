#pragma once

// The files of the data folder changed (a store committed, a cache file was written). In a browser
// the folder lives in memory and is copied to the browser's own storage after each change, so
// that it survives a reload; on a desktop the files are already on disk and nothing happens.
class StoredFiles {
public:
    static void Changed();
};
