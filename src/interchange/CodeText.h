#pragma once
// The bytes of a code file as UTF-8 text. Tools that write code files name encodings loosely
// (a declaration saying UTF-16 over UTF-8 bytes, Latin-1 text without any), so the bytes
// decide where the declaration cannot be right.

#include "XmlEncoding.h"

#include <string_view>

// A byte-order mark decides first (UTF-8, UTF-16); then valid UTF-8 is taken as UTF-8 whatever
// a declaration says; other bytes follow a declared Latin-1 or Windows-1252 and are read as
// Windows-1252 otherwise.
xml::TTextBuffer DecodeCodeText(std::string_view bytes);
// The same for bytes of the caller's own: UTF-8, as nearly every file is, comes back as it is,
// without a copy.
xml::TTextBuffer DecodeCodeText(xml::TTextBuffer bytes);
