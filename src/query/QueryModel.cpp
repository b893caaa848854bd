/*
 * Owns the situation statistics of one document and keeps them current: SetDocument builds them
 * anew, and UpdateDocument follows changes incrementally but falls back to a full rebuild when the
 * update declines or throws.
 */
#include "QueryModel.h"

#include "UntStatistics.h"

TQueryModel::TQueryModel(const TLabelFormat& format) : m_format(format) {}

TQueryModel::~TQueryModel() = default;

void TQueryModel::SetDocument(const TMatchStatFile* document) {
    m_statistics.reset();
    if (document) {
        m_statistics = std::make_unique<TSituationStatistics>(*document, m_format);
    }
}

bool TQueryModel::UpdateDocument(const TDocumentChanges& changes) {
    if (!m_statistics) {
        return true;
    }
    // Taken before the rebuild, because SetDocument resets m_statistics before it builds the new
    // ones.
    const TMatchStatFile& document = m_statistics->Document();
    try {
        if (m_statistics->Update(changes)) {
            return true;
        }
    } catch (...) {
        // Half followed: built anew below, which reports what cannot be read.
    }
    SetDocument(&document);
    return false;
}
