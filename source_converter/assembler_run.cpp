// SPDX-License-Identifier: MIT
#include "assembler_run.h"

#include <cstring>

#include "console.h"
#include "converter_settings.h"
#include "file_name_extension.h"
#include "messages.h"
#include "platform.h"

namespace {

constexpr std::string_view object_extension = ".obj";

// Runs the command; gives whether the assembler succeeded, having said why
// not where the assembler or the command interpreter has not.
assembly_outcome run_assembler_command() {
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
    if (length > max_command_length) {
        error_write(command_too_long_message);
        return {assembly_status::failed};
    }

    platform::command_outcome outcome = platform::run_command(command);
    switch (outcome.end) {
    case platform::command_end::not_started:
        error_write(interpreter_not_started_message);
        return {assembly_status::failed};
    case platform::command_end::exited:
        // A failing assembler, or a shell that found none, has said so.
        return {outcome.code == 0 ? assembly_status::named : assembly_status::failed};
    case platform::command_end::interrupted:
        return {assembly_status::interrupted, outcome.code};
    case platform::command_end::killed:
        error_write_with_number(interpreter_killed_message, outcome.code);
        return {assembly_status::failed};
    }
    return {assembly_status::failed};
}

}  // namespace

assembly_outcome assemble_source(const char* source_name, source_names sources) {
    const converter_settings_record& settings = converter_settings;
    assembly_outcome outcome = run_assembler_command();
    bool assembler_succeeded = outcome.status == assembly_status::named;

    static path_text object_name;
    static path_text target_name;
    if (replace_extension(settings.output_name.view(), object_extension, object_name) != 0 ||
        replace_extension(source_name, object_extension, target_name) != 0) {
        error_write(object_name_too_long_message);
        return {assembly_status::failed};
    }

    // What an interrupted assembler left may be cut short: it goes, unless
    // it is named as a source.
    bool interrupted = outcome.status == assembly_status::interrupted;
    bool object_is_source = names_a_source(object_name.text, sources);

    // The object file already has its final name.
    if (names_one_file(target_name.text, object_name.text)) {
        if (interrupted && !object_is_source) platform::delete_file(object_name.text);
        if (assembler_succeeded && !platform::file_exists(object_name.text)) {
            error_write_with_text(no_object_message, object_name.view());
            return {assembly_status::failed};
        }
        return outcome;
    }
    // A file named as a source is never deleted or replaced (a source whose
    // own name ends in ".obj", or "a.asm a.obj" on one command line): the
    // object keeps its name.
    if (names_a_source(target_name.text, sources)) {
        if (interrupted) return outcome;
        error_write_with_texts(target_is_source_message, target_name.view(), object_name.view());
        return {assembly_status::failed};
    }

    platform::delete_file(target_name.text);
    if (interrupted) {
        if (!object_is_source) platform::delete_file(object_name.text);
        return outcome;
    }
    if (!platform::file_exists(object_name.text)) {
        // A failing assembler has said why there is none.
        if (assembler_succeeded) error_write_with_text(no_object_message, object_name.view());
        return {assembly_status::failed};
    }
    if (platform::rename_file(object_name.text, target_name.text) != 0) {
        error_write_with_texts(rename_failed_message, object_name.view(), target_name.view());
        return {assembly_status::failed};
    }
    return outcome;
}
