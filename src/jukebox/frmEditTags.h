#pragma once

#include <QDialog>

#include <array>

#include "jukebox/SongTagEditing.h"

class QComboBox;
class QLineEdit;

// The Edit Tags dialog: a field for each tag, filled with what the chosen songs share, or
// empty with "(different values)" where they differ. It only tells which fields the person
// changed (Changes); the save and everything after it are SongTagEditing's.
class frmEditTags : public QDialog {
    Q_OBJECT

public:
    explicit frmEditTags(const SharedSongTags& shared, QWidget* parent = nullptr);

    // The fields the person edited, each with its new text; the others are not given.
    SongTagChanges Changes() const;

    // The field's editor, for the tests: a line edit, or the genre's editable list's own.
    QLineEdit* FieldEditor(TagEditField field) const { return Editors[static_cast<std::size_t>(field)]; }
    QComboBox* GenreList() const { return Genre; }

private:
    std::array<QLineEdit*, TagEditFieldCount> Editors{};
    std::array<bool, TagEditFieldCount> Edited{};
    QComboBox* Genre = nullptr;
};
