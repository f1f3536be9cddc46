#include "platform/core/StoredFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

void StoredFiles::Changed() {
    // The page copies the folder, one copy at a time (pre.js).
    EM_ASM({ Module.harvokSaveStoredFiles(); });
}

#else

void StoredFiles::Changed() {}

#endif
