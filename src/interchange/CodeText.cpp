#include "CodeText.h"

#include "XmlError.h"

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// UTF-16 with or without a mark: its NUL bytes would pass as valid UTF-8.
bool IsMarked(std::string_view bytes) {
    return StartsWith(bytes, "\xEF\xBB\xBF") ||
           StartsWith(bytes, std::string_view("\xFF\xFE", 2)) ||
           StartsWith(bytes, std::string_view("\xFE\xFF", 2)) ||
           StartsWith(bytes, std::string_view("<\0?\0", 4)) ||
           StartsWith(bytes, std::string_view("\0<\0?", 4));
}

} // namespace

xml::TTextBuffer DecodeCodeText(xml::TTextBuffer bytes) {
    if (!IsMarked(bytes.View()) && xml::IsValidUtf8(bytes.View())) {
        return bytes;
    }
    return DecodeCodeText(bytes.View());
}

xml::TTextBuffer DecodeCodeText(std::string_view bytes) {
    const bool marked = IsMarked(bytes);
    if (!marked && xml::IsValidUtf8(bytes)) {
        return xml::TTextBuffer::Copy(bytes);
    }
    try {
        return xml::DecodeToUtf8(xml::TTextBuffer::Copy(bytes));
    } catch (const xml::EXmlParseError&) {
        if (marked) {
            throw;
        }
    }
    // A declaration naming an encoding that cannot be read: without it the bytes are read
    // as Windows-1252.
    const std::size_t declarationEnd = bytes.find("?>");
    std::string rest(declarationEnd == std::string_view::npos ? bytes
                                                              : bytes.substr(declarationEnd + 2));
    return xml::DecodeToUtf8(xml::TTextBuffer::Copy(rest));
}
