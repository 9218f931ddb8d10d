// SPDX-License-Identifier: MIT
#include "output_places.h"

#include "conventions.h"
#include "converter_settings.h"
#include "file_name_extension.h"
#include "line_map_format.h"

namespace {

// Derives output paths from the converted file's name and the assembler's folder, both read from
// the settings at each call. Names that belong to a source pass through object_path_of, and its
// companions swap the extension of that result; names that belong to the assembler's run start
// from the converted file's name instead. Both routes place the name with inside_folder. The work
// is on text alone, without a look at the disk, and a failed replace_extension comes back as -1.
constexpr std::string_view object_extension = ".obj";
constexpr std::string_view dependency_extension = ".d";
constexpr std::string_view error_file_extension = ".err";
constexpr std::string_view listing_extension = ".lst";

bool is_absolute(std::string_view name) {
    // A backslash or a drive letter counts on Windows alone; elsewhere both are ordinary
    // characters of a relative name.
    if (!name.empty() && (name[0] == '/' || (platform::windows && name[0] == '\\'))) return true;
    return platform::windows && name.size() >= 2 && name[1] == ':';
}

}  // namespace

// The result is a view into `path` and lives no longer than its text; "src/" gives an empty view.
std::string_view file_part(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && !platform::is_path_separator(path[start - 1])) --start;
    return path.substr(start);
}

std::string inside_folder(std::string_view folder, std::string_view name) {
    if (folder.empty() || is_absolute(name)) return std::string(name);
    std::string path(folder);
    // back() needs a folder that is not empty, which the first test ensures.
    if (!platform::is_path_separator(path.back())) path += platform::windows ? '\\' : '/';
    path += name;
    return path;
}

std::string_view assembler_folder() { return converter_settings.object_folder.view(); }

std::string converted_file_path() { return inside_folder(assembler_folder(), converter_settings.output_name.view()); }

int assembler_object_path(std::string& path) {
    std::string object;
    // The name keeps its own folder here: out/a.asm with folder b gives b/out/a.obj, while
    // assembler_file_path gives b/a.err.
    if (replace_extension(converter_settings.output_name.view(), object_extension, object) != 0) return -1;
    path = inside_folder(assembler_folder(), object);
    return 0;
}

int object_path_of(std::string_view source, std::string& path) {
    std::string_view folder = assembler_folder();
    if (folder.empty()) return replace_extension(source, object_extension, path);
    std::string object;
    if (replace_extension(file_part(source), object_extension, object) != 0) return -1;
    path = inside_folder(folder, object);
    return 0;
}

int dependency_path_of(std::string_view source, std::string& path) {
    return beside_object_of(source, dependency_extension, path);
}

namespace {

// The converted file's name without its folder, with `extension`, in the
// folder where the assembler runs: where JWasm and UASM write their files
// of messages and their listings.
int assembler_file_path(std::string_view extension, std::string& path) {
    std::string name;
    if (replace_extension(file_part(converter_settings.output_name.view()), extension, name) != 0) return -1;
    path = inside_folder(assembler_folder(), name);
    return 0;
}

}  // namespace

int error_file_path(std::string& path) { return assembler_file_path(error_file_extension, path); }

int assembler_listing_path(std::string& path) { return assembler_file_path(listing_extension, path); }

int beside_object_of(std::string_view source, std::string_view extension, std::string& path) {
    std::string object;
    // Going through the object's path keeps the companions together: src/main.asm with folder b
    // gives b/main.obj, then b/main.d.
    if (object_path_of(source, object) != 0) return -1;
    return replace_extension(object, extension, path);
}

int line_map_name(std::string_view source_name, std::string& name) {
    return beside_object_of(source_name, line_map_format::extension, name);
}

int kept_listing_name(std::string_view source_name, std::string& name) {
    return beside_object_of(source_name, line_map_format::listing_extension, name);
}
