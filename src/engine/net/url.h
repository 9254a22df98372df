#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Writes every byte as %XX, except letters, digits, "-._~" and those of `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep = {});
// "name=value&name=value", for a query or the body of a form.
std::string EncodeForm(const FormFields& fields);

}  // namespace engine
