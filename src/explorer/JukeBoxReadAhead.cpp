#include "explorer/JukeBoxReadAhead.h"

#include "explorer/JukeBoxFile.h"
#include "explorer/JukeBoxTree.h"
#include "platform/AtomicFile.h"

JukeBoxReadAhead::JukeBoxReadAhead(std::string path) : Path(std::move(path)) {
    Result = std::async(std::launch::async, [path = Path] {
        Read read;
        // Taken before reading: any change to the file from here on shows in the stamp.
        read.Stamp = StampOf(path);
        read.Succeeded = JukeBoxFile::ReadFile(path, read.Roots);
        return read;
    });
}

JukeBoxReadAhead::~JukeBoxReadAhead() { Wait(); }

void JukeBoxReadAhead::Wait() const {
    if (Result.valid()) Result.wait();
}

bool JukeBoxReadAhead::LoadInto(JukeBoxTree& tree, const std::string& path) {
    if (!Result.valid() || path != Path) return tree.LoadFromFile(path);
    // A failure of the read (no memory) is thrown here, where reading now would throw it.
    Read read = Result.get();
    const std::optional<FileStamp> now = StampOf(path);
    if (!read.Succeeded || !read.Stamp || now != read.Stamp) return tree.LoadFromFile(path);
    tree.LoadFromReadFolders(std::move(read.Roots));
    return true;
}

std::optional<JukeBoxReadAhead::FileStamp> JukeBoxReadAhead::StampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.Changed = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    RegularFileReader file(path);
    if (!file.IsOpen()) return std::nullopt;
    stamp.Header.resize(JukeBoxFile::HeaderSize);
    std::size_t got = 0;
    while (got < stamp.Header.size()) {
        const long read = file.Read(stamp.Header.data() + got, stamp.Header.size() - got);
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
    }
    stamp.Header.resize(got);
    return stamp;
}
