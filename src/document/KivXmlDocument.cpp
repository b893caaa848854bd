/*
 * Keeps an XML document as a pugixml tree with element objects bound to its nodes, and indexes
 * every element by its "Id" attribute. The document allocates element objects and their copied
 * texts from its own storage and destroys them itself. Trees that were replaced or parsed for
 * subtrees are kept, so nodes and texts that elements point into stay valid. Numeric identifiers
 * go to a dense vector or a sparse map, and others go to a case-folded text map. An identifier
 * whose element is not made yet is registered as a mark, which is its holder's pointer with the
 * lowest bit set. Collections take nodes out by moving them under a separate "detached" element,
 * so they can be put back for undo.
 */
#include "KivXmlDocument.h"

#include "AtomicFile.h"
#include "KivDateTime.h"
#include "XmlEncoding.h"
#include "XmlError.h"
#include "XmlReader.h"
#include "XmlWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Identifiers are compared without regard to letter case.
std::string FoldCase(std::string_view id) {
    // Only ASCII A to Z are folded, so other letters in different cases stay distinct keys.
    std::string key(id);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return key;
}

xml::TTextBuffer ReadWholeFile(const std::string& path) {
    auto fail = [&] {
        return EKivXmlError("Cannot read " + Quoted(path) + ": " + std::strerror(errno) + ".");
    };
    std::error_code error;
    // A folder gets its own message instead of the errno text a failed open would give.
    if (std::filesystem::is_directory(path, error)) {
        throw EKivXmlError("Cannot read " + Quoted(path) + ": it is a folder.");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw fail();
    }
    in.seekg(0, std::ios::end);
    // The size is learned by seeking to the end; a negative position means the stream failed.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        throw fail();
    }
    in.seekg(0, std::ios::beg);
    xml::TTextBuffer bytes = xml::TTextBuffer::Uninitialised(static_cast<std::size_t>(size));
    in.read(bytes.Data(), size);
    // A short read is treated like a failed open and reports errno.
    if (in.gcount() != size) {
        throw fail();
    }
    return bytes;
}

// The identifier of a deferred member is registered as its holder with the lowest bit set:
// element objects are aligned, so that bit is free.
TKivXmlElement* MarkOf(TKivXmlElement* holder) {
    return reinterpret_cast<TKivXmlElement*>(reinterpret_cast<std::uintptr_t>(holder) | 1);
}

bool IsMark(const TKivXmlElement* entry) {
    return (reinterpret_cast<std::uintptr_t>(entry) & 1) != 0;
}

TKivXmlElement* HolderOf(const TKivXmlElement* mark) {
    return reinterpret_cast<TKivXmlElement*>(reinterpret_cast<std::uintptr_t>(mark) &
                                             ~std::uintptr_t(1));
}

std::string NotADateTime(const char* name, std::string_view id) {
    return "Attribute named " + Quoted(name) + " in element with id " + Quoted(id) +
           " is not a datetime.";
}

} // namespace

std::string TKivXmlElement::TextContent(pugi::xml_node node) {
    // Joins the element's own text and each text or CDATA child with single spaces: pieces "a" and
    // "b" give "a b".
    std::string text = xml::ElementText(node);
    bool first = text.empty();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (!first) {
                text.push_back(' ');
            }
            text.append(child.value());
            first = false;
        }
    }
    return text;
}

std::string_view TKivXmlElement::TextOf(pugi::xml_node node, std::string& scratch) {
    const char* text = xml::ElementText(node);
    // The element's own text counts as a piece; with one piece or none, a view of the node's text
    // is returned and nothing is copied.
    int pieces = *text ? 1 : 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (pieces++ == 0) {
                text = child.value();
            }
        }
    }
    if (pieces > 1) {
        // Several pieces are joined into scratch, so the view returned lives only as long as
        // scratch.
        scratch = TextContent(node);
        return scratch;
    }
    return text;
}

// ---- TKivXmlElement ----

