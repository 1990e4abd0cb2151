#pragma once
// The test corpora beside the source tree (FERNTALLY_CORPORA_DIR) and what a test does when one is
// missing. A build configured with FERNTALLY_REQUIRE_CORPORA, as CI's is, fails the test, so a lost
// corpus cannot pass unnoticed; any other build skips it with a message naming the folder. Both
// definitions come from the ft_test_corpora target.

// Ends the calling test, or its SetUp, when `present` is false.
#define FERNTALLY_CORPUS_OR_SKIP(present, folder)                                                            \
    do {                                                                                                     \
        if (!(present)) {                                                                                    \
            if (FERNTALLY_CORPORA_REQUIRED)                                                                  \
                FAIL() << "test corpus missing (this build requires it): " << (folder);                      \
            else                                                                                             \
                GTEST_SKIP() << "test corpus missing, skipped: " << (folder);                                \
        }                                                                                                    \
    } while (false)
