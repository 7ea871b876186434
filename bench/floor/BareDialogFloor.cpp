// The floor of the first start as a person waits for it, a program of its own so that it
// pays what any fresh Qt program pays (its loading, the toolkit, a platform plugin, a font)
// and nothing of ours: a bare dialog shown, then the least work that finds the songs of the
// drive and their tags, a walk by the listings' type bytes and plain reads of each song's
// tag blocks. It says on the error output when that is done, as the program says when its
// Tip of the Day is shown, and ends.
//
//     ovrane_bench_floor DRIVE/        (the drive's root, ending with the separator)
#include <QApplication>
#include <QDialog>
#include <cstdio>
#include <string>

#include "BenchFloors.h"
#include "BenchTrees.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: ovrane_bench_floor DRIVE/\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.resize(400, 300);
    dialog.show();
    QApplication::processEvents();
    long songs = 0;
    long bytes = 0;
    DirectoryTypeWalk(argv[1], [&](const std::string& folder, const char* name) {
        if (!IsBenchSongName(name)) return;
        ++songs;
        bytes += ReadTagBlocks(folder + name);
    });
    // The count and the bytes read go out with the line, so the bench can check that the
    // floor found every song and nothing is optimised away.
    std::fprintf(stderr, "floor: %ld songs, %ld bytes of tags\n", songs, bytes);
    std::fflush(stderr);
    return dialog.isVisible() ? 0 : 1;
}
