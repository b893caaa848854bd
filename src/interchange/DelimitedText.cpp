#include "DelimitedText.h"

bool TDelimitedTextReader::Next(std::vector<std::string>& fields) {
    if (m_pos >= m_text.size()) {
        fields.clear();
        return false;
    }
    // The strings of the last record are reused: a large table is read without an allocation
    // for each field.
    std::size_t count = 0;
    auto startField = [&]() -> std::string& {
        if (count == fields.size()) {
            fields.emplace_back();
        }
        std::string& field = fields[count++];
        field.clear();
        return field;
    };
    std::string* field = &startField();
    bool quoted = false;
    bool fieldStart = true; // a quote opens quoting only as a field's first character
    while (m_pos < m_text.size()) {
        if (quoted) {
            const std::size_t quote = m_text.find('"', m_pos);
            if (quote == std::string_view::npos) {
                field->append(m_text.substr(m_pos));
                m_pos = m_text.size();
                break;
            }
            field->append(m_text.substr(m_pos, quote - m_pos));
            m_pos = quote + 1;
            if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                field->push_back('"');
                ++m_pos;
            } else {
                quoted = false;
            }
            continue;
        }
        const char c = m_text[m_pos];
        const bool first = fieldStart;
        fieldStart = false;
        if (c == '"' && first) {
            quoted = true;
            ++m_pos;
        } else if (c == m_separator) {
            field = &startField();
            fieldStart = true;
            ++m_pos;
        } else if (c == '\n' || c == '\r') {
            ++m_pos;
            if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') {
                ++m_pos;
            }
            break;
        } else {
            // A run of plain text, or a quote inside an unquoted field, taken as it stands.
            std::size_t end = m_pos + 1;
            while (end < m_text.size() && m_text[end] != m_separator && m_text[end] != '"' &&
                   m_text[end] != '\n' && m_text[end] != '\r') {
                ++end;
            }
            field->append(m_text.substr(m_pos, end - m_pos));
            m_pos = end;
        }
    }
    fields.resize(count);
    return true;
}
