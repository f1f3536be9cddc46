/*
 * Parses the arguments, runs the app and returns its exit code.
 */
#include "platform/app/App.h"

int main(int argc, char** argv) {
    App app;
    app.argv0 = argc > 0 ? argv[0] : "";
    return app.Run(CommandLine::Parse(argc, argv));
}
