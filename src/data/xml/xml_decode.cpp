/*
 * Decodes a run of XML character data into bytes. Ordinary characters are copied whole under the
 * current encoding, and numeric references and the five named entities are replaced by single
 * bytes. Any other ampersand sequence stops the decode with an error code.
 */
#include "data/xml/xml_decode.h"

#include <algorithm>

#include "data/xml/xml_ascii.h"
#include "data/xml/xml_encoding.h"
#include "data/xml/xml_node.h"

namespace velquor {

namespace {

struct entity {
    const char* text;
    std::size_t length;
    char character;
};

const entity k_entities[] = {
    {"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''}};

int digit_value(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int32_t xml_decode_text(const char* run, std::size_t n, std::string& out) {
    out.clear();
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        if (run[i] != '&') {
            // xml_char_length gives 0 at a zero byte and may exceed the bytes left, so the step is
            // held between 1 and n - i, which keeps a multi-byte character from being split.
            std::size_t k = std::min(std::max<std::size_t>(xml_char_length(run + i), 1), n - i);
            out.append(run + i, k);
            i += k;
            continue;
        }
        // This needs "&#" plus at least one more byte; a shorter tail falls to the named-entity
        // test and fails there as unknown.
        if (n - i >= 3 && run[i + 1] == '#') {
            std::size_t j = i + 2;
            int base = 10;
            if (run[j] == 'x' || run[j] == 'X') {
                base = 16;
                ++j;
            }
            std::size_t semicolon = j;
            while (semicolon < n && run[semicolon] != ';') ++semicolon;
            if (semicolon >= n) return xml_error_unknown_entity;
            unsigned value = 0;
            for (std::size_t q = j; q < semicolon; ++q) {
                int d = digit_value(run[q], base);
                if (d < 0) return xml_error_unknown_entity;
                // The value is held at 256 once it passes 255, so a long digit string cannot
                // overflow and still reports above-255: "&#99999;" goes 9, 99, then stays at 256.
                value = std::min(value * base + static_cast<unsigned>(d), 256u);
            }
            if (value > 255) return xml_error_char_above_255;
            out.push_back(static_cast<char>(value));
            i = semicolon + 1;
            continue;
        }
        const entity* hit = nullptr;
        // Named entities compare ignoring case, so "&AMP;" decodes too; the length test keeps the
        // comparison inside the run.
        for (const entity& e : k_entities)
            if (e.length <= n - i && xml_iequal_n(run + i, e.text, e.length)) {
                hit = &e;
                break;
            }
        if (!hit) return xml_error_unknown_entity;
        out.push_back(hit->character);
        i += hit->length;
    }
    return xml_no_error;
}

}  // namespace velquor
