/*
 * Turns note text into a QTextDocument. An RTF note goes through a small reader that keeps bold,
 * italic, underline, size, colour and some symbols; any other note is read as UTF-8 plain text.
 * The reader walks the bytes once: each brace group saves the character state on a stack and
 * restores it when the group closes, control words change that state, and text is inserted through
 * one cursor with the format the state gives. Groups that show nothing set skip, and the colour
 * table is collected while its group is open.
 */
#include "RtfReader.h"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <string>
#include <vector>

namespace {

// The formatting and reading state of one group; the whole struct is copied at '{' and restored at
// '}'.
struct TState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0: the document's default size
    int colour = 0;     // index into the colour table; 0 is the default colour
    bool skip = false;  // inside a destination that shows nothing
    int unicodeSkip = 1;
};

// A one-shot reader: m_pos only moves forward, so Read runs once per instance. The text must hold
// a '{', which IsRtf ensures for LoadNote.
class TRtfReader {
public:
    // The text starts at its opening brace.
    TRtfReader(QTextDocument& document, std::string_view text)
        : m_cursor(&document), m_text(text.substr(text.find('{'))) {}

    void Read() {
        TState state;
        std::vector<TState> stack;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '{') {
                ++m_pos;
                stack.push_back(state);
                m_groupStart = true;
            } else if (c == '}') {
                ++m_pos;
                // An unmatched closing brace leaves the current state as it is.
                if (!stack.empty()) {
                    state = stack.back();
                    stack.pop_back();
                }
                // The colour table ends when the group it was found in closes. Example: for
                // {\rtf1{\colortbl...} the word is read at depth 2, and closing its group leaves 1
                // on the stack, so the table ends; a nested group inside it pops back only to 2
                // and keeps it open.
                m_inColourTable =
                    m_inColourTable && !stack.empty() && m_colourDepth <= stack.size();
            } else if (c == '\\') {
                ControlWord(state, stack.size());
            } else if (c == '\r' || c == '\n') {
                ++m_pos;
            } else {
                ++m_pos;
                m_groupStart = false;
                // Inside the colour table, each semicolon closes an entry. An entry with no red,
                // green or blue word, such as the usual empty first entry, is stored invalid, so
                // Append falls back to the default colour for it.
                if (m_inColourTable && c == ';') {
                    m_colours.push_back(m_hasColour ? m_colour : QColor());
                    m_hasColour = false;
                    // Components not named in the next entry stay 0.
                    m_colour = QColor(0, 0, 0);
                } else if (!state.skip) {
                    // Each byte is taken as a Latin-1 character, so bytes above 127 map one to one
                    // onto Latin-1 code points.
                    Append(state, QString(QChar::fromLatin1(c)));
                }
            }
        }
    }

