#include "platform/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Where a hexadecimal number would start ("0x" after an optional '-'), which from_chars reads
// as the 0 alone.
bool StartsHex(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}
}  // namespace

std::from_chars_result NumberText::Read(std::string_view text, double& value) {
    const char* first = text.data();
    bool sign = text.starts_with('-');
    std::string_view body = text.substr(sign ? 1 : 0);
    // strtod would also skip spaces and take a '+'; from_chars takes neither.
    if (body.empty() || !(IsDigit(body[0]) || body[0] == '.' || std::isalpha(static_cast<unsigned char>(body[0]))))
        return {first, std::errc::invalid_argument};
    if (StartsHex(text)) {
        value = sign ? -0.0 : 0.0;
        return {first + (sign ? 2 : 1), std::errc()};
    }
    // The game never changes the C locale, so strtod reads '.' as the decimal point.
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    double read = std::strtod(copy.c_str(), &end);
    auto used = static_cast<size_t>(end - copy.c_str());
    if (used == 0) return {first, std::errc::invalid_argument};
    // A number too large, or so small that it reads as zero, is out of range; a tiny one that a
    // double still holds reads as that double.
    if (errno == ERANGE && (std::isinf(read) || read == 0)) return {first + used, std::errc::result_out_of_range};
    value = read;
    return {first + used, std::errc()};
}
