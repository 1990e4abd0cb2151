#pragma once
// The fuzz targets' assertion: a property that does not hold is a finding, and libFuzzer keeps the
// input that broke it as it keeps a crash. Unlike assert(), it stays on in every build type.

#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property does not hold: %s\n", property);
        std::abort();
    }
}

} // namespace fuzzcheck
