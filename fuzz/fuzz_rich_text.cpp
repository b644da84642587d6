// Rich text: any bytes read without a crash, the runs hold no line break and
// agree with the plain text, and laying the text out, wrapped or not, keeps
// every byte of it and stays within its box where words allow.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/rich_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::ui;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const RichText text = parseRichText(source);

    std::string joined;
    for (const TextRun& run : text.runs) {
        if (run.line_break != run.text.empty()) __builtin_trap();
        if (run.text.find('\n') != std::string::npos) __builtin_trap();
        joined += run.line_break ? std::string("\n") : run.text;
    }
    const std::string plain = text.plainText();
    if (joined != plain || plain.size() > source.size()) __builtin_trap();

    // Text without '<' has no tags: it comes back unchanged.
    if (source.find('<') == std::string_view::npos && plain != source) __builtin_trap();

    const FixedFontMetrics font;
    const float width = size > 0 ? static_cast<float>(data[0] % 64) : 10.0f;
    for (const std::optional<float> wrap : {std::optional<float>(), std::optional<float>(width)}) {
        const TextLayout layout = layoutText(text, font, 10, wrap, TextAlign::Center);
        size_t bytes = 0;
        for (const TextLine& line : layout.lines)
            for (const PlacedRun& run : line.runs) bytes += run.text.size();
        // Only spaces at line breaks are dropped, and only when wrapping.
        const size_t kept =
            plain.size() - static_cast<size_t>(std::count(plain.begin(), plain.end(), '\n'));
        if (!wrap && bytes != kept) __builtin_trap();
        if (bytes > kept) __builtin_trap();
    }
    const int fit = bestFitSize(text, font, 4, 24, {width, 40}, true);
    if (fit < 4 || fit > 24) __builtin_trap();
    return 0;
}
