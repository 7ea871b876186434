#include "explorer/JukeBoxReadAhead.h"

#include <algorithm>

#include "explorer/JukeBoxFile.h"
#include "explorer/JukeBoxTree.h"
#include "platform/FileTail.h"

JukeBoxReadAhead::JukeBoxReadAhead(std::string path, std::string shownFirst) : Path(std::move(path)) {
    Result = std::async(std::launch::async, [path = Path, shownFirst = std::move(shownFirst)] {
        Read read;
        // Taken before reading: any change to the file from here on shows in the stamp.
        read.Stamp = StampOf(path);
        read.Outcome = JukeBoxFile::ReadFileSayingWhy(path, read.Roots);
        if (!read.Outcome.WasRead() || shownFirst.empty()) return read;
        const auto shown = std::find_if(read.Roots.begin(), read.Roots.end(), [&](const std::unique_ptr<Folder>& root) {
            return root->Text() == shownFirst;
        });
        if (shown != read.Roots.end()) (*shown)->Songs();
        return read;
    });
}

JukeBoxReadAhead::~JukeBoxReadAhead() { Wait(); }

void JukeBoxReadAhead::Wait() const {
    if (Result.valid()) Result.wait();
}

bool JukeBoxReadAhead::LoadInto(JukeBoxTree& tree, const std::string& path) {
    std::vector<std::unique_ptr<Folder>> roots;
    if (!Take(path, roots).WasRead()) return false;
    tree.LoadFromReadFolders(std::move(roots));
    return true;
}

JukeBoxFile::ReadOutcome JukeBoxReadAhead::Take(const std::string& path, std::vector<std::unique_ptr<Folder>>& roots) {
    if (!Result.valid() || path != Path) return JukeBoxFile::ReadFileSayingWhy(path, roots);
    // A failure of the read (no memory) is thrown here, where reading now would throw it.
    Read read = Result.get();
    const std::optional<FileStamp> now = StampOf(path);
    // A failed read is read again too: what the file is now is what counts, and says why.
    if (!read.Outcome.WasRead() || !read.Stamp || now != read.Stamp) return JukeBoxFile::ReadFileSayingWhy(path, roots);
    roots = std::move(read.Roots);
    return read.Outcome;
}

std::optional<JukeBoxReadAhead::FileStamp> JukeBoxReadAhead::StampOf(const std::string& path) {
    const std::optional<FileChangeStamp> changed = RegularFileChangeStamp(path);
    if (!changed) return std::nullopt;
    FileStamp stamp;
    stamp.Changed = *changed;
    // A file shorter than its header keeps an empty one: it is no jukebox either way.
    FileReadAtOffsets file(path);
    stamp.Header.resize(JukeBoxFile::HeaderSize);
    if (!file.ReadAt(0, stamp.Header)) stamp.Header.clear();
    return stamp;
}
