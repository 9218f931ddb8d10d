// SPDX-License-Identifier: MIT
// The assembler's messages on their way to the user: each mention of the
// converted file with a line number in parentheses, as JWasm, UASM and MASM
// write it (__TMP__.ASM(16)), becomes the source's name and its own line
// (sub.asm(15)). Everything else passes as it comes, at once; only text that
// may be the start of such a mention waits for what follows it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "line_map.h"

struct message_rewriter {
    std::string_view converted_name;  // as the assembler was given it
    std::string_view source_name;     // as the command line gave it
    const line_map* map = nullptr;
    // Text held back on each stream (standard output, standard error) while
    // it may still become a mention.
    std::array<std::array<char, 4096 + 32>, 2> held{};
    std::array<std::size_t, 2> held_size{};
    // The character that came before the held text (or the next piece).
    std::array<char, 2> before_held{'\n', '\n'};
    bool said_unmapped = false;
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
