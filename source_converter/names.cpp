/*
 * Replaces a name from its last dot on with a new extension, or appends the extension where there
 * is no dot.
 */
#include "names.h"

#include <cstring>

bool replace_extension(std::string_view name, std::string_view extension, path_text& result) {
    std::size_t dot = name.rfind('.');
    std::size_t kept = dot == std::string_view::npos ? name.size() : dot;
    // Tested before any write, so a refused name leaves `result` as it was. The closing zero is
    // not counted.
    if (kept + extension.size() > max_path_text) return false;
    std::memcpy(result.text, name.data(), kept);
    std::memcpy(result.text + kept, extension.data(), extension.size());
    result.length = kept + extension.size();
    result.text[result.length] = '\0';
    return true;
}
