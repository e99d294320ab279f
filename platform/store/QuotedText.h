#pragma once
// Stored text as a message quotes it: in double quotes, on one line (control characters, quotes,
// backslashes and bytes outside ASCII escaped), and cut to a short prefix with its length when
// long, so that a damaged value of a megabyte still makes a readable line.

#include <cstddef>
#include <string>
#include <string_view>

namespace kp {

inline constexpr size_t kQuotedPrefix = 40;

// "3817#oops", or "aaaa..." (1048576 bytes) for a text longer than kQuotedPrefix.
std::string QuoteText(std::string_view text);

}  // namespace kp
