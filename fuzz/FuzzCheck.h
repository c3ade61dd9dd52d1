/*
 * Shared helpers for the fuzz targets: a check macro that prints the failed condition with its
 * file and line to stderr and aborts, and a character view of libFuzzer's input.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken invariant must abort, so libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, \
                         #condition);                                                  \
            std::abort();                                                              \
        }                                                                              \
    } while (false)

// Reads the same bytes as chars without copying, so the view is valid only while the fuzzer's
// buffer is.
inline std::string_view fuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
