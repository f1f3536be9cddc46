#pragma once
#include <string>

// The phone's share sheet as the game sees it: one request with a file, a subject and a text.
class ShareSheet {
public:
    struct Request {
        std::string filePath;
        std::string subject;
        std::string text;
    };

    virtual ~ShareSheet() = default;
    static ShareSheet& Current();
    // Opens the share sheet; the outcome is not reported.
    virtual void Share(const Request& request) = 0;

protected:
    static void SetCurrent(ShareSheet* provider);
};
