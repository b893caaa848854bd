#pragma once
// Which reader a code file needs, told from its content: users pick files by name, and the
// same ".txt" or ".xml" may hold either format.

#include "BorisTable.h"
#include "CodeInstance.h"

#include <optional>
#include <string>
#include <string_view>

// Sportscode for XML whose root element is "file"; BORIS for a table whose header row names
// the "Behavior" and "Start (s)" columns; nothing for anything else.
std::optional<TCodeFormat> RecogniseCodeFormat(std::string_view bytes);

// The format's name as users give it: "sportscode" or "boris", and back (ignoring letter case).
const char* CodeFormatName(TCodeFormat format);
std::optional<TCodeFormat> CodeFormatNamed(std::string_view name);

// Reads bytes in format, or in the format recognised from them when none is given. Throws
// std::runtime_error for a text in neither format, and what the readers throw.
TCodeList ReadCodes(std::string_view bytes, std::optional<TCodeFormat> format = std::nullopt,
                    const TBorisOptions& borisOptions = {});

// The same for the file at path; a file that cannot be read throws std::runtime_error naming
// it.
TCodeList ReadCodesFile(const std::string& path, std::optional<TCodeFormat> format = std::nullopt,
                        const TBorisOptions& borisOptions = {});