TKivXmlElement::TKivXmlElement(TKivXmlElement* owner)
    : m_owner(owner), m_document(owner ? owner->GetDocument() : nullptr) {}

TKivXmlElement::~TKivXmlElement() = default;

void TKivXmlElement::Bind(pugi::xml_node node, const char* id) {
    // A loaded node's text is read by AssignNode, which follows.
    if (!node) {
        // A null node means a new element: a child is appended under the owner with a freshly
        // allocated Id, so the owner must already be bound.
        node = m_owner->Node().append_child(ElementName());
        node.append_attribute("Id").set_value(m_document->AllocateId().c_str());
    }
    m_node = node;
    // A given id spares reading the attribute again; an empty id is not registered.
    m_document->RegisterId(id ? id : xml::FindAttribute(node, "Id").value(), this);
}

void TKivXmlElement::AssignNode(pugi::xml_node node) {
    BindChildren(node, [](const TLoadedChild&) {});
}

void TKivXmlElement::LoadFromXml(std::string_view text) {
    xml::TParseResult parsed = xml::Parse(text);
    pugi::xml_node root = parsed.tree->document.document_element();
    // The parsed tree is handed to the document, so the nodes bound below outlive this call.
    m_document->KeepTree(std::move(parsed.tree));
    AssignNode(root);
    MarkModified();
}

std::string TKivXmlElement::GetXml() const {
    std::string out;
    // The flag passed is true only for an element without an owner, that is the document itself.
    xml::AppendNode(out, m_node, m_owner == nullptr);
    return out;
}

std::string TKivXmlElement::Id() const {
    return xml::FindAttribute(m_node, "Id").value();
}

std::string TKivXmlElement::GetAttribute(const char* name) const {
    return xml::FindAttribute(m_node, name).value();
}

void TKivXmlElement::SetAttribute(const char* name, std::string_view value) {
    // The old attribute is removed first, so a set attribute moves to the end of the list; an
    // empty value leaves it removed.
    m_node.remove_attribute(name);
    if (!value.empty()) {
        m_node.append_attribute(name).set_value(value.data(), value.size());
    }
    MarkModified();
}

double TKivXmlElement::GetDateTimeAttribute(const char* name) const {
    // An attribute that Parse rejects throws, naming the attribute and the element's id.
    if (std::optional<double> value =
            kivdatetime::Parse(xml::FindAttribute(m_node, name).value())) {
        return *value;
    }
    throw EKivXmlError(NotADateTime(name, Id()));
}

void TKivXmlElement::CheckDateTimesOnLoad(pugi::xml_node node,
                                          std::initializer_list<const char*> names) const {
    // Checked only during a strict load, which LoadFromFile turns on for its own duration.
    if (!m_document->ChecksDateTimesOnLoad()) {
        return;
    }
    constexpr std::size_t kMost = 4;
    const char* values[kMost] = {"", "", "", ""};
    // At most four names are compared; any further names are not checked.
    const std::size_t count = std::min(names.size(), kMost);
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* attribute = a.name();
        // When an attribute repeats, its last occurrence is the one checked.
        for (std::size_t i = 0; i < count; ++i) {
            if (xml::NameIs(attribute, names.begin()[i])) {
                values[i] = a.value();
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (kivdatetime::Parse(values[i])) {
            continue;
        }
        // pugixml places an element at its name; report the "<" before it.
        const std::ptrdiff_t offset = node.offset_debug();
        throw xml::EXmlParseError(NotADateTime(names.begin()[i], node.attribute("Id").value()),
                                  offset > 0 ? offset - 1 : offset);
    }
}

void TKivXmlElement::SetDateTimeAttribute(const char* name, double value) {
    // Always writes the fixed form dd-mm-yyyy hh:mm:ss, so milliseconds are not stored.
    SetAttribute(name, kivdatetime::Format(value));
}

void TKivXmlElement::SetText(std::string_view value) {
    // Copied first: value may be this element's own text, which the edits below can release.
    const std::string text(value);
    // The element's own first text node; CDATA sections do not count. A text inside a child
    // element belongs to the child and is never overwritten.
    xml::UnembedText(m_node);
    // Only the first plain text child is overwritten; other text children keep their values.
    pugi::xml_node target =
        m_node.find_child([](pugi::xml_node n) { return n.type() == pugi::node_pcdata; });
    if (!target) {
        target = m_node.append_child(pugi::node_pcdata);
    }
    target.set_value(text.c_str());
    // m_text points into the node's own value, which pugixml owns.
    m_text = target.value();
    MarkModified();
}

TKivXmlElement::TContent TKivXmlElement::SaveContent() {
    xml::UnembedText(m_node);
    TContent content;
    // Attributes are saved by name and value, and text children by node handle with their value;
    // CDATA and child elements are not saved.
    for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute()) {
        content.attributes.emplace_back(a.name(), a.value());
    }
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata) {
            content.texts.emplace_back(child, child.value());
        }
    }
    return content;
}

