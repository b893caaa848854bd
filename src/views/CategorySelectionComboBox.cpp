#include "CategorySelectionComboBox.h"

#include "Observing.h"

#include <QLineEdit>
#include <QSignalBlocker>

TCategorySelectionComboBox::TCategorySelectionComboBox(QWidget* parent) : QComboBox(parent) {
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(25);
    // A choice counts when an entry is picked or typed text is confirmed (Enter, or leaving
    // the box), not at every keystroke.
    connect(this, &QComboBox::activated, this, [this] { ApplyChoice(); });
}

void TCategorySelectionComboBox::showEvent(QShowEvent* event) {
    MakeEditable();
    QComboBox::showEvent(event);
}

// The boxes sit on pages that start hidden, and making a box editable costs about as much as
// the rest of its page: it is done when the box is first shown, or must show a typed category.
void TCategorySelectionComboBox::MakeEditable() {
    if (isEditable()) {
        return;
    }
    setEditable(true);
    // The text field is a control of its own to assistive technology.
    lineEdit()->setAccessibleName(accessibleName());
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (lineEdit()->isModified()) {
            lineEdit()->setModified(false);
            ApplyChoice();
        }
    });
}

TCategorySelectionComboBox::~TCategorySelectionComboBox() {
    StopObserving(m_definition, this);
}

void TCategorySelectionComboBox::SetDefinitionModel(
    std::shared_ptr<IQueryDefinitionModel> definition) {
    Observe(m_definition, std::move(definition), this);
}

void TCategorySelectionComboBox::DefinitionRebuilt(IQueryDefinitionModel& definition) {
    if (!m_definition) {
        return;
    }
    {
        const QSignalBlocker blocker(this);
        clear();
        addItem(DefaultText);
        for (int i = 0; i < definition.GetPropertyCount(); ++i) {
            addItem(definition.GetProperty(i)->GetName());
        }
        setCurrentIndex(0);
    }
    // A catalogue rebuilt after an edit keeps the category chosen.
    CategoriesChanged(definition);
}

void TCategorySelectionComboBox::CategoriesChanged(IQueryDefinitionModel& definition) {
    if (!m_definition) {
        return;
    }
    const QString category = Category(definition);
    const int position = category.isEmpty() ? 0 : findText(category, Qt::MatchExactly);
    if (position == -1) {
        MakeEditable(); // only the line shows a category that no entry names
    }
    if (position == currentIndex() && (position != -1 || currentText() == category)) {
        return;
    }
    // Showing the model's choice is no choice of the user's; what the user is typing stays.
    const QSignalBlocker blocker(this);
    // Typed text stays modified until it is confirmed, which applies it.
    const bool typing = lineEdit() && lineEdit()->isModified();
    const QString typed = typing ? lineEdit()->text() : QString();
    setCurrentIndex(position);
    if (typing) {
        lineEdit()->setText(typed);
        lineEdit()->setModified(true);
    }
}

void TCategorySelectionComboBox::ApplyChoice() {
    if (!m_definition) {
        return;
    }
    const bool none = currentIndex() == 0 && currentText() == itemText(0);
    const QString category = none ? QString() : currentText();
    if (CategorizationPriority == TCategorizationPriority::cpPrimary) {
        m_definition->SetPrimaryCategory(category);
    } else {
        m_definition->SetSecondaryCategory(category);
    }
}

QString TCategorySelectionComboBox::Category(IQueryDefinitionModel& definition) const {
    return CategorizationPriority == TCategorizationPriority::cpPrimary
               ? definition.GetPrimaryCategory()
               : definition.GetSecondaryCategory();
}
