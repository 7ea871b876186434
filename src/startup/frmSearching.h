#pragma once

#include <QWidget>

#include "platform/SearchingWindow.h"

class QLabel;

// The one-line window shown while a search runs outside the start-up.
class frmSearching : public QWidget, public SearchingWindow {
    Q_OBJECT

public:
    explicit frmSearching(QWidget* parent = nullptr);

    void ShowWithLabel(const std::string& text) override;
    void Close() override;

    QLabel* Label1;
};

inline constexpr const char* SearchingDesignedText = "Searching to add new songs  . . . ";
