// The engine's answers on the whole benchmark set (bench/rules_golden.hpp),
// pinned by their digest, so a faster search that answers differently on any
// hand fails here. On a failure, print both builds' answers with
// `bench/rules_golden` and diff them; only a rules change may update the digest.
#include <gtest/gtest.h>

#include "bench/rules_golden.hpp"

namespace riichi {
namespace {

TEST(RulesGolden, BenchSetAnswersAsRecorded) {
    EXPECT_EQ(rulesGoldenDigest(), 0xb2b9967be7123807ull);
}

}  // namespace
}  // namespace riichi
