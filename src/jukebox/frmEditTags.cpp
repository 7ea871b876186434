#include "jukebox/frmEditTags.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

#include "tags/GenreTable.h"

namespace {

const char* const FieldLabels[TagEditFieldCount] = {"Title", "Artist", "Album", "Track", "Year", "Genre", "Comment"};
const char* const DifferentValues = "(different values)";

QStringList GenreNames() {
    QStringList names;
    for (int number = 0; number < NamedGenreCount - 1; ++number) names << QString::fromStdString(GenreName(number));
    names.sort(Qt::CaseInsensitive);
    return names;
}

}  // namespace

frmEditTags::frmEditTags(const SharedSongTags& shared, QWidget* parent) : QDialog(parent) {
    setObjectName("frmEditTags");
    setWindowTitle("Edit Tags");
    auto* form = new QFormLayout;
    EditableSongTags values = shared.Values;
    for (int k = 0; k < TagEditFieldCount; ++k) {
        const auto field = static_cast<TagEditField>(k);
        QLineEdit* editor = nullptr;
        if (field == TagEditField::Genre) {
            Genre = new QComboBox(this);
            Genre->setObjectName("cboGenre");
            Genre->setEditable(true);
            Genre->addItems(GenreNames());
            Genre->setInsertPolicy(QComboBox::NoInsert);
            editor = Genre->lineEdit();
            // Choosing a name from the list is an edit as much as typing one.
            connect(Genre, &QComboBox::activated, this, [this, k] { Edited[static_cast<std::size_t>(k)] = true; });
            form->addRow(FieldLabels[k], Genre);
        } else {
            editor = new QLineEdit(this);
            editor->setObjectName(QString("txt") + FieldLabels[k]);
            form->addRow(FieldLabels[k], editor);
        }
        editor->setText(QString::fromStdString(FieldOf(values, field)));
        if (shared.Differs[static_cast<std::size_t>(k)]) editor->setPlaceholderText(DifferentValues);
        connect(editor, &QLineEdit::textEdited, this, [this, k] { Edited[static_cast<std::size_t>(k)] = true; });
        Editors[static_cast<std::size_t>(k)] = editor;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, sizeHint().height());
}

SongTagChanges frmEditTags::Changes() const {
    SongTagChanges changes;
    for (int k = 0; k < TagEditFieldCount; ++k) {
        if (!Edited[static_cast<std::size_t>(k)]) continue;
        SetChange(changes, static_cast<TagEditField>(k), Editors[static_cast<std::size_t>(k)]->text().toStdString());
    }
    return changes;
}
