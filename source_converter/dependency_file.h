// SPDX-License-Identifier: MIT
// The make dependency file of a source, as a C compiler writes it with -MD:
// the object file depends on the source and on every file that it includes,
// each of which also gets an empty rule of its own, so that make goes on
// when one of them is deleted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "line_map.h"

// `name` as a word of a make rule: a blank, a tab and '#' behind a
// backslash, '$' doubled.
std::string make_word(std::string_view name);

// The text of the dependency file: "OBJECT: FILES..." and a rule "FILE:"
// for each file after the first, the source, of `files`.
std::string dependency_rules(std::string_view object, const std::vector<std::string>& files);

// Writes the dependency file `path` for `object`, whose source and included
// files the map of its conversion names, under a temporary name that takes
// `path` when the file is whole. Gives 0, or -1 with the system's reason.
int write_dependency_file(const std::string& path, std::string_view object, const line_map& map);
