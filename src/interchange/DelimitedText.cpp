#include "DelimitedText.h"

bool TDelimitedTextReader::Next(std::vector<std::string>& fields) {
    fields.clear();
    if (m_pos >= m_text.size()) {
        return false;
    }
    std::string field;
    bool quoted = false;
    bool fieldStart = true; // a quote opens quoting only as a field's first character
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos++];
        const bool first = fieldStart;
        fieldStart = false;
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                field += '"';
                ++m_pos;
            } else {
                quoted = false;
            }
        } else if (c == '"' && first) {
            quoted = true;
        } else if (c == m_separator) {
            fields.push_back(std::move(field));
            field.clear();
            fieldStart = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') {
                ++m_pos;
            }
            break;
        } else {
            field += c;
        }
    }
    fields.push_back(std::move(field));
    return true;
}
