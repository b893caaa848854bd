#include "SportscodeXml.h"

#include "CodeText.h"
#include "XmlError.h"
#include "XmlReader.h"
#include "XmlWriter.h"

#include <pugixml.hpp>

#include <array>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

namespace {

[[noreturn]] void NotAnEditList(const std::string& why) {
    throw std::runtime_error("The file is not a Sportscode XML edit list: " + why + ".");
}

std::string_view TextOf(pugi::xml_node element) {
    return Trimmed(element.child_value());
}

// Colours of the rows, 16 bits a channel, chosen to tell neighbouring rows apart.
constexpr std::array<std::array<int, 3>, 12> kRowColours = {{
    {65535, 0, 0},
    {0, 32896, 65535},
    {0, 45232, 0},
    {65535, 42405, 0},
    {32896, 0, 65535},
    {0, 52428, 52428},
    {65535, 0, 42405},
    {32896, 32896, 0},
    {39321, 26214, 13107},
    {0, 0, 39321},
    {52428, 0, 0},
    {26214, 26214, 26214},
}};

// The length of what XML 1.0 cannot hold at pos: a control character other than TAB, LF and
// CR, or U+FFFE or U+FFFF; 0 for anything else.
std::size_t ForbiddenAt(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        return 1;
    }
    const std::string_view three = text.substr(pos, 3);
    return three == "\xEF\xBF\xBE" || three == "\xEF\xBF\xBF" ? 3 : 0;
}

// Escaped, and without what XML cannot hold.
void AppendText(std::string& out, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && ForbiddenAt(text, pos) == 0) {
        ++pos;
    }
    if (pos == text.size()) {
        xml::AppendEscaped(out, text, xml::TEscapeContext::Text);
        return;
    }
    std::string clean(text.substr(0, pos));
    while (pos < text.size()) {
        if (const std::size_t skip = ForbiddenAt(text, pos)) {
            pos += skip;
        } else {
            clean += text[pos++];
        }
    }
    xml::AppendEscaped(out, clean, xml::TEscapeContext::Text);
}

void AppendElement(std::string& out, std::string_view indent, std::string_view name,
                   std::string_view text) {
    out.append(indent).append("<").append(name).append(">");
    AppendText(out, text);
    out.append("</").append(name).append(">\n");
}

} // namespace

TCodeList ReadSportscodeXml(std::string_view bytes) {
    return ReadSportscodeXml(xml::TTextBuffer::Copy(bytes),
                             [bytes] { return xml::TTextBuffer::Copy(bytes); });
}

TCodeList ReadSportscodeXml(xml::TTextBuffer bytes,
                            const std::function<xml::TTextBuffer()>& reread) {
    xml::TTextBuffer text;
    try {
        text = DecodeCodeText(std::move(bytes));
    } catch (const xml::EXmlParseError& e) {
        NotAnEditList(std::string("its text cannot be read (") + e.what() + ")");
    }
    // pugixml leaves a "&" that starts no reference as it stands, as these files need. Nearly
    // every element holds one text, kept as the element's value rather than a node of its own.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(
        text.Data(), text.Size(), pugi::parse_default | pugi::parse_embed_pcdata,
        pugi::encoding_utf8);
    if (!parsed) {
        const auto [line, column] =
            xml::LineAndColumn(DecodeCodeText(reread()).View(), parsed.offset);
        NotAnEditList(std::string("it is not readable XML (") + parsed.description() + " at line " +
                      std::to_string(line) + ", column " + std::to_string(column) + ")");
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "file") {
        NotAnEditList("its root element is \"" + std::string(root.name()) + "\", not \"file\"");
    }
    const pugi::xml_node all = root.child("ALL_INSTANCES");
    if (!all) {
        NotAnEditList("it has no ALL_INSTANCES element");
    }
    TCodeList list;
    // Room for all at once: a large list is not moved as it grows, nor kept twice meanwhile.
    const auto instances = all.children("instance");
    list.instances.reserve(
        static_cast<std::size_t>(std::distance(instances.begin(), instances.end())));
    // An instance's labels, gathered before they are kept in a list of their exact size.
    std::vector<TCodeLabel> labels;
    int position = 0;
    for (pugi::xml_node element : instances) {
        ++position;
        TCodeInstance instance;
        labels.clear();
        pugi::xml_node start;
        pugi::xml_node end;
        bool idSeen = false;
        bool codeSeen = false;
        bool noteSeen = false;
        // Children in any order; of a child that should stand once, the first counts.
        for (pugi::xml_node child : element.children()) {
            // Names compared where they stand, without measuring each first.
            const char* name = child.name();
            if (xml::NameIs(name, "ID") && !idSeen) {
                instance.id = TextOf(child);
                idSeen = true;
            } else if (xml::NameIs(name, "code") && !codeSeen) {
                instance.code = TextOf(child);
                codeSeen = true;
            } else if (xml::NameIs(name, "start") && !start) {
                start = child;
            } else if (xml::NameIs(name, "end") && !end) {
                end = child;
            } else if (xml::NameIs(name, "free_text") && !noteSeen) {
                instance.note = TextOf(child);
                noteSeen = true;
            } else if (xml::NameIs(name, "label")) {
                TCodeLabel label{std::string(TextOf(child.child("group"))),
                                 std::string(TextOf(child.child("text")))};
                if (!label.text.empty()) {
                    labels.push_back(std::move(label));
                }
            }
        }
        instance.labels.assign(std::make_move_iterator(labels.begin()),
                               std::make_move_iterator(labels.end()));
        if (instance.id.empty()) {
            instance.id = "#" + std::to_string(position);
        }
        std::optional<std::string> timeFault;
        instance.start = ReadInstanceTime(TextOf(start), "start", timeFault);
        instance.end = ReadInstanceTime(TextOf(end), "end", timeFault);
        std::optional<std::string> reason = WhyUnusable(instance, timeFault);
        if (reason) {
            list.skipped.push_back({instance.id, std::move(*reason)});
        } else {
            list.instances.push_back(std::move(instance));
        }
    }
    return list;
}

