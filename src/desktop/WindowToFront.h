#pragma once

class QWidget;

// Brings the top-level window of `widget` back from the task bar and to the front, and makes
// the MDI child that holds `widget` (if any) the active one.
void BringWindowToFront(QWidget* widget);
