/*
 * Percent-encodes text byte by byte and joins encoded names and values into the fields of a form.
 */
#include "engine/net/url.h"

#include <fmt/format.h>

namespace engine {
namespace {

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text, std::string_view keep) {
    std::string encoded;
    for (const char c : text) {
        if (IsUnreserved(c) || keep.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            // The cast keeps bytes above 7F from being formatted as negative numbers: the UTF-8
            // bytes C3 A9 become %C3%A9.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string EncodeForm(const FormFields& fields) {
    std::string encoded;
    for (const auto& [name, value] : fields) {
        // Even an empty field writes its '=', so the text is empty only before the first one.
        if (!encoded.empty()) encoded += '&';
        encoded += PercentEncode(name) + '=' + PercentEncode(value);
    }
    return encoded;
}

}  // namespace engine