void TKivXmlElement::RestoreContent(const TContent& content) {
    // All attributes are removed and the saved ones re-added in their saved order.
    while (m_node.first_attribute()) {
        m_node.remove_attribute(m_node.first_attribute());
    }
    for (const auto& [name, value] : content.attributes) {
        m_node.append_attribute(name.c_str()).set_value(value.c_str());
    }
    xml::UnembedText(m_node);
    // Text pieces made since the content was saved go; the saved ones take their values back.
    for (pugi::xml_node child = m_node.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_pcdata &&
            std::none_of(content.texts.begin(), content.texts.end(),
                         [&](const auto& text) { return text.first == child; })) {
            m_node.remove_child(child);
        }
        child = next;
    }
    // Saved text nodes get their old values back even if they were changed in the meantime.
    for (const auto& [node, value] : content.texts) {
        pugi::xml_node(node).set_value(value.c_str());
    }
    // The joined text is copied into the document's storage, so m_text outlives the temporary
    // string.
    m_text = m_document->KeepText(TextContent(m_node));
    MarkModified();
}

void TKivXmlElement::MarkModified() {
    m_document->SetModified(true);
}

// ---- TKivXmlDocument ----

TKivXmlDocument::TKivXmlDocument(const char* rootName) : TKivXmlElement(nullptr) {
    // The base was built with no owner, so the document is set as its own document here.
    m_document = this;
    m_tree = std::make_unique<xml::TXmlTree>();
    m_tree->document.append_child(rootName);
    TKivXmlElement::AssignNode(m_tree->document.document_element());
}

TKivXmlDocument::~TKivXmlDocument() {
    // Elements are built in m_storage rather than by new, so only their destructors are run here;
    // the memory goes with the storage.
    for (TKivXmlElement* element : m_elements) {
        element->~TKivXmlElement();
    }
}

void TKivXmlDocument::LoadFromXml(std::string_view text) {
    // Copied into a buffer of its own because the parser works on its text in place.
    LoadText(xml::TTextBuffer::Copy(text));
}

