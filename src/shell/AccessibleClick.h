#pragma once
// Assistive technology works a button through its accessible action, "Press" or, for a check
// button, "Toggle". Qt's own toggle only flips the button's state, so a tool button's action
// never runs and the page does not change. A button given here answers both as a click.

class QAbstractButton;

void ClickOnAccessibleAction(QAbstractButton* button);
