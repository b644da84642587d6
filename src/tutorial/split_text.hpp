#pragma once
// Splits text at every `sep`: "a~b~" gives "a", "b", "" (the step texts' "$", the help
// groups' "~", the hand strings' spaces).

#include <string>
#include <vector>

namespace riichi {

inline std::vector<std::string> splitText(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(sep, from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

}  // namespace riichi
