/*
 * Gives assistive technology a click for marked buttons, in place of Qt's own press or toggle.
 * ClickOnAccessibleAction installs a factory once per process and marks the button with a dynamic
 * property. It then drops any interface Qt had already made for that button, so the next query
 * goes through the factory. The factory answers only for marked buttons; for every other object it
 * returns nullptr, and Qt builds its usual interface.
 */
#include "AccessibleClick.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace {

// The dynamic property the factory looks for; ClickOnAccessibleAction sets it to true.
const char* const kClickProperty = "clipwiseAccessibleClick";

// What Qt says of a button (its name, role and state, a check button as a check box), with
// the click as its action.
class TClickingButtonAccessible final : public QAccessibleWidget {
public:
    explicit TClickingButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, RoleOf(button)) {}

    // Asked each time rather than fixed at construction, so a button made checkable later reports
    // itself as a check box.
    QAccessible::Role role() const override { return RoleOf(Button()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = Button()->isCheckable();
        state.checked = Button()->isChecked();
        state.pressed = Button()->isDown();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        // A caption of "&Save" gives the name "Save": the mnemonic markers are dropped.
        if (kind == QAccessible::Name && Button()->accessibleName().isEmpty()) {
            return QString(Button()->text()).remove(u'&');
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        QStringList names;
        if (Button()->isEnabled()) {
            // A disabled button offers neither action of its own; the base class's actions are
            // still appended after it.
            names << (Button()->isCheckable() ? toggleAction() : pressAction());
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        // Both names click, so a check button's toggle runs its clicked handlers as well as
        // flipping its state.
        if (name == pressAction() || name == toggleAction()) {
            if (Button()->isEnabled()) {
                Button()->click();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    static QAccessible::Role RoleOf(const QAbstractButton* button) {
        return button->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Installed as a Qt accessibility factory; returning nullptr leaves the object to Qt's other
// factories.
QAccessibleInterface* ClickingButtons(const QString&, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (button && button->property(kClickProperty).toBool()) {
        return new TClickingButtonAccessible(button);
    }
    return nullptr;
}

} // namespace

void ClickOnAccessibleAction(QAbstractButton* button) {
    // A function-local static is initialised once, so the factory is installed on the first call
    // only, however many buttons follow.
    static const bool installed = [] {
        QAccessible::installFactory(ClickingButtons);
        return true;
    }();
    (void)installed;
    button->setProperty(kClickProperty, true);
    // The button may have told of its caption already, which made Qt's own interface for it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    // Only an interface of another kind is deleted; the next query for the button then goes
    // through ClickingButtons and builds the clicking one.
    if (accessible && !dynamic_cast<TClickingButtonAccessible*>(accessible)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible));
    }
}
