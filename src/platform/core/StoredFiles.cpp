#include "platform/core/StoredFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

void StoredFiles::Changed() {
    // One copy at a time: a change during a copy asks for one more when it is done.
    EM_ASM({
        if (Module.harvokSyncing) {
            Module.harvokSyncAgain = true;
            return;
        }
        Module.harvokSyncing = true;
        var copy = function() {
            FS.syncfs(
                false, function(error) {
                    if (error) console.warn('harvok: the stored files could not be saved: ' + error);
                    if (Module.harvokSyncAgain) {
                        Module.harvokSyncAgain = false;
                        copy();
                    } else {
                        Module.harvokSyncing = false;
                    }
                });
        };
        copy();
    });
}

#else

void StoredFiles::Changed() {}

#endif