private:
    void ControlWord(TState& state, std::size_t depth) {
        ++m_pos; // the backslash
        if (m_pos >= m_text.size()) {
            return;
        }
        const char c = m_text[m_pos];
        // A backslash followed by a non-letter is a control symbol: one character, no parameter,
        // and it ends any group start.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            m_groupStart = false;
            switch (c) {
            case '\\':
            case '{':
            case '}':
                if (!state.skip) {
                    Append(state, QString(QChar::fromLatin1(c)));
                }
                break;
            case '~':
                if (!state.skip) {
                    Append(state, QString(QChar(0x00A0)));
                }
                break;
            case '_':
                if (!state.skip) {
                    Append(state, QString(QChar(0x2011)));
                }
                break;
            case '\'':
                Hex(state);
                break;
            case '*':
                state.skip = true; // an optional destination this reader does not know
                break;
            // A backslash before a line break is read as a paragraph break.
            case '\r':
            case '\n':
                if (!state.skip) {
                    m_cursor.insertBlock();
                }
                break;
            default:
                break;
            }
            return;
        }
        std::string word;
        while (m_pos < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[m_pos]))) {
            word += m_text[m_pos++];
        }
        bool hasParameter = false;
        int parameter = 0;
        bool negative = false;
        if (m_pos < m_text.size() && m_text[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
            hasParameter = true;
            // The parameter stops growing at 1 << 20, so a long run of digits cannot overflow int.
            parameter = std::min(parameter * 10 + (m_text[m_pos++] - '0'), 1 << 20);
        }
        if (negative) {
            parameter = -parameter;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == ' ') {
            ++m_pos; // the delimiter belongs to the word
        }
        // Only the first control word after a '{' sees groupStart, so colortbl, fonttbl and the
        // other destinations are recognised only there.
        const bool groupStart = std::exchange(m_groupStart, false);
        Apply(state, word, hasParameter, parameter, groupStart, depth);
    }

    void Apply(TState& state, const std::string& word, bool hasParameter, int parameter,
               bool groupStart, std::size_t depth) {
        // A flag word with no parameter, or a non-zero one, turns on: \b turns bold on, \b0 turns
        // it off.
        const bool on = !hasParameter || parameter != 0;
        if (word == "par" || word == "sect" || word == "page") {
            if (!state.skip) {
                m_cursor.insertBlock();
            }
        } else if (word == "line") {
            if (!state.skip) {
                Append(state, QString(QChar::LineSeparator));
            }
        } else if (word == "tab") {
            if (!state.skip) {
                Append(state, QStringLiteral("\t"));
            }
        } else if (word == "b") {
            state.bold = on;
        } else if (word == "i") {
            state.italic = on;
        } else if (word == "ul") {
            state.underline = on;
        } else if (word == "ulnone") {
            state.underline = false;
        } else if (word == "fs") {
            // The size is in half points, capped at 400 (200 pt); \fs alone goes back to the
            // default size.
            state.halfPoints = hasParameter ? std::clamp(parameter, 0, 400) : 0;
        } else if (word == "cf") {
            state.colour = hasParameter ? std::max(parameter, 0) : 0;
        } else if (word == "plain") {
            const TState kept = state;
            state = TState();
            state.skip = kept.skip;
            state.unicodeSkip = kept.unicodeSkip;
        } else if (word == "uc") {
            state.unicodeSkip = std::clamp(parameter, 0, 10);
        } else if (word == "u") {
            if (!state.skip) {
                const char16_t unit =
                    static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter);
                Append(state, QString(QChar(unit)));
            }
            // The fallback is skipped even inside a skipped group, so the position stays in step.
            SkipFallback(state.unicodeSkip);
        } else if (word == "colortbl" && groupStart) {
            // The table's entries are collected while its group is open; its own text is never
            // shown.
            m_inColourTable = true;
            m_colourDepth = depth;
            m_colours.clear();
            m_hasColour = false;
            state.skip = true;
        } else if (m_inColourTable && (word == "red" || word == "green" || word == "blue")) {
            // Each component is clamped to 0-255 and marks the entry as having a colour.
            const int value = std::clamp(parameter, 0, 255);
            m_hasColour = true;
            if (word == "red") {
                m_colour.setRed(value);
            } else if (word == "green") {
                m_colour.setGreen(value);
            } else {
                m_colour.setBlue(value);
            }
        } else if (groupStart &&
                   (word == "fonttbl" || word == "stylesheet" || word == "info" || word == "pict" ||
                    word == "object" || word == "header" || word == "footer" || word == "headerl" ||
                    word == "headerr" || word == "footerl" || word == "footerr" ||
                    word == "footnote" || word == "listtable" || word == "listoverridetable" ||
                    word == "rsidtbl" || word == "generator" || word == "xmlnstbl" ||
                    word == "themedata" || word == "colorschememapping" || word == "latentstyles" ||
                    word == "datastore" || word == "fldinst")) {
            // These destinations and their nested groups show nothing; skip is restored when their
            // group closes.
            state.skip = true;
        } else if (word == "emdash" || word == "endash" || word == "bullet" || word == "lquote" ||
                   word == "rquote" || word == "ldblquote" || word == "rdblquote") {
            if (!state.skip) {
                static const std::pair<const char*, char16_t> kSymbols[] = {
                    {"emdash", 0x2014},   {"endash", 0x2013}, {"bullet", 0x2022},
                    {"lquote", 0x2018},   {"rquote", 0x2019}, {"ldblquote", 0x201C},
                    {"rdblquote", 0x201D}};
                for (const auto& [name, code] : kSymbols) {
                    if (word == name) {
                        Append(state, QString(QChar(code)));
                    }
                }
            }
        }
    }

    // The characters that stand in for a \u character where Unicode is not read.
    void SkipFallback(int count) {
        // Each plain byte, each \'hh escape, and each control word with its parameter and
        // delimiter counts as one fallback character. A brace ends the fallback early and is left
        // for Read.
        while (count > 0 && m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '{' || c == '}') {
                return;
            }
            if (c == '\\') {
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\'') {
                    m_pos = std::min(m_pos + 4, m_text.size());
                } else {
                    ++m_pos;
                    while (m_pos < m_text.size() &&
                           std::isalnum(static_cast<unsigned char>(m_text[m_pos]))) {
                        ++m_pos;
                    }
                    if (m_pos < m_text.size() && m_text[m_pos] == ' ') {
                        ++m_pos;
                    }
                }
            } else {
                ++m_pos;
            }
            --count;
        }
    }

    void Hex(TState& state) {
        // With fewer than two bytes left, reading stops at the end of the text.
        if (m_pos + 2 > m_text.size()) {
            m_pos = m_text.size();
            return;
        }
        bool ok = false;
        // The two bytes are read as hex; invalid digits are consumed and dropped.
        const int code = QByteArray(m_text.data() + m_pos, 2).toInt(&ok, 16);
        m_pos += 2;
        if (!ok || state.skip) {
            return;
        }
        const char byte = static_cast<char>(code);
        // The byte is decoded as Windows-1252; if the decoder yields nothing, the code is used as
        // a Unicode code point.
        QStringDecoder decoder("Windows-1252");
        const QString character = decoder.decode(QByteArrayView(&byte, 1));
        Append(state, character.isEmpty() ? QString(QChar(code)) : character);
    }

    void Append(const TState& state, const QString& text) {
        QTextCharFormat format;
        format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(state.italic);
        format.setFontUnderline(state.underline);
        // \fs24 gives 12 pt; with no size set, the document's default applies.
        if (state.halfPoints > 0) {
            format.setFontPointSize(state.halfPoints / 2.0);
        }
        const auto colour = static_cast<std::size_t>(state.colour);
        // The colour applies only when the index names a valid entry in the table read so far; 0
        // and unknown indices keep the default colour.
        if (state.colour > 0 && colour < m_colours.size() && m_colours[colour].isValid()) {
            format.setForeground(m_colours[colour]);
        }
        m_cursor.insertText(text, format);
    }

    QTextCursor m_cursor;
    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_groupStart = false;
    bool m_inColourTable = false;
    std::size_t m_colourDepth = 0;
    std::vector<QColor> m_colours;
    QColor m_colour{0, 0, 0};
    bool m_hasColour = false;
};

} // namespace

bool IsRtf(std::string_view text) {
    // Leading whitespace is allowed before the {\rtf signature.
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && text.substr(start, 5) == "{\\rtf";
}

void LoadNote(QTextDocument& document, std::string_view note) {
    document.clear();
    if (!IsRtf(note)) {
        // A note that is not RTF is taken as UTF-8 plain text.
        document.setPlainText(QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size())));
        return;
    }
    TRtfReader(document, note).Read();
}

QString NotePlainText(std::string_view note) {
    if (!IsRtf(note)) {
        return QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size()));
    }
    QTextDocument document;
    LoadNote(document, note);
    QString text = document.toPlainText();
    while (text.endsWith(u'\n')) {
        text.chop(1); // the paragraph mark that ends the rich text
    }
    return text;
}
