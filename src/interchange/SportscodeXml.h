#pragma once
// Sportscode's XML edit list, the form in which analysts most often move codings between
// tools: a root "file" whose "ALL_INSTANCES" holds one "instance" per coded stretch.

#include "CodeInstance.h"
#include "XmlEncoding.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads an edit list. Accepts what the tools that write these files write: a bare "&" (read
// as "&"), no XML declaration or one naming another encoding, and an instance's children in
// any order. "ROWS", "SESSION_INFO" and other elements are ignored. Texts lose the white space
// around them. An instance that cannot be used is skipped and reported with its ID. Throws
// std::runtime_error for a text that is not an edit list.
TCodeList ReadSportscodeXml(std::string_view bytes);
// The same for bytes of the caller's own, parsed where they are, so that a large list is not
// copied. The parse changes them: a text that is not readable XML is placed (line and column)
// in what reread gives back, the same bytes read again.
TCodeList ReadSportscodeXml(xml::TTextBuffer bytes,
                            const std::function<xml::TTextBuffer()>& reread);

// Writes instances as an edit list: UTF-8 with a declaration, IDs counting from 1 in the given
// order (the instances' own ids are not written), and a "ROWS" element with one row per code in
// order of first use, coloured from a fixed palette. Characters XML cannot hold are left out.
std::string WriteSportscodeXml(const std::vector<TCodeInstance>& instances);
// The same, handed to flush in pieces of about piece bytes, so that a large list is never held
// as one text.
void WriteSportscodeXml(const std::vector<TCodeInstance>& instances, std::size_t piece,
                        const std::function<void(std::string_view)>& flush);
