#include <gtest/gtest.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "jukebox/frmEditTags.h"

namespace {

SharedSongTags TwoSongs() {
    SharedSongTags shared;
    shared.Values.Artist = "Same Band";
    shared.Values.Genre = "Rock";
    shared.Differs[static_cast<int>(TagEditField::Title)] = true;
    shared.Differs[static_cast<int>(TagEditField::Album)] = true;
    shared.Rows = {1, 2};
    return shared;
}

}  // namespace

// The dialog shows the shared values, and "(different values)" in an empty field where the
// songs differ; its fields are labelled in the order of a song's tags.
TEST(frmEditTags, ShowsTheSharedValuesAndMarksTheOthers) {
    frmEditTags dialog(TwoSongs());
    EXPECT_EQ(dialog.windowTitle(), "Edit Tags");
    EXPECT_EQ(dialog.FieldEditor(TagEditField::Artist)->text(), "Same Band");
    EXPECT_EQ(dialog.FieldEditor(TagEditField::Title)->text(), "");
    EXPECT_EQ(dialog.FieldEditor(TagEditField::Title)->placeholderText(), "(different values)");
    EXPECT_EQ(dialog.FieldEditor(TagEditField::Album)->placeholderText(), "(different values)");
    EXPECT_EQ(dialog.FieldEditor(TagEditField::Artist)->placeholderText(), "");
    EXPECT_EQ(dialog.GenreList()->currentText(), "Rock");
    EXPECT_TRUE(dialog.GenreList()->isEditable());
    EXPECT_GE(dialog.GenreList()->findText("Synth Pop"), 0);
    auto* form = dialog.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    QStringList labels;
    for (int row = 0; row < form->rowCount(); ++row)
        labels << qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
    EXPECT_EQ(labels, (QStringList{"Title", "Artist", "Album", "Track", "Year", "Genre", "Comment"}));
    EXPECT_NE(dialog.findChild<QPushButton*>("cmdOK"), nullptr);
    EXPECT_NE(dialog.findChild<QPushButton*>("cmdCancel"), nullptr);
}

// Only what the person typed or chose is an edit: an untouched field is not written, also
// one of different values; a field typed empty is written empty.
TEST(frmEditTags, OnlyTheFieldsThePersonChangedAreGiven) {
    frmEditTags dialog(TwoSongs());
    EXPECT_TRUE(dialog.Changes().Empty());
    QTest::keyClicks(dialog.FieldEditor(TagEditField::Album), "New Record");
    dialog.FieldEditor(TagEditField::Artist)->selectAll();
    QTest::keyClick(dialog.FieldEditor(TagEditField::Artist), Qt::Key_Delete);
    const SongTagChanges changes = dialog.Changes();
    EXPECT_EQ(changes.Album, "New Record");
    EXPECT_EQ(changes.Artist, "");
    EXPECT_FALSE(changes.Title);
    EXPECT_FALSE(changes.Genre);
    EXPECT_FALSE(changes.Comment);

    dialog.GenreList()->setCurrentIndex(dialog.GenreList()->findText("Jazz"));
    emit dialog.GenreList()->activated(dialog.GenreList()->currentIndex());
    EXPECT_EQ(dialog.Changes().Genre, "Jazz");
}
