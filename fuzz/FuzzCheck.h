#pragma once
// What the fuzz targets share: a failed check stops the run with a message, so the fuzzer saves the input
// that broke a promise of the code under test just as it saves one that crashed it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// Stops the run with `what` when `holds` is false.
inline void Require(bool holds, std::string_view what) {
    if (!holds) Fail(what);
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
