#pragma once
// What edits did to a document's elements, for those that keep something derived from the
// document (the statistics) and would rather follow the edits than read everything again.

#include <vector>

class TKivXmlElement;

struct TDocumentChanges {
    // Elements changed, added or taken out; a change below an element is reported at the
    // element changed. Elements live as long as their document, so these stay readable.
    std::vector<TKivXmlElement*> touched;
    // Elements put elsewhere among their siblings.
    std::vector<TKivXmlElement*> moved;
    // A change that nobody described: whoever follows the document must read it anew.
    bool unknown = false;

    bool Empty() const { return touched.empty() && moved.empty() && !unknown; }
    void Clear() {
        touched.clear();
        moved.clear();
        unknown = false;
    }
};