void WriteSportscodeXml(const std::vector<TCodeInstance>& instances, std::size_t piece,
                        const std::function<void(std::string_view)>& flush) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<file>\n  <ALL_INSTANCES>\n";
    // Room for a piece and the instance that ends it, so that the text is not copied as it
    // grows.
    out.reserve(piece + 64 * 1024);
    auto flushPiece = [&] {
        if (out.size() >= piece) {
            flush(out);
            out.clear();
        }
    };
    std::vector<std::string_view> codes; // in order of first use
    std::unordered_set<std::string_view> known;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const TCodeInstance& instance = instances[i];
        out += "    <instance>\n";
        AppendElement(out, "      ", "ID", std::to_string(i + 1));
        AppendElement(out, "      ", "start", FormatSeconds(instance.start));
        AppendElement(out, "      ", "end", FormatSeconds(instance.end));
        AppendElement(out, "      ", "code", instance.code);
        for (const TCodeLabel& label : instance.labels) {
            out += "      <label>\n";
            if (!label.group.empty()) {
                AppendElement(out, "        ", "group", label.group);
            }
            AppendElement(out, "        ", "text", label.text);
            out += "      </label>\n";
        }
        if (!instance.note.empty()) {
            AppendElement(out, "      ", "free_text", instance.note);
        }
        out += "    </instance>\n";
        if (known.insert(instance.code).second) {
            codes.push_back(instance.code);
        }
        flushPiece();
    }
    out += "  </ALL_INSTANCES>\n  <ROWS>\n";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::array<int, 3>& colour = kRowColours[i % kRowColours.size()];
        out += "    <row>\n";
        AppendElement(out, "      ", "code", codes[i]);
        AppendElement(out, "      ", "R", std::to_string(colour[0]));
        AppendElement(out, "      ", "G", std::to_string(colour[1]));
        AppendElement(out, "      ", "B", std::to_string(colour[2]));
        out += "    </row>\n";
        flushPiece();
    }
    out += "  </ROWS>\n</file>\n";
    flush(out);
}

std::string WriteSportscodeXml(const std::vector<TCodeInstance>& instances) {
    // Room for the markup and the texts, so that a large list is not copied as it grows.
    std::size_t size = 128;
    for (const TCodeInstance& instance : instances) {
        size += 240 + 2 * instance.code.size() + instance.note.size();
        for (const TCodeLabel& label : instance.labels) {
            size += 80 + label.group.size() + label.text.size();
        }
    }
    std::string text;
    text.reserve(size);
    WriteSportscodeXml(instances, size, [&text](std::string_view piece) { text.append(piece); });
    return text;
}
