#include <gtest/gtest.h>

#include <filesystem>

#include "support/GameFixture.h"

namespace fs = std::filesystem;

// Every number the shipped scenes and templates give a field lies inside the range the field
// declares: a value the loader refuses would quietly play with the field's default.
TEST_F(GameFixture, EveryShippedSceneAndTemplateKeepsItsNumbersInsideTheFieldsRanges) {
    int files = 0;
    for (const auto& file : fs::directory_iterator(std::string(HARVOK_ASSET_DIR) + "/templates")) {
        if (file.path().extension() != ".json") continue;
        EXPECT_NE(engine->GetTemplate(file.path().stem().string()), nullptr) << file.path();
        ++files;
    }
    for (const auto& file : fs::directory_iterator(std::string(HARVOK_ASSET_DIR) + "/scenes")) {
        if (file.path().extension() != ".json" || file.path().filename() == "scenes.json") continue;
        EXPECT_TRUE(engine->LoadSceneFileNow(file.path().string())) << file.path();
        Step();
        ++files;
    }
    EXPECT_GT(files, 30) << "the folders were read";
    for (const auto& entry : Log::Entries()) EXPECT_EQ(entry.find("out of range"), std::string::npos) << entry;
}
