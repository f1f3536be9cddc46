// Writes the loader harness's dictionary for libFuzzer's -dict: the words of the scene, template
// and sprite files, numbers at the edges of what they hold, and every registered behaviour class
// and field name, so that the fuzzer can name any field of any behaviour.
//   fuzz_loader_dictionary                 prints it
//   fuzz_loader_dictionary --check FILE    exits 1 when FILE differs from it
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FieldTable.h"

namespace {
// The files' own words and the numbers worth trying, before the registered names.
const std::vector<std::string> fileWords = {
    "{", "}", "[", "]", ":", ",", "null", "true", "false",
    // scenes and templates
    "\"index\"", "\"objects\"", "\"object\"", "\"name\"", "\"tag\"", "\"layer\"", "\"active\"", "\"position\"",
    "\"scale\"", "\"children\"", "\"template\"", "\"components\"", "\"type\"", "\"fields\"",
    // sprite sheets
    "\"palette\"", "\"pixelsPerUnit\"", "\"sprites\"", "\"pivot\"", "\"rows\"", "\"transparent\"",
    // numbers at the edges of an int, a float and a double
    "2147483647", "-2147483648", "2147483648", "-1", "0", "3.4e38", "-3.4e38", "1e39", "1e-45", "1e999", "-1e308", "-0",
    "\"\\u0000\""};

// A word in the dictionary's quoting: a JSON string of the name, itself quoted.
std::string Quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Dictionary() {
    std::ostringstream out;
    out << "# Words of the scene, template and sprite files, for libFuzzer's -dict, then every registered\n"
           "# behaviour class and field name. Written by fuzz_loader_dictionary (tests/fuzz/LoaderDictionary.cpp);\n"
           "# the suite fails when it differs from the registry.\n";
    for (const auto& word : fileWords) out << Quoted(word) << "\n";
    std::set<std::string> names;
    for (const TypeEntry& type : FieldTable()) {
        names.insert(type.name);
        for (const FieldEntry& field : type.fields) names.insert(field.name);
    }
    for (const auto& name : names) out << Quoted("\"" + name + "\"") << "\n";
    return out.str();
}
}  // namespace

int main(int argc, char** argv) {
    const std::string text = Dictionary();
    if (argc == 3 && std::string(argv[1]) == "--check") {
        std::ifstream in(argv[2], std::ios::binary);
        std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (file == text) return 0;
        std::cerr << argv[2] << " differs from the registered fields; write it again with\n"
                  << "  fuzz_loader_dictionary > tests/fuzz/loader.dict\n";
        return 1;
    }
    if (argc != 1) {
        std::cerr << "usage: fuzz_loader_dictionary [--check FILE]\n";
        return 2;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
