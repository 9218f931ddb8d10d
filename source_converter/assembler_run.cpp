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
outcome run_assembler_command() {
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
        return outcome::failed;
    }

    platform::command_result ended = platform::run_command(command);
    switch (ended.end) {
    case platform::command_end::not_started:
        error_write(interpreter_not_started_message);
        return outcome::failed;
    case platform::command_end::exited:
        // A failing assembler, or a shell that found none, has said so.
        return ended.code == 0 ? outcome::done : outcome::failed;
    case platform::command_end::interrupted:
        platform::record_stop_signal(ended.code);
        return outcome::stopped;
    case platform::command_end::killed:
        error_write(interpreter_killed_message, {decimal_text(ended.code).view()});
        return outcome::failed;
    }
    return outcome::failed;
}

}  // namespace

outcome assemble_source(const char* source_name, command_line line) {
    const converter_settings_record& settings = converter_settings;
    outcome assembled = run_assembler_command();
    bool assembler_succeeded = assembled == outcome::done;

    static path_text object_name;
    static path_text target_name;
    if (replace_extension(settings.output_name.view(), object_extension, object_name) != 0 ||
        replace_extension(source_name, object_extension, target_name) != 0) {
        error_write(object_name_too_long_message);
        return outcome::failed;
    }

    // What an interrupted assembler left may be cut short: it goes, unless
    // it is named as a source.
    bool interrupted = assembled == outcome::stopped;
    bool object_is_source = names_a_source(object_name.c_str(), line);

    // The object file already has its final name.
    if (names_one_file(target_name.c_str(), object_name.c_str())) {
        if (interrupted && !object_is_source) platform::delete_file(object_name.c_str());
        if (assembler_succeeded && !platform::file_exists(object_name.c_str())) {
            error_write(no_object_message, {object_name.view()});
            return outcome::failed;
        }
        return assembled;
    }
    // A file named as a source is never deleted or replaced (a source whose
    // own name ends in ".obj", or "a.asm a.obj" on one command line): the
    // object keeps its name.
    if (names_a_source(target_name.c_str(), line)) {
        if (interrupted) return assembled;
        error_write(target_is_source_message, {target_name.view(), object_name.view()});
        return outcome::failed;
    }

    platform::delete_file(target_name.c_str());
    if (interrupted) {
        if (!object_is_source) platform::delete_file(object_name.c_str());
        return assembled;
    }
    if (!platform::file_exists(object_name.c_str())) {
        // A failing assembler has said why there is none.
        if (assembler_succeeded) error_write(no_object_message, {object_name.view()});
        return outcome::failed;
    }
    if (platform::rename_file(object_name.c_str(), target_name.c_str()) != 0) {
        error_write(rename_failed_message, {object_name.view(), target_name.view()});
        return outcome::failed;
    }
    return assembled;
}