void TKivXmlDocument::LoadText(xml::TTextBuffer text) {
    xml::TParseResult parsed = xml::Parse(std::move(text));
    pugi::xml_node root = parsed.tree->document.document_element();
    // The root name is checked before anything is replaced, so a file with the wrong root leaves
    // the current content as it was.
    if (std::string_view(root.name()) != ElementName()) {
        throw EKivXmlError("The root element is " + Quoted(root.name()) + ", not " +
                           Quoted(ElementName()) + ".");
    }
    // The old tree is kept rather than freed: elements made from it may still point into its nodes
    // and texts.
    KeepTree(std::move(m_tree));
    m_tree = std::move(parsed.tree);
    // The detached holder belonged to the old tree, so it is made again on the next Detach.
    m_detached = {};
    // Identifiers of the previous content must not shadow those of the loaded one.
    m_denseIds.clear();
    m_sparseIds.clear();
    m_textIds.clear();
    // Nearly every element of a file has an identifier, and they run up to the highest: room
    // for all at once instead of growing by doubling, which touches twice the memory. An
    // element with an identifier takes at least a dozen bytes of text, which bounds it.
    const std::uint64_t expected =
        std::min<std::uint64_t>(parsed.maxId, m_tree->buffer.Size() / 12);
    m_elements.reserve(m_elements.size() + expected);
    m_denseIds.reserve(expected + 1);
    AssignNode(root);

    // Identifiers handed out later must not collide with those already in the file.
    pugi::xml_attribute nextId = root.attribute("NextId");
    std::uint64_t next = 0;
    // NextId is repaired only when the file has numeric ids and NextId is missing, not canonical,
    // or below the highest; with maxId 250 and NextId "100" it becomes "250".
    if (parsed.maxId > 0 &&
        (!xml::ParseCanonicalNumber(nextId.value(), next) || next < parsed.maxId)) {
        if (!nextId) {
            nextId = root.append_attribute("NextId");
        }
        nextId.set_value(std::to_string(parsed.maxId).c_str());
    }
    AfterLoad();
    // A load from text counts as a change; LoadFromFile clears the flag again after a successful
    // load.
    SetModified(true);
}

std::string TKivXmlDocument::AllocateId() {
    std::uint64_t last = 0;
    // A NextId that is missing or not canonical counts as 0, so the first id handed out is "1";
    // setting it marks the document modified.
    xml::ParseCanonicalNumber(GetAttribute("NextId"), last);
    std::string id = std::to_string(last + 1);
    SetAttribute("NextId", id);
    return id;
}

TKivXmlElement* TKivXmlDocument::FindNumericId(std::uint64_t id) const {
    // The dense vector is tried first; an empty slot falls through to the sparse map.
    if (id < m_denseIds.size() && m_denseIds[id]) {
        return m_denseIds[id];
    }
    auto it = m_sparseIds.find(id);
    return it == m_sparseIds.end() ? nullptr : it->second;
}

TKivXmlElement* TKivXmlDocument::FindById(std::string_view id) const {
    TKivXmlElement* element = FindRegistered(id);
    if (IsMark(element)) {
        // Not const in truth: elements are made by the document, never const.
        HolderOf(element)->MakeDeferredMembers();
        element = FindRegistered(id);
    }
    // A mark still there after its members were made means no such element, so nullptr.
    return IsMark(element) ? nullptr : element;
}

TKivXmlElement* TKivXmlDocument::FindRegistered(std::string_view id) const {
    std::uint64_t number = 0;
    // Canonical numbers go to the numeric tables and anything else to the text map, so "ABC" and
    // "abc" find the same element.
    if (xml::ParseCanonicalNumber(id, number)) {
        return FindNumericId(number);
    }
    auto it = m_textIds.find(FoldCase(id));
    return it == m_textIds.end() ? nullptr : it->second;
}

bool TKivXmlDocument::Replaces(const TKivXmlElement* entry) const {
    // Only the mark of the holder whose members are being made may be overwritten; any other
    // existing entry keeps its place.
    return IsMark(entry) && m_makingMembersOf && HolderOf(entry) == m_makingMembersOf;
}

void TKivXmlDocument::RegisterId(std::string_view id, TKivXmlElement* element) {
    std::uint64_t number = 0;
    if (id.empty()) {
        return;
    }
    if (!xml::ParseCanonicalNumber(id, number)) {
        auto [it, inserted] = m_textIds.try_emplace(FoldCase(id), element);
        if (!inserted && Replaces(it->second)) {
            it->second = element;
        }
        return;
    }
    if (TKivXmlElement* entry = FindNumericId(number)) {
        if (Replaces(entry)) {
            if (number < m_denseIds.size() && m_denseIds[number] == entry) {
                m_denseIds[number] = element;
            } else {
                m_sparseIds[number] = element;
            }
        }
        return; // the first element registered under an identifier keeps it
    }
    // Dense while the vector stays within a small multiple of the elements it indexes.
    const std::uint64_t denseLimit = std::max<std::uint64_t>(65536, 8 * m_elements.size());
    if (number < denseLimit) {
        if (number >= m_denseIds.size()) {
            m_denseIds.resize(number + 1); // the vector's own growth is geometric
        }
        m_denseIds[number] = element;
    } else {
        m_sparseIds.emplace(number, element);
    }
}

