#pragma once

#include <string>

// One row of a table of texts: some bytes, and the text they should give.
struct TextCase {
    const char* name;
    std::string bytes;
    std::string text;
};
