#include "CodeInstance.h"

#include "XmlEncoding.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The length in UTF-16 code units of valid UTF-8 text: one for each character, two for one
// beyond U+FFFF.
std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            length += byte >= 0xF0 ? 2 : 1;
        }
    }
    return length;
}

// Whether name and text are equal ignoring letter case. ASCII, as nearly all names are, is
// compared without building QStrings.
bool SameIgnoringCase(std::string_view name, std::string_view text) {
    if (IsAscii(name) && IsAscii(text)) {
        return name.size() == text.size() &&
               std::equal(name.begin(), name.end(), text.begin(),
                          [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    }
    // QString's comparison folds code unit by code unit: texts of other lengths differ, and
    // a large import asks about many of them.
    if (xml::IsValidUtf8(name) && xml::IsValidUtf8(text) &&
        Utf16Length(name) != Utf16Length(text)) {
        return false;
    }
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
               .compare(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                        Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<std::string> WhyUnusable(const TCodeInstance& instance,
                                       const std::optional<std::string>& timeFault) {
    if (Trimmed(instance.code).empty()) {
        return "it has no code";
    }
    if (timeFault) {
        return timeFault;
    }
    if (!std::isfinite(instance.start) || !std::isfinite(instance.end)) {
        return "its time is not a number";
    }
    if (!(instance.end > instance.start)) {
        return "it ends at " + FormatSeconds(instance.end) + " s, not after its start at " +
               FormatSeconds(instance.start) + " s";
    }
    return std::nullopt;
}

double ReadInstanceTime(std::string_view text, std::string_view what,
                        std::optional<std::string>& fault) {
    text = Trimmed(text);
    if (const std::optional<double> seconds = ParseSeconds(text)) {
        return *seconds;
    }
    if (!fault) {
        fault = text.empty() ? "it has no " + std::string(what) + " time"
                             : "its " + std::string(what) + " time \"" + std::string(text) +
                                   "\" is not a number";
    }
    return std::nan("");
}

std::string FormatSeconds(double seconds) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, result.ptr);
}

std::optional<double> ParseSeconds(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // from_chars takes "inf" and "nan" too; a time is written in digits.
    if (text.empty() || text.find_first_not_of("0123456789.-eE+") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string_view Trimmed(std::string_view text) {
    // By hand: find_first_not_of searches the set once for every character.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isSpace(text[first])) {
        ++first;
    }
    while (last > first && isSpace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

int MatchName(std::string_view text, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            return static_cast<int>(i);
        }
    }
    int found = -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameIgnoringCase(names[i], text)) {
            if (found >= 0) {
                return -1;
            }
            found = static_cast<int>(i);
        }
    }
    return found;
}

std::optional<TTeamLabel> FindTeamLabel(const std::vector<TCodeLabel>& labels,
                                        std::string_view teamGroup,
                                        const std::vector<std::string>& teams) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // MatchName with one name, without a list made for every instance of a large file.
        const std::string_view group = labels[i].group;
        if (group != teamGroup && !SameIgnoringCase(teamGroup, group)) {
            continue;
        }
        if (const int team = MatchName(labels[i].text, teams); team >= 0) {
            return TTeamLabel{i, team};
        }
    }
    return std::nullopt;
}
