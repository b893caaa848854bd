/*
 * Builds the viewer's query chain over one document and applies command-line selections, sorts and
 * categories to it. The constructor loads the document, points the query model at it, registers
 * the result as the definition's observer and only then rebuilds the definition, so the result
 * sees the rebuild and every later change. Select and SetCategory check names against the
 * definition before changing it.
 */
#include "CliQuery.h"

#include "Cli.h"
#include "LabelFormat.h"

namespace cli {

TQuery::TQuery(const std::string& path) : m_queryModel(TLabelFormat::Fixed()) {
    // "-" skips loading and leaves the default-constructed document.
    if (path != "-") {
        m_document.LoadFromFile(path);
    }
    m_queryModel.SetDocument(&m_document);
    m_definition.AddObserver(&m_result);
    m_result.SetQueryModel(m_queryModel);
    m_definition.Rebuild(m_queryModel);
}

void TQuery::Select(const std::vector<std::string>& selections) {
    for (const std::string& selection : selections) {
        // Only the first '=' splits: "Team=A=B" gives property "Team" and value "A=B".
        const std::size_t equals = selection.find('=');
        if (equals == std::string::npos) {
            throw EUsageError("--select needs PROPERTY=VALUE, not \"" + selection + "\"");
        }
        const QString property = QString::fromStdString(selection.substr(0, equals));
        const QString value = QString::fromStdString(selection.substr(equals + 1));
        if (!m_definition.FindProperty(property)) {
            throw std::runtime_error("No property \"" + property.toStdString() + "\".");
        }
        if (!m_definition.FindValue(property, value)) {
            throw std::runtime_error("No value \"" + value.toStdString() + "\" of property \"" +
                                     property.toStdString() + "\".");
        }
        // ToggleValue flips the value, so giving the same selection twice cancels it.
        m_definition.ToggleValue(property, value);
    }
}

void TQuery::SortBy(const std::vector<std::string>& captions) {
    for (const std::string& caption : captions) {
        m_result.SortBy(QString::fromStdString(caption));
    }
}

void TQuery::SetCategory(bool primary, const std::string& name) {
    const QString category = QString::fromStdString(name);
    // An empty name skips the lookup and is passed on to clear the category.
    if (!category.isEmpty() && !m_definition.FindProperty(category)) {
        throw std::runtime_error("No property \"" + name + "\".");
    }
    if (primary) {
        m_definition.SetPrimaryCategory(category);
    } else {
        m_definition.SetSecondaryCategory(category);
    }
}

} // namespace cli