void TKivXmlDocument::RegisterDeferredId(std::string_view id, TKivXmlElement* holder) {
    RegisterId(id, MarkOf(holder));
}

void* TKivXmlDocument::ElementStorage(std::size_t size, std::size_t alignment) {
    // Room for the object's entry first, so that Adopt cannot fail.
    if (m_elements.size() == m_elements.capacity()) {
        m_elements.reserve(2 * m_elements.size() + 64);
    }
    return m_storage.allocate(size, alignment);
}

const char* TKivXmlDocument::KeepText(std::string_view text) {
    // A null-terminated copy in the document's storage, which lasts as long as the document.
    auto* copy = static_cast<char*>(m_storage.allocate(text.size() + 1, 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

void TKivXmlDocument::Adopt(TKivXmlElement* element) noexcept {
    m_elements.push_back(element);
}

void TKivXmlDocument::KeepTree(std::unique_ptr<xml::TXmlTree> tree) {
    m_keptTrees.push_back(std::move(tree));
}

void TKivXmlDocument::Detach(pugi::xml_node node) {
    if (!m_detached) {
        // A second top-level element: never written, since only the root is.
        m_detached = m_tree->document.append_child("detached");
    }
    m_detached.append_move(node);
}

void TKivXmlDocument::LoadFromFile(const std::string& path, TDateTimeCheck check) {
    try {
        xml::TTextBuffer text = xml::DecodeToUtf8(ReadWholeFile(path));
        struct TCheckForThisLoad {
            bool& flag;
            ~TCheckForThisLoad() { flag = false; }
        } checking{m_checkDateTimes};
        m_checkDateTimes = check == TDateTimeCheck::Strict;
        LoadText(std::move(text));
    } catch (const xml::EXmlParseError& e) {
        std::string message = e.what();
        if (!message.empty() && message.back() == '.') {
            // The trailing period is dropped so the line and column can go before the final
            // period.
            message.pop_back();
        }
        if (e.Offset() >= 0) {
            // The parser worked in place on its copy; the position is read from a fresh one.
            try {
                // If reading the file again fails, the message is thrown without a position.
                auto [line, column] =
                    xml::LineAndColumn(xml::DecodeToUtf8(ReadWholeFile(path)).View(), e.Offset());
                message +=
                    " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
            } catch (const std::exception&) {
            }
        }
        throw EKivXmlError("Cannot load " + Quoted(path) + ": " + message + ".");
    } catch (const EKivXmlError& e) {
        const std::string message = e.what();
        // Read errors already name the file and pass on unchanged; other errors get the load
        // prefix.
        if (message.rfind("Cannot read ", 0) == 0) {
            throw;
        }
        throw EKivXmlError("Cannot load " + Quoted(path) + ": " + message);
    }
    // Reached only when the load succeeded.
    SetModified(false);
}

void TKivXmlDocument::SaveToFile(const std::string& path) {
    // Written in pieces as the tree is walked: the whole text is never held at once.
    constexpr std::size_t kPiece = 256 * 1024;
    std::string text;
    text.reserve(kPiece + kPiece / 4);
    try {
        TAtomicFile file(path);
        // AppendNode hands each finished piece of about kPiece bytes to the file, so the text
        // string never holds the whole document.
        xml::AppendNode(text, Node(), true, xml::TLineBreaks::CrLf, kPiece,
                        [&file](std::string_view piece) { file.Write(piece); });
        text.append("\r\n");
        // The last, unfinished piece and the final line break are written, and the file is
        // committed only after all of it.
        file.Write(text);
        file.Commit();
    } catch (const std::runtime_error& e) {
        throw EKivXmlError(e.what());
    }
    // The flag is cleared only after a successful commit; on an error the document stays modified.
    SetModified(false);
}

std::string TKivXmlDocument::SaveToText() const {
    std::string text;
    // The same form as SaveToFile, built in memory and returned whole.
    xml::AppendNode(text, Node(), true, xml::TLineBreaks::CrLf);
    text.append("\r\n");
    return text;
}

void TKivXmlDocument::SetModified(bool flag) {
    // Notifies only on an actual change, so repeated edits call OnModifiedChanged once.
    if (flag != m_modified) {
        m_modified = flag;
        if (OnModifiedChanged) {
            OnModifiedChanged(*this);
        }
    }
}

// ---- TKivXmlElements ----

void TKivXmlElements::Add(TKivXmlElement* element) {
    // Deferred members are made first, so the list is complete before it changes.
    MakeMembers();
    m_items.push_back(element);
    m_owner->GetDocument()->SetModified(true);
}

TKivXmlElements::TList::iterator TKivXmlElements::Find(TKivXmlElement* element) {
    MakeMembers();
    // Members are kept in one list; an element that is not in it is in neither index.
    auto it = std::find(m_items.begin(), m_items.end(), element);
    if (it == m_items.end()) {
        // An element that is not a member throws, and the list is left unchanged.
        throw std::runtime_error("TKivXmlElements.Remove: Element with ID " +
                                 Quoted(element ? element->Id() : std::string()) +
                                 " not found in ID index.");
    }
    return it;
}

void TKivXmlElements::Remove(TKivXmlElement* element) {
    m_items.erase(Find(element));
    TKivXmlDocument* document = m_owner->GetDocument();
    // The element object stays with the document; only its node is moved out of the tree.
    document->Detach(element->Node());
    document->SetModified(true);
}

TKivXmlElements::TPlace TKivXmlElements::PlaceAt(int index) const {
    TPlace place{index, {}};
    // next is the node to insert before: the member at index, or the sibling after the last member
    // when index is at the end. With no members it stays null, so the element is appended.
    if (index < Count()) {
        place.next = Items(index)->Node();
    } else if (Count() > 0) {
        place.next = Items(Count() - 1)->Node().next_sibling();
    }
    return place;
}

TKivXmlElements::TPlace TKivXmlElements::Take(int index) {
    TKivXmlElement* element = Items(index);
    // The index and following sibling are recorded before detaching, so Restore can put the
    // element back where it was.
    const TPlace place{index, element->Node().next_sibling()};
    m_items.erase(m_items.begin() + index);
    TKivXmlDocument* document = m_owner->GetDocument();
    document->Detach(element->Node());
    document->SetModified(true);
    return place;
}

void TKivXmlElements::Restore(TKivXmlElement* element, const TPlace& place) {
    // Any index from 0 to Count is accepted, where Count means the end.
    if (place.index < 0 || place.index > Count()) {
        throw std::out_of_range("TKivXmlElements.Restore: no such place.");
    }
    pugi::xml_node parent = m_owner->Node();
    const bool placed =
        place.next ? static_cast<bool>(parent.insert_move_before(element->Node(), place.next))
                   : static_cast<bool>(parent.append_move(element->Node()));
    if (!placed) {
        throw std::runtime_error("TKivXmlElements.Restore: the element cannot go back.");
    }
    m_items.insert(m_items.begin() + place.index, element);
    m_owner->GetDocument()->SetModified(true);
}

void TKivXmlElements::SetAside(TKivXmlElement* element) {
    m_items.erase(Find(element));
    // The node stays in the tree; the document keeps the element together with this list.
    m_owner->GetDocument()->KeepSetAside(this, element);
}
