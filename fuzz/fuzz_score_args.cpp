// riichi-score's input: the bytes split into arguments (at NUL and newline),
// and the same bytes fed as a batch on standard input. Every input must end in
// a result or a refusal, exit status 0 or 2.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/score/score_cli.hpp"

namespace {

std::vector<std::string> splitArgs(std::string_view text) {
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\0' || text[i] == '\n') {
            std::string arg(text.substr(start, i - start));
            // A batch file named by the input could be any file (or a device
            // that never ends); the batch path is fuzzed through stdin instead.
            if (arg == "--batch" || arg.starts_with("--batch=")) arg = "--json";
            args.push_back(std::move(arg));
            start = i + 1;
        }
    }
    return args;
}

void check(int status) {
    if (status != 0 && status != 2) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream no_input;

    check(riichi::runScoreCli(splitArgs(text), out, err, no_input));

    std::istringstream batch{std::string(text)};
    check(riichi::runScoreCli({"--batch", "-"}, out, err, batch));
    return 0;
}
