/*
 * Chooses the reader a code file needs and runs it. RecogniseCodeFormat decodes only the head of
 * the bytes and looks first for an XML root element: text that begins like XML is Sportscode only
 * when that element is "file", and other text is BORIS when its first line names the two columns
 * ReadBorisTable requires. ReadCodes and ReadCodesFile recognise the format when none is given.
 * ReadCodesFile reads the file into one buffer, lets a Sportscode parse work inside it, and adds
 * the path to errors.
 */
#include "CodeFormat.h"

#include "CodeText.h"
#include "DelimitedText.h"
#include "SportscodeXml.h"
#include "XmlError.h"

#include <QFile>

#include <stdexcept>

namespace {

// The name of the first element of an XML text, or nothing if the text does not begin like
// XML: a declaration, comments and a document type may come first.
std::optional<std::string_view> RootElementName(std::string_view text) {
    std::size_t pos = 0;
    while (true) {
        pos = text.find_first_not_of(" \t\r\n", pos);
        if (pos == std::string_view::npos || text[pos] != '<') {
            return std::nullopt;
        }
        const std::string_view rest = text.substr(pos);
        if (rest.starts_with("<?") || rest.starts_with("<!")) {
            const std::string_view close = rest.starts_with("<!--") ? "-->" : ">";
            const std::size_t found = text.find(close, pos);
            if (found == std::string_view::npos) {
                return std::nullopt;
            }
            pos = found + close.size();
            continue;
        }
        // The name ends at whitespace, '/' or '>'; if the head ends before any of these, the name
        // runs to the end of the head.
        const std::size_t end = rest.find_first_of(" \t\r\n/>", 1);
        return rest.substr(1, end == std::string_view::npos ? rest.size() - 1 : end - 1);
    }
}

bool IsBorisHeader(std::string_view text) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    TDelimitedTextReader reader(line, line.find('\t') != std::string_view::npos ? '\t' : ',');
    std::vector<std::string> fields;
    // Only the first line is read, with the same separator rule ReadBorisTable uses, so
    // recognition asks for the same two columns that reading will require.
    reader.Next(fields);
    std::vector<std::string> names;
    for (const std::string& field : fields) {
        names.emplace_back(Trimmed(field));
    }
    return MatchName("Behavior", names) >= 0 && MatchName("Start (s)", names) >= 0;
}

} // namespace

std::optional<TCodeFormat> RecogniseCodeFormat(std::string_view bytes) {
    // The head tells, and a large file is not decoded twice.
    constexpr std::size_t kHead = 64 * 1024;
    xml::TTextBuffer text;
    try {
        text = DecodeCodeText(bytes.substr(0, kHead));
    } catch (const xml::EXmlParseError&) {
        // A head that cannot be decoded means no format, not an error.
        return std::nullopt;
    }
    if (const std::optional<std::string_view> root = RootElementName(text.View())) {
        // Text that begins like XML is never tried as a table.
        return *root == "file" ? std::optional(TCodeFormat::Sportscode) : std::nullopt;
    }
    return IsBorisHeader(text.View()) ? std::optional(TCodeFormat::Boris) : std::nullopt;
}

const char* CodeFormatName(TCodeFormat format) {
    // Any value other than Sportscode is named "boris".
    return format == TCodeFormat::Sportscode ? "sportscode" : "boris";
}

std::optional<TCodeFormat> CodeFormatNamed(std::string_view name) {
    for (TCodeFormat format : {TCodeFormat::Sportscode, TCodeFormat::Boris}) {
        // Example: "BORIS" and "Boris" both give TCodeFormat::Boris.
        if (MatchName(name, {CodeFormatName(format)}) == 0) {
            return format;
        }
    }
    return std::nullopt;
}

TCodeList ReadCodes(std::string_view bytes, std::optional<TCodeFormat> format,
                    const TBorisOptions& borisOptions) {
    if (!format) {
        format = RecogniseCodeFormat(bytes);
    }
    if (!format) {
        throw std::runtime_error("The file is neither a Sportscode XML edit list nor a BORIS "
                                 "aggregated events table.");
    }
    return *format == TCodeFormat::Sportscode ? ReadSportscodeXml(bytes)
                                              : ReadBorisTable(bytes, borisOptions);
}

namespace {

// The bytes of the file, read straight into a buffer that a parse may work in.
xml::TTextBuffer ReadFileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    auto fail = [&] {
        return std::runtime_error("Cannot read \"" + path +
                                  "\": " + file.errorString().toStdString() + ".");
    };
    if (!file.open(QIODevice::ReadOnly)) {
        throw fail();
    }
    // A sequential device such as a pipe has no size to read up to, so it is read whole and
    // copied.
    if (file.isSequential()) {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            throw fail();
        }
        return xml::TTextBuffer::Copy(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    // A file that grows while it is read is cut at the size it had when it was opened.
    xml::TTextBuffer bytes = xml::TTextBuffer::Uninitialised(static_cast<std::size_t>(file.size()));
    std::size_t done = 0;
    while (done < bytes.Size()) {
        const qint64 read =
            file.read(bytes.Data() + done, static_cast<qint64>(bytes.Size() - done));
        if (read < 0) {
            throw fail();
        }
        if (read == 0) {
            // The file became shorter while it was read: what there was.
            return xml::TTextBuffer::Copy(bytes.View().substr(0, done));
        }
        done += static_cast<std::size_t>(read);
    }
    return bytes;
}

} // namespace

TCodeList ReadCodesFile(const std::string& path, std::optional<TCodeFormat> format,
                        const TBorisOptions& borisOptions) {
    // Called outside the try block, so its errors, which already name the path, are not prefixed a
    // second time.
    xml::TTextBuffer bytes = ReadFileBytes(path);
    try {
        if (!format) {
            format = RecogniseCodeFormat(bytes.View());
        }
        // An edit list, the larger kind, is parsed where it was read.
        if (format == TCodeFormat::Sportscode) {
            // The buffer is moved into the parser together with a function that reads the file
            // again.
            return ReadSportscodeXml(std::move(bytes), [&path] { return ReadFileBytes(path); });
        }
        return ReadCodes(bytes.View(), format, borisOptions);
    } catch (const EBorisObservation&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("Cannot import \"" + path + "\": " + e.what());
    }
}
