/*
 * Builds the captions of the recent-file menu items by numbering each path from the settings and
 * then shortening the whole.
 */
#include "frame/RecentFileMenu.h"

#include "library/clsINI.h"
#include "platform/TextCase.h"

std::string ShortenMenuPath(const std::string& text) {
    const std::size_t length = CharacterCount(text);
    if (length <= 45) return text;
    // The tail begins where the text without its last 25 characters ends.
    const std::string_view last25 = std::string_view(text).substr(WithoutLastCharacters(text, 25).size());
    return std::string(FirstCharacters(text, 20)) + " .... " + std::string(last25);
}

std::array<std::string, 3> RecentFileCaptions(const clsINI& settings) {
    const std::array<const std::string*, 3> paths{&settings.LocOfLastSavedJukeBox(),
                                                  &settings.LocSecToLastSavedJukeBox(),
                                                  &settings.LocOfThirdToLastSaveJukeBox()};
    std::array<std::string, 3> captions;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        if (paths[k]->empty()) continue;
        // The number counts towards the length: "&1.  " takes 5 characters, so paths longer than
        // 40 are shortened.
        captions[k] = ShortenMenuPath("&" + std::to_string(k + 1) + ".  " + *paths[k]);
    }
    return captions;
}
