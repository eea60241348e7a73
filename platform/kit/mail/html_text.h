#pragma once
// Text put into an HTML document (an e-mail body, a page document): the characters HTML gives
// a meaning escaped.

#include <string>
#include <string_view>

namespace qv::mail {

// `&`, `<`, `>` and `"` as entities; everything else as it is.
std::string htmlEscape(std::string_view text);

}  // namespace qv::mail
