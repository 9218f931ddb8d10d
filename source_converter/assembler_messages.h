// SPDX-License-Identifier: MIT
// The assembler's messages on their way to the user: each mention of the
// converted file with a line number in parentheses, as JWasm, UASM and MASM
// write it (__TMP__.ASM(16)), becomes the user's file and its own line
// (sub.asm(15), or an included file's); a macro's line, which JWasm writes
// m(3)[__TMP__.ASM], names the user's file and line too. Where the line is
// one whose form the converter wrote, or holds a name that MASM reserves, a
// line of the converter's own words follows the message. Everything else
// passes as it comes, at once; only text that may be the start of a
// mention waits for what follows it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "line_map.h"

struct message_rewriter {
    std::string_view converted_name;  // as the assembler was given it
    std::string_view converted_path;  // as this run opens it (in the folder of -b)
    std::string_view source_name;     // as the command line gave it
    const line_map* map = nullptr;
    // Text held back on each stream (standard output, standard error) while
    // it may still become a mention.
    std::array<std::array<char, 4096 + 32>, 2> held{};
    std::array<std::size_t, 2> held_size{};
    // The character that came before the held text (or the next piece).
    std::array<char, 2> before_held{'\n', '\n'};
    bool said_unmapped = false;
    // A message whose mention has been rewritten and whose line has not
    // ended yet: the converted and the user's line, and what the message
    // says after the mention, for the converter's words once it is whole.
    struct pending_words {
        bool active = false;
        long converted_line = 0;
        mapped_line mapped;
        std::string message;
    };
    std::array<pending_words, 2> pending;
    int lookups = 0;  // files read for the converter's words, a few at most
};

// Where the rewritten text goes.
struct message_sink {
    void (*write)(void* context, bool to_standard_error, std::string_view bytes);
    void* context;
};

// Takes a piece of what the assembler wrote to one of its streams.
void rewrite_messages(message_rewriter& rewriter, bool from_standard_error, std::string_view bytes,
                      message_sink sink);

// Lets what is held back go, as it stands: nothing more has come for a
// moment, or the assembler has ended.
void release_held_messages(message_rewriter& rewriter, message_sink sink);

// The converter's words on a message about converted line `converted`,
// whose user's line holds `user_line`: empty when it has none.
std::string words_on_message(std::string_view message, std::string_view converted_line, std::string_view user_line);
