#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The browser's ways of passing a picture and its text on: the page's own share sheet where the
// browser shares files, otherwise a download of the picture and a copy of the text. Only in a
// browser build; elsewhere it is not available and nothing happens.
class BrowserShare {
public:
    struct Outcome {
        int request = 0;
        std::string message;  // what really happened, in the player's words
    };

    static bool Available();
    // Hands the picture and the text to the page (pre.js), which passes them on at once while the
    // player's tap still counts, or else at the player's next tap. What became of it comes back
    // later, through TakeOutcomes, under the same request number.
    static void Offer(int request, const std::vector<uint8_t>& png, const std::string& subject,
                      const std::string& text);
    // Forgets an offer still waiting for a tap (its panel closed).
    static void Withdraw();
    // The page reports an outcome (HarvokShareDone); kept for TakeOutcomes.
    static void Report(Outcome outcome);
    // The outcomes reported since the last call, oldest first.
    static std::vector<Outcome> TakeOutcomes();
};
