#include "assembler_run.h"

#include <cstring>

#include "converter_settings.h"
#include "names.h"
#include "platform.h"

namespace {

constexpr std::string_view object_extension = ".obj";

bool names_same_file(const path_text& first, const char* second) {
    return std::strcmp(first.text, second) == 0 || platform::same_file(first.text, second);
}

}  // namespace

void assemble_source(const char* source_name) {
    const converter_settings_record& settings = converter_settings;

    // "%s %s;" from the assembler name and the converted file's name.
    char command[2 * max_setting_text + 3];
    std::size_t length = 0;
    std::memcpy(command, settings.assembler_name.c_str(), settings.assembler_name.length);
    length += settings.assembler_name.length;
    command[length++] = ' ';
    std::memcpy(command + length, settings.output_name.c_str(), settings.output_name.length);
    length += settings.output_name.length;
    command[length++] = ';';
    command[length] = '\0';
    if (length <= max_command_length) platform::run_command(command);

    static path_text object_name;
    static path_text target_name;
    if (!replace_extension(settings.output_name.view(), object_extension, object_name)) return;
    if (!replace_extension(source_name, object_extension, target_name)) return;

    // A source whose own name ends in ".obj" would be deleted by the naming
    // steps; it is left alone, and the object file keeps its name.
    if (names_same_file(target_name, source_name)) return;
    // The object file already has its final name.
    if (names_same_file(target_name, object_name.text)) return;

    platform::delete_file(target_name.text);
    platform::rename_file(object_name.text, target_name.text);
}
